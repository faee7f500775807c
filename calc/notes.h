// The notes list's order and the two views of notes: the catalog, which lists the notes by name,
// and the full-screen editor of one note.
#pragma once

struct TView;
class CChoose2;

// The note indexes 0 to count - 1 sorted by name without regard to case, malloc'd: kept in the
// catalog's user data (its old array reused) when a catalog is given.
long *InitNotesSortedList(CChoose2 *catalog);

namespace notes {

void StartCatalog(const TView *view);
void ExitCatalog(const TView *view);
void StartEditor(const TView *view);
void ExitEditor(const TView *view);
// The open catalog, or null.
CChoose2 *Catalog();
// Lists the notes again in an open catalog.
void RefreshCatalog();
// Opens the editor of note index (queued for the outermost loop).
void EditNote(long index);
// The new note's name entry: a valid file name that no note has makes a new empty note whose
// editor opens. The string id of the refusal, or 0.
long CreateNote(const wchar_t *name);

}  // namespace notes
