// The notes list's order and the rules of note names, which the views of notes
// (calc/views/catalogs/notes_views.h) and the linked notes share.
#pragma once

#include <cstdint>

class CChoose2;

// A note of the notes list: its file size (0 when the file is missing), its loaded text and whether
// that changed since it was saved, and its name.
struct TNoteRecord {
  int64_t fileSize;
  void *data;
  uint8_t changed;
  wchar_t name[32];
};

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
// 16-bit ones; a note not loaded has its file's size recorded. 0 for a note without text.
long long StoredNoteSize(const TNoteRecord &note);
// Inserts an empty note of that name first in the list; its index (0), -1 on short memory.
long InsertNoteFirst(const wchar_t *name);

}  // namespace notes
