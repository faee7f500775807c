// Emptying one kind of stored data. Every deletion runs from the last object to the first, so
// that each removal leaves the indices still to be visited in place, and reads the calculator's
// lists afresh at each step, since a deletion may move them.
#include <cstdlib>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/backup.h"
#include "calc/core/view_host.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/deletion.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "decimal/constants.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace {

void DeleteListed(TListStruct *list, void (*deleteOne)(TListStruct *&, long)) {
  for (long i = list != nullptr ? long(list->count) - 1 : -1; i >= 0; --i) deleteOne(list, i);
  if (list != nullptr) list->Free();
}

void DeleteBackups() {
  const zqObj names(ListBackups(false));
  if (names->Kind() == ZQObjList)
    for (long i = names->List()->Length() - 1; i >= 0; --i) {
      const TZQObj *name = names->List()->Item(i);
      if (name != nullptr && name->Kind() == ZQObjString) BackupDelete(name->String()->Text());
    }
}

}  // namespace

void deleteType(int64_t kind) {
  if (!ViewHostPresent()) return;
  CCalcState &calc = *CalcState;
  switch (kind) {
    case MemoryKindApps:
      for (long i = CalcServices->appCount - 1; i >= 0; --i)
        if (i < CalcServices->appCount) ViewHost.deleteApp(CalcServices->apps[i]);
      break;
    case MemoryKindPrograms:
      for (long i = CalcServices->programCount - 1; i >= 0; --i) {
        if (i >= CalcServices->programCount) continue;
        CalcServices->programs[i]->Delete();
        DeleteProgramAt(i);
      }
      break;
    case MemoryKindNotes:
      for (long i = ViewHost.noteCount() - 1; i >= 0; --i)
        if (i < ViewHost.noteCount()) ViewHost.deleteNote(i);
      break;
    case MemoryKindMatrices:
      DeleteListed(ListAllMatrices(false), DeleteMatrixObject);
      break;
    case MemoryKindLists:
      DeleteListed(ListAllLists(false), DeleteListObject);
      break;
    case MemoryKindHistory:
      calc.ClearStack(false);
      calc.ClearStack(true);
      break;
    case MemoryKindCas:
      CasHistoryClear();
      break;
    case MemoryKindHomeVars:
      ViewHost.removeVars();
      zqObj::Store(calc.Ans, ZQObjZero());
      for (TZQObj *&slot : calc.RARZT) zqObj::Store(slot, ZQObjZero());
      for (TZQObj *&slot : calc.Z0Z9) zqObj::Store(slot, TZQObj::NewComplex(&ZQ_0, &ZQ_0));
      break;
    case MemoryKindCasVars:
      PurgeAllCasVar();
      break;
    case MemoryKindBackups:
      DeleteBackups();
      break;
    default:
      break;
  }
}
