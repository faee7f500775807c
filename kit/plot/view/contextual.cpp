// The Plot view's contextual menu: the Menu key opens the context menu of the sketch, whose own
// entries follow the fixed ones of every context menu. The view names its candidates in a fixed
// order each time the menu asks (nothing is kept between calls); the first of the highest
// priority opens selected. An entry that opens a submenu keeps the menu open; a submenu row closes
// everything and runs the entry's sub-action with that row.
#include "kit/pictures/plot_setup_image.h"
#include "kit/plot/view/plot_menus.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr TChoose2Item ci_background_image = {{Choose2Header(kChooseItem, 0x2030), nullptr}, nullptr, 0, nullptr};

long FixedSize() { return WindowHooks.calc.contextMenuFixedSize ? WindowHooks.calc.contextMenuFixedSize() : 0; }

// Entry n of the whole context menu, n counting the fixed entries.
const TChoose2Obj *Contextual_ItemCB(CChoose2 *, long n) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  if (!view) return &TChoose2Obj::blank;
  CContextual census(*view, n - FixedSize());
  view->ContextualCensus(census);
  return census.item ? census.item : &TChoose2Obj::blank;
}

long Contextual_NumItemsCB(CChoose2 *, const TChoose2Obj *) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  if (!view) return 0;
  CContextual census(*view, -1);
  view->ContextualCensus(census);
  return long(census.count);
}

}  // namespace

const TChoose2Container contextual_chooser = {{Choose2Header(kChooseContainer, 0), nullptr},
                                              nullptr,
                                              0,
                                              Contextual_ItemCB,
                                              Contextual_NumItemsCB,
                                              nullptr,
                                              0,
                                              nullptr};

long HandleContextualChooseEventCB(Cwindow *, CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->HandleContextualChooseSelection(chooser, event) : event;
}

void ABCPlotUI::ContextualCensus(CContextual &census) {
  census.Check(&ci_background_image, 2, &ABCPlotUI::BackgroundImage, nullptr);
}

ABCPlotUI::CDialogDest ABCPlotUI::BackgroundImageDest() const {
  return {BasePlotSetup::ImagePage::HandleDialogEvent, 0};
}

void ABCPlotUI::BackgroundImage() { VisitPlotSetup(BackgroundImageDest()); }

void ABCPlotUI::ShowContextualMenu() {
  if (!WindowHooks.calc.contextMenuKey || !Desktop) {
    CalcWarning();
    return;
  }
  AnnounceTheComingOfCod();
  WindowHooks.calc.contextMenuKey();
  auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
  const long fixed = FixedSize();
  if (!chooser || !AsContainer(chooser->root) || chooser->GetNbObjs() <= fixed) return;
  CContextual census(*this, -1);
  ContextualCensus(census);
  chooser->SetSelected(fixed + long(census.bestIndex));
}

long ABCPlotUI::HandleContextualChooseSelection(CChoose2 *chooser, long event) {
  CChoose2 *top = chooser->GetTopChooseParent();
  CContextual census(*this, top->Selected() - FixedSize());
  ContextualCensus(census);
  if (chooser == top) {
    // An entry with a submenu opens it.
    if (census.subAction) return event;
    const CContextual::TAction action = census.action;
    chooser->CloseAll();
    if (action) (this->*action)();
    return 0;
  }
  const long row = chooser->Selected();
  const CContextual::TSubAction subAction = census.subAction;
  chooser->CloseAll();
  if (subAction) (this->*subAction)(row);
  return 0;
}
