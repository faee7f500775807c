// The Data Streamer's dialogs: going to a time, setting up a timed experiment, the export's
// sampling (points and bounds) and the time value of a captured row.
#include <algorithm>
#include <cstddef>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/streamer/probes.h"
#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "apps/streamer/streamer_export.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_porter.h"

using streamer::Streamer;

namespace DataStreamer {

namespace {

constexpr TStringID kExperimentTitleId = 7683, kLengthLabelId = 7687, kLengthHelpId = 7688, kSamplesLabelId = 7689,
                    kSamplesHelpId = 7690, kJumpTitleId = 7684, kJumpLabelId = 7685, kJumpHelpId = 7686,
                    kSamplingTitleId = 7691, kStartLabelId = 7692, kStartHelpId = 7693, kEndLabelId = 7694,
                    kEndHelpId = 7695, kCaptureTitleId = 7705, kEntryLabelId = 7701, kEntryHelpId = 7704,
                    kInvalidInputId = 13336;
// For the dialogs with a single field; those with several use kDialogModal alone.
constexpr uint8_t kFlagsOkOnEntry = kDialogModal | kDialogOkOnEntry;

zqreal Real(long v) {
  zqreal r{};
  fi64ToZQ(v, &r);
  return r;
}

// Only sets repaint flags on the plot and the menu bar; nothing is drawn here.
void RepaintScope() {
  if (Streamer() != nullptr && Streamer()->plot != nullptr) Streamer()->plot->flags |= Cwindow::kRepaint;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

constexpr TDialogEdit Field(long y, TStringID label, TStringID cue) { return RealEditField(y, label, cue); }

// A modal page of real fields, the first focused, under the streamer's help topic.
template <size_t N>
constexpr TDialogDef RealFieldsDialog(uint8_t flags, const TDialogEdit (&fields)[N], bool (*exit)(Cdialog*&, bool),
                                      TDialogHandler handler, TStringID title) {
  // The definition keeps a pointer to the field array, so the array must outlive it; the callers
  // pass arrays at namespace scope.
  TDialogDef d{};
  d.flags = flags;
  d.editCount = long(N);
  d.edits = fields;
  d.focusKind = kFieldEdit;
  d.exit = exit;
  d.handler = handler;
  d.title = title;
  d.help = 1476;
  return d;
}

// ---- Go to a time

zqreal MoverTime() {
  return Streamer() != nullptr ? Streamer()->PointToTimeRealValueRPL(Streamer()->GetMoverIndex()) : zqreal{};
}

bool GotoHandler(Cdialog* dialog, long event, TDialogEventCallBack*, long) {
  if (event != kDlgEvReset && event != kDlgEvUserReset) return false;
  const zqreal t = MoverTime();
  dialog->InternalChangeEditFieldValue(0, &t);
  return false;
}

bool GotoExit(Cdialog*& dialog, bool ok) {
  zqreal v{};
  // A Cancel, a missing streamer or an unreadable field leaves the mover where it was.
  if (!ok || Streamer() == nullptr || !dialog->GetRealValue(0, &v)) return true;
  streamer::CStreamer& s = *Streamer();
  // Limited to the time of the whole ring, negative times counting as beyond it.
  const unsigned long ring = static_cast<unsigned long>(std::max<long>(s.PointToTime(s.bufferSize), 0));
  // The cast handles the negatives: -5 s is -5000 ms, wraps to a huge unsigned value, and min
  // picks ring.
  const unsigned long t = std::min(static_cast<unsigned long>(streamer::SecondsToMs(v)), ring);
  s.SetMoverIndex(s.TimeToPoint(long(t)));
  s.ScrollOnScreen(std::max<long>(s.GetMoverIndex(), 0));
  RepaintScope();
  return true;
}

const TDialogEdit GotoFields[] = {Field(30, kJumpLabelId, kJumpHelpId)};
const TDialogDef GotoDialog = RealFieldsDialog(kFlagsOkOnEntry, GotoFields, GotoExit, GotoHandler, kJumpTitleId);

// ---- The experiment

bool LengthAccepted(const zqreal* v) {
  const zqreal zero = Real(0);
  return fLT(&zero, v);
}
bool SamplesAccepted(const zqreal* v) {
  // The upper bound is exclusive: 10 and 999 pass, while 9, 20.5 and 1000 are refused.
  // ApplySampling clamps the export count to the same range.
  const zqreal low = Real(10), high = Real(1000);
  return fiInteger(v) && fLE(&low, v) && fLT(v, &high);
}

// Byte offset to 4-byte word index, 40 giving 10; the division drops a remainder, hence the
// static_assert below.
constexpr uint16_t Words(size_t offset) { return uint16_t(offset / 4); }
// Field 0 is bound to the experiment's length and field 1 to its sample count in the record, which
// is where ExperimentExit reads them.
const TRealPorter ExperimentPorters[] = {
    {0, Words(offsetof(TDataStreamer, experimentLength)), LengthAccepted, kInvalidInputId, nullptr},
    {1, Words(offsetof(TDataStreamer, experimentSamples)), SamplesAccepted, kInvalidInputId, nullptr}};
static_assert(offsetof(TDataStreamer, experimentLength) % 4 == 0 && offsetof(TDataStreamer, experimentSamples) % 4 == 0,
              "the porters address the record in 4-byte words");

bool ExperimentHandler(Cdialog* dialog, long event, TDialogEventCallBack* cb, long field) {
  return dialog->HandlePorteredEvent(event, cb, field, std::size(ExperimentPorters), ExperimentPorters, false, 0);
}

// Ends the dialog itself, clears the caller's pointer and returns false, where the other exits
// leave the dialog alone and return true. The deletion can come first because the values are read
// from the record, not from the fields. It also precedes the view switch, so an Experiment::Exit
// run by that switch finds no experiment dialog to delete again.
bool ExperimentExit(Cdialog*& dialog, bool ok) {
  delete dialog;
  dialog = nullptr;
  if (Streamer() != nullptr) {
    // Cancel turns the experiment off and zeroes its export count, but leaves experimentLength and
    // the window as they were.
    Streamer()->experimentOn = ok ? 1 : 0;
    const TDataStreamer* r = Current();
    if (ok && r != nullptr) {
      zqreal samples{};
      fitrunc(&r->experimentSamples, 0, &samples);
      // Negative results are raised to 0 before the cast, which would otherwise turn them into
      // huge counts.
      Streamer()->experimentExportCount = uint32_t(std::max<long>(long(fZQToi64(&samples)), 0));
      Streamer()->experimentLength = uint32_t(std::max<long>(streamer::SecondsToMs(r->experimentLength), 0));
      Streamer()->SetExperimentWindow(long(Streamer()->experimentLength));
    } else {
      Streamer()->experimentExportCount = 0;
    }
  }
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewPlot, nullptr, false);
  return false;
}

const TDialogEdit ExperimentFields[] = {Field(30, kLengthLabelId, kLengthHelpId),
                                        Field(60, kSamplesLabelId, kSamplesHelpId)};
const TDialogDef ExperimentDialog =
    RealFieldsDialog(kDialogModal, ExperimentFields, ExperimentExit, ExperimentHandler, kExperimentTitleId);

// ---- The export's sampling: the values at opening, applied again by a reset or a Cancel

// The dialog keeps the values it opened on as its handlers' context, and ends them with itself.
struct TSamplingBlock {
  // The count is a number of points; left and right are seconds, turned to milliseconds when
  // applied.
  zqreal count, left, right;
};
const TSamplingBlock* SamplingOf(const Cdialog* dialog) {
  return dialog != nullptr ? static_cast<const TSamplingBlock*>(dialog->data) : nullptr;
}

// Field 0 is the count, 1 the left bound, any other the right. Edits take effect on the streamer
// at once, which is why a Cancel has to restore the opening values.
void ApplySampling(long field, const zqreal& v) {
  if (Streamer() == nullptr) return;
  streamer::CStreamer& s = *Streamer();
  if (field == 0) {
    zqreal whole{};
    // Fractions are cut before the clamp: 12.7 gives 12, 5 gives 10, 2000 gives 999.
    fitrunc(&v, 0, &whole);
    // At least 10 and at most 999 points.
    s.SetExportCount(std::clamp<long>(long(fZQToi64(&whole)), 10, 999));
  } else if (field == 1) {
    s.SetExportLeft(streamer::SecondsToMs(v));
  } else {
    s.SetExportRight(streamer::SecondsToMs(v));
  }
  RepaintScope();
}

void ApplyBlock(const TSamplingBlock* sampling) {
  if (Streamer() == nullptr || sampling == nullptr) return;
  // The bounds go back before the count, which the bounds limit.
  Streamer()->exportLeft = Streamer()->TimeToPoint(streamer::SecondsToMs(sampling->left));
  Streamer()->exportRight = Streamer()->TimeToPoint(streamer::SecondsToMs(sampling->right));
  // Ordered only once both bounds are written, so an old bound is not compared with a restored
  // one.
  Streamer()->OrderExportBounds();
  ApplySampling(0, sampling->count);
}

void ShowBlock(Cdialog* dialog) {
  const TSamplingBlock* sampling = SamplingOf(dialog);
  if (sampling == nullptr) return;
  dialog->InternalChangeEditFieldValue(0, &sampling->count);
  dialog->InternalChangeEditFieldValue(1, &sampling->left);
  dialog->InternalChangeEditFieldValue(2, &sampling->right);
}

bool SamplingHandler(Cdialog* dialog, long event, TDialogEventCallBack* cb, long field) {
  switch (event) {
    case kDlgEvReset:
      ShowBlock(dialog);
      return false;
    case kDlgEvValueChanged:
      // The field number packs the kind above the low 8 bits and the index in them: (kFieldEdit <<
      // 8) | 2 is the right bound.
      if ((field >> 8) != kFieldEdit || cb == nullptr) return false;
      ApplySampling(field & 0xFF, cb->real);
      return true;
    // A user reset restores the streamer and then the fields; the plain reset above only refills
    // the fields.
    case kDlgEvUserReset:
      ApplyBlock(SamplingOf(dialog));
      ShowBlock(dialog);
      return false;
    // The block ends with the dialog; clearing data makes a later SamplingOf return null, which
    // ApplyBlock and ShowBlock accept.
    case kDlgEvDestroy:
      delete SamplingOf(dialog);
      dialog->data = nullptr;
      return false;
    default:
      return false;
  }
}

// OK has nothing left to apply, since edits were applied as they came. Cancel needs the block, so
// this must run before kDlgEvDestroy frees it.
bool SamplingExit(Cdialog*& dialog, bool ok) {
  if (!ok) ApplyBlock(SamplingOf(dialog));
  RepaintScope();
  return true;
}

const TDialogEdit SamplingFields[] = {Field(30, kSamplesLabelId, kSamplesHelpId),
                                      Field(60, kStartLabelId, kStartHelpId), Field(90, kEndLabelId, kEndHelpId)};
const TDialogDef SamplingDialog =
    RealFieldsDialog(kDialogModal, SamplingFields, SamplingExit, SamplingHandler, kSamplingTitleId);

// ---- The time value of a captured row

bool CaptureHandler(Cdialog* dialog, long event, TDialogEventCallBack*, long) {
  if (event != kDlgEvReset && event != kDlgEvUserReset) return false;
  // Proposes the next capture index as the row's time value.
  const zqreal next = Real(NextCaptureIndex());
  dialog->InternalChangeEditFieldValue(0, &next);
  return false;
}

bool CaptureExit(Cdialog*& dialog, bool ok) {
  zqreal v{};
  // Nothing is captured on Cancel or when the field gives no real.
  if (ok && dialog->GetRealValue(0, &v)) CaptureValues(v);
  return true;
}

const TDialogEdit CaptureFields[] = {Field(30, kEntryLabelId, kEntryHelpId)};
const TDialogDef CaptureDialog =
    RealFieldsDialog(kFlagsOkOnEntry, CaptureFields, CaptureExit, CaptureHandler, kCaptureTitleId);

}  // namespace

void OpenGotoTimeDialog() { GotoDialog.NewOnDesktop(nullptr); }
void OpenExperimentDialog() { ExperimentDialog.NewOnDesktop(nullptr); }
void OpenCaptureValueDialog() { CaptureDialog.NewOnDesktop(nullptr); }

void OpenExportSamplingDialog() {
  if (Streamer() == nullptr) return;
  const streamer::CStreamer& s = *Streamer();
  auto* sampling = new TSamplingBlock{Real(s.exportCount), s.PointToTimeRealValueRPL(s.GetLeftExportBound()),
                                      s.PointToTimeRealValueRPL(s.GetRightExportBound())};
  // Once open, the dialog owns the block and frees it in its destroy event; when none opened, it
  // is freed here.
  if (SamplingDialog.NewOnDesktop(sampling) == nullptr) delete sampling;
}

void Experiment::Start(const TView*) {
  StreamerViewStartCheck();
  if (Streamer() == nullptr) return;
  // A running collection is stopped before the dialog opens.
  if (Streamer()->collecting) Streamer()->SetStopped(true);
  OpenExperimentDialog();
}

void Experiment::Exit(const TView*) {
  // The dialog, when it is still open (its own close switches to the Plot view).
  if (Cdialog* dialog = Cdialog::GetFocusedDialog()) {
    // The definition's address identifies the dialog; another focused dialog is left alone.
    if (dialog->firstDef == &ExperimentDialog) delete dialog;
  }
}

}  // namespace DataStreamer
