// The CAS engine's settings belong to the process, not to one calculator: a test that changes them
// keeps a CCasSettingsKeeper, declared before the calculator, so that the tests after it in the same
// process start from the settings it found.
#pragma once

#include <array>

#include "cas/settings.h"

class CCasSettingsKeeper {
 public:
  CCasSettingsKeeper() {
    for (long i = 0; i < kCasSettingCount; ++i) saved_[i] = CasSetting(TCasSetting(i));
  }
  ~CCasSettingsKeeper() {
    for (long i = 0; i < kCasSettingCount; ++i) SetCasSetting(TCasSetting(i), saved_[i]);
  }
  CCasSettingsKeeper(const CCasSettingsKeeper &) = delete;
  CCasSettingsKeeper &operator=(const CCasSettingsKeeper &) = delete;

 private:
  std::array<double, kCasSettingCount> saved_{};
};
