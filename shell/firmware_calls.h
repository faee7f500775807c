// Work the main thread asks of the firmware: each call runs on the firmware thread, between two
// passes of its loop, and the main thread waits for its answer. The firmware's windows and state
// belong to its thread, so the shell never reads or changes them from its own.
#pragma once

#include <QString>

// The text of the focused window (for Copy), or an empty text when there is none or the firmware
// did not answer within timeoutMs.
QString ShellFocusedText(int copyMode, unsigned timeoutMs);
