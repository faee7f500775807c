// Hardware hooks and identity strings of the platform layer.
#pragma once

#include <QString>
#include <cstdint>

// Device duties that have nothing to do on the desktop; the firmware calls them unchanged.
void start_updater();
void FactoryTests(long mode);
void LCDContrast(long contrast);
void BatteryChange();

// The hardware revision.
long GetHWMajorRev();

// Room, in characters with the terminator, that GetOperatingSysString writes at most.
constexpr long kOperatingSysStringSize = 64;

// Writes the host operating system's readable name into buffer, cut to fit
// kOperatingSysStringSize characters with the terminator; returns buffer.
wchar_t* GetOperatingSysString(wchar_t* buffer);

// Writes "Emu" and returns a pointer to its terminator (buffer + 3).
wchar_t* GetHardwareString(wchar_t* buffer);

// A signed 64-bit number made from the host's name, the same for every call on one host; an
// empty name counts as "MyEmulator".
int64_t ExamModeGetProgrammerID();
int64_t ProgrammerIDFromHostName(const QString& hostName);

// Switching off: asked once before the calculator saves its files (before true; the answer tells
// whether the host takes over) and, when that said true, once after saving (before false).
bool OSSpecificOFF(bool hostOff, bool before);
