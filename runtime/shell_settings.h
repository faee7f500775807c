// The shell's user settings that the platform layer needs before the window exists.
//
// The settings live in the host's settings store under the application identity set here; every
// default-constructed QSettings of the program then uses that store.
#pragma once

#include <QSettings>
#include <QString>

// Organization "ZQ" and application "ZQ Kelda" (with the organization's web domain).
void ShellSetApplicationIdentity();

// The work folder setting "WorkFolder": the user's Documents folder followed by "/ZQ Kelda" when
// missing, with every backslash turned into "/".
QString ShellReadWorkFolder(const QSettings &settings);
