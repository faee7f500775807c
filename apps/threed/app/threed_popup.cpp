// The 3D view's companions of the plotting engine: the definition popup, the autoscale, the Fcn
// menu's lists, the divider's inks and where the background image is chosen.
#include "apps/threed/app/threed_plot.h"
#include "apps/threed/app/threed_setup.h"
#include "ui/gfx/texture.h"
#include "ui/windows/menu.h"

const uint8_t C3PlotUI::fcn_0_formulas[] = {FcnEnd};
const uint8_t C3PlotUI::fcn_n_formula[] = {FcnDefinition, FcnEnd};

const uint8_t *C3PlotUI::Fcn_CurrentlyAvailable() const { return FormulaCount() == 0 ? fcn_0_formulas : fcn_n_formula; }

ABCPopupDefn *C3PlotUI::NewPopupDefn(bool forSculpting) { return new C3PopupDefn(*this, forSculpting); }

// The Symbolic view's keys of a formula being edited: the name FZ first, the letters X and Y third
// and fourth.
void C3PlotUI::C3PopupDefn::EditMenuHook(TMenuStructure &menu) {
  const TMenuItem *const *keys = TThreeDData::FormulaKeys;
  menu.items[0] = keys[2];
  menu.items[2] = keys[0];
  menu.items[3] = keys[1];
}

ABCAutoscale *C3PlotUI::NewAutoscale() { return new C3Autoscale(*this); }

std::unique_ptr<ABCComputer> C3PlotUI::C3Autoscale::NewComputer() { return std::make_unique<C3Computer>(*this); }

ABCPlotUI::CDialogDest C3PlotUI::BackgroundImageDest() const {
  return {ThreeD::PlotSetup::HandleBackgroundImageDialogEvent, 0};
}

CXTCMap C3PlotUI::CurtainTCMap() const {
  const CXTCMap plane = ABCPlotUI::CurtainTCMap();
  return {{plane.colors[0], 0, 0x606060, plane.colors[3]}};
}
