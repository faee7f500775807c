// Stand-in for the number formatter of the CAS bridge, which is not part of the firmware yet:
// writes a double in the calculator's standard format for the axes labels.
#pragma once

// Values of magnitude 1e-4 or more (and zero) as printf's "%.5g"; smaller ones rounded to 5
// significant digits with the exponent mark U+1D07 and the minus sign U+2212. Always terminated
// within size characters; returns buffer.
wchar_t* DoubleToTextStandIn(double value, wchar_t* buffer, long size);
