// The Symbolic view of the Inference app: a page of twelve choose fields (method, type,
// alternative hypothesis, chi-square type, data type, regression type, ANOVA type), of which the
// procedure shows those that apply; every choice is written into the selector word at once.
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_view.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_views.h"
#include "ui/windows/desktop.h"

namespace Inference::Symb {

namespace {

using CAT = InferenceConstantsAndTypes;
constexpr THelpID ItemHelp = 1476, ListHelp = 331;

constexpr TChoose2Obj Text(TStringID id) { return {Choose2Header(kChooseTextOnly, id, ItemHelp), nullptr}; }

// An option's place in its list is the number stored in the selector field, so these arrays must
// follow the order of the CAT values; moving an option changes what a stored selector means. The
// lengths agree with the largest values ModeField allows: five methods here, 0 to 4 there.
const TChoose2Obj Methods[] = {Text(3587), Text(3588), Text(3713), Text(3717), Text(3743)};
const TChoose2Obj TestTypes[] = {Text(3589), Text(3590), Text(3591), Text(3592), Text(3593), Text(3594)};
const TChoose2Obj IntervalTypes[] = {Text(3595), Text(3596), Text(3597), Text(3598), Text(3599), Text(3600)};
const TChoose2Obj AltMean[] = {Text(3601), Text(3602), Text(3603)};
const TChoose2Obj AltMeans[] = {Text(3604), Text(3605), Text(3606)};
const TChoose2Obj AltProp[] = {Text(3607), Text(3608), Text(3609)};
const TChoose2Obj AltProps[] = {Text(3610), Text(3611), Text(3612)};
const TChoose2Obj Chi2Types[] = {Text(3714), Text(3715)};
const TChoose2Obj DataTypes[] = {Text(3724), Text(3725)};
const TChoose2Obj RegTypes[] = {Text(3719), Text(3720), Text(3721), Text(3722), Text(3723)};
// The text ids run backwards here, 3734 down to 3732. The place counts, not the id, so the first
// option still stores 0.
const TChoose2Obj AltSlope[] = {Text(3734), Text(3733), Text(3732)};
const TChoose2Obj AnovaTypes[] = {Text(3744)};

const TChoose2Container MethodOptions = TChoose2Container::Listing<Methods>(ListHelp),
                        TestOptions = TChoose2Container::Listing<TestTypes>(ListHelp),
                        IntervalOptions = TChoose2Container::Listing<IntervalTypes>(ListHelp),
                        AltMeanOptions = TChoose2Container::Listing<AltMean>(ListHelp),
                        AltMeansOptions = TChoose2Container::Listing<AltMeans>(ListHelp),
                        AltPropOptions = TChoose2Container::Listing<AltProp>(ListHelp),
                        AltPropsOptions = TChoose2Container::Listing<AltProps>(ListHelp),
                        Chi2Options = TChoose2Container::Listing<Chi2Types>(ListHelp),
                        DataOptions = TChoose2Container::Listing<DataTypes>(ListHelp),
                        RegOptions = TChoose2Container::Listing<RegTypes>(ListHelp),
                        AltSlopeOptions = TChoose2Container::Listing<AltSlope>(ListHelp),
                        AnovaOptions = TChoose2Container::Listing<AnovaTypes>(ListHelp);

constexpr TDialogChoose Field(long y, const TChoose2Obj *options, TStringID label, TStringID status) {
  return TDialogChoose{94, y, 219, 0, options, 0, status, {nullptr, label, nullptr}, nullptr, 0};
}
// Fields with the same height share one spot on the page: 76 holds the type for each method, 102
// the alternative or the data type. VisibleFields shows at most one field per height, which keeps
// them from overlapping.
const TDialogChoose Chooses[] = {
    Field(50, &MethodOptions, 3584, 3613),    Field(76, &TestOptions, 3585, 3614),
    Field(76, &IntervalOptions, 3585, 3614),  Field(102, &AltMeanOptions, 3586, 3615),
    Field(102, &AltMeansOptions, 3586, 3615), Field(102, &AltPropOptions, 3586, 3615),
    Field(102, &AltPropsOptions, 3586, 3615), Field(76, &Chi2Options, 3585, 3716),
    Field(102, &DataOptions, 3726, 3727),     Field(76, &RegOptions, 3585, 3718),
    Field(102, &AltSlopeOptions, 3586, 3615), Field(76, &AnovaOptions, 3585, 3745),
};
// One index serves Chooses, Fields and the mask bits, so a new field goes in the same place in all
// three. Fields is sized by this count; an entry left out would be null, and Load would
// dereference it.
constexpr long FieldCount = long(std::size(Chooses));

// The selector field each choose field writes.
constexpr const CAT::TField *Fields[FieldCount] = {&CAT::MethodField,  &CAT::TypeField,     &CAT::TypeField,
                                                   &CAT::AltField,     &CAT::AltField,      &CAT::AltField,
                                                   &CAT::AltField,     &CAT::Chi2TypeField, &CAT::DataTypeField,
                                                   &CAT::RegTypeField, &CAT::AltField,      &CAT::AnovaTypeField};

// Fills in the hidden fields too, because a later choice may bring them into view by changing the
// mask alone.
void Load(Cdialog *dialog, const TInferData &d) {
  for (long i = 0; i < FieldCount; ++i) dialog->live->chooseValues[i] = long(Fields[i]->Of(d.numb.flags));
  dialog->live->chooseMask = VisibleFields(d.numb.flags);
}

}  // namespace

// A hypothesis test of type 3, for example, takes alternative[3] = 6 and so sets bits 0, 1 and 6,
// which is 0x43. Bit 0, the method, is set in every case.
uint32_t VisibleFields(uint32_t selector) {
  uint32_t mask = 1u << 0;
  const uint32_t type = CAT::TypeField.Of(selector);
  switch (CAT::MethodField.Of(selector)) {
    case CAT::HypTest: {
      // Indexed by type: the one-mean tests, 0 and 4, use field 3, and the two-mean tests, 1 and
      // 5, use field 4. A type above 5 falls back to field 3 instead of reading past the table.
      constexpr long alternative[6] = {3, 4, 5, 6, 3, 4};
      mask |= 1u << 1 | 1u << (type < 6 ? alternative[type] : 3);
      break;
    }
    case CAT::ConfInt:
      mask |= 1u << 2;
      break;
    case CAT::Chi2:
      mask |= 1u << 7 | (CAT::Chi2TypeField.Of(selector) == 0 ? 1u << 8 : 0);
      break;
    case CAT::Regression:
      mask |= 1u << 9 | (CAT::RegTypeField.Of(selector) == 0 ? 1u << 10 : 0);
      break;
    // Takes ANOVA and any other method value the cases above do not name.
    default:
      mask |= 1u << 11;
      break;
  }
  return mask;
}

bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr) return false;
  switch (event) {
    case kDlgEvReset:
      Load(dialog, *d);
      return true;
    case kDlgEvValueChanged: {
      // The low byte of the id is the field number and the rest is its kind; both are checked
      // before the number indexes Fields.
      const long index = field & 0xFF;
      if ((field >> 8) != kFieldChoose || index >= FieldCount || cb == nullptr) return false;
      app->state |= AppStateSave;
      d->numb.flags = Fields[index]->With(d->numb.flags, uint32_t(cb->chooseValue));
      // A new method or type can change which fields apply, so the mask is worked out again after
      // each choice.
      dialog->live->chooseMask = VisibleFields(d->numb.flags);
      return true;
    }
    case kDlgEvUserReset:
    case kDlgEvFieldReset: {
      const uint32_t defaults = TInferData::defaults.numb.flags;
      // A field of -1 resets all twelve, any other id only the one that matches. Five fields share
      // AltField, so resetting one of them resets the alternative for all five; the Load below
      // then refreshes every value and the mask.
      for (long i = 0; i < FieldCount; ++i)
        if (field == -1 || field == DialogFieldId(kFieldChoose, i))
          d->numb.flags = Fields[i]->With(d->numb.flags, Fields[i]->Of(defaults));
      app->state |= AppStateSave;
      Load(dialog, *d);
      return true;
    }
    default:
      return false;
  }
}

const TDialogDef dialog = {.chooseCount = FieldCount,
                           .chooses = Chooses,
                           .focusKind = kFieldChoose,
                           .handler = HandleDialogEvent,
                           .title = 48,
                           .titleBuilder = Cdialog::GetAppDialogTitle,
                           .help = 1476};

void Start(const TView *) {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr || Desktop == nullptr) return;
  OpenView<CWindowView>(dialog.NewOnDesktop(nullptr));
  app->state |= AppStateSave;
  d->Invalidate();
}

void Exit(const TView *) { CloseView(); }

}  // namespace Inference::Symb
