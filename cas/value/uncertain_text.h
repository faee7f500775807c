// Uncertain numbers, as the engine's parser reads digits before a "?" ("1.5?"), and the text that
// reads as one.
#pragma once

#include <string>

#include "cas/value/giac_include.h"

// Whether the value is an uncertain number.
bool Uncertain(const giac::gen &value);
// The digits before a "?" that the parser reads as the uncertain number, "1.5?", or empty where
// none does (a number computed from uncertain ones, a negative one).
std::string UncertainText(const giac::gen &number, const giac::context *ctx);
