// The calculator's program list as the program catalog, editor and runs use it: the rows of the
// catalog in either order, the alphabetical ranks, inserting and moving programs, free names, and
// renaming a program's name inside its own source text.
#pragma once

class CProgram;

namespace programs {

// Writes each program's rank in the case-insensitive name order into its id; the list keeps its
// order. Refreshes nothing.
void ProgramsAlphaSort();
// Inserts a program into the list at index (clamped to the list) and refreshes an open catalog;
// the index, or -1 when memory is short (the program is not taken).
long InsertProgramAt(CProgram *program, long index);
// Moves a program of the list to the front and refreshes an open catalog.
void MoveProgramToFront(CProgram *program);
// The last program of the list that answers to name, or null.
CProgram *FindProgramNamed(const wchar_t *name);
// The list index of a program, or -1.
long ProgramIndex(const CProgram *program);
// Catalog row n: row 0 the current app's program, rows 1 to count those of the list, in the list
// order or, with alphabetical set, in the order of the ranks. Null for no such row.
CProgram *ProgramAtRow(long row, bool alphabetical);
// The catalog row that shows a program (-1 when none).
long RowOfProgram(const CProgram *program, bool alphabetical);
// The name itself when no program answers to it, else name_1, name_2... the first free one;
// written into out (capacity characters).
void FreeProgramName(const wchar_t *name, wchar_t *out, long capacity);

// A new text (malloc'd) in which every whole occurrence of oldName is replaced by newName: not
// inside a string or after "//" on a line. A letter or a character from 0x80 up before it, or a
// letter, digit, underscore or character from 0x80 up after it, continues a longer name. Null for
// a null or empty text or when memory is short.
wchar_t *RenameInText(const wchar_t *text, const wchar_t *oldName, const wchar_t *newName);
// Stores the renamed text as the program's source (nothing for an encrypted program or an empty
// text).
void RenameInProgramSource(CProgram *program, const wchar_t *text, const wchar_t *oldName, const wchar_t *newName);

}  // namespace programs
