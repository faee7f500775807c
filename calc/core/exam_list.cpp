#include "calc/core/exam_list.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "runtime/casefold.h"
#include "runtime/filestore.h"
#include "runtime/filestore_safe.h"

namespace {

bool SameIgnoringCase(const wchar_t *a, const wchar_t *b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (wtolower(*a) != wtolower(*b)) return false;
  return *a == *b;
}

// The order of the configurations after the default: by name ignoring case, then exactly.
bool NameBefore(const wchar_t *a, const wchar_t *b) {
  for (const wchar_t *x = a, *y = b;; ++x, ++y) {
    const wchar_t p = wtolower(*x), q = wtolower(*y);
    if (p != q) return p < q;
    if (*x == 0) break;
  }
  return std::wcscmp(a, b) < 0;
}

bool CollectName(const wchar_t *baseName, void *context, long) {
  static_cast<std::vector<std::wstring> *>(context)->push_back(baseName);
  return false;
}

// The record of a file, upgraded and checked; null when it is not whole.
std::unique_ptr<CTestMode> ReadConfiguration(const std::wstring &name) {
  if (name.size() >= size_t(kTestModeNameUnits)) return nullptr;
  FILE *file = nullptr;
  if (!OpenFile(OT_ExamMode, name.c_str(), &file, false, false)) return nullptr;
  // One byte more than the record tells a longer file from a whole one.
  uint8_t bytes[kTestModeRecordSize + 1];
  const long read = Fread(file, bytes, sizeof(bytes));
  Fclose(file);
  auto record = std::make_unique<CTestMode>();
  if (!ReadExamConfiguration(bytes, read, name.c_str(), record.get())) return nullptr;
  return record;
}

}  // namespace

const wchar_t *DefaultExamName() {
  const wchar_t *text = CResourceFile::StringFromID(kDefaultExamNameId, 0);
  return text != nullptr && *text != 0 ? text : L"Default Exam";
}

bool MatchSIDString(TStringID id, const wchar_t *text) {
  if (text == nullptr) return false;
  if (id == kDefaultExamNameId && SameIgnoringCase(DefaultExamName(), text)) return true;
  for (long language = 0; language <= 7; ++language) {
    const wchar_t *s = CResourceFile::StringFromID(id, language);
    if (s != nullptr && *s != 0 && SameIgnoringCase(s, text)) return true;
  }
  return false;
}

bool ReadExamConfiguration(const uint8_t *bytes, long size, const wchar_t *name, CTestMode *out) {
  if (bytes == nullptr || name == nullptr || std::wcslen(name) >= size_t(kTestModeNameUnits)) return false;
  if (size != kTestModeRecordSize) return false;
  std::memcpy(out->bytes(), bytes, kTestModeRecordSize);
  UpgradeTestModeRecord(out, name);
  return out->checkChecksum();
}

bool SaveExamConfiguration(const CTestMode &record) {
  wchar_t name[kTestModeNameUnits];
  record.GetName(name);
  if (name[0] == 0) return false;
  return WriteFileSafely(OT_ExamMode, name, record.bytes(), kTestModeRecordSize);
}

void CExamList::Load() {
  items.clear();
  std::vector<std::wstring> names;
  GetObjectList(L"", OT_ExamMode, CollectName, &names, false);
  // The file system lists in an order of its own, which a save changes.
  std::sort(names.begin(), names.end(),
            [](const std::wstring &a, const std::wstring &b) { return NameBefore(a.c_str(), b.c_str()); });
  for (const std::wstring &name : names)
    if (auto record = ReadConfiguration(name)) items.push_back(std::move(record));
  MakeDefault();
}

void CExamList::Save() {
  for (long i = count() - 1; i >= 0; --i) {
    items[size_t(i)]->set_Checksum();
    SaveExamConfiguration(*items[size_t(i)]);
  }
  MakeDefault();
}

void CExamList::MakeDefault() {
  wchar_t name[kTestModeNameUnits];
  for (size_t i = 0; i < items.size(); ++i) {
    if (!MatchSIDString(kDefaultExamNameId, items[i]->GetName(name))) continue;
    // Moved to the front with the others keeping their order.
    std::rotate(items.begin(), items.begin() + long(i), items.begin() + long(i) + 1);
    return;
  }
  auto record = std::make_unique<CTestMode>(DefaultExamName());
  SaveExamConfiguration(*record);
  items.insert(items.begin(), std::move(record));
}

void CExamList::deleteFile(long index) {
  if (index < 0 || index >= count()) return;
  wchar_t name[kTestModeNameUnits];
  items[size_t(index)]->GetName(name);
  DeleteStruct(OT_ExamMode, name);
  removeItem(index);
}

void CExamList::removeItem(long index) {
  if (index < 0 || index >= count()) return;
  items.erase(items.begin() + index);
}

long CExamList::Append(const CTestMode &record) {
  wchar_t name[kTestModeNameUnits], other[kTestModeNameUnits];
  record.GetName(name);
  size_t at = items.empty() ? 0 : 1;
  while (at < items.size() && !NameBefore(name, items[at]->GetName(other))) ++at;
  items.insert(items.begin() + long(at), std::make_unique<CTestMode>(record));
  return long(at);
}

long CExamList::Find(const wchar_t *name) const {
  wchar_t own[kTestModeNameUnits];
  for (size_t i = 0; i < items.size(); ++i)
    if (std::wcscmp(items[i]->GetName(own), name) == 0) return long(i);
  return -1;
}
