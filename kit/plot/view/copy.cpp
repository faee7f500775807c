// The copy chooser of Shift View: nine rows that copy the plot into G1-G9, then the trace value
// and the strike point put on the calculator's clipboard with all their digits, and in a view with
// a split table the table's selection. The strike x is preselected.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "builtins/graphics.h"
#include "decimal/strscaff.h"
#include "kit/plot/view/plot_menus.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr long kScreenRows = 9;
constexpr long kCopyWidth = 320, kCopyHeight = 219;
constexpr long kTextRoom = 64;
constexpr wchar_t kPlaceholder = L'\u25C7';

const wchar_t *Copy_ItemTextCB(CChoose2 *, long row) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->Copy_ItemText(row) : L"";
}

const TChoose2Item ci_copy_row = {{Choose2Header(kChooseItem), nullptr}, Copy_ItemTextCB, 0, nullptr};

long Copy_NumItemsCB(CChoose2 *, const TChoose2Obj *) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->Copy_NumItems() : 0;
}

void Copy_OKCB(ABCPlotUI *view, long row) { view->Copy_OK(row); }

long Copy_InitialSelectionCB(ABCPlotUI *, TChooserStash &stash) {
  stash.flags &= uint8_t(~2u);
  return kScreenRows;
}

const TChooserProto<ABCPlotUI> copy_cp = {
    &copy_chooser, nullptr, Copy_OKCB, nullptr, nullptr, nullptr, nullptr, Copy_InitialSelectionCB, nullptr, nullptr};

// A text with all the digits of a value put on the clipboard; an unset value beeps.
void CopyValue(const zqreal &value) {
  if (zqIsNaN(&value) || !WindowHooks.calc.copyToClipboard) {
    CalcWarning();
    return;
  }
  wchar_t *text = ExactlyStrung(value);
  if (!text) {
    CalcWarning();
    return;
  }
  WindowHooks.calc.copyToClipboard(text, true, false);
}

}  // namespace

const TChoose2Container copy_chooser = {{Choose2Header(kChooseContainer, 0x1C82, kChooseNoHelp, kChooseTitle), nullptr},
                                        nullptr,
                                        0,
                                        TChoose2Item::ClonesCB<ci_copy_row>,
                                        Copy_NumItemsCB,
                                        nullptr,
                                        ChooserCopy,
                                        nullptr};

const TChooserProto<ABCPlotUI> *CopyChooserProto() { return &copy_cp; }

long ABCPlotUI::Copy_NumItems() const {
  return kScreenRows + Copy_Trace_NumItems() + Copy_Strike_NumItems() + (HasSplitTable() ? 1 : 0);
}

const wchar_t *ABCPlotUI::Copy_ItemText(long row) const {
  wchar_t *text = PlotMenuText();
  text[0] = 0;
  const long trace = Copy_Trace_NumItems(), strike = Copy_Strike_NumItems();
  if (row >= 0 && row < kScreenRows) {
    // "Plot to ◇" (or "Screen to ◇" beside a table) with the graphics variable's name.
    const wchar_t *pattern = CResourceFile::StringFromID(HasSplitTable() ? 0x1C84 : 0x1C85, 0);
    const CStrScaff_NC s{kTextRoom, text, text};
    for (const wchar_t *p = pattern ? pattern : L""; *p; ++p) {
      if (*p != kPlaceholder) {
        s.Append(*p);
        continue;
      }
      s.Append(L'G');
      s.Append(wchar_t(L'1' + row));
    }
    return text;
  }
  row -= kScreenRows;
  if (row < trace) return Copy_Trace_ItemText(row);
  row -= trace;
  if (row < strike) return Copy_Strike_ItemText(row);
  row -= strike;
  if (row == 0 && HasSplitTable()) {
    const wchar_t *selection = CResourceFile::StringFromID(0x1C83, 0);
    return selection ? selection : L"";
  }
  return text;
}

void ABCPlotUI::Copy_OK(long row) {
  if (row < 0) return;
  if (row < kScreenRows) {
    CopyScreen(int(row + 1));
    return;
  }
  row -= kScreenRows;
  const long trace = Copy_Trace_NumItems(), strike = Copy_Strike_NumItems();
  if (row < trace) {
    Copy_Trace_OK(row);
    return;
  }
  row -= trace;
  if (row < strike) {
    Copy_Strike_OK(row);
    return;
  }
  if (row == strike && HasSplitTable()) CopyTableSelection();
}

void ABCPlotUI::CopyScreen(int n) {
  if (!Desktop || !Desktop->pixels || Desktop->width < kCopyWidth || Desktop->height < kCopyHeight) {
    CalcWarning();
    return;
  }
  // The chooser has closed: the plot is drawn again before it is taken.
  Desktop->DoDraw();
  Cbitmap *g = GraphicsBitmap(n);
  if (!g) {
    CalcWarning();
    return;
  }
  // A picture of the size already is reused; any other gets a fresh frame buffer.
  if ((g->width != kCopyWidth || g->height != kCopyHeight || !g->pixels) &&
      !g->ResizeFrameBuffer(kCopyWidth, kCopyHeight)) {
    CalcWarning();
    return;
  }
  for (long y = 0; y < kCopyHeight; ++y)
    std::memcpy(g->pixels + y * g->width, Desktop->pixels + y * Desktop->width, kCopyWidth * sizeof(*g->pixels));
}

void CPlotUI::Copy_Trace_OK(long) { CopyValue(State().tracingValue); }

void CPlotUI::Copy_Strike_OK(long i) { CopyValue(i == 0 ? StrikeX() : StrikeY()); }
