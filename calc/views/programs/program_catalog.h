// The program catalog: the full-screen list of the programs (row 0 the current app's program),
// from which programs are opened in the editor, created, copied, renamed, deleted, sorted, made
// from an example, and run or debugged.
#pragma once

struct TView;
class CChoose2;
class CProgram;

namespace programs {

void StartCatalog(const TView *view);
void ExitCatalog(const TView *view);
// The open catalog, or null.
CChoose2 *Catalog();
// Recomputes the ranks and lays out an open catalog again after the list changed.
void RefreshCatalog();
// Whether the catalog lists the programs by name.
bool Alphabetical();
// The program of the selected row (row 0 the app's program), or null.
CProgram *SelectedProgram();
long SelectedRow();
// Selects a row of an open catalog.
void SelectRow(long row);

// Opens the editor on a program with the cursor at a character index (the debugger's Edit); an
// encrypted program opens read-only on the placeholder text. False when there is no program.
bool EditProgram(CProgram *program, long cursor);
// Creates a program from the example data file name + ".prgm" under a free name (name, name_1,
// name_2...) and opens it in the editor. False (with the warning) when the name is not a plain
// file name or the file is missing, empty or unreadable.
bool CreateAndEditExampleProgram(const wchar_t *name);

// The name dialog's OK: mode 0 Save As of the selected row's program, 1 Rename of it, 2 New (cas
// for a CAS program). The string id of the refusal (invalid name, or a name in use), or 0 when the
// editor opens.
long NameChosen(long mode, const wchar_t *typed, bool cas);
// Deletes the selected program (not row 0), or all programs.
void DeleteSelected();
void DeleteAll();

}  // namespace programs
