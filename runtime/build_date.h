// The date and revision of this build: they name the installer it came from, make the version
// text and the version word the link reports of this calculator.
#pragma once

constexpr int BuildDateYear = 2017;
constexpr int BuildDateMonth = 11;
constexpr int BuildDateDay = 15;
constexpr unsigned long long SvnRev = 13011;
