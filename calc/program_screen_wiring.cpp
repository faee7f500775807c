// What MOUSE, STARTAPP, STARTVIEW, DRAWMENU and FREEZE reach: the finger records, the apps and
// views of the calculator, the menu bar's keys drawn on the screen and the desktop's redrawing.
#include "calc/program_screen_wiring.h"

#include <climits>
#include <cstdint>
#include <iterator>

#include "kit/core/app.h"
#include "builtins/builtins_hooks.h"
#include "builtins/graphics.h"
#include "builtins/program_io.h"
#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "ui/events/event_host.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// A finger that coasts after a flick reports the dragging state.
constexpr long CoastingReportedAs = kFingerDragging;

// The touches made while the program ran reach the recogniser first.
bool Finger(int n, TFingerInfo *out) {
  if (MessageQueue != nullptr) MessageQueue->RecogniseFingers();
  const TFinger &f = GestureRecognizer().Finger(n & 1);
  if (f.state == kFingerIdle) return false;
  long x = f.curX, y = f.curY, x0 = f.downX, y0 = f.downY;
  if (f.target != nullptr) {
    f.target->ParentCoordinates(&x, &y);
    f.target->ParentCoordinates(&x0, &y0);
  }
  *out = {x, y, x0, y0, f.state == kFingerFlinging ? CoastingReportedAs : long(f.state)};
  return true;
}

// The app and view changes a program asks for are applied once the evaluation that asked has
// returned to the main loop: the view it leaves (Home, whose Enter runs the program) is not closed
// under the running entry.
void StartQueuedApp(const TViewAction *action) {
  if (Calc == nullptr) return;
  auto *app = reinterpret_cast<CApp *>(action->argument);
  for (long i = 0; i < Calc->services.appCount; ++i)
    if (Calc->services.apps[i] == app) {
      Calc->StartApp(app, true, true, false);
      return;
    }
}

bool StartApp(const wchar_t *name) {
  if (Calc == nullptr) return false;
  for (long i = Calc->services.appCount - 1; i >= 0; --i) {
    CApp *app = Calc->services.apps[i];
    if (app == nullptr || !app->IsNameFor(name)) continue;
    Calc->QueueView({nullptr, StartQueuedApp, reinterpret_cast<uintptr_t>(app)});
    return true;
  }
  return false;
}

// STARTVIEW's negative numbers, from -1: the system views.
constexpr TSystemView NegativeViews[] = {ViewHome,          ViewHomeSettings, ViewMemoryManager,  ViewApps,
                                         ViewMatrixCatalog, ViewListCatalog,  ViewProgramCatalog, ViewNotesCatalog};
constexpr long AppInfoView = 6, ViewsChooser = 7, FirstLaterAppView = 8, LaterAppViewShift = 2;

long AppViewKind(long n) { return n >= FirstLaterAppView ? n - LaterAppViewShift : n; }

void StartQueuedView(const TViewAction *action) {
  if (Calc == nullptr) return;
  const long n = long(intptr_t(action->argument));
  if (n < 0)
    Calc->SetView(&SystemViews.rows[NegativeViews[-n - 1]], true);
  else if (n == AppInfoView)
    Calc->SetView(&SystemViews.rows[ViewAppInfo], false);
  else
    Calc->SetAppView(AppViewKind(n), nullptr, true);
}

bool StartView(long n) {
  if (Calc == nullptr) return false;
  if (n < 0 && -n - 1 >= long(std::size(NegativeViews))) return false;
  if (n == ViewsChooser) {
    // The Views key of the current app, as if pressed.
    if (MessageQueue != nullptr && Desktop != nullptr) {
      const TKeyEvent key{msgKey, K_View};
      MessageQueue->Post(Desktop->keyTarget, &key, false, nullptr);
    }
    return true;
  }
  if (n >= 0 && n != AppInfoView && !Calc->CanSetAppView(AppViewKind(n))) {
    CalcWarning();
    return false;
  }
  Calc->QueueView({nullptr, StartQueuedView, uintptr_t(intptr_t(n))});
  return true;
}

void RedrawNow() {
  if (Desktop == nullptr) return;
  Desktop->Thaw();
  Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  Desktop->DoDraw();
  if (EventHost.presentScreen != nullptr) EventHost.presentScreen();
}

constexpr long LabelFont = 3;
constexpr unsigned LabelFlags = kTextCentre | kTextDrawOverflow | LabelFont;

void DrawMenu(const wchar_t *const texts[kMenuCells], Cbitmap *const pictures[kMenuCells]) {
  if (Desktop == nullptr) return;
  Cbitmap *screen = Desktop;
  Cbitmap *children = screen->firstChild;
  screen->firstChild = nullptr;
  const long top = screen->height - Cmenu::kKeyHeight;
  for (long i = 0; i < kMenuCells; ++i) {
    const long x = Cmenu::kKeyStride * i, width = Cmenu::KeyWidth(i, screen->width);
    screen->Line(x + width, top, 0, x + width, screen->height - 1, 0, GetColorBG(), GetColorBG(), nullptr);
    Cmenu::DrawGradient(screen, x, x + width, top);
    Cmenu::DrawRoundedKey(screen, x, width, false, top);
    if (pictures[i] != nullptr && pictures[i]->pixels != nullptr) {
      screen->Blit(x, top, width, Cmenu::kKeyHeight, pictures[i], 0, 0, width, Cmenu::kKeyHeight, 0xFF000000u, 0, 0);
    } else if (texts[i] != nullptr) {
      screen->TextOut(texts[i], x + 1, top + 3, CTextOutFlags{width - 2, LONG_MAX, LabelFlags, GetColorBG(), 0},
                      nullptr, nullptr);
    }
  }
  screen->firstChild = children;
}

// The screen keeps what the program drew until the next key or touch or a view change (which thaw
// it), whatever the draw passes in between.
void Freeze() {
  if (Desktop == nullptr) return;
  Desktop->SetDeskFlags(kDeskFrozen | kDeskNothingToRedraw);
  Desktop->KillCursor();
  Desktop->KillClock();
}

}  // namespace

void RedrawUnderClosedWindow() {
  if (Desktop == nullptr) return;
  Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  Desktop->DoDraw();
}

void InstallProgramScreenRecords() {
  BuiltinsHooks.programIO.finger = Finger;
  BuiltinsHooks.programIO.startApp = StartApp;
  BuiltinsHooks.programIO.startView = StartView;
  BuiltinsHooks.programIO.redrawNow = RedrawNow;
  BuiltinsHooks.graphics.drawMenu = DrawMenu;
  BuiltinsHooks.graphics.freeze = Freeze;
}
