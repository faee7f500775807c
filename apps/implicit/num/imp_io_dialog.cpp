// The dialog that picks the two relations of the Implicit Numeric view's Intersections table when
// three or more relations are checked: two choose fields over the checked relations by name.
#include <iterator>

#include "apps/implicit/num/imp_num_view.h"
#include "widgets/dialog/dialog.h"

namespace Implicit {

namespace {

constexpr THelpID kNumHelp = 0x67;
constexpr TStringID kStrTitle = 0x2E31, kStrFirst = 0x2E32, kStrSecond = 0x2E33;
constexpr TStringID kStrFirstCue = 0x2E34, kStrSecondCue = 0x2E35, kStrSameTwice = 0x2E36;

using CIODialog = ABCImpNumView::CAff::CIODialog;

TDialogChoose RelationField(long y, TStringID label, TStringID cue) {
  TDialogChoose c{};
  c.x = 94;
  c.y = y;
  c.width = 219;
  c.options = &checked_options;
  c.status = cue;
  c.label = TLabelStringDef{nullptr, label, nullptr};
  return c;
}

const TDialogChoose kFields[] = {RelationField(24, kStrFirst, kStrFirstCue),
                                 RelationField(50, kStrSecond, kStrSecondCue)};

// OK with the same relation twice is refused with the message (the dialog stays); with two
// different ones the dialog closes first, then the Intersections view of the pair replaces the
// open view.
bool IOExit(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  const long first = dialog->GetChooseValue(CIODialog::kFirst);
  const long second = dialog->GetChooseValue(CIODialog::kSecond);
  if (first == second) {
    dialog->error = kStrSameTwice;
    return false;
  }
  delete dialog;
  dialog = nullptr;
  ABCImpNumView::CAff::SetTracingMode(ModeIntersections + 16 * uint32_t(first) + uint32_t(second));
  return true;
}

}  // namespace

const TDialogDef ABCImpNumView::CAff::CIODialog::def = {.flags = kDialogModal,
                                                        .chooseCount = long(std::size(kFields)),
                                                        .chooses = kFields,
                                                        .focusKind = kFieldChoose,
                                                        .focusIndex = kFirst,
                                                        .exit = IOExit,
                                                        .title = kStrTitle,
                                                        .titleBuilder = Cdialog::GetAppDialogTitle,
                                                        .help = kNumHelp};

Cdialog *ABCImpNumView::CAff::CIODialog::Open() {
  const TImplicitData *d = TImplicitData::Kit::Current();
  if (d == nullptr || CheckedCount(*d) < 2) return nullptr;
  Cdialog *dialog = def.NewOnDesktop(nullptr);
  if (dialog == nullptr) return nullptr;
  const uint32_t mode = Valid(d->numb.mode);
  const bool pair = mode >> 9 == ModeIntersections >> 9;
  dialog->ChangeChooseFieldValue(kFirst, pair ? long(mode >> 4 & 15) : 0);
  dialog->ChangeChooseFieldValue(kSecond, pair ? long(mode & 15) : 1);
  return dialog;
}

}  // namespace Implicit
