#include "calc/core/deletion.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace {

// The link's types of the complex and real variables (no file type of their own).
constexpr long kComplexVariable = 9, kRealVariable = 10;

// An operation waiting for its view to be left, with its own copy of the name.
struct TPendingOperation {
  TViewFreeOperation operation;
  long index;
  std::wstring name;
  void *data;
  const TView *safe;
};

bool SwitchTo(const TView *safe) { return Calc->SetView(safe, false); }

void RunDeferred(const TViewAction *action) {
  std::unique_ptr<TPendingOperation> pending(reinterpret_cast<TPendingOperation *>(action->argument));
  if (Calc != nullptr && SwitchTo(pending->safe))
    pending->operation(pending->index, pending->name.c_str(), pending->data);
}

bool CurrentViewIs(long kind) {
  const TView *view = Calc->currentView;
  return kind == kAlwaysBusy ||
         (kind >= 0 && view != nullptr && view->appId == SystemViewApp && long(view->kind) == kind);
}

bool DelLists(long index, const wchar_t *, void *) {
  Calc->ListDel(index);
  return true;
}
bool DelMatrices(long index, const wchar_t *, void *) {
  Calc->MatriceDel(index);
  return true;
}
bool DelApps(long, const wchar_t *, void *data) {
  Calc->DeleteApp(static_cast<CApp *>(data));
  return true;
}
bool DelNotes(long, const wchar_t *name, void *) {
  for (long i = Calc->noteCount - 1; i >= 0; --i)
    if (wcscmp(Calc->notes[i].name, name) == 0) {
      Calc->DeleteNote(i);
      break;
    }
  return true;
}
bool DelPrograms(long, const wchar_t *name, void *) {
  TCalcServices &s = Calc->services;
  for (long i = s.programCount - 1; i >= 0; --i) {
    if (!s.programs[i]->IsNameFor(name)) continue;
    CProgram *program = s.programs[i];
    program->Delete();
    for (long j = i; j + 1 < s.programCount; ++j) s.programs[j] = s.programs[j + 1];
    --s.programCount;
    delete program;
    break;
  }
  return true;
}

CApp *AppNamed(const wchar_t *name) {
  const TCalcServices &s = Calc->services;
  for (long i = s.appCount - 1; i >= 0; --i)
    if (s.apps[i]->IsNameFor(name)) return s.apps[i];
  return nullptr;
}

}  // namespace

long SlotOfName(const wchar_t *name, wchar_t letter) {
  if (name == nullptr || name[0] != letter || name[1] < L'0' || name[1] > L'9' || name[2] != 0) return -1;
  return long(name[1] - L'0');
}

bool DeferUntilViewFree(TViewFreeOperation operation, long index, const wchar_t *name, void *data, long busy1,
                        long busy2, const TView *safe) {
  if (Calc == nullptr) return false;
  if (!CurrentViewIs(busy1) && !CurrentViewIs(busy2)) return operation(index, name, data);
  if (SwitchTo(safe)) return operation(index, name, data);
  auto *pending = new TPendingOperation{operation, index, name != nullptr ? name : L"", data, safe};
  Calc->pendingViewActions.push_back({nullptr, RunDeferred, reinterpret_cast<uintptr_t>(pending)});
  return false;
}

bool DeleteItem(const wchar_t *name, TOType type) {
  if (Calc == nullptr || name == nullptr) return true;
  CCalc &calc = *Calc;
  switch (long(type)) {
    case OT_App: {
      CApp *app = AppNamed(name);
      if (app == nullptr) return true;
      const bool shown =
          calc.services.currentApp == app && calc.currentView != nullptr && calc.currentView->appId != SystemViewApp;
      return DeferUntilViewFree(DelApps, 0, name, app, 3, shown ? kAlwaysBusy : kNoBusyView, nullptr);
    }
    case OT_List:
    case OT_Matrix: {
      const bool list = type == OT_List;
      const long slot = SlotOfName(name, list ? L'L' : L'M');
      if (slot < 0) return true;
      return DeferUntilViewFree(list ? DelLists : DelMatrices, slot, name, nullptr,
                                list ? ViewListEditor : ViewMatrixEditor, list ? ViewListCatalog : ViewMatrixCatalog,
                                &SystemViews.rows[list ? ViewListCatalog : ViewMatrixCatalog]);
    }
    case OT_Note:
      return DeferUntilViewFree(DelNotes, 0, name, nullptr, ViewNoteEditor, ViewNotesCatalog, nullptr);
    case OT_Program:
      return DeferUntilViewFree(DelPrograms, 0, name, nullptr, ViewProgramEditor, ViewProgramCatalog, nullptr);
    case kComplexVariable: {
      const long slot = SlotOfName(name, L'Z');
      if (slot >= 0) {
        const zqreal zero{};
        zqObj::Store(calc.Z0Z9[slot], TZQObj::NewComplex(&zero, &zero));
      }
      return true;
    }
    case kRealVariable: {
      const long slot = name[0] == L'\u03B8' && name[1] == 0             ? CalcRealVarCount - 1
                        : name[0] >= L'A' && name[0] <= L'Z' && !name[1] ? long(name[0] - L'A')
                                                                         : -1;
      if (slot >= 0) zqObj::Store(calc.RARZT[slot], TZQObj::NewReal(0, true));
      return true;
    }
    case OT_Var:
      for (long i = calc.services.homeVarCount - 1; i >= 0; --i)
        if (wcscmp(calc.services.homeVars[i].name, name) == 0) {
          calc.DeleteVar(i);
          break;
        }
      return true;
    default:
      return true;
  }
}

void DeleteProgramAt(long index) {
  if (Calc == nullptr || index < 0 || index >= Calc->services.programCount) return;
  TCalcServices &s = Calc->services;
  delete s.programs[index];
  for (long k = index; k + 1 < s.programCount; ++k) s.programs[k] = s.programs[k + 1];
  if (--s.programCount == 0) {
    free(s.programs);
    s.programs = nullptr;
  } else if (void *shrunk = realloc(s.programs, sizeof(CProgram *) * size_t(s.programCount))) {
    s.programs = static_cast<CProgram **>(shrunk);
  }
}
