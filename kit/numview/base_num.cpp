#include "kit/numview/base_num.h"

#include "kit/core/app_view.h"
#include "ui/windows/desktop.h"

namespace {

// The flags of the view's plan: zoomable, the font-size More entries, Shift Backspace clears
// and the scroll kept in the fixed column.
constexpr unsigned kNumViewPlanFlags = 0x30060000;
static_assert(kNumViewPlanFlags & ABCNumView::kZoomable, "the numeric view zooms");

// The app's open view while one of its numeric views shows: the view's window, deleted with it.
class CNumOpenView final : public CWindowView {
 public:
  explicit CNumOpenView(ABCNumView *view) : CWindowView(view) {}
  ABCNumView *View() const { return dynamic_cast<ABCNumView *>(Window()); }
};

// The open view of the app that shows a numeric view, or null. Its app need not be the current
// one: starting another app makes that app current before the view ends.
CNumOpenView *Held() {
  for (long i = 0; i < AppCount(); ++i)
    if (auto *open = dynamic_cast<CNumOpenView *>(AppAt(i)->openView.get())) return open;
  return nullptr;
}

}  // namespace

namespace BaseNum {

void StartWith(ABCNumView *view, THelpID help) {
  if (view == nullptr) return;
  OpenView<CNumOpenView>(view);
  view->SetHelpID(help);
}

CNumView *GenericStart(TNumView &settings, wchar_t indepVar, TStringID title, THelpID help) {
  if (Desktop == nullptr) return nullptr;
  const wchar_t name[2] = {indepVar, 0};
  CNumView *view;
  {
    Cbitmap::CPlan plan(kNumViewPlanFlags);
    view = new CNumView(plan, ABCNumView::CRowSource{&settings.grating, &settings.table}, name, title);
  }
  StartWith(view, help);
  return view;
}

void Exit(const TView *) {
  for (long i = 0; i < AppCount(); ++i)
    if (CApp *app = AppAt(i); dynamic_cast<CNumOpenView *>(app->openView.get()) != nullptr) app->openView.reset();
}

ABCNumView *Current() {
  const CNumOpenView *open = Held();
  return open != nullptr ? open->View() : nullptr;
}

void Forget(const ABCNumView *view) {
  if (CNumOpenView *open = Held()) open->Forget(view);
}

}  // namespace BaseNum
