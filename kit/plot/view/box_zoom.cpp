// Box zoom of a 2D Plot view: a sketch mode in which OK fixes the first corner at the cursor, the
// cursor then drags the other corner with the box drawn between them, and a second OK makes the
// box the window. OK stays off while both corners share a column or a row, where the box would
// be an empty window.
#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_2d.h"
#include "kit/plot/window.h"
#include "decimal/zq.h"
#include "ui/windows/window_hooks.h"

using namespace zq;

namespace {

constexpr unsigned kFirstCornerText = 0x1C45, kSecondCornerText = 0x1C46;
// The caption stands over the first four keys.
constexpr long kBillboardWidth = 212;

const TMenuItem mi_box_cancel{nullptr, 2, MenuCB<&CPlotUI::ZoomBox_Cancel>, nullptr};
const TMenuItem mi_box_first_corner_ok{nullptr, 3, MenuCB<&CPlotUI::ZoomBox_FirstCornerOK>, nullptr};
const TMenuItem mi_box_second_corner_ok{nullptr, 3, MenuCB<&CPlotUI::ZoomBox_SecondCornerOK>, nullptr};

// Before the first corner, with a box that has a size, and with one that has none.
const TMenuStructure box_menu{
    {nullptr, nullptr, nullptr, nullptr, &mi_box_cancel, &mi_box_first_corner_ok}, 0x800F, nullptr};
const TMenuStructure box_sized_menu{
    {nullptr, nullptr, nullptr, nullptr, &mi_box_cancel, &mi_box_second_corner_ok}, 0x800F, nullptr};
const TMenuStructure box_unsized_menu{{nullptr, nullptr, nullptr, nullptr, &mi_box_cancel, nullptr}, 0x802F, nullptr};

}  // namespace

void CPlotUI::ZoomBox_Start() {
  if (!sketch) {
    CalcWarning();
    return;
  }
  boxing = true;
  box = TZoomBox{};
  boxX = boxY = ZQ_NaN;
  ReplaceCaption(new CBillboardCaption(*this, ABCCaption::kX, ABCCaption::kY, kBillboardWidth, ABCCaption::kHeight,
                                       kFirstCornerText));
  SetTracing(false, false);
  box.moving = Sketch2D()->Cursor();
  box_menu.Set();
}

void CPlotUI::SetBoxingCorner(TPixL p) {
  box.moving = p;
  ZoomBox_UpdateMenu();
}

void CPlotUI::ZoomBox_UpdateMenu() {
  if (!boxing) return;
  const TMenuStructure &menu = !box.active ? box_menu : box.HasSize() ? box_sized_menu : box_unsized_menu;
  menu.Set();
}

void CPlotUI::ZoomBox_FirstCornerOK() {
  if (!boxing || !sketch) return;
  box.active = true;
  box.first = box.moving;
  if (zqIsNaN(&boxX)) {
    const TPix_ZQ_Real value = Sketch2D()->Mapping().MapFromPix(box.first);
    boxX = value.x;
    boxY = value.y;
  }
  Sketch2D()->ZoomBox_Show(true);
  if (caption) caption->SetMessageID(kSecondCornerText);
  ZoomBox_UpdateMenu();
}

void CPlotUI::ZoomBox_SecondCornerOK() {
  if (!boxing || !sketch || !box.active || !box.HasSize()) {
    CalcWarning();
    return;
  }
  Sketch2D()->ZoomBox_Show(false);
  const Mapper &m = Sketch2D()->Mapping();
  const long left = box.first.x < box.moving.x ? box.first.x : box.moving.x;
  const long right = box.first.x < box.moving.x ? box.moving.x : box.first.x;
  const long top = box.first.y < box.moving.y ? box.first.y : box.moving.y;
  const long bottom = box.first.y < box.moving.y ? box.moving.y : box.first.y;
  const TRange<zqreal> x = m.horiz.MapFromPix(left, right), y = m.vert.MapFromPix(top, bottom);
  const TDRect window{PlotWindow::P2D_X({Round12(x.lower), Round12(x.upper)}, IsSplit()),
                      PlotWindow::P2D_Y({Round12(y.lower), Round12(y.upper)}, IsSplit())};
  ZoomBox_End();
  ZoomTo(window, CSketch::ZoomToRecentre);
}

void CPlotUI::ZoomBox_Cancel() {
  if (!boxing) return;
  if (sketch) Sketch2D()->ZoomBox_Show(false);
  ZoomBox_End();
}

void CPlotUI::ZoomBox_Cleanup() {
  if (boxing) ZoomBox_End();
}

void CPlotUI::ZoomBox_End() {
  boxing = false;
  box = TZoomBox{};
  boxX = boxY = ZQ_NaN;
  SetNewCaption();
  MaximizeMenu();
  if (HasSplitTable() && FormulaCount() != 0) SetTracing(true, false);
}

void CPlotUI::ZoomBox_Postzoom() {
  if (!boxing || !box.active || !sketch) return;
  box.first = {Sketch2D()->ColumnOf(boxX), Sketch2D()->RowOf(boxY)};
  ZoomBox_UpdateMenu();
}

void CPlotUI::ZoomBox_Postscroll(TPixL delta) {
  if (!boxing || !box.active) return;
  box.first = {box.first.x + delta.x, box.first.y + delta.y};
  ZoomBox_UpdateMenu();
}
