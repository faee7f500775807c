// Work the main thread asks of the firmware: each job runs on the firmware thread, between two
// passes of its loop (the calculator's pending callback drains the shell's queue of jobs, so that
// two requests never overwrite each other). The firmware's windows and state belong to its thread,
// so the shell never reads or changes them from its own.
#pragma once

#include <QString>
#include <functional>

class CCalc;

// The calculator of the running firmware, for the main thread: published by the firmware thread
// once built (before its loop runs) and withdrawn (null) before it is deleted.
CCalc* ShellCalc();
void ShellPublishCalc(CCalc* calc);

// Queues job for the firmware thread and wakes its loop; false without a running firmware, when
// the job is dropped, or, with keepUntilStarted, kept for the first pass of the firmware that
// starts next (a choice the user makes while the calculator starts up is not lost to the
// settings the calculator loads).
bool ShellOnFirmware(std::function<void()> job, bool keepUntilStarted = false);
// Drops the jobs not run yet (the firmware stopped).
void ShellDropFirmwareJobs();

// The text of the focused window (for Copy) in the copy mode, or an empty text when there is none
// or the firmware did not answer within timeoutMs.
QString ShellFocusedText(int copyMode, unsigned timeoutMs);
