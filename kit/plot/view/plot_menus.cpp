/*
 * Connects the choosers and menus of a Plot view to the view that is current when they ask. The
 * chooser callbacks hold no state of their own: they look the view up, or are handed it, and
 * forward to its Fcn_ and Sel_ methods. ChooserProtoFor and ShowChooser pick the prototype for a
 * menu id, with autoscale kept apart because its owner is another object. TMenuShown flattens a
 * menu description into rows once, and its other methods work on that list by row number.
 * CContextual counts candidates while picking one of them out.
 */
#include "kit/plot/view/plot_menus.h"

#include <cstdlib>
#include <cwchar>

#include "objects/core/exam_restrict.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/message_box.h"

namespace {

constexpr long kTextRoom = 64;

constexpr TChoose2Item Item(TStringID label) {
  return {{Choose2Header(kChooseItem, label), nullptr}, nullptr, 0, nullptr};
}

const TChoose2Obj *Fcn_GetItem(CChoose2 *, long row) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  if (!view || row < 0 || row >= view->Fcn_NumItems()) return &TChoose2Obj::blank;
  const TFcnTool *tool = view->FcnToolOf(view->Fcn_CurrentlyAvailable()[row]);
  if (!tool) return &TChoose2Obj::blank;
  // The row is built in the view's single fcnShown, so the next request overwrites it and the
  // result must be used before then. Building it afresh also drops the disabled bit a previous row
  // may have left.
  view->fcnShown = Item(tool->label);
  if (tool->feature != 0 && ExamIdBlocked(tool->feature)) view->fcnShown.header |= kChooseDisabled;
  return &view->fcnShown;
}

long Fcn_NumItemsCB(CChoose2 *, const TChoose2Obj *) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->Fcn_NumItems() : 0;
}

long Fcn_InitialSelectionCB(ABCPlotUI *view, TChooserStash &) { return view->Fcn_InitialSelection(); }
void Fcn_HandleOKCB(ABCPlotUI *view, long row) { view->Fcn_HandleOK(row); }

const wchar_t *SelStringCB(CChoose2 *, long row) {
  wchar_t *text = PlotMenuText();
  // Emptied first, so that without a view the row reads as blank and not as the text of an earlier
  // one.
  text[0] = 0;
  if (const ABCPlotUI *view = ABCPlotUI::BaseThis()) view->EQLHS(text, kTextRoom, uint64_t(row), L"");
  return text;
}

const TChoose2Item ci_sel_row = {{Choose2Header(kChooseItem), nullptr}, SelStringCB, 0, nullptr};

long Sel_NumItemsCB(CChoose2 *, const TChoose2Obj *) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? long(view->FormulaCount()) : 0;
}

long Sel_InitialSelectionCB(ABCPlotUI *view, TChooserStash &stash) { return view->Sel_InitialSelection(stash.flags); }
void Sel_OKCB(ABCPlotUI *view, long row) { view->Sel_OK(row); }

const TChooserProto<ABCPlotUI> fcn_cp = {&fcn_chooser, nullptr, Fcn_HandleOKCB,         nullptr, nullptr,
                                         nullptr,      nullptr, Fcn_InitialSelectionCB, nullptr, nullptr};
const TChooserProto<ABCPlotUI> sel_cp = {&sel_chooser,           nullptr, Sel_OKCB, nullptr, nullptr, nullptr, nullptr,
                                         Sel_InitialSelectionCB, nullptr, nullptr};

}  // namespace

const TChoose2Container fcn_chooser = {{Choose2Header(kChooseContainer, 0x2011, kChooseNoHelp, kChooseTitle), nullptr},
                                       nullptr,
                                       0,
                                       Fcn_GetItem,
                                       Fcn_NumItemsCB,
                                       nullptr,
                                       ChooserFcn,
                                       nullptr};

const TChoose2Container sel_chooser = {{Choose2Header(kChooseContainer, 0x2E40, kChooseNoHelp, kChooseTitle), nullptr},
                                       nullptr,
                                       0,
                                       TChoose2Item::ClonesCB<ci_sel_row>,
                                       Sel_NumItemsCB,
                                       nullptr,
                                       ChooserFormula,
                                       nullptr};

// One static buffer of 64 characters and a terminator serves all callers, so a returned text lasts
// only until the next one is written.
wchar_t *PlotMenuText() {
  static wchar_t text[kTextRoom + 1];
  return text;
}

template <>
const TChooserProto<ABCPlotUI> *ChooserProtoFor<ABCPlotUI>(long menuId, ABCPlotUI *&owner) {
  owner = ABCPlotUI::BaseThis();
  return owner ? owner->ChooserProto(menuId) : nullptr;
}

template <>
const TChooserProto<ABCAutoscale> *ChooserProtoFor<ABCAutoscale>(long menuId, ABCAutoscale *&owner) {
  // The owner is set whatever the menu id; the prototype is returned only for ChooserAutoscale and
  // with an autoscale object present.
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  owner = view ? view->Autoscale() : nullptr;
  return menuId == ChooserAutoscale && owner ? &ABCAutoscale::autoscale_cp : nullptr;
}

// ---- The view's choosers ------------------------------------------------------------------------

const TChooserProto<ABCPlotUI> *ABCPlotUI::ChooserProto(long kind) const {
  switch (kind) {
    case ChooserFcn:
      return &fcn_cp;
    case ChooserFormula:
      return &sel_cp;
    case ChooserCopy:
      return CopyChooserProto();
    default:
      return nullptr;
  }
}

CChoose2 *ABCPlotUI::ShowChooser(long kind, long key) {
  // Handled before the lookup because this chooser is owned by the autoscale object and not by the
  // view. Without such an object ChooserProto knows no prototype for the kind, and the call beeps
  // and returns null.
  if (kind == ChooserAutoscale && autoscale) return ABCAutoscale::autoscale_cp.ShowFor(autoscale, key);
  const TChooserProto<ABCPlotUI> *proto = ChooserProto(kind);
  if (!proto) {
    CalcWarning();
    return nullptr;
  }
  return proto->ShowFor(this, key);
}

void ABCPlotUI::ShowWarning(unsigned titleId, unsigned textId) {
  AnnounceTheComingOfCod();
  const wchar_t *title = CResourceFile::StringFromID(titleId, 0);
  const wchar_t *text = CResourceFile::StringFromID(textId, 0);
  new CMessageBox(Desktop, title, text, &WarningBitmap, nullptr, false, false, 0, 0, nullptr);
}

// ---- Fcn ----------------------------------------------------------------------------------------

long ABCPlotUI::Fcn_NumItems() const {
  // The list has no stored length: it ends at the first code not below FcnEnd, so every list a
  // view supplies must carry that end mark. Two tools and the mark give 2.
  const uint8_t *codes = Fcn_CurrentlyAvailable();
  long n = 0;
  while (codes[n] < FcnEnd) ++n;
  return n;
}

// A code that is not in the list yields the index of the end mark, which equals Fcn_NumItems and
// is no valid row. With three tools, an absent code gives 3.
long ABCPlotUI::Fcn_CurrentIndexFor(uint8_t code) const {
  const uint8_t *codes = Fcn_CurrentlyAvailable();
  long n = 0;
  while (codes[n] < FcnEnd && codes[n] != code) ++n;
  return n;
}

long ABCPlotUI::Fcn_InitialSelection() const { return Fcn_CurrentIndexFor(Fcn_CurrentlyOn()); }

void ABCPlotUI::Fcn_HandleOK(long row) {
  // Keeps the end mark from being run as a tool, since the initial selection can be that very
  // index.
  if (row < 0 || row >= Fcn_NumItems()) return;
  Fcn_Do(Fcn_CurrentlyAvailable()[row]);
}

// ---- Formula selection --------------------------------------------------------------------------

long ABCPlotUI::Sel_InitialSelection(uint8_t &flags) const {
  if (!IsTracing()) flags |= 1;
  return long(LastTracedEQ());
}

void ABCPlotUI::Sel_OK(long row) { ChangeLastTracedEQTo(uint32_t(row), false); }

// ---- Menu adapter -------------------------------------------------------------------------------

TMenuShown::TMenuShown(ABCPlotUI &view, const TMenuProto &proto) : view(view) {
  // A sections callback takes precedence over the single section. The rows keep the addresses of
  // the elements, so the element arrays must outlive this object.
  const std::vector<TSection> sections = proto.sections ? proto.sections(view) : std::vector<TSection>{proto.single};
  // Every row is tallied on its own, so a menu may have any number of rows.
  for (const TSection &section : sections)
    for (long e = 0; e < section.count; ++e) {
      const TElement &element = section.elements[e];
      const bool repeated = (element.repeat & 0x1F) != 0 || element.count;
      // A count callback wins over the fixed repeat, and a count of 0 leaves the element out.
      // Otherwise the low five bits of repeat give the number: 0x23 makes 3 rows. With neither
      // there is one row.
      const long rowCount = element.count             ? (view.*element.count)()
                            : (element.repeat & 0x1F) ? element.repeat & 0x1F
                                                      : 1;
      for (long r = 0; r < rowCount; ++r)
        if (!element.visible || (view.*element.visible)(repeated ? r : 0)) rows.push_back({&element, r});
    }
}

const wchar_t *TMenuShown::Label(long n, wchar_t *buffer) const {
  const TRow &row = rows[size_t(n)];
  if (row.element->labelText) return (view.*row.element->labelText)(buffer, row.row);
  const wchar_t *text = CResourceFile::StringFromID(row.element->label, 0);
  return text ? text : L"";
}

bool TMenuShown::Greyed(long n) const {
  const uint16_t feature = rows[size_t(n)].element->feature;
  return feature != 0 && ExamIdBlocked(feature);
}

void TMenuShown::Act(long n) const {
  const TRow &row = rows[size_t(n)];
  // The action gets the index within its element, not the menu row. With a single element followed
  // by one repeated three times, menu row 2 passes 1.
  if (row.element->act) (view.*row.element->act)(row.row);
}

long TMenuShown::InitialSelection(uint8_t &flags) const {
  // Searched from the bottom, so the last of several marked rows wins, and flags is then left as
  // it came.
  for (long n = RowCount(); n-- > 0;) {
    const TRow &row = rows[size_t(n)];
    if (row.element->marked && (view.*row.element->marked)(row.row)) return n;
  }
  long best = 0, priority = -1;
  // The strict comparison lets the first of equal priorities win: priorities 1, 3, 3 select row 1.
  // An empty menu gives 0.
  for (long n = 0; n < RowCount(); ++n)
    if (rows[size_t(n)].element->Priority() > priority) {
      priority = rows[size_t(n)].element->Priority();
      best = n;
    }
  flags &= uint8_t(~2u);
  return best;
}

// ---- Contextual census --------------------------------------------------------------------------

CContextual::CContextual(ABCPlotUI &, long target) : target(target) {}

// Called once for each candidate in a fixed order. The target counts down, and the candidate that
// finds it at 0 is kept: a target of 2 keeps the third. It then goes negative, so no later call
// matches, and a target negative from the start keeps none. The count and the best index are
// gathered in either case, the earliest winning among equal priorities.
void CContextual::Check(const TChoose2Obj *candidate, int32_t priority, TAction act, TSubAction sub) {
  if (priority > bestPriority) {
    bestPriority = priority;
    bestIndex = count;
  }
  ++count;
  if (target == 0) {
    item = candidate;
    action = act;
    subAction = sub;
  }
  --target;
}
