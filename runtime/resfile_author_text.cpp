// The plain-text copy of the help texts: written from the authoring model and read back into it,
// so that the texts can be edited (or translated) outside and put back.
//
// For each item, in id order: its record name, "\n========\n", its title text, "\n========\n",
// its main text and "\n########\n", as 32-bit little-endian characters.
#include <cstdlib>
#include <cwchar>

#include "runtime/filestore_file.h"
#include "runtime/resfile_author_report.h"
#include "runtime/resfile_author.h"
#include "runtime/wstring2.h"

namespace {

using CItem = CResourceFile::CCompleteHelpitem;

constexpr wchar_t kPartMark[] = L"\n========\n";
constexpr wchar_t kEndMark[] = L"\n########\n";
constexpr long kMarkLength = 10;
static_assert(sizeof kPartMark / sizeof(wchar_t) == kMarkLength + 1 && sizeof kEndMark == sizeof kPartMark,
              "both marks are ten characters");
using resfile_author::Report;
// A help text holds 16-bit characters and no 0.
constexpr unsigned long kLargestCharacter = 0xFFFF;

// The item of that id when the copy holds it: every item, or with selected those whose mark
// (flag bit 4) is clear, in the reference file when one is given.
CItem *Held(const CResourceFile &file, const CResourceFile *reference, bool selected, long id) {
  CItem *item = file.items[id];
  if (item == nullptr || !selected) return item;
  const CItem *marked = reference == nullptr ? item : id < reference->itemCount ? reference->items[id] : nullptr;
  return marked != nullptr && (marked->flags & CItem::kFlagUnselected) == 0 ? item : nullptr;
}

bool AddText(CZQListBinaryBlob &out, const wchar_t *text, long &bytes) {
  unsigned char unit[4];
  for (const wchar_t *p = text ? text : L""; *p; ++p) {
    WriteLE32(unit, uint32_t(*p));
    if (!out.Add(unit, 4)) return false;
    bytes += 4;
  }
  return true;
}

// One entry of a copy: the record name, the title and the main text, each a run of characters.
struct TEntry {
  const wchar_t *part[3];
  long length[3];
};

// The entries of the text, one per item the copy holds; false, with a report, when the text holds
// another number of entries or an entry that cannot be stored.
bool SplitEntries(const CResourceFile &file, const CResourceFile *reference, bool selected, const wchar_t *text,
                  long count, TEntry *entries, void (*report)(const wchar_t *)) {
  const wchar_t *at = text, *end = text + count;
  long entry = 0;
  for (long id = 0; id < file.itemCount; ++id) {
    if (Held(file, reference, selected, id) == nullptr) continue;
    TEntry &e = entries[entry++];
    for (int k = 0; k < 3; ++k) {
      const wchar_t *mark = wcsstr(at, k < 2 ? kPartMark : kEndMark);
      if (mark == nullptr) {
        Report(report, L"file:%s entry %d (help item %d) is incomplete", file.Name(), entry, id);
        return false;
      }
      e.part[k] = at;
      e.length[k] = long(mark - at);
      at = mark + kMarkLength;
    }
    if (e.length[0] >= CItem::kRecordNameSize) {
      Report(report, L"file:%s entry %d (help item %d): a record name longer than %d characters", file.Name(), entry,
             id, CItem::kRecordNameSize - 1);
      return false;
    }
  }
  if (at != end) {
    Report(report, L"file:%s holds more than its %d entries", file.Name(), entry);
    return false;
  }
  return true;
}

// A new malloc'ed copy of a run, null for an empty one; false when memory is short.
bool CopyRun(const wchar_t *run, long length, wchar_t *&out) {
  out = nullptr;
  if (length == 0) return true;
  out = wcsdup2(run, length);
  return out != nullptr;
}

}  // namespace

bool BuildPlainText(CResourceFile &file, CResourceFile *reference, bool selected, void (*report)(const wchar_t *),
                    CZQListBinaryBlob &out) {
  long text = 0, extra = 0;
  bool ok = true;
  for (long id = 0; id < file.itemCount && ok; ++id) {
    const CItem *item = Held(file, reference, selected, id);
    if (item == nullptr) continue;
    ok = AddText(out, item->recordName, text) && AddText(out, kPartMark, extra) &&
         AddText(out, item->titleText, text) && AddText(out, kPartMark, extra) && AddText(out, item->mainText, text) &&
         AddText(out, kEndMark, extra);
  }
  if (ok) Report(report, L"file:%s %d bytes (text:%db, extra:%db)", file.Name(), text + extra, text, extra);
  return ok;
}

bool ReadPlainText(CResourceFile &file, CResourceFile *reference, bool selected, const unsigned char *bytes, long size,
                   void (*report)(const wchar_t *)) {
  if (size < 0 || size % 4 != 0) {
    Report(report, L"file:%s is no text of 32-bit characters", file.Name());
    return false;
  }
  const long count = size / 4;
  auto *text = static_cast<wchar_t *>(malloc(size_t(count + 1) * sizeof(wchar_t)));
  long held = 0;
  for (long id = 0; id < file.itemCount; ++id) held += Held(file, reference, selected, id) != nullptr;
  auto *entries = static_cast<TEntry *>(malloc(size_t(held + 1) * sizeof(TEntry)));
  auto *fresh = static_cast<wchar_t **>(calloc(size_t(2 * held + 1), sizeof(wchar_t *)));
  bool ok = text != nullptr && entries != nullptr && fresh != nullptr;
  for (long k = 0; k < count && ok; ++k) {
    const uint32_t c = ReadLE32(bytes + 4 * k);
    if (c == 0 || c > kLargestCharacter) {
      Report(report, L"file:%s character %d cannot be stored in a help text", file.Name(), k);
      ok = false;
    }
    text[k] = wchar_t(c);
  }
  if (ok) text[count] = 0;
  ok = ok && SplitEntries(file, reference, selected, text, count, entries, report);
  // Every new text is made before any item changes, so that a shortage of memory changes nothing.
  for (long e = 0; e < held && ok; ++e)
    ok = CopyRun(entries[e].part[1], entries[e].length[1], fresh[2 * e]) &&
         CopyRun(entries[e].part[2], entries[e].length[2], fresh[2 * e + 1]);
  long e = 0;
  for (long id = 0; id < file.itemCount && ok; ++id) {
    CItem *item = Held(file, reference, selected, id);
    if (item == nullptr) continue;
    const TEntry &entry = entries[e];
    wchar_t *&title = fresh[2 * e], *&main = fresh[2 * e + 1];
    ++e;
    // Only the items marked for the copy take its texts.
    if ((item->flags & CItem::kFlagTakesText) == 0) continue;
    wmemcpy(item->recordName, entry.part[0], size_t(entry.length[0]));
    item->recordName[entry.length[0]] = 0;
    free(item->titleText);
    free(item->mainText);
    item->titleText = title;
    item->mainText = main;
    title = main = nullptr;
  }
  for (long k = 0; fresh != nullptr && k < 2 * held; ++k) free(fresh[k]);
  free(fresh);
  free(entries);
  free(text);
  return ok;
}

bool CResourceFile::SavePlainText(CResourceFile *reference, bool selected, void (*report)(const wchar_t *)) {
  CZQListBinaryBlob out;
  if (!BuildPlainText(*this, reference, selected, report, out)) return false;
  FILE *handle = nullptr;
  if (!OpenFile(OT_Text, name, &handle, true, true)) return false;
  bool ok = out.Size() == 0 || Fwrite(handle, out.Bytes(), out.Size()) == out.Size();
  Fclose(handle);
  return ok;
}

bool CResourceFile::LoadPlainText(CResourceFile *reference, bool selected, void (*report)(const wchar_t *)) {
  FILE *handle = nullptr;
  if (!OpenFile(OT_Text, name, &handle, false, false)) {
    Report(report, L"file:%s has no plain-text copy", name);
    return false;
  }
  const long size = GetFileSize(handle);
  auto *bytes = static_cast<unsigned char *>(malloc(size_t(size > 0 ? size : 1)));
  bool ok = bytes != nullptr && (size == 0 || Fread(handle, bytes, size) == size);
  Fclose(handle);
  ok = ok && ReadPlainText(*this, reference, selected, bytes, size, report);
  free(bytes);
  return ok;
}
