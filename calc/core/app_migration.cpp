// Start-up upkeep of apps: app files of the older layout, which lay in the store's root beside
// the other objects, move into the app's folder; apps of built-in types that this version no
// longer has are removed.
#include <string>
#include <vector>

#include "calc/core/app_migration.h"

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "runtime/filestore.h"
#include "runtime/filestore_safe.h"

namespace {

constexpr size_t kLongestName = 31;

// The files of one app and the object types they become.
constexpr struct {
  const wchar_t *extension;
  TOType type;
} kAppFiles[] = {
    {L".zqapp", OT_App}, {L".zqappnote", OT_AppNote}, {L".zqappprgm", OT_AppProgram}, {L".zqappvars", OT_AppVars}};

bool CollectName(const wchar_t *, const wchar_t *fileName, void *context, long &) {
  std::wstring name = fileName;
  const std::wstring extension = kAppFiles[0].extension;
  if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
    static_cast<std::vector<std::wstring> *>(context)->push_back(name.substr(0, name.size() - extension.size()));
  return false;
}

// Re-stores the root file name + extension as the object of that type and name; the old file goes
// only once its content is stored.
void Move(const std::wstring &name, const wchar_t *extension, TOType type) {
  const std::wstring file = name + extension;
  FILE *handle = nullptr;
  if (!OpenFile(OT_CalcFile, file.c_str(), &handle, false, false)) return;
  const long size = GetFileSize(handle);
  std::vector<unsigned char> bytes(size_t(size > 0 ? size : 0));
  const bool read = size >= 0 && Fread(handle, bytes.data(), size) == size;
  Fclose(handle);
  if (read && WriteFileSafely(type, name.c_str(), bytes.data(), size)) DeleteStruct(OT_CalcFile, file.c_str());
}

}  // namespace

void MigrateOldAppFiles() {
  std::vector<std::wstring> names;
  GetObjectList(L"", L"*.zqapp", CollectName, &names, false);
  for (const std::wstring &name : names) {
    if (name.empty() || name.size() > kLongestName || !IsValidObjectName(name.c_str())) continue;
    for (const auto &f : kAppFiles) Move(name, f.extension, f.type);
  }
}

void CCalc::CleanOldApps() {
  // The stored names of apps whose built-in types are gone, and how each goes: a plain delete, or
  // the upgrade removal that keeps the user's work under a new name.
  static constexpr struct {
    const wchar_t *name;
    long appId;
    bool keepWork;
  } kObsolete[] = {{L"&DataStreamer", 14, false},
                   {L"&Vevudo Vadareri", 11, true},
                   {L"&Dede Viruriva", 13, true},
                   {L"&Zeduvirar Ovidodiv", 12, true}};
  for (const auto &o : kObsolete) {
    for (long i = services.appCount - 1; i >= 0; --i) {
      CApp *app = services.apps[i];
      if (std::wstring(app->name) != o.name) continue;
      if (app->record.base == nullptr || long(app->record.base->id) != o.appId) break;
      if (o.keepWork)
        UpgradeDeleteApp(app);
      else
        DeleteApp(app);
      break;
    }
  }
}
