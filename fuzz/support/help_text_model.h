// The authoring model the plain-text copies of the help_text target are read into, shared with the
// seed generator that writes its copies.
#pragma once

#include <cstdlib>
#include <cwchar>
#include <memory>

#include "runtime/resfile_author.h"
#include "runtime/wstring2.h"

namespace fuzz {

// Four items, every one marked to take its texts from a copy; item 4 is left out of a selected
// copy.
inline std::unique_ptr<CResourceFile> HelpTextModel() {
  using CItem = CResourceFile::CCompleteHelpitem;
  THeader header = {};
  SetHeaderWord(header, kHdrMagic, kResourceMagic);
  SetHeaderWord(header, kHdrVersion, kResourceVersionRuntime);
  SetHeaderWord(header, kHdrSize, kResourceHeaderSize);
  auto file = std::make_unique<CResourceFile>(header, L"Fuzz.zqresource", nullptr);
  const struct {
    const wchar_t *recordName, *title, *text;
  } items[] = {{L"", L"", L""},
               {L"Help", L"All topics", L"Choose."},
               {L"SIN", L"Sine", L"Sine\n of a value"},
               {L"COS", L"", L"Cosine"},
               {L"TAN", L"Tangent", L"tan"}};
  constexpr long count = long(sizeof items / sizeof items[0]);
  file->items = static_cast<CItem **>(calloc(count, sizeof(CItem *)));
  file->itemCount = count;
  for (long id = 1; id < count; ++id) {
    CItem *item = file->items[id] = new CItem;
    item->id = THelpID(id);
    wcscpy2(item->recordName, items[id].recordName, CItem::kRecordNameSize);
    item->titleText = *items[id].title ? wcsdup2(items[id].title, long(wcslen(items[id].title))) : nullptr;
    item->mainText = wcsdup2(items[id].text, long(wcslen(items[id].text)));
    item->flags = CItem::kFlagTakesText | (id == 4 ? CItem::kFlagUnselected : 0);
  }
  return file;
}

}  // namespace fuzz
