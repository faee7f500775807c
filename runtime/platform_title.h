// The main window's title.
#pragma once

#include <QString>
#include <cstdint>

// "ZQ Kelda", then " - " and the calculator's name when it has one (name may be null; at most
// nameSize characters of it are read), otherwise "_<instance>" for a further running instance.
QString EmulatorTitle(const wchar_t* name, long nameSize, int64_t instance);

// Builds the title from the calculator's name and the instance number and sends it to the window
// (PlatformSignals().changeTitle).
void SetEmulatorTitle();
