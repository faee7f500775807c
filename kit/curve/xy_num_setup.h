// The Numeric Setup page of the apps of two independent variables: the starts, steps and zoom
// factors of their x and y gratings (steps above 0, zoom factors above 1) and the table type,
// over the app block's numb.x, numb.y and numb.table.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "kit/curve/graphing_views.h"
#include "kit/numview/num_setup.h"

// The table kRows drives the page: MakeEdits and MakePorters walk it with the same index, so edit
// i shows the member that porter i names. SetupPage gathers the arrays into one definition, and
// HandleEvent hands the porters to the shared numeric setup handler together with the current
// block's table type.
template <class TData>
struct TXYNumSetup {
  using L = TGraphingLayout<TData>;
  using Numb = decltype(TData::numb);

  // Each field: its member, label, cue, rule and refusal.
  struct TSetupRow {
    // Offset within the numb part, not within the whole block; MakePorters passes it through
    // L::Numb for the porter.
    size_t at;
    TStringID label, cue;
    // Null for the two starts, which have no rule and so carry 0 as their refusal.
    bool (*check)(const zqreal *);
    TStringID error;
  };
  // The order here is the order on the page from top to bottom, and a row's index is its field
  // number.
  static constexpr TSetupRow kRows[] = {
      {offsetof(Numb, x.start), 0x2E1C, 0x2E22, nullptr, 0},
      {offsetof(Numb, y.start), 0x2E1D, 0x2E23, nullptr, 0},
      {offsetof(Numb, x.step), 0x2E1E, 0x2E24, BaseNumSetup::StepAccepted, 0x2E28},
      {offsetof(Numb, y.step), 0x2E1F, 0x2E25, BaseNumSetup::StepAccepted, 0x2E29},
      {offsetof(Numb, x.zoom), 0x2E20, 0x2E26, BaseNumSetup::ZoomAccepted, 0x2E2A},
      {offsetof(Numb, y.zoom), 0x2E21, 0x2E27, BaseNumSetup::ZoomAccepted, 0x2E2B},
  };
  static constexpr long kFields = long(std::size(kRows));
  static constexpr long kRowHeight = 26, kFirstRow = 24;

  // Rows lie 26 apart from 24 down, so the six edits stand at 24, 50, 76, 102, 128 and 154.
  static constexpr std::array<TDialogEdit, kFields> MakeEdits() {
    std::array<TDialogEdit, kFields> e{};
    for (long i = 0; i < kFields; ++i)
      e[size_t(i)] = RealEditField(kFirstRow + i * kRowHeight, kRows[i].label, kRows[i].cue);
    return e;
  }
  static constexpr std::array<TRealPorter, kFields> MakePorters() {
    std::array<TRealPorter, kFields> p{};
    for (uint16_t i = 0; i < kFields; ++i)
      p[i] = {.field = i, .offset = L::Word16(L::Numb(kRows[i].at)), .check = kRows[i].check, .error = kRows[i].error};
    return p;
  }
  static constexpr std::array<TDialogEdit, kFields> kEdits = MakeEdits();
  static constexpr std::array<TRealPorter, kFields> kPorters = MakePorters();
  // The table type takes the row after the last edit, at 24 + 6 * 26 = 180, and moves down by
  // itself when kRows grows.
  static constexpr TDialogChoose kChooses[1] = {{94,
                                                 kFirstRow + kFields *kRowHeight,
                                                 219,
                                                 0,
                                                 &BaseNumSetup::num_type,
                                                 0,
                                                 7190,
                                                 {nullptr, 7189, nullptr},
                                                 nullptr,
                                                 0}};

  // The block is looked up at each event, so no pointer to it is held between events. Without a
  // current block the shared handler gets a null table.
  static bool HandleEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
    TData *data = TData::Kit::Current();
    return BaseNumSetup::HandleTableDialogEvent(d, event, cb, field, data != nullptr ? &data->numb.table : nullptr,
                                                nullptr, kFields, kPorters.data());
  }

  static constexpr TDialogDef SetupPage() {
    TDialogDef p{};
    p.chooseCount = 1;
    p.chooses = kChooses;
    p.editCount = kFields;
    p.edits = kEdits.data();
    p.focusKind = kFieldEdit;
    p.handler = HandleEvent;
    p.title = 0x1C5E;
    p.titleBuilder = Cdialog::GetAppDialogTitle;
    p.help = TData::Help.numSetup;
    return p;
  }
  // TSetupDialog takes this object as a template argument, so it needs static storage; Start and
  // Exit name the same one and thus reach the same dialog class.
  static const TDialogDef dialog;

  // Does nothing when the current app has no block of this type.
  static void Start(const TView *view) {
    if (TData::Kit::Current() != nullptr) TSetupDialog<dialog>::Start(view);
  }
  static void Exit(const TView *next) { TSetupDialog<dialog>::Exit(next); }
};
template <class TData>
const TDialogDef TXYNumSetup<TData>::dialog = SetupPage();
