// The memory manager and the views it opens: one row per kind of stored data with the memory it
// takes, the lists of the Home and CAS variables with their value editor, and the backups screen,
// whose restore is confirmed by a swipe. deleteType empties one kind; exam mode calls it too.
#pragma once

#include <cstdint>

#include "calc/core/object_lists.h"

class CChoose2;
class Cdialog;
struct TView;
struct TZQObj;

// The kinds of stored data: the rows of the memory manager and the argument of deleteType.
enum TMemoryKind : long {
  MemoryKindApps = 0,
  MemoryKindPrograms = 1,
  MemoryKindNotes = 2,
  MemoryKindMatrices = 3,
  MemoryKindLists = 4,
  MemoryKindHistory = 5,  // the Home history and the RPN stack
  MemoryKindCas = 6,      // the CAS history
  MemoryKindHomeVars = 7,
  MemoryKindCasVars = 8,
  MemoryKindBackups = 9,
  MemoryKindCount = 10,
};

// Deletes (or, for what cannot go, resets) every object of a kind, from the last to the first;
// any other number does nothing.
void deleteType(int64_t kind);

namespace MemoryView {

// The variable lists and the backups total behind the rows, built when the view opens and after
// every deletion.
struct TLists {
  TListStruct *homeVars;
  TListStruct *casVars;
  TListStruct *lists;
  TListStruct *matrices;
  int64_t backupBytes;
};

// A new holder filled from the calculator; null when memory runs out. Free frees it whole.
TLists *BuildLists();
void FreeLists(TLists *lists);
// The number of rows and the kind of row n (-1 out of range): kinds 0 to 6, then the Home
// variables and the CAS variables when they have entries, then the backups.
long RowCount(const TLists &lists);
long KindOfRow(const TLists &lists, long row);
// The bytes one kind takes, as its row shows them.
uint64_t KindBytes(const TLists &lists, long kind);

// ViewMemoryManager.
void Start(const TView *view);
void Exit(const TView *next);
// The memory manager's chooser while its view is current, else null.
CChoose2 *Chooser();

// The lists of the Home variables and of the CAS variables.
extern const TView ViewMemoryVars;
extern const TView ViewMemoryCasVars;
void VarsStart(const TView *view);
void CasVarsStart(const TView *view);
void VarsExit(const TView *next);
CChoose2 *VarsChooser();
// The type text of a listed variable ("Real", "List", ...).
const wchar_t *TypeText(const TListEntry &entry);
// Edits the highlighted variable: lists and matrices in their editors, a user function in the
// Define dialog, any other value as text in the value editor.
void EditSelectedVar();
// The value editor while it is open, else null.
Cdialog *ValueEditor();

// The backups screen.
extern const TView ViewMemoryBackups;
void BackupsStart(const TView *view);
void BackupsExit(const TView *next);
CChoose2 *BackupsChooser();
// The default name of a new backup on a date: "Backup 2017 11 15".
void DefaultBackupName(wchar_t *out, long capacity, long year, long month, long day);

}  // namespace MemoryView
