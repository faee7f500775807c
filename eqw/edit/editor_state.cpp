// The record an owner keeps of an editor window to open it again.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "eqw/edit/editor_window.h"

CEqw5::RestoreData* CEqw5::RestoreData::CreateRestoreData(const wchar_t* text) {
  const size_t n = text ? wcslen(text) : 0;
  // Record and title share one block, so a single free releases both. For "ab" the record is
  // followed by three characters, the terminator included, while titleLength is 2. The tag and
  // owner index are left unset here.
  RestoreData* data = static_cast<RestoreData*>(malloc(sizeof(RestoreData) + sizeof(wchar_t) * (n + 1)));
  if (!data) return nullptr;
  data->titleLength = static_cast<int64_t>(n);
  wchar_t* title = reinterpret_cast<wchar_t*>(data + 1);
  if (n) wmemcpy(title, text, n);
  title[n] = 0;
  return data;
}

CEqw5::RestoreData* CEqw5::StoreState() const {
  RestoreData* data = RestoreData::CreateRestoreData(title.c_str());
  if (!data) return nullptr;
  data->tag = static_cast<int16_t>(tag);
  data->ownerIndex = static_cast<int16_t>(ownerIndex);
  return data;
}

// Puts back the numbers only; the stored title is not applied.
void CEqw5::RestoreState(const RestoreData& data) {
  tag = data.tag;
  ownerIndex = data.ownerIndex;
}
