// Views, apps and modes: which view is current, how exam mode refuses views and apps, and the two
// orders of the app list.
#include "calc/core/views.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <typeinfo>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/screen_utils.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

constexpr long UserAppsId = 1;  // restriction id of the apps that are not built in
constexpr long CasId = 7;       // restriction id of the CAS
constexpr long MostEscapes = 20;

bool Blocked(uint32_t id) { return id != 0 && ExamIdBlocked(long(id)); }

void RunAndRelease(const TZQObj *function, CProgram *program) {
  // The result is not used: holding it frees it.
  const zqObj result(EvalUserFnc(function, program, nullptr, 0));
}

const TZQObj *FindIn(CProgram *program, const wchar_t *name) {
  const TProgramRecord &r = program->record;
  for (int64_t i = r.funcCount - 1; i >= 0; --i)
    if (wcscmp(r.funcs[i].name, name) == 0) return r.funcs[i].function;
  return nullptr;
}

}  // namespace

TSystemViews SystemViews = {
    .rows = {UnbuiltSystemView(0), UnbuiltSystemView(1), UnbuiltSystemView(2), UnbuiltSystemView(3),
             UnbuiltSystemView(4), UnbuiltSystemView(5), UnbuiltSystemView(6), UnbuiltSystemView(7),
             UnbuiltSystemView(8), UnbuiltSystemView(9), UnbuiltSystemView(10), UnbuiltSystemView(11),
             UnbuiltSystemView(12), UnbuiltSystemView(13), UnbuiltSystemView(14)},
    .calls = {},
};

const TZQObj *FindProgramFunction(CProgram *program, const wchar_t *name) {
  if (program == nullptr || name == nullptr) return nullptr;
  const TZQObj *function = FindIn(program, name);
  if (function == nullptr && !program->IsLoaded()) {
    program->load();
    function = FindIn(program, name);
  }
  return function;
}

void CCalc::Warning() { DisplayGraphicDelay(&WarningBitmap); }

void CCalc::DispSendBitmap() { DisplayGraphicDelay(&SendingBitmap); }

bool CCalc::SetView(const TView *view, bool force) {
  if (view == nullptr) view = &SystemViews.rows[ViewHome];
  if (!force && view == currentView) return true;
  // A view whose windows are not built yet would leave an empty screen that takes every key: the
  // current view stays.
  if (view->Start == nullptr) {
    Warning();
    return false;
  }
  // A view change hides the terminal; it shows again with the next output.
  if (!CloseAllOpened(nullptr)) return false;
  if (examActive && (Blocked(view->examId) || Blocked(view->examId2))) {
    Warning();
    view = &SystemViews.rows[ViewHome];
  }
  const TView *old = currentView;
  if (Desktop != nullptr) Desktop->Thaw();
  if (old != nullptr && old->Exit != nullptr) old->Exit(view);
  // Home's command line stays up for Home alone; a view that edits brings it up again itself.
  if (CCommandLine *line = TheCommandLine()) line->Hide();
  currentView = view;
  UpdateModes();
  if (view->Start != nullptr) view->Start(view);
  return true;
}

bool CCalc::SetAppView(long kind, const wchar_t *programFunction, bool force) {
  CApp *app = services.currentApp;
  if (app == nullptr || app->record.base == nullptr) {
    Warning();
    return false;
  }
  const TBaseApp *base = app->record.base;
  if (examActive && (Blocked(base->examId) || (ExamIdBlocked(UserAppsId) && !app->IsBaseApp()))) {
    Warning();
    return false;
  }
  if (programFunction != nullptr) {
    if (const TZQObj *function = FindProgramFunction(app->program, programFunction)) {
      RunAndRelease(function, app->program);
      return true;
    }
  }
  if (kind == kAppInfoKind) {
    SetView(&SystemViews.rows[ViewAppInfo], force);
    return true;
  }
  if (kind >= 0 && kind < base->viewCount && base->views[kind].Start != nullptr) {
    SetView(&base->views[kind], force);
    return true;
  }
  Warning();
  return false;
}

bool CCalc::CanSetAppView(long kind) const {
  const CApp *app = services.currentApp;
  if (app == nullptr || app->record.base == nullptr) return false;
  const TBaseApp *base = app->record.base;
  if (examActive && (Blocked(base->examId) || (ExamIdBlocked(UserAppsId) && !app->IsBaseApp()))) return false;
  return kind == 6 || (kind >= 0 && kind < base->viewCount && base->views[kind].Start != nullptr);
}

namespace {

// An app type whose views are built: it opens a first view of its own or decides for itself.
bool ViewsBuilt(const TBaseApp *base) {
  return base != nullptr && (base->OnStart != nullptr ||
                             (base->viewCount > 0 && base->views != nullptr && base->views[0].Start != nullptr));
}

}  // namespace

void CCalc::StartApp(CApp *app, bool runStart, bool openFirstView, bool moveToFront) {
  // An app that would open to nothing is not started: the current app stays, and a message says
  // why.
  if (app != nullptr && openFirstView && !ViewsBuilt(app->record.base)) {
    const wchar_t *text = StringFromID(L"Memory_EmptyAppHelp");
    if (Desktop != nullptr && text != nullptr)
      new CMessageBox(Desktop, text, nullptr, nullptr, nullptr, false, true, 0, 0, nullptr);
    else
      Warning();
    return;
  }
  CApp *old = services.currentApp;
  if (old != nullptr && old->record.base != nullptr && old->record.base->OnLeave != nullptr)
    old->record.base->OnLeave(old, app, runStart, openFirstView, moveToFront);
  services.currentApp = app != nullptr ? app : (services.appCount > 0 ? services.apps[0] : nullptr);
  app = services.currentApp;
  if (app == nullptr) return;
  if (moveToFront) {
    long at = -1;
    for (long i = services.appCount - 1; i >= 0 && at < 0; --i)
      if (services.apps[i] == app) at = i;
    if (at > 0) {
      for (long i = at; i > 0; --i) services.apps[i] = services.apps[i - 1];
      services.apps[0] = app;
      AppListChanged();
    }
  }
  UpdateModes();
  const TBaseApp *base = app->record.base;
  if (openFirstView && (base == nullptr || base->OnStart == nullptr || base->OnStart(app)))
    SetAppView(0, nullptr, false);
  if (runStart) {
    if (const TZQObj *start = FindProgramFunction(app->program, L"START")) RunAndRelease(start, app->program);
  }
}

bool CCalc::SetHome() {
  // Home open on the CAS view opens again on the algebraic one.
  const bool switching = more.HomeScreenCas != 0;
  more.HomeScreenCas = 0;
  return SetView(&SystemViews.rows[ViewHome], switching);
}

bool CCalc::SetCAS() {
  if (examActive && ExamIdBlocked(CasId)) {
    Warning();
    return false;
  }
  const bool switching = more.HomeScreenCas == 0;
  more.HomeScreenCas = 1;
  return SetView(&SystemViews.rows[ViewHome], switching);
}

bool CCalc::CloseAllOpened(bool *terminalWasOpen) {
  if (terminalWasOpen != nullptr) *terminalWasOpen = false;
  if (loopDepth > 1) return false;
  if (Desktop == nullptr) return true;
  // The terminal gives the keys back to the window it took them from, and goes.
  if (CalcElements.terminal != nullptr && CalcElements.terminal->MakeUnvisible() && terminalWasOpen != nullptr)
    *terminalWasOpen = true;
  // The key target closes what it has open, until nothing more closes.
  for (long round = 0; round < 64 && Desktop->keyTarget != nullptr; ++round)
    if (!Desktop->keyTarget->CleanSlate()) break;
  // Plain message boxes go without an answer.
  std::vector<CMessageBox *> boxes;
  for (Cbitmap *b = Desktop->firstChild; b != nullptr; b = b->nextSibling) {
    CMessageBox *box = dynamic_cast<CMessageBox *>(b);
    if (box != nullptr && typeid(*box) == typeid(CMessageBox)) boxes.push_back(box);
  }
  for (CMessageBox *box : boxes) {
    box->quiet = true;
    delete box;
  }
  return true;
}

bool CCalc::ExitToHome(bool force) {
  if (!force && loopDepth > 1) return false;
  for (long i = 0; i < MostEscapes; ++i) {
    if (Desktop == nullptr) return false;
    if (homeList != nullptr && Desktop->keyTarget == homeList) return true;
    KeyPressed(K_Esc);
  }
  return homeList != nullptr && Desktop != nullptr && Desktop->keyTarget == homeList;
}

void CCalc::AppListChanged() {
  if (appListLoading || services.appCount == 0) return;
  std::vector<CApp *> list(services.apps, services.apps + services.appCount);
  std::stable_sort(list.begin(), list.end(),
                   [](CApp *a, CApp *b) { return a->record.SortOrder1[1] < b->record.SortOrder1[1]; });
  for (size_t i = 0; i < list.size(); ++i) list[i]->record.SortOrder1[1] = int32_t(i);
  auto name = [](CApp *a) {
    std::wstring n = a->GetDisplayName(0) != nullptr ? a->GetDisplayName(0) : L"";
    return n.substr(0, 32);
  };
  std::stable_sort(list.begin(), list.end(),
                   [&](CApp *a, CApp *b) { return wcscasecmp(name(a).c_str(), name(b).c_str()) < 0; });
  for (size_t i = 0; i < list.size(); ++i) list[i]->record.alphabeticalRank = int64_t(i);
}

long CCalc::AddProgram(CProgram *program) {
  CProgram **grown =
      static_cast<CProgram **>(realloc(services.programs, sizeof(CProgram *) * size_t(services.programCount + 1)));
  if (grown == nullptr) return -1;
  services.programs = grown;
  services.programs[services.programCount] = program;
  return services.programCount++;
}
