#include "RunError.h"
