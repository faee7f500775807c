// The one place where the calculator installs the hook records that lower layers publish, so that
// their calls upward reach the layers above them. docs/architecture.md lists every record.
#pragma once

// Fills every published hook record whose answer is built; run once at start-up, on the firmware
// thread, before the first evaluation.
void InstallPublishedHooks();
