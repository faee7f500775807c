// The view-host record filled from the calculator object.
#include "calc/core/view_host.h"

#include <utility>

#include "calc/core/calc.h"

TViewHost ViewHost{};

void InstallViewHost() {
  ViewHost = TViewHost{
      &Calc->more,
      [] { return Calc->currentView; },
      [](const TView *view, bool force) { return Calc->SetView(view, force); },
      [](const TViewAction &action) { Calc->QueueView(action); },
      [](void (*callback)(const TViewAction *)) {
        for (const TViewAction &action : Calc->pendingViewActions)
          if (action.callback == callback) return true;
        return false;
      },
      [] { return Calc->SetHome(); },
      [](CApp *app, bool runStart, bool openFirstView, bool moveToFront) {
        Calc->StartApp(app, runStart, openFirstView, moveToFront);
      },
      [](CApp *app) { Calc->DeleteApp(app); },
      [] { Calc->AppListChanged(); },
      [] { return Calc->noteCount; },
      [](long index) -> TNoteRecord & { return Calc->notes[index]; },
      [](long index) { return Calc->GetNoteObj(index); },
      [](long index) { return Calc->SaveNote(index); },
      [](long index) { Calc->DeleteNote(index); },
      [] { return Calc->notesEdited; },
      [](long index) { Calc->notesEdited = index; },
      [](long a, long b) { std::swap(Calc->notes[a], Calc->notes[b]); },
      [](const wchar_t *name, TZQObj *value) { return Calc->AddVar(name, value); },
      [](long index) { Calc->DeleteVar(index); },
      [] { Calc->ResizeVars(0); },
      [](CProgram *program) { return Calc->AddProgram(program); },
      [](std::atomic<bool> *stop, bool noIdleMark) { Calc->ExecuteREPLoop(stop, noIdleMark); },
      [](long code) { return Calc->KeyPressed(code); },
      [] { return Calc->userWindow; },
      [](CUserwindow *window) { Calc->userWindow = window; },
      [] { return Calc->stopFlag.load(); },
      [] { return Calc->rebootPending; },
      LinkNotConnected,
      [](long mode) { return Calc->GetCurrentText(mode); },
      [](const wchar_t *text, bool handOver, bool quiet) { Calc->CopyToClipboard(text, handOver, quiet); },
      [] { return Calc->Gethw_rev_major() == 1 || Calc->IsBlockDataStreamer(); },
      [] { return Calc->viewSession.get(); },
      [](CViewSession *session) { Calc->viewSession.reset(session); },
      &Calc->viewMemory,
  };
}

void ClearViewHost() { ViewHost = {}; }
