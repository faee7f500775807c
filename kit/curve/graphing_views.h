// The Numeric, Numeric Setup, Plot Setup and Plot views of a graphing app over its data block
// TData (see graphing_kit.h), which also gives TData::Independent, the numeric view's variable,
// and TData::Help, the help ids of its views.
#pragma once

#include <array>

#include "kit/core/app_view.h"
#include "kit/curve/formula_access.h"
#include "kit/numview/base_num.h"
#include "kit/numview/num_setup.h"
#include "kit/core/plot_setup.h"
#include "kit/pictures/plot_setup_image.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/window.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_porter.h"

// A dialog a setup view shows: the app's open view, deleted by its exit.
template <const TDialogDef &Page>
struct TSetupDialog {
  static void Start(const TView *) { OpenView<CWindowView>(Page.NewOnDesktop(nullptr)); }
  static void Exit(const TView *) { CloseView(); }
};

template <class TData>
struct TGraphingNum {
  using Kit = TGraphingKit<TData>;
  using L = TGraphingLayout<TData>;
  static constexpr TStringID Title = 0x2005, SetupTitle = 0x1C5E, GetFromPlotLabel = 0x1C39;

  static void Start(const TView *) {
    TData *data = Kit::Current();
    if (data == nullptr) return;
    MarkCurrentAppChanged(AppStateSave);
    if (CNumView *view = BaseNum::GenericStart(data->numb, TData::Independent, Title, TData::Help.num))
      view->Set(&KitViewAccess<TData>(), data->symb.CheckedMask());
  }
  static void Exit(const TView *next) { BaseNum::Exit(next); }

  // Get From Plot: the plot window's Xmin and the width of one of its pixel columns; for curves over
  // a parameter, its lower end and its step.
  // An app whose rows follow an index of its own gives both (TData::PlotNumStart, PlotNumStep).
  static zqreal PlotNumStart() {
    TData *data = Kit::Current();
    if (data == nullptr) return ZQ_0;
    if constexpr (requires(TData & d) { TData::PlotNumStart(d); }) return TData::PlotNumStart(*data);
    if constexpr (IsParameterPlot<typename TData::TResultsType>) return data->plot.range.lower;
    return data->grdata.r.xX.lower;
  }
  static zqreal PlotNumStep() {
    TData *data = Kit::Current();
    if (data == nullptr) return ZQ_1;
    if constexpr (requires(TData & d) { TData::PlotNumStep(d); }) return TData::PlotNumStep(*data);
    if constexpr (IsParameterPlot<typename TData::TResultsType>) return data->plot.step;
    return PlotWindow::XStep(data->grdata.r);
  }
  static void GetFromPlotDone(Cwindow *, bool ok, void *) {
    TData *data = Kit::Current();
    if (data == nullptr) return;
    if (ok) MarkCurrentAppChanged(AppStateSave | AppStatePlot);
    BaseNumSetup::GetFromPlotDone(ok, data->numb, PlotNumStart, PlotNumStep);
  }
  static bool GetFromPlotClickCB(const TMenuItem *, long) {
    BaseNumSetup::GetFromPlotClick(PlotNumStart, PlotNumStep, GetFromPlotDone);
    return true;
  }
  static inline const TMenuItem mi_GetFromPlot = {nullptr, GetFromPlotLabel, GetFromPlotClickCB, nullptr};
  // The start, the step and the zoom factor; an app may hold them to rules of its own
  // (TData::NumSetupChecks: each field's check and refusal).
  static constexpr BaseNumSetup::TPorters MakePorters() {
    BaseNumSetup::TChecks c = {
        {{nullptr, 0}, {BaseNumSetup::StepAccepted, 0x1C0F}, {BaseNumSetup::ZoomAccepted, 0x1C12}}};
    if constexpr (requires { TData::NumSetupChecks; }) c = TData::NumSetupChecks;
    BaseNumSetup::TPorters p{};
    const size_t at[3] = {offsetof(TGrating, start), offsetof(TGrating, step), offsetof(TGrating, zoom)};
    for (uint16_t i = 0; i < 3; ++i)
      p.fields[i] = {
          .field = i, .offset = L::Word16(L::Grating(at[i])), .check = c.fields[i].check, .error = c.fields[i].error};
    return p;
  }
  static constexpr BaseNumSetup::TPorters num_setup_zq_real_porters = MakePorters();

  static bool HandleNumSetupDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
    TData *data = Kit::Current();
    return BaseNumSetup::HandleDialogEvent(d, event, cb, field, data != nullptr ? &data->numb : nullptr, mi_GetFromPlot,
                                           num_setup_zq_real_porters);
  }
  static constexpr TDialogDef SetupPage() {
    TDialogDef p{};
    p.chooseCount = 1;
    p.chooses = BaseNumSetup::chooses;
    p.editCount = 3;
    p.edits = BaseNumSetup::edits;
    p.focusKind = kFieldEdit;
    p.handler = HandleNumSetupDialogEvent;
    p.title = SetupTitle;
    p.titleBuilder = Cdialog::GetAppDialogTitle;
    p.help = TData::Help.numSetup;
    return p;
  }
  static constexpr TDialogDef num_setup_dialog = SetupPage();
  static void SetupStart(const TView *view) {
    if (Kit::Current() != nullptr) TSetupDialog<num_setup_dialog>::Start(view);
  }
  static void SetupExit(const TView *next) { TSetupDialog<num_setup_dialog>::Exit(next); }
};

// A real field of Plot Setup's first page: its label, its place in the block (bytes) and what it
// must satisfy (null: anything) with the refusal's message; placed in the page's column one row
// after the other, or where x, y and width say (a label by string id, and the status line's cue).
struct TPlotSetupField {
  const wchar_t *label;
  size_t at;
  bool (*check)(const zqreal *v) = nullptr;
  TStringID error = 0;
  long x = 0, y = 0, width = 0;
  TStringID labelId = 0, cue = 0;
};

bool PlotSetupPositive(const zqreal *v);

// The fields of the window and the ticks, the first page of the plot of a function of X.
template <class TData>
constexpr std::array<TPlotSetupField, 6> WindowSetupFields() {
  using L = TGraphingLayout<TData>;
  return {{{L"Xmin", L::Window(offsetof(TDRect, xX.lower))},
           {L"Xmax", L::Window(offsetof(TDRect, xX.upper))},
           {L"Ymin", L::Window(offsetof(TDRect, yY.lower))},
           {L"Ymax", L::Window(offsetof(TDRect, yY.upper))},
           {L"Xtick", L::Tick(0), PlotSetupPositive, 0x2002},
           {L"Ytick", L::Tick(1), PlotSetupPositive, 0x2004}}};
}

// The fields of the window, two on a row under the labels of its x and y ranges, and of the two
// ticks, from row y down one row every 26 pixels.
template <class TData>
constexpr std::array<TPlotSetupField, 6> WindowRowsSetupFields(long y) {
  using L = TGraphingLayout<TData>;
  const auto at = [](long x, long y, long width, TPlotSetupField f) {
    f.x = x;
    f.y = y;
    f.width = width;
    return f;
  };
  return {{
      at(62, y, 122, {nullptr, L::Window(offsetof(TDRect, xX.lower)), nullptr, 0, 0, 0, 0, 0x1C06, 0x2007}),
      at(191, y, 122, {nullptr, L::Window(offsetof(TDRect, xX.upper)), nullptr, 0, 0, 0, 0, 0, 0x2008}),
      at(62, y + 26, 122, {nullptr, L::Window(offsetof(TDRect, yY.lower)), nullptr, 0, 0, 0, 0, 0x1C07, 0x2009}),
      at(191, y + 26, 122, {nullptr, L::Window(offsetof(TDRect, yY.upper)), nullptr, 0, 0, 0, 0, 0, 0x200A}),
      at(62, y + 52, 250, {nullptr, L::Tick(0), PlotSetupPositive, 0x2002, 0, 0, 0, 0x2001, 0x200B}),
      at(62, y + 78, 250, {nullptr, L::Tick(1), PlotSetupPositive, 0x2004, 0, 0, 0, 0x2003, 0x200C}),
  }};
}

// The fields of a page of Plot Setup: first's, then then's.
template <size_t N, size_t M>
constexpr std::array<TPlotSetupField, N + M> JoinSetupFields(const std::array<TPlotSetupField, N> &first,
                                                             const std::array<TPlotSetupField, M> &then) {
  std::array<TPlotSetupField, N + M> fields{};
  for (size_t i = 0; i < N; ++i) fields[i] = first[i];
  for (size_t i = 0; i < M; ++i) fields[N + i] = then[i];
  return fields;
}

// Plot Setup's first page for a histogram: the bar width and the range of the bars (the members
// HWidth and hH of the app's plot record TPlot), then the window and the ticks.
template <class TData, class TPlot>
constexpr std::array<TPlotSetupField, 9> HistogramSetupFields() {
  using L = TGraphingLayout<TData>;
  const std::array<TPlotSetupField, 3> bars = {{
      {nullptr, L::Results(offsetof(TPlot, HWidth)), PlotSetupPositive, 14350, 62, 24, 250, 14343, 14344},
      {nullptr, L::Results(offsetof(TPlot, hH.lower)), nullptr, 0, 62, 50, 122, 14345, 14346},
      {nullptr, L::Results(offsetof(TPlot, hH.upper)), nullptr, 0, 191, 50, 122, 0, 14347},
  }};
  return JoinSetupFields(bars, WindowRowsSetupFields<TData>(76));
}

// Plot Setup: page 1 the fields (one every 26 rows from row 24), page 2 the shared graphing
// choices and checks, page 3 the background image.
template <class TData, const auto &Fields>
struct TGraphingPlotSetup {
  using L = TGraphingLayout<TData>;
  static constexpr size_t Count = std::size(Fields);
  static constexpr TStringID Title = 0x34;

  static constexpr std::array<TDialogEdit, Count> Edits() {
    std::array<TDialogEdit, Count> e{};
    for (size_t i = 0; i < Count; ++i) {
      const TPlotSetupField &f = Fields[i];
      e[i] = f.width != 0 ? RealEditField(f.x, f.y, f.width, TLabelStringDef{nullptr, f.labelId, f.label}, f.cue)
                          : RealEditField(24 + 26 * long(i), f.label);
    }
    return e;
  }
  static constexpr std::array<TRealPorter, Count> MakePorters() {
    std::array<TRealPorter, Count> p{};
    for (size_t i = 0; i < Count; ++i) {
      p[i].field = uint16_t(i);
      p[i].offset = L::Word16(Fields[i].at);
      p[i].check = Fields[i].check;
      p[i].error = Fields[i].error;
    }
    return p;
  }
  static constexpr std::array<TDialogEdit, Count> edits = Edits();
  static constexpr std::array<TRealPorter, Count> porters = MakePorters();

  // An app whose first page also holds choosers gives TData::PlotSetupChooses (an array of
  // TDialogChoose) and TData::HandlePlotSetupChoice, which sees each event after the fields.
  static constexpr bool HasChooses = requires { TData::PlotSetupChooses; };

  // An app whose curves have one way of being drawn sets TData::PlotSetupWithoutMethod: page 2
  // then offers the cursor choice alone.
  static constexpr bool HasMethod = !requires { requires TData::PlotSetupWithoutMethod; };

  static bool HandlePage1(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
    const bool handled = d->HandlePorteredEvent(event, cb, field, Count, porters.data(), false, 0);
    if constexpr (HasChooses) {
      if (!handled) return TData::HandlePlotSetupChoice(d, event, cb, field);
    }
    return handled;
  }

  static constexpr TDialogDef Page(long n) {
    TDialogDef p{};
    p.title = Title;
    p.titleBuilder = Cdialog::GetAppDialogTitle;
    p.help = TData::Help.plotSetup;
    if (n == 1) {
      p.editCount = long(Count);
      p.edits = edits.data();
      if constexpr (HasChooses) {
        p.chooseCount = long(std::size(TData::PlotSetupChooses));
        p.chooses = TData::PlotSetupChooses;
      }
      p.focusKind = kFieldEdit;
      p.next = &page2;
      p.handler = HandlePage1;
    } else if (n == 2) {
      p.chooseCount = HasMethod ? 2 : 1;
      p.chooses = BasePlotSetup::Page2::chooses;
      p.checkCount = 4;
      p.checks = BasePlotSetup::Page2::checks;
      p.focusKind = kFieldCheck;
      p.previous = &page1;
      p.next = &page3;
      p.handler = HasMethod ? BasePlotSetup::Page2::HandleDialogEvent : BasePlotSetup::Page2::HandleCursorDialogEvent;
    } else {
      p.chooseCount = 2;
      p.chooses = BasePlotSetup::ImagePage::chooses;
      p.editCount = 5;
      p.edits = BasePlotSetup::ImagePage::edits;
      p.focusKind = kFieldChoose;
      p.focusIndex = 1;
      p.previous = &page2;
      p.handler = BasePlotSetup::ImagePage::HandleDialogEvent;
    }
    return p;
  }
  static const TDialogDef page1, page2, page3;

  static void Start(const TView *view) {
    if (TGraphingKit<TData>::Current() != nullptr) TSetupDialog<page1>::Start(view);
  }
  static void Exit(const TView *next) { TSetupDialog<page1>::Exit(next); }
};
template <class TData, const auto &Fields>
const TDialogDef TGraphingPlotSetup<TData, Fields>::page1 = Page(1);
template <class TData, const auto &Fields>
const TDialogDef TGraphingPlotSetup<TData, Fields>::page2 = Page(2);
template <class TData, const auto &Fields>
const TDialogDef TGraphingPlotSetup<TData, Fields>::page3 = Page(3);
