// The Plot view's side of the definition popup: opening and closing it, and storing an accepted
// definition into the app as the traced formula.
#include "objects/core/object.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/view/sketch_base.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/window.h"

void ABCPlotUI::ShowPopup(bool forSculpting) {
  if (popup) {
    if (forSculpting) popup->EnterSculpting();
    return;
  }
  if (FormulaCount() == 0 || LastTracedEQ() >= FormulaCount()) return CalcWarning();
  AnnounceTheComingOfCod();
  ABCPopupDefn *made = NewPopupDefn(forSculpting);
  if (!made) return CalcWarning();
  // The popup's menus take the soft keys while it is up; the plot is drawn again where the Fcn
  // chooser stood.
  HideCaption();
  Repaint();
  made->PostConstruction();
}

void ABCPlotUI::HidePopupDefn() {
  delete popup;
  popup = nullptr;
}

void ABCPlotUI::ExitPopupDefn() {
  HidePopupDefn();
  if (caption) caption->flags &= ~ABCCaption::ShowDefinition;
  MaximizeMenu();
}

bool ABCPlotUI::NewDefnIsOK(const TZQObj *object) const { return object != nullptr && !object->IsError(); }

bool ABCPlotUI::SetDefn(TZQObj *object) {
  const uint64_t n = LastTracedEQ();
  if (!access || !access->SetDefn || !access->GetDefn || n >= formulas.MainCount() || !NewDefnIsOK(object))
    return false;
  const long slot = formulas.GroupSlot(long(formulas.Paired() ? n / 2 : n));
  const long which = formulas.Paired() ? long(n % 2) : 0;
  if (!access->SetDefn(slot, which, object)) return false;
  SetFormula(n, access->GetDefn(slot, which));
  Repaint();
  return true;
}

void ABCPlotUI::Repaint() {
  if (sketch) sketch->flags |= Cwindow::kRepaint;
  if (caption) caption->flags |= Cwindow::kRepaint;
}
