// What the HVars, Notes and Programs rows reach: the calculator's notes and programs, the name
// rule of new variables, and the removal of a program from the list.
#include "calc/stored_objects_wiring.h"

#include <cstdlib>
#include <cwchar>

#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "builtins/builtins_hooks.h"
#include "builtins/stored_objects.h"
#include "runtime/resfile.h"
#include "calc/core/calc.h"
#include "calc/core/deletion.h"

namespace {

// Gives 0 without a calculator. The functions taking an index use Calc unchecked and expect an
// index below this count.
long NoteCount() { return Calc != nullptr ? Calc->noteCount : 0; }
const wchar_t *NoteName(long i) { return Calc->notes[i].name; }

// The text still belongs to the note: the pointer ends with the next SetNoteText on it.
const wchar_t *NoteText(long i) {
  TNoteRecord *note = Calc->GetNoteObj(i);
  return note != nullptr ? static_cast<const wchar_t *>(note->data) : nullptr;
}

long AddNote(const wchar_t *name) { return Calc->AddNote(name); }
void DeleteNote(long i) { Calc->DeleteNote(i); }

bool SetNoteText(long i, const wchar_t *text) {
  const size_t length = wcslen(text);
  auto *copy = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (length + 1)));
  if (copy == nullptr) {
    Calc->DoMemoryError();
    return false;
  }
  wmemcpy(copy, text, length + 1);
  TNoteRecord &note = Calc->notes[i];
  // Freed only after the copy is complete: the old text survives a failed allocation, and text may
  // itself be the pointer that NoteText gave out.
  free(note.data);
  note.data = copy;
  // Size in bytes with the closing zero, at 4 bytes a character: "abc" gives 16.
  note.fileSize = int64_t(4 * (length + 1));
  note.changed = 1;
  return true;
}

long ProgramCount() { return Calc != nullptr ? Calc->services.programCount : 0; }
CProgram *Program(long i) { return Calc->services.programs[i]; }
const wchar_t *ProgramName(long i) { return Program(i)->GetDisplayName(); }

// Searches from the end, so the highest index wins when several programs answer to the name; -1
// when none does.
long FindProgram(const wchar_t *name) {
  for (long i = ProgramCount() - 1; i >= 0; --i)
    if (Program(i)->IsNameFor(name)) return i;
  return -1;
}

bool ProgramLocked(long i) { return Program(i)->IsLocked(); }

// The text shown in place of a locked program's source.
constexpr TStringID LockedProgramText = 1051;

const wchar_t *ProgramSource(long i) {
  CProgram *p = Program(i);
  if (!p->IsLocked()) return p->GetSourceInternal(false);
  const wchar_t *text = CResourceFile::StringFromID(LockedProgramText, 0);
  // The program keeps the copy, which lasts until the next call for the same locked program
  // replaces it.
  free(p->lockedText);
  p->lockedText = text != nullptr ? wcsdup(text) : nullptr;
  return p->lockedText;
}

long NewProgram(const wchar_t *name) {
  auto *program = new CProgram(name, true);
  const long i = Calc->AddProgram(program);
  // A program that was not taken into the list still belongs to this function, which must dispose
  // of it.
  if (i < 0) {
    program->Delete();
    delete program;
    return -1;
  }
  program->save();
  return i;
}

bool SetProgramSource(long i, const wchar_t *text, long where[2]) {
  wchar_t *copy = wcsdup(text);
  if (copy == nullptr) {
    Calc->DoMemoryError();
    where[0] = where[1] = 0;
    return false;
  }
  return Program(i)->SetSource(copy, true, false, &where[0], &where[1]);
}

void DeleteProgram(long i) {
  // Must come first, while index i still means this program.
  Program(i)->Delete();
  DeleteProgramAt(i);
}

}  // namespace

void InstallStoredObjectsRecords() {
  // Filled by position: several entries have the same signature, so two swapped names would
  // compile and call the wrong function.
  BuiltinsHooks.storedObjects = {IsValidIdentifier, NoteCount,     NoteName,     NoteText,         AddNote,
                                 DeleteNote,        SetNoteText,   ProgramCount, ProgramName,      FindProgram,
                                 ProgramLocked,     ProgramSource, NewProgram,   SetProgramSource, DeleteProgram};
}

void ClearStoredObjectsRecords() { BuiltinsHooks.storedObjects = {}; }
