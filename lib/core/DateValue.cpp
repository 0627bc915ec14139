#include "DateValue.h"
