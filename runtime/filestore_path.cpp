#include "runtime/filestore_path.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "runtime/filestore_qstring.h"
#include "runtime/shell_workfolder.h"
#include "runtime/wstring2.h"

namespace {

bool IsEmpty(const wchar_t *text) { return text == nullptr || *text == 0; }

// Whether path lies strictly below folder once "." and ".." are resolved.
bool LiesBelow(const QString &folder, const QString &path) {
  QString base = QDir::cleanPath(folder) + QLatin1Char('/');
  QString clean = QDir::cleanPath(path);
  return clean.startsWith(base) && clean.size() > base.size();
}

bool AppendPath(CZQListString &out, const QString &path) {
  wchar_t *wide = toWCharArray(path);
  if (wide == nullptr) return false;
  bool appended = out.Append(wide);
  free(wide);
  return appended;
}

// The object folder + "/" + subfolder, or empty when the subfolder is refused or the work
// folder is not prepared.
QString FolderBelowObjectFolder(const wchar_t *subfolder) {
  QString objectFolder = ShellWorkFolder().objectFolder();
  if (objectFolder.isEmpty() || !IsValidSubfolder(subfolder)) return QString();
  return objectFolder + QLatin1Char('/') + fromWCharArray(subfolder);
}

}  // namespace

bool GetThePath(CZQListString &out, TOType type, const wchar_t *subfolder, const wchar_t *name) {
  if (type == OT_FullPath) return out.Append(name);
  if (type >= kPersistenceTypes) return false;
  if (!IsEmpty(name) && !IsValidObjectName(name)) return false;
  QString folder = FolderBelowObjectFolder(subfolder);
  if (folder.isEmpty()) return false;
  QString objectFolder = ShellWorkFolder().objectFolder();
  QDir().mkpath(objectFolder);

  QString path = folder;
  if (!IsEmpty(name)) {
    QString base = fromWCharArray(name);
    QString extension = fromWCharArray(PersistenceExtentions[type]);
    if (IsAppOwnedType(type)) {
      QString appFolder = base + fromWCharArray(PersistenceExtentions[OT_AppDir]);
      if (!LiesBelow(objectFolder, path + appFolder)) return false;
      QDir().mkpath(path + appFolder);
      path += appFolder + QLatin1Char('/') + base + extension;
    } else {
      path += base + extension;
    }
  }
  // With an empty name and subfolder the path is the object folder itself, followed by "/".
  if (path != objectFolder + QLatin1Char('/') && !LiesBelow(objectFolder, path)) return false;
  return AppendPath(out, path);
}

bool FileRename(const wchar_t *from, const wchar_t *to) {
  if (IsEmpty(from) || IsEmpty(to)) return false;
  return QFile::rename(fromWCharArray(from), fromWCharArray(to));
}

const wchar_t *GetBackupPath() {
  static wchar_t buffer[512];
  buffer[0] = 0;
  if (ShellWorkFolder().backupsFolder.isEmpty()) return buffer;
  QString path = ShellWorkFolder().backupsFolder + QLatin1Char('/');
  if (path.toUcs4().size() < int(sizeof buffer / sizeof buffer[0])) toWCharArray(path, buffer);
  return buffer;
}

bool MakeFilePathExist(const wchar_t *relativePath) {
  if (IsEmpty(relativePath)) return true;
  const wchar_t *lastSlash = nullptr;
  for (const wchar_t *p = relativePath; *p; ++p)
    if (*p == L'/') lastSlash = p;
  if (lastSlash == nullptr) return true;
  wchar_t *folders = wcsdup2(relativePath, long(lastSlash - relativePath));
  if (folders == nullptr) return false;
  QString folder = FolderBelowObjectFolder(folders);
  free(folders);
  if (folder.isEmpty() || !LiesBelow(ShellWorkFolder().objectFolder(), folder)) return false;
  return QDir().mkpath(folder);
}

bool DeleteDir(const wchar_t *subfolder) {
  if (IsEmpty(subfolder)) return false;
  QString folder = FolderBelowObjectFolder(subfolder);
  if (folder.isEmpty() || !LiesBelow(ShellWorkFolder().objectFolder(), folder)) return false;
  return QDir(folder).removeRecursively();
}

bool DeleteStruct(TOType type, const wchar_t *name) {
  if (IsEmpty(name)) return false;
  CZQListString path;
  if (!GetThePath(path, type, nullptr, name)) return false;
  QString file = fromWCharArray(path.buffer);
  free(path.buffer);
  return type == OT_AppDir ? QDir(file).removeRecursively() : QFile::remove(file);
}
