// The menus of a Plot view: the chooser kinds and their prototypes, the Fcn menu over the view's
// available tools (rows greyed by the exam configuration), the formula-selection chooser, the
// menu adapter that shows a table of menu elements as a chooser, the contextual census and the
// crosshair soft key.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/chooser/chooser_proto.h"
#include "kit/plot/view/plot_ui.h"

// The chooser trees of the Plot view's own kinds.
extern const TChoose2Container fcn_chooser;
extern const TChoose2Container sel_chooser;

// The contextual menu of the sketches: the entries after the fixed ones of every context menu, and
// what choosing one does.
extern const TChoose2Container contextual_chooser;
long HandleContextualChooseEventCB(Cwindow *owner, CChoose2 *chooser, long event, void *param);

// The copy chooser of Shift View and its prototype.
extern const TChoose2Container copy_chooser;
const TChooserProto<ABCPlotUI> *CopyChooserProto();

// The shared 64-character text of chooser rows.
wchar_t *PlotMenuText();

// The menu adapter: a chooser showing a table of menu elements, each one row or a repeated run of
// rows, each row visible or not, labelled and marked by the view.
class TMenuShown {
 public:
  struct TElement {
    uint16_t feature;
    // Low 5 bits: repeat count (0 one row); bits 5-6: priority.
    uint8_t repeat;
    unsigned label;
    bool (ABCPlotUI::*visible)(long row);
    const wchar_t *(ABCPlotUI::*labelText)(wchar_t *buffer, long row);
    bool (ABCPlotUI::*marked)(long row);
    void (ABCPlotUI::*act)(long row);
    long (ABCPlotUI::*count)();
    long Priority() const { return (repeat >> 5) & 3; }
  };
  struct TSection {
    const TElement *elements;
    long count;
  };
  struct TMenuProto {
    unsigned title;
    std::vector<TSection> (*sections)(ABCPlotUI &view);
    TSection single;
  };
  struct TRow {
    const TElement *element;
    long row;
  };

  TMenuShown(ABCPlotUI &view, const TMenuProto &proto);
  long RowCount() const { return long(rows.size()); }
  const TRow &Row(long n) const { return rows[size_t(n)]; }
  const wchar_t *Label(long n, wchar_t *buffer) const;
  bool Greyed(long n) const;
  void Act(long n) const;
  // The row to preselect, with flags bit 1 cleared when no row is marked.
  long InitialSelection(uint8_t &flags) const;

 private:
  ABCPlotUI &view;
  std::vector<TRow> rows;
};

// The contextual census: the view names its candidates in a fixed order; the census counts them,
// finds the first of the highest priority and records the one at its target index.
struct CContextual {
  using TAction = void (ABCPlotUI::*)();
  using TSubAction = void (ABCPlotUI::*)(long row);

  CContextual(ABCPlotUI &view, long target);
  void Check(const TChoose2Obj *item, int32_t priority, TAction action, TSubAction subAction);

  uint64_t count = 0;
  int64_t target;
  int32_t bestPriority = 0;
  uint64_t bestIndex = 0;
  const TChoose2Obj *item = nullptr;
  TAction action = nullptr;
  TSubAction subAction = nullptr;
};
