// The notes list: notes loaded from their files when first needed, written back whole, deleted, and
// the catalog's order by name.
#include "calc/core/notes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "kit/core/app_types.h"
#include "kit/core/name_rules.h"
#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "objects/persist/persist.h"
#include "runtime/filestore_path.h"
#include "runtime/filestore_safe.h"
#include "widgets/chooser/choose2.h"

namespace {

// The note fields of a record, as the app framework's note reads them.
CNote AsNote(const TNoteRecord &record) { return {record.fileSize, static_cast<wchar_t *>(record.data), 0}; }

int CompareNoCase(const wchar_t *a, const wchar_t *b) {
  for (;; ++a, ++b) {
    const wint_t x = std::towlower(wint_t(*a)), y = std::towlower(wint_t(*b));
    if (x != y) return x < y ? -1 : 1;
    if (*a == 0) return 0;
  }
}

}  // namespace

TNoteRecord *CCalc::GetNoteObj(long index) {
  if (index < 0 || index >= noteCount) return nullptr;
  TNoteRecord &record = notes[index];
  if (record.data != nullptr) return &record;
  void *bytes = nullptr;
  const long size = GetStruct(OT_Note, record.name, &bytes, 0, nullptr, nullptr);
  CNote note = {size > 0 ? size : 0, size > 0 ? static_cast<wchar_t *>(bytes) : nullptr, 0};
  if (size <= 0) free(bytes);
  SanitizeNote(note);
  record.fileSize = note.size;
  record.data = note.text;
  return &record;
}

bool CCalc::SaveNote(long index) {
  // A reboot starts from the store as it is now (a restored backup, an erased one).
  if (index < 0 || index >= noteCount || rebootPending) return false;
  TNoteRecord &record = notes[index];
  if (!record.changed || record.data == nullptr) return true;
  unsigned char *blob = nullptr;
  long size = 0;
  AsNote(record).GetNoteDisk(&blob, &size);
  // An empty note keeps a file of its own: the terminator alone.
  static const unsigned char empty[2] = {0, 0};
  const bool written =
      WriteFileSafely(OT_Note, record.name, blob != nullptr ? blob : empty, blob != nullptr ? size : 2);
  free(blob);
  if (written) record.changed = 0;
  return written;
}

bool CCalc::SaveNotes() {
  bool ok = true;
  for (long i = 0; i < noteCount; ++i) ok = SaveNote(i) && ok;
  return ok;
}

void CCalc::DeleteNote(long index) {
  if (index < 0 || index >= noteCount) return;
  if (currentView == &SystemViews.rows[ViewNoteEditor] && notesEdited == index)
    SetView(&SystemViews.rows[ViewNotesCatalog], true);
  DeleteStruct(OT_Note, notes[index].name);
  free(notes[index].data);
  memmove(&notes[index], &notes[index + 1], sizeof(TNoteRecord) * size_t(noteCount - index - 1));
  --noteCount;
  if (notesEdited > index) --notesEdited;
  if (SystemViews.calls.notesChanged != nullptr) SystemViews.calls.notesChanged();
}

long *InitNotesSortedList(CChoose2 *catalog) {
  const long count = Calc != nullptr ? Calc->noteCount : 0;
  long *order = static_cast<long *>(
      realloc(catalog != nullptr ? catalog->userData : nullptr, sizeof(long) * size_t(std::max(count, 1L))));
  if (order == nullptr) return nullptr;
  for (long i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order, order + count,
                   [](long a, long b) { return CompareNoCase(Calc->notes[a].name, Calc->notes[b].name) < 0; });
  if (catalog != nullptr) catalog->userData = order;
  return order;
}

namespace notes {

long NoteNameRefusal(const wchar_t *name, long except) {
  constexpr long kInvalidName = 0x3418, kNameTaken = 0x320A;
  if (name == nullptr || IsFileNameInvalid(name)) return kInvalidName;
  for (long i = 0; Calc != nullptr && i < Calc->noteCount; ++i)
    if (i != except && CompareNoCase(Calc->notes[i].name, name) == 0) return kNameTaken;
  return 0;
}

long long StoredNoteSize(const TNoteRecord &note) {
  // A note not loaded records the size of its file as it is (1 for a missing or empty file).
  if (note.data == nullptr) return note.fileSize > 1 ? note.fileSize : 0;
  if (note.fileSize <= 2) return 0;
  const long long characters = static_cast<long long>(wcslen(static_cast<const wchar_t *>(note.data)));
  const long long stored = note.fileSize - 2 * characters - 2;
  return stored > 0 ? stored : 0;
}

long InsertNoteFirst(const wchar_t *name) {
  if (Calc == nullptr) return -1;
  const long index = Calc->AddNote(name);
  if (index < 0) return -1;
  TNoteRecord fresh = Calc->notes[index];
  memmove(&Calc->notes[1], &Calc->notes[0], sizeof(TNoteRecord) * size_t(index));
  Calc->notes[0] = fresh;
  if (Calc->notesEdited >= 0 && Calc->notesEdited < index) ++Calc->notesEdited;
  return 0;
}

}  // namespace notes
