#include "apps/framework/numview/base_num.h"

#include "ui/windows/desktop.h"

namespace {

// The flags of the view's plan: zoomable, the font-size More entries, Shift Backspace clears
// and the scroll kept in the fixed column.
constexpr unsigned kNumViewPlanFlags = 0x30060000;
static_assert(kNumViewPlanFlags & ABCNumView::kZoomable, "the numeric view zooms");

}  // namespace

namespace BaseNum {

void StartWith(ABCNumView *view, THelpID help) {
  ABCNumView::current = view;
  if (view != nullptr) view->SetHelpID(help);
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

void Exit(const TView *) { delete ABCNumView::current; }

ABCNumView *Current() { return ABCNumView::current; }

}  // namespace BaseNum
