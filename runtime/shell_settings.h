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

// The user's Documents folder followed by "/ZQ Kelda": the work folder when none is set, and the
// one a session falls back on when the set one cannot be used.
QString ShellDefaultWorkFolder();

// Whether folder can be a work folder: it is created with its missing levels where missing, and a
// file can be made in it. An empty path cannot.
bool ShellFolderUsable(const QString &folder);

// The work folder a session uses: the setting when it is usable, otherwise the default folder when
// that is; empty when neither is.
QString ShellUsableWorkFolder(const QString &setting);
