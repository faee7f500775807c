// The Implicit app's Numeric Setup page: the starts, steps and zoom factors of the x and y
// gratings, and the table type.
#include <cstddef>
#include <iterator>

#include "apps/framework/graphing/graphing_views.h"
#include "apps/framework/numview/num_setup.h"
#include "apps/implicit/num/imp_num_view.h"

namespace Implicit {

namespace {

using TData = TImplicitData;
using L = TGraphingLayout<TData>;
using Numb = AppConstantsAndTypes::Numb;

// Each field: its member, label, cue, rule and refusal.
struct TSetupRow {
  size_t at;
  TStringID label, cue;
  bool (*check)(const zqreal *);
  TStringID error;
};
constexpr TSetupRow kRows[] = {
    {offsetof(Numb, x.start), 0x2E1C, 0x2E22, nullptr, 0},
    {offsetof(Numb, y.start), 0x2E1D, 0x2E23, nullptr, 0},
    {offsetof(Numb, x.step), 0x2E1E, 0x2E24, BaseNumSetup::StepAccepted, 0x2E28},
    {offsetof(Numb, y.step), 0x2E1F, 0x2E25, BaseNumSetup::StepAccepted, 0x2E29},
    {offsetof(Numb, x.zoom), 0x2E20, 0x2E26, BaseNumSetup::ZoomAccepted, 0x2E2A},
    {offsetof(Numb, y.zoom), 0x2E21, 0x2E27, BaseNumSetup::ZoomAccepted, 0x2E2B},
};
constexpr long kFields = long(std::size(kRows));
constexpr long kRowHeight = 26, kFirstRow = 24;

constexpr std::array<TDialogEdit, kFields> MakeEdits() {
  std::array<TDialogEdit, kFields> e{};
  for (long i = 0; i < kFields; ++i)
    e[size_t(i)] = RealEditField(kFirstRow + i * kRowHeight, kRows[i].label, kRows[i].cue);
  return e;
}
constexpr std::array<TDialogEdit, kFields> kEdits = MakeEdits();

constexpr std::array<TRealPorter, kFields> MakePorters() {
  std::array<TRealPorter, kFields> p{};
  for (uint16_t i = 0; i < kFields; ++i)
    p[i] = {.field = i, .offset = L::Word16(L::Numb(kRows[i].at)), .check = kRows[i].check, .error = kRows[i].error};
  return p;
}
constexpr std::array<TRealPorter, kFields> kPorters = MakePorters();

const TDialogChoose kChooses[1] = {{94,
                                    kFirstRow + kFields *kRowHeight,
                                    219,
                                    0,
                                    &BaseNumSetup::num_type,
                                    0,
                                    7190,
                                    {nullptr, 7189, nullptr},
                                    nullptr,
                                    0}};

bool HandleEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  TData *data = TData::Kit::Current();
  return BaseNumSetup::HandleTableDialogEvent(d, event, cb, field, data != nullptr ? &data->numb.table : nullptr,
                                              nullptr, kFields, kPorters.data());
}

constexpr TDialogDef SetupPage() {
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
constexpr TDialogDef num_setup_dialog = SetupPage();

}  // namespace

namespace NumSetup {
void Start(const TView *view) {
  if (TData::Kit::Current() != nullptr) TSetupDialog<num_setup_dialog>::Start(view);
}
void Exit(const TView *next) { TSetupDialog<num_setup_dialog>::Exit(next); }
}  // namespace NumSetup

}  // namespace Implicit
