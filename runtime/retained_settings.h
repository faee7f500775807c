// The retained settings file "settings" in the calculator's file store: the record of
// retained_record.h, applied to and taken from the calculator (see calc_services.h).
#pragma once

#include <cstdint>

// The two colour sets the theme flag chooses between, twelve colours each.
extern const uint32_t kRetainedDarkColors[12];
extern const uint32_t kRetainedLightColors[12];

// Writes the record from the calculator's current state, making the serial identifier first when
// the calculator has none (it is then kept in the calculator too), and updates the window title.
// False, with nothing written, when no calculator exists or the file cannot be opened for writing.
bool SaveRetainedSettingsFile();

// Writes the record when the current language is not the one the file holds (a command or the CAS
// set it): true when the file needed no writing or was written.
bool SaveRetainedSettingsWhenLanguageChanged();

// Reads the record and applies it to the calculator: the language, the name, the low four bits of
// the theme flag byte with the matching colour set and shade, the second name and the serial
// identifier; then updates the window title. When the file cannot be opened, the setup wizard is
// scheduled. When it is short, of another version or damaged, it is rewritten from the current
// state and the setup wizard is scheduled. True only when the record was applied.
bool LoadRetainedSettingsFile();
