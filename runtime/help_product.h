// The product page of the help (item 2), whose main text names the version and the host.
#pragma once

#include "runtime/resfile_types.h"

constexpr THelpID kProductHelpId = 2;

// Replaces the marks of the product page in a new copy of text: |C| the version "1.4.9", |D| the
// build year, |H| the hardware name, |O| the host operating system, |S| the calculator's serial
// (empty without a calculator) and |V| the build date and revision ("2017 11 15 (13011) BETA").
// Any other vertical bar is kept. Null when memory runs short.
wchar_t *ExpandProductMarks(const wchar_t *text);
