// The import of sample statistics into the Inference app's mean procedures: the Import key of the
// Numeric view lists the statistics apps that hold a column of at least two values, shows the mean,
// standard deviation and size of the chosen column (two of them for two samples), and OK copies
// them into the inputs of the app the import started from.
#include "apps/inference/inference_import.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_views.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "numlib/infer_common.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog_fields.h"

namespace Inference {

namespace {

using CAT = InferenceConstantsAndTypes;
constexpr THelpID ItemHelp = 1476;
constexpr TStringID NothingToImport = 4649, ImportTitle = 4610;

}  // namespace

CImport::CImport(long type, CApp *owner) : sources(StatImport::ListSources()), type(type), owner(owner) {}

Errors CImport::Calculate(long source, long column, zqreal *out) const {
  out[0] = out[1] = out[2] = ZQ_NaN;
  if (source < 0 || source >= long(sources.size())) return ERInvalidInput;
  Errors e = StatImport::SourceStat(sources[size_t(source)], column, &out[0], &out[1], &out[2]);
  if (e <= ERInexact) e = RealArray_L(e, out, 3);
  return e;
}

void CImport::ReturnData() const {
  TInferData *d = InferDataOf(owner);
  if (d == nullptr) return;
  const bool t = type > CAT::Z2prop, twoSamples = type % 2 == 1;
  d->SetReal(CAT::sampMean, stats[0]);
  d->SetReal(CAT::n, stats[2]);
  if (t) d->SetReal(CAT::sampStdDev, stats[1]);
  if (twoSamples) {
    d->SetReal(CAT::sampMean2, stats[3]);
    d->SetReal(CAT::n2, stats[5]);
    if (t) d->SetReal(CAT::sampStdDev2, stats[4]);
  }
  owner->state |= AppStateSave | AppStatePlot;
  d->Invalidate();
}

namespace {

// The import record of the dialog that has the keys, or null.
CImport *RecordOf(Cdialog *d) { return d != nullptr ? static_cast<CImport *>(d->data) : nullptr; }
CImport *Record() { return RecordOf(Cdialog::GetFocusedDialog()); }
Cdialog *Dialog() { return Cdialog::GetFocusedDialog(); }

// The sources and columns of the choose fields.
const wchar_t *AppName(CChoose2 *, long i) {
  const CImport *r = Record();
  return r != nullptr && i >= 0 && i < long(r->sources.size()) ? r->sources[size_t(i)].name.c_str() : L"";
}
long AppCountOf(CChoose2 *, const TChoose2Obj *) {
  const CImport *r = Record();
  return r != nullptr ? long(r->sources.size()) : 0;
}
// The columns of the source chosen in choose field appField.
template <long AppField>
const StatImport::TSource *ChosenSource() {
  const CImport *r = Record();
  Cdialog *d = Dialog();
  if (r == nullptr || d == nullptr) return nullptr;
  const long s = d->GetChooseValue(AppField);
  return s >= 0 && s < long(r->sources.size()) ? &r->sources[size_t(s)] : nullptr;
}
template <long AppField>
const wchar_t *ColumnName(CChoose2 *, long i) {
  const StatImport::TSource *s = ChosenSource<AppField>();
  return s != nullptr && i >= 0 && i < long(s->columns.size()) ? s->columns[size_t(i)].name.c_str() : L"";
}
template <long AppField>
long ColumnCountOf(CChoose2 *, const TChoose2Obj *) {
  const StatImport::TSource *s = ChosenSource<AppField>();
  return s != nullptr ? long(s->columns.size()) : 0;
}

constexpr TChoose2Item AppItem = {{Choose2Header(kChooseItem, 0, ItemHelp), nullptr}, AppName, 0, nullptr};
const TChoose2Container AppOptions =
    TChoose2Container::Clones<AppItem>(Choose2Header(kChooseContainer, 0, ItemHelp), nullptr, AppCountOf);
template <long AppField>
struct TColumnOptions {
  static constexpr TChoose2Item Item = {
      {Choose2Header(kChooseItem, 0, ItemHelp), nullptr}, ColumnName<AppField>, 0, nullptr};
  static inline const TChoose2Container Options = {{Choose2Header(kChooseContainer, 0, ItemHelp), nullptr},
                                                   nullptr,
                                                   0,
                                                   TChoose2Item::ClonesCB<Item>,
                                                   ColumnCountOf<AppField>,
                                                   nullptr,
                                                   0,
                                                   nullptr};
};

// The text of label field i: entry i of the statistics.
const wchar_t *StatText(const TLabelStringDef *, Cdialog *d, long i) {
  static wchar_t buffer[DisplayTextCapacity];
  buffer[0] = 0;
  const CImport *r = RecordOf(d);
  if (r != nullptr && i >= 0 && i < 6 && !zqIsNaN(&r->stats[i])) {
    const CCalcPrintData print(false);
    RealToDisplayText(&r->stats[i], buffer, DisplayTextCapacity, &print);
  }
  return buffer;
}

// A statistics line: its label before x with its colon, then its value from x (or the fixed text
// of a statistic not imported).
constexpr TDialogLabel Line(long x, long y, long w, TStringID label, bool imported = true) {
  TDialogLabel l{};
  l.x = x;
  l.y = y;
  l.width = w;
  l.text = imported ? TLabelStringDef{StatText, 0, nullptr} : TLabelStringDef{nullptr, 0, L"--"};
  l.companion = {nullptr, label, nullptr};
  return l;
}

const TDialogLabel Z1Lines[] = {Line(94, 24, 219, 3616), Line(94, 68, 219, 3636, false), Line(94, 46, 219, 3622)};
const TDialogLabel T1Lines[] = {Line(94, 24, 219, 3616), Line(94, 68, 219, 3662), Line(94, 46, 219, 3622)};
const TDialogLabel Z2Lines[] = {Line(47, 46, 266, 3618),  Line(47, 90, 266, 3638, false),  Line(47, 68, 266, 3624),
                                Line(47, 134, 266, 3620), Line(47, 178, 266, 3640, false), Line(47, 156, 266, 3626)};
const TDialogLabel T2Lines[] = {Line(47, 46, 266, 3618),  Line(47, 90, 266, 3658),  Line(47, 68, 266, 3624),
                                Line(47, 134, 266, 3620), Line(47, 178, 266, 3660), Line(47, 156, 266, 3626)};
const TDialogChoose OneSample[] = {ChooseField(94, 112, 219, &AppOptions, 7767, 4645),
                                   ChooseField(94, 134, 219, &TColumnOptions<0>::Options, 4611, 4612)};
const TDialogChoose TwoSamples[] = {ChooseField(47, 24, 203, &AppOptions, 7767, 4645),
                                    ChooseField(266, 24, 47, &TColumnOptions<0>::Options, 0, 4612),
                                    ChooseField(47, 112, 203, &AppOptions, 7767, 4645),
                                    ChooseField(266, 112, 47, &TColumnOptions<2>::Options, 0, 4612)};

// The statistics of every sample, from its app and column choices (a pair of choose fields each).
void Refresh(Cdialog *d, long samples) {
  CImport *r = RecordOf(d);
  if (r == nullptr) return;
  for (long k = 0; k < samples; ++k)
    r->Calculate(d->GetChooseValue(2 * k), d->GetChooseValue(2 * k + 1), &r->stats[3 * k]);
}

template <long Samples>
bool HandleImportEvent(Cdialog *d, long event, TDialogEventCallBack *, long field) {
  switch (event) {
    case kDlgEvValueChanged: {
      // A new app's columns start at the first.
      const long index = field & 0xFF;
      if ((field >> 8) == kFieldChoose && index % 2 == 0 && index + 1 < 2 * Samples)
        d->ChangeChooseFieldValue(index + 1, 0);
      Refresh(d, Samples);
      return true;
    }
    case kDlgEvReset:
    case kDlgEvUserReset:
      Refresh(d, Samples);
      return true;
    case kDlgEvDestroy:
      // A dialog closed without its exit (its view left) takes its record with it.
      delete RecordOf(d);
      d->data = nullptr;
      return false;
    default:
      return false;
  }
}

bool ImportExit(Cdialog *&dialog, bool ok) {
  std::unique_ptr<CImport> record(RecordOf(dialog));
  if (dialog != nullptr) dialog->data = nullptr;
  delete dialog;
  dialog = nullptr;
  if (record != nullptr && ok && CurrentApp() == record->owner) record->ReturnData();
  // The inputs show the imported values.
  if (record != nullptr && CurrentApp() == record->owner) Num::Start(nullptr);
  return false;
}

template <const auto &Lines, const auto &Chooses, long Samples>
constexpr TDialogDef ImportPage() {
  TDialogDef def{};
  def.flags = kDialogModal;
  def.labelCount = long(std::size(Lines));
  def.labels = Lines;
  def.chooseCount = long(std::size(Chooses));
  def.chooses = Chooses;
  def.focusKind = kFieldChoose;
  def.exit = ImportExit;
  def.handler = HandleImportEvent<Samples>;
  def.title = ImportTitle;
  def.help = ItemHelp;
  return def;
}

}  // namespace

const TDialogDef ImportDefs[6] = {
    ImportPage<Z1Lines, OneSample, 1>(), ImportPage<Z2Lines, TwoSamples, 2>(), {}, {},
    ImportPage<T1Lines, OneSample, 1>(), ImportPage<T2Lines, TwoSamples, 2>(),
};

bool ImportClick(const TMenuItem *, long) {
  CApp *app = CurrentApp();
  const TInferData *d = InferDataOf(app);
  if (d == nullptr || Desktop == nullptr) return true;
  const long type = long(d->Type());
  if (type == CAT::Z1prop || type == CAT::Z2prop || type >= 6) {
    CalcWarning();
    return true;
  }
  auto record = std::make_unique<CImport>(type, app);
  if (record->sources.empty()) {
    new CMessageBox(Desktop, CResourceFile::StringFromID(NothingToImport, 0), nullptr, &InformationBitmap, nullptr,
                    false, false, 0, 0, nullptr);
    return true;
  }
  if (ImportDefs[type].NewOnDesktop(record.get()) != nullptr) record.release();
  return true;
}

const TMenuItem MenuImport = {nullptr, 4609, ImportClick, nullptr};

}  // namespace Inference
