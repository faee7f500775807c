// The two views of notes: the catalog, which lists the notes by name, and the full-screen editor of
// one note; and the app Info view over the current app's own note.
#pragma once

#include "calc/core/notes.h"

struct TView;
class CChoose2;
class CEqw5;
struct TMenuStructure;

namespace notes {

void NotesCatalogStart(const TView *view);
void NotesCatalogExit(const TView *view);
void NoteEditorStart(const TView *view);
void NoteEditorExit(const TView *view);
// Hands the open editor's text to its note and writes it, the editor staying open: the state
// saved while the editor is open has what was typed.
void StoreEditedNote();
// The app Info view: the current app's note, shown until Edit makes it editable.
void AppInfoStart(const TView *view);
void AppInfoExit(const TView *view);
// The app Info view's editor while the view is current, else null.
CEqw5 *AppInfoEditor();
// The note editor's soft keys: Format, Style, the page keys, the bullet and Insert.
extern const TMenuStructure NoteEditorMenu;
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
