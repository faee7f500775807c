// The Finance Plot view: the data checks and notes of its preparation, the trace kept across
// visits, and its start.
#include "apps/finance/finance_plot.h"

#include <cstdint>
#include <cwchar>
#include <initializer_list>

#include "apps/finance/finance_sheets.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "kit/plot/view/split_layout.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

using TNumb = TFinanceData::TNumb;
using namespace Finance;

// The message of a worksheet that has no graph.
constexpr TStringID kNoGraphText = 0x3446;
// Counts wide characters with the closing zero, so a note holds at most 127 characters of text.
constexpr size_t kNoteRoom = 128;

// The finite test comes first, so the integer test and the comparison see only real numbers: 1 and
// 360 pass; 0, 2.5 and an infinity do not.
bool WholeAtLeastOne(const zqreal &v) { return zqIsFinite(&v) && fiInteger(&v) && !fLT(&v, &ZQ_1); }

// The Numeric view after the "no graph" message.
void ToNumeric(Cwindow *, bool, void *) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewNum, nullptr, false);
}

// A digest (FNV-1a) of what the graph is drawn from: the worksheet and its values, or the flows.
uint64_t GraphDigest(const TNumb &n) {
  uint64_t h = 0xCBF29CE484222325ULL;
  // Feeds the eight bytes of v in turn, lowest first. The order of the mix calls is part of the
  // digest, so the same values mixed in another order give another result.
  const auto mix = [&h](uint64_t v) {
    for (int k = 0; k < 8; ++k, v >>= 8) h = (h ^ (v & 0xFF)) * 0x100000001B3ULL;
  };
  mix(uint64_t(n.Worksheet()));
  // The worksheet number was mixed first, so two worksheets with equal values still differ. For
  // cash flows only the two rates the lines below name and the flows count: a change of SafeInt
  // leaves the digest as it was and so does not refit the graph.
  if (n.Worksheet() == WorksheetCashFlow) {
    for (const zqreal *v : {&n.CashFlow.InvestInt, &n.CashFlow.CFPYR}) mix(fPack(v));
    for (int64_t k = 0; k < n.CashFlow.count; ++k) mix(n.CashFlow.flows[k]);
  } else {
    for (const zqreal *v : {&n.NbPmt, &n.IPYR, &n.PV, &n.PMT, &n.FV, &n.PPYR, &n.CPYR, &n.BEG, &n.GSize}) mix(fPack(v));
  }
  return h;
}

}  // namespace

CFinancePlotUI::CFinancePlotUI(TFinanceData &data) : CItemPlotUI(1), data(data) {}

// The cast is unchecked. It holds because Prepare puts nothing but a PlotData into slot 0;
// anything else stored there would break every caller.
CFinancePlotUI::PlotData *CFinancePlotUI::Graph() const { return static_cast<PlotData *>(Item(0)); }

Errors CFinancePlotUI::CheckDataErrors() {
  FinanceChanging();
  const TNumb &n = data.numb;
  const long sheet = n.Worksheet();
  if (sheet == WorksheetCashFlow && n.CashFlow.FlowCount() == 0) return ERInsufisantData;
  if (sheet != WorksheetTVM && sheet != WorksheetCashFlow) return ERUserError;
  if (sheet == WorksheetCashFlow) return ERNone;
  if (!WholeAtLeastOne(n.NbPmt)) return ERInvalidN;
  zqreal whole;
  fiIP(&n.IPYR, &whole);
  const zqreal least = zq::FromLong(-99);
  // The integer part is compared, so -99.5 counts as -99 and passes while -100 is refused. For a
  // rate that is not finite the first test decides and whole is not looked at.
  if (!zqIsFinite(&n.IPYR) || fLT(&whole, &least)) return ERInvalidI;
  if (!zqIsFinite(&n.PPYR) || !fLT(&ZQ_0, &n.PPYR) || !zqIsFinite(&n.CPYR) || !fLT(&ZQ_0, &n.CPYR))
    return ERInvalidPPYR;
  return ERNone;
}

// Checks the data, replaces the graph in slot 0, then lets the graph compute itself. Either
// failure leaves the slot empty and returns the code, which ErrorCheckReturn turns into a note.
Errors CFinancePlotUI::Prepare(uint32_t, long &failed) {
  failed = -1;
  ResetTrace(false);
  if (const Errors e = CheckDataErrors(); e > ERInexact) {
    DeleteItems();
    return e;
  }
  ResetTrace(true);
  DeleteItems();
  const unsigned main = data.symb.group[0].Brush(0).AsRGB(), second = ThemeColour(kThemeSelection);
  if (data.numb.Worksheet() == WorksheetCashFlow)
    SetItem(0, std::make_unique<CashflowData>(data.numb.CashFlow, main, second));
  else
    SetItem(0, std::make_unique<TvmData>(data.numb, main, second));
  setTracedIndex(0);
  // A graph that changed since it was last fitted is fitted on entry, as Autoscale does; a window
  // set in Plot Setup or by zooming stays while the graph stays.
  const uint64_t digest = GraphDigest(data.numb);
  // Must precede the graph's Prepare, which is told through WillAutoscale whether to fit the
  // window.
  if (digest != State().fittedData) State().flags |= TPlotState::AutoscalePending;
  if (const Errors e = Graph()->Prepare(WillAutoscale()); e > ERInexact) {
    DeleteItems();
    ResetTrace(false);
    // The failed graph's request to fit is dropped, but fittedData keeps the old digest, so the
    // next entry compares again and can raise it anew.
    State().flags &= ~TPlotState::AutoscalePending;
    return e;
  }
  State().fittedData = digest;
  return ERNone;
}

void CFinancePlotUI::ErrorCheckReturn(uint32_t startFlags, Errors code, long) {
  if (code <= ERInexact) return;
  wchar_t note[kNoteRoom] = L"";
  const TStringID id = code == ERUserError ? kNoGraphText : ErrorTextBase + unsigned(code);
  // Appending to an empty string keeps the note terminated even when the text is cut; a missing
  // text leaves it empty.
  if (const wchar_t *text = CResourceFile::StringFromID(id, 0)) std::wcsncat(note, text, kNoteRoom - 1);
  ShowStartNoteText(startFlags, note);
}

void CFinancePlotUI::CheckItemTracing(bool force) {
  const PlotData *graph = Graph();
  // With the trace on index 11, a graph of 12 items keeps it and one of 10 restarts it.
  if (!force && graph != nullptr && getTracedIndex() == 0 && getTracedDataIndex() < graph->Count()) return;
  ResetTrace(graph != nullptr);
  setTracedIndex(graph != nullptr ? 0 : NoItem);
}

void CFinancePlotUI::AppendTestSystemText(const CStrScaff_NC &s) const {
  ABCCaption *caption = Caption();
  if (IsTracing() && Graph() != nullptr && caption != nullptr && !caption->IsHidden()) {
    caption->Drat(&s);
    return;
  }
  CItemPlotUI::AppendTestSystemText(s);
}

namespace Finance {

const ABCPlotUI::TMenus Plot::menus = {{
    {{&mi_zoom, &mi_trace, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0, nullptr},
    {{&mi_zoom, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0, nullptr},
}};

void StartFinanPlot(uint32_t startFlags, const ABCPlotUI::TMenus &menus) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr) return;
  const long sheet = d->numb.Worksheet();
  if (sheet == WorksheetTVM || sheet == WorksheetCashFlow) {
    PlotFactory::Open(menus, startFlags);
    return;
  }
  if (Desktop == nullptr) return;
  const wchar_t *text = CResourceFile::StringFromID(kNoGraphText, 0);
  // ToNumeric is handed to the box as its callback, so the view is not changed here.
  new CMessageBox(Desktop, text != nullptr ? text : L"", nullptr, &ErrorBitmap, ToNumeric, false, false, 0, 0, nullptr);
}

void Plot::Start(const TView *) { StartFinanPlot(SplitLayout::LayoutFull, menus); }

}  // namespace Finance
