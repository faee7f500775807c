// The decimal library's printer of reals for the bounded formatted printing of the platform layer.
#pragma once

// Publishes the printer in RealPrinter, so that %h and %f print as the calculator shows numbers.
void InstallRealPrinter();
