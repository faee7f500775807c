// The notes list's order and the two views of notes: the catalog, which lists the notes by name,
// and the full-screen editor of one note.
#pragma once

struct TView;
class CChoose2;
class CEqw5;
struct TNoteRecord;

// The note indexes 0 to count - 1 sorted by name without regard to case, malloc'd: kept in the
// catalog's user data (its old array reused) when a catalog is given.
long *InitNotesSortedList(CChoose2 *catalog);

namespace notes {

// Note names made here have at most this many characters.
inline constexpr long kNoteNameMax = 31;
// What the name functions below answer for an empty name (or a new name starting with a space):
// the dialog stays open without a message.
inline constexpr long kNameStaysOpen = -1;

// Why a name cannot be a note's name: the string id of an invalid file name, or of a name that a
// note already has, compared without case (the files of two names that differ only in case would
// be one file on a volume that ignores case); 0 when it can.
long NoteNameRefusal(const wchar_t *name, long except);
// The size of a note's file: its memory form keeps the text as 32-bit characters, the file as
// 16-bit ones. 0 for a note not loaded or without text.
long long StoredNoteSize(const TNoteRecord &note);
// Inserts an empty note of that name first in the list; its index (0), -1 on short memory.
long InsertNoteFirst(const wchar_t *name);

void StartCatalog(const TView *view);
void ExitCatalog(const TView *view);
void StartEditor(const TView *view);
void ExitEditor(const TView *view);
// The app Info view: the current app's note, shown until Edit makes it editable.
void StartAppInfo(const TView *view);
void ExitAppInfo(const TView *view);
// The app Info view's editor while the view is current, else null.
CEqw5 *AppInfoEditor();
// The open catalog, or null.
CChoose2 *Catalog();
// Lists the notes again in an open catalog.
void RefreshCatalog();
// Opens the editor of note index (queued for the outermost loop).
void EditNote(long index);
// The new note's name entry, cut to 31 characters: a valid file name that no note has makes a new
// empty note first in the list, whose editor opens. The string id of the refusal, kNameStaysOpen,
// or 0.
long CreateNote(const wchar_t *name);
// Renames note index, or copies it under a new name as a new first note: the string id of the
// refusal (a name any note has, the note itself included, or an invalid one), kNameStaysOpen, or 0.
long RenameNote(long index, const wchar_t *name);
long CopyNote(long index, const wchar_t *name);
// The catalog's order: by name (true) or the list's.
void SetOrder(bool alphabetical);

}  // namespace notes
