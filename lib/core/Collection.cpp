#include "Collection.h"
