// The Explorer's Plot view: the definition on a 201 x 171 sketch, a divider, and at its right the
// sidebar of the family's characteristic values. The definition is edited in the definition
// popup, which the view opens as it starts (start flag StartPopup), refuses definitions outside
// the family, resets the definition to the family's initial function and shows the CAS's
// variation table of it.
#pragma once

#include <string>
#include <vector>

#include "apps/explorer/explorer_app.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/view/cover_watch.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "objects/eval/zqobj.h"
#include "widgets/table/table_edit.h"

class CPatWindow;

class CExplorerPlotUI : public CFXPlotUI {
 public:
  // The sidebar: one column, a label row and a value row per characteristic of the family;
  // nothing in it can be edited. The values go through the CAS, so they are computed once for a
  // definition, family, angle unit and number modes and kept while those stay; and the sidebar
  // paints only when asked to, when its values changed or when a window that lay over it went,
  // so that the sketch's trace steps leave it alone.
  class CSidebar : public CTableEdit {
   public:
    CSidebar(const CPlan &plan, CExplorerPlotUI &view);
    long MaxCols() const override { return 1; }
    long MaxRows() const override;
    CItem *GetCell(long row, long col) const override;
    void DoDraw() override;
    bool Draw() override;
    // The values are computed again when next drawn.
    void Forget() const { values.clear(); }

   private:
    // What the values were computed for.
    struct TValuesKey {
      int32_t method = -1;
      std::wstring definition;
      long angle = -1;
      const wchar_t *decimalSeparator = nullptr, *argumentSeparator = nullptr;
      uint32_t displayMode = 0, displayPrecision = 0;
      bool operator==(const TValuesKey &) const = default;
    };
    TValuesKey CurrentKey() const;
    // Value `item` (0-based), the values computed first when their key changed.
    const TZQObj *Value(long item) const;

    CExplorerPlotUI &view;
    mutable TValuesKey key;
    mutable std::vector<zqObj> values;
    CCoverWatch coverWatch;
    bool painted = false;
  };
  class CExplorerPopupDefn;

  // The plans on the 320 by 219 view area.
  static constexpr Cbitmap::TDesktopPlan SketchPlan{0, 0, 201, 171, 0};
  static constexpr Cbitmap::TDesktopPlan DividerPlan{201, 0, 3, 219, 0};
  static constexpr Cbitmap::TDesktopPlan SidebarPlan{204, 0, 116, 171, 0x8000};

  explicit CExplorerPlotUI(TExplorerData &data);
  // The divider and the sidebar go before the view's own windows.
  ~CExplorerPlotUI() override;

  TExplorerData &Data() const { return data; }
  CSidebar *Sidebar() const { return sidebar; }
  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return 0x686; }
  ABCAutoscale *NewAutoscale() override;
  ABCPopupDefn *NewPopupDefn(bool forSculpting) override;
  // The definition must lie in the family: one of the forms it can be written in is one of the
  // family's (any definition for the cubic family); a refused one beeps.
  bool NewDefnIsOK(const TZQObj *object) const override;
  void FormulaChanged(uint64_t n) override;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }
  void Start_CreateSubwindows(uint32_t startFlags) override;
  // A definition is always there: no note before the first plot.
  void PreparatoryNote(uint32_t) override {}

 private:
  TExplorerData &data;
  CPatWindow *sideDivider = nullptr;
  CSidebar *sidebar = nullptr;
};

class CExplorerPlotUI::CExplorerPopupDefn : public CXPopupDefn {
 public:
  CExplorerPopupDefn(CExplorerPlotUI &view, bool forSculpting) : CXPopupDefn(view, forSculpting) {}
  // The family's initial function and the default window, and the Plot view anew.
  static void Reset();
  // Esc, On and Clear reset the definition and start the Plot view again.
  bool HandleDefnKey(long key) override;
  // The definition menu's second key shows the variation table.
  void DefnMenuHook(TMenuStructure &menu) override;
  // The definition shows without a name.
  void AppendEditLabel(const CStrScaff_NC &) const override {}
};

namespace Explorer {

// The sidebar's label of row (row / 2 the characteristic) and its value (a new object, count 0):
// a real, a complex, a string, "--" when the value does not exist, or the error object of code 24.
// The value rows read the definition through the view.
std::wstring SolveNumLabel(const TExplorerData &data, long row);
TZQObj *SolveNumItem(CExplorerPlotUI &view, long row);
// The variation table of the definition in a read-only viewer over the view area.
void ShowVariationTable();

}  // namespace Explorer
