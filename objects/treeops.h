// Services of the object tree operations that other parts call directly.
#pragma once

#include "objects/object.h"

// Compares two unit objects after converting both values to SI base units: -1 equal, -2 when a
// is smaller, 0 when a is larger; 24 when either unit is a relative temperature (degree Celsius or
// Fahrenheit), 47 when a value is not a real, an integer or a complex with zero imaginary part, 3
// when a unit cannot be reduced to base units, 65 when the dimensions differ.
int CompareUnits(const TZQObj *a, const TZQObj *b);
