// The date of this build, which names the installer it came from and the version text.
#pragma once

constexpr int BuildDateYear = 2017;
constexpr int BuildDateMonth = 11;
constexpr int BuildDateDay = 15;
