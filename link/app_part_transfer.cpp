#include "link/app_part_transfer.h"

#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_folder.h"
#include "kit/core/name_rules.h"
#include "link/app_transfer.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "objects/core/object.h"
#include "objects/persist/image.h"
#include "objects/persist/persist.h"

namespace {

// An app's part named "app.part": the app and the part's name, split at the first dot (a file's
// name has dots of its own) or, for a received variable, at the last (a variable's has none).
struct TAppPart {
  CApp *app = nullptr;
  std::wstring part;
};

bool PartOf(const wchar_t *name, bool first, TAppPart &out) {
  if (CalcServices == nullptr || name == nullptr) return false;
  const std::wstring text(name);
  const size_t dot = first ? text.find(L'.') : text.rfind(L'.');
  if (dot == std::wstring::npos || dot == 0 || dot + 1 >= text.size()) return false;
  out.app = AppOfName(text.substr(0, dot).c_str());
  out.part = text.substr(dot + 1);
  return out.app != nullptr;
}

// The object of a whole image (nothing after it, no error), or null.
TZQObj *WholeValue(const uint8_t *data, size_t size) {
  long remaining = long(size);
  const unsigned char *image = data;
  TZQObj *object = NewFromMem2(remaining, image);
  if (object != nullptr && (object->IsError() || remaining != 0)) {
    zqObj::Discard(object);
    return nullptr;
  }
  return object;
}

}  // namespace

bool AppVarTransferData(TOType, const wchar_t *name, std::vector<uint8_t> &out) {
  TAppPart part;
  if (!PartOf(name, true, part)) return false;
  const long index = part.app->GetVar(part.part.c_str());
  if (index < 0) return false;
  const TZQObj *value = part.app->variables->List()->Item(2 * index + 1);
  out.resize(size_t(SaveToMemSize(value)));
  SaveToMemRecurse(value, out.data());
  return true;
}

bool ReceiveAppVarTransfer(TOType, const wchar_t *name, const uint8_t *data, size_t size) {
  TAppPart part;
  if (!PartOf(name, false, part) || !IsValidIdentifier(part.part.c_str()) || part.app->variables == nullptr)
    return false;
  TZQObj *value = WholeValue(data, size);
  if (value == nullptr) return false;
  const long index = part.app->GetVar(part.part.c_str());
  bool stored = false;
  if (index >= 0) {
    part.app->variables->List()->setVerify(2 * index + 1, value);
    stored = true;
  } else if (TZQObj *varName = TZQObj::NewString(part.part.c_str(), long(part.part.size()));
             varName != nullptr && !varName->IsError()) {
    stored = part.app->AddVar(varName, value);
    if (!stored) zqObj::Discard(varName);
  }
  if (!stored) {
    zqObj::Discard(value);
    return false;
  }
  // Kept in the app's folder at once: the variables are written with the app.
  part.app->Save();
  return true;
}

bool AppFileTransferData(TOType, const wchar_t *name, std::vector<uint8_t> &out) {
  TAppPart part;
  TAppPath path;
  if (!PartOf(name, true, part) || AppFileNameRefused(part.part) ||
      !AppFilePath(path, part.app->name, part.part.c_str()))
    return false;
  const long size = GetFileSize(path.c_str());
  if (size <= 0) return false;
  out.resize(size_t(size));
  return GetStruct(path.c_str(), out.data(), size) == size;
}

bool ReceiveAppFileTransfer(TOType, const wchar_t *name, const uint8_t *data, size_t size) {
  TAppPart part;
  TAppPath path;
  if (!PartOf(name, true, part) || AppFileNameRefused(part.part) ||
      !AppFilePath(path, part.app->name, part.part.c_str()))
    return false;
  return SaveStruct(OT_FullPath, path.c_str(), data, long(size)) == 0;
}
