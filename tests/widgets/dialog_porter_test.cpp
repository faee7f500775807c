// Value porters over a fixture app: fields loaded from the app's data record, changes stored and
// marked, entries checked, and resets from the type's defaults or, without them, the data itself.
#include <gtest/gtest.h>

#include <cstddef>

#include "decimal/strscaff.h"
#include "tests/widgets/dialog_test_util.h"
#include "widgets/dialog/dialog_porter.h"

namespace {

// The fixture app: its data record, its type's defaults (or none) and its changed marks.
struct TFixtureData {
  zqreal xmin;
  zqreal xmax;
  uint32_t count;
  uint32_t spare;
};
// Porter offsets count 4-byte units, so a member must start on a multiple of 4 or the division
// would point at the wrong place. count and spare, for example, are one unit apart.
constexpr uint16_t Offset(size_t bytes) { return uint16_t(bytes / 4); }

TFixtureData appData;
TFixtureData appDefaults;
bool hasDefaults = true;
std::vector<bool> marks;  // setupOnly of each mark

// The callbacks capture nothing and work on the globals above, which is why SetUp has to refill
// those for each test. A null from the second one stands for a type without defaults.
const TDialogAppData kFixtureApp = {
    [] { return static_cast<void*>(&appData); },
    [] { return hasDefaults ? static_cast<const void*>(&appDefaults) : nullptr; },
    [](bool setupOnly) { marks.push_back(setupOnly); },
    [] { return L"Fixture"; },
};

// Zero fails too.
bool Positive(const zqreal* v) { return ToDouble(*v) > 0; }
// The returned pointer points into out, so the text lasts no longer than that buffer does.
const wchar_t* TooSmall(const zqreal*, CStrScaff_NC& out) {
  out.Paste(L"too small");
  return out.start;
}

// Field 0 appears twice: the later entry (xmax) holds. Field 1 must be positive.
const TRealPorter kReals[3] = {
    {.field = 0, .offset = Offset(offsetof(TFixtureData, xmin))},
    {.field = 0, .offset = Offset(offsetof(TFixtureData, xmax))},
    {.field = 1,
     .offset = Offset(offsetof(TFixtureData, xmin)),
     .check = Positive,
     .error = 0x3418,
     .message = TooSmall},
};
const TUnsignedPorter kUnsigned[1] = {{.field = 2, .offset = Offset(offsetof(TFixtureData, count)), .error = 0x3419}};

// Edit field 2 belongs to the unsigned table and the other fields to the real one. A page reset
// names no single field, so resets run through both tables; without the second call count would
// keep its old value. The two flags decide what the marks record: true for count, false for the
// reals.
bool RealsHandler(Cdialog* d, long event, TDialogEventCallBack* cb, long field) {
  if (field == 0x202) return d->HandlePorteredEvent(event, cb, field, 1, kUnsigned, true, 0);
  bool handled = d->HandlePorteredEvent(event, cb, field, 3, kReals, false, 0);
  if (event == kDlgEvReset || event == kDlgEvUserReset) d->HandlePorteredEvent(event, cb, field, 1, kUnsigned, true, 0);
  return handled;
}

const TDialogEdit kFields[3] = {Edit(100, 30, kEditReal), Edit(100, 60, kEditReal), Edit(100, 90, kEditReal)};
const TDialogChoose kAChoose[1] = {Choose(100, 120)};
const TDialogDef kPorterPage = {.flags = kDialogModal,
                                .chooseCount = 1,
                                .chooses = kAChoose,
                                .editCount = 3,
                                .edits = kFields,
                                .focusKind = kFieldEdit,
                                .handler = RealsHandler};

class DialogPorters : public DialogFixture {
 protected:
  // appData is set for each test because the base TearDown clears it.
  void SetUp() override {
    DialogFixture::SetUp();
    appData = {ZQLit("-10"), ZQLit("10"), 5, 0};
    appDefaults = {ZQLit("-1"), ZQLit("1"), 9, 0};
    hasDefaults = true;
    marks.clear();
    DialogHooks.appData = kFixtureApp;
  }
  // -999 stands for a field without a value; no fixture value equals it.
  double Field(Cdialog* d, long i) {
    zqreal r{};
    return d->GetRealValue(i, &r) ? ToDouble(r) : -999;
  }
};

// Loading writes 10 and then -10 into field 0, so xmin shows. Storing 3 goes to xmax and leaves
// xmin alone, so the two directions settle the double entry differently.
TEST_F(DialogPorters, FieldsLoadFromTheAppDataAndTheLaterEntryHolds) {
  Cdialog* d = Open(kPorterPage);
  EXPECT_EQ(Field(d, 0), -10.0) << "loaded from the last entry to the first: the first entry writes last";
  // The check for positive values is not applied on loading: -10 is shown although it could not be
  // typed.
  EXPECT_EQ(Field(d, 1), -10.0);
  EXPECT_EQ(Field(d, 2), 5.0);
  zqreal three = ZQLit("3");
  EXPECT_TRUE(d->ChangeEditFieldValue(0, &three));
  EXPECT_EQ(ToDouble(appData.xmax), 3.0);
  EXPECT_EQ(ToDouble(appData.xmin), -10.0);
  EXPECT_EQ(marks, std::vector<bool>{false});
}

TEST_F(DialogPorters, UnsignedFieldRefusesFractionsAndNegatives) {
  EXPECT_EQ(kUnsigned[0].Accepts(ZQLit("2.5")), 0x3419u);
  EXPECT_EQ(kUnsigned[0].Accepts(ZQLit("-1")), 0x3419u);
  // This is 2 to the power 32, one more than a uint32_t can hold.
  EXPECT_EQ(kUnsigned[0].Accepts(ZQLit("4294967296")), 0x3419u);
  EXPECT_EQ(kUnsigned[0].Accepts(ZQLit("7")), 0u);
  Cdialog* d = Open(kPorterPage);
  for (const char* bad : {"2.5", "-1"}) {
    // The first character picks the literal, so another text added to the list would be tested as
    // -1 unless it gets a branch here.
    zqreal v = bad[0] == '2' ? ZQLit("2.5") : ZQLit("-1");
    EXPECT_FALSE(d->ChangeEditFieldValue(2, &v)) << bad;
    EXPECT_EQ(d->error, 0x3419u);
  }
  EXPECT_EQ(appData.count, 5u);
  zqreal seven = ZQLit("7");
  EXPECT_TRUE(d->ChangeEditFieldValue(2, &seven));
  EXPECT_EQ(appData.count, 7u);
  EXPECT_EQ(marks, std::vector<bool>{true}) << "setup-only tables leave the plot mark alone";
  // Without an error id a failing value is accepted and truncated.
  const TUnsignedPorter lax = {.field = 0};
  EXPECT_EQ(lax.Accepts(ZQLit("2.5")), 0u);
  unsigned m = 0;
  // Negative values become 0 instead of wrapping round to a large number.
  TUnsignedPorter::SetFromRealPtr(m, ZQLit("-3"));
  EXPECT_EQ(m, 0u);
}

// The builder's text is shown instead of the one for the error id, and the keys stay with the
// command line so the entry can be corrected. Once 4 passes, it is stored in xmin.
TEST_F(DialogPorters, CheckFailureWithMessageBuilderRefusesTypedEntries) {
  Cdialog* d = Open(kPorterPage);
  d->SetCurrentField(kFieldEdit, 1);
  Enter(L"-5");
  EXPECT_EQ(Desktop->keyTarget, line);
  EXPECT_EQ(messages, std::vector<std::wstring>{L"too small"});
  EXPECT_EQ(ToDouble(appData.xmin), -10.0);
  line->SetText(L"4");
  Key(K_Enter);
  EXPECT_EQ(Desktop->keyTarget, d);
  EXPECT_EQ(ToDouble(appData.xmin), 4.0);
}

// Both field numbers have index 0, which kReals does contain. If the porter looked at the index
// without the kind, 42 would end up in xmax.
TEST_F(DialogPorters, ValueChangeOfAChooseFieldIsIgnored) {
  Cdialog* d = Open(kPorterPage);
  TDialogEventCallBack cb;
  cb.real = ZQLit("42");
  EXPECT_FALSE(d->HandlePorteredEvent(kDlgEvValueChanged, &cb, 0x100, 3, kReals, false, 0));
  EXPECT_FALSE(d->HandlePorteredEvent(kDlgEvValueChanged, &cb, 0x000, 3, kReals, false, 0));
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(ToDouble(appData.xmin), -10.0);
  EXPECT_EQ(ToDouble(appData.xmax), 10.0);
}

TEST_F(DialogPorters, ResetsComeFromTheDefaultsOrReloadTheData) {
  Cdialog* d = Open(kPorterPage);
  d->SetCurrentField(kFieldEdit, 2);
  EXPECT_TRUE(Key(K_Bksp));
  EXPECT_EQ(appData.count, 9u);
  EXPECT_EQ(Field(d, 2), 9.0);

  hasDefaults = false;
  appData.xmin = ZQLit("7");
  // Cleared so that the check for marks below speaks of the reload alone, which marks the data as
  // changed even though it copies no defaults.
  marks.clear();
  EXPECT_TRUE(Key(KS_Esc));
  EXPECT_EQ(Field(d, 0), 7.0) << "without defaults the page reloads the current data";
  EXPECT_EQ(ToDouble(appData.xmax), 10.0);
  EXPECT_FALSE(marks.empty());

  hasDefaults = true;
  EXPECT_TRUE(Key(KS_Esc));
  EXPECT_EQ(ToDouble(appData.xmax), 1.0);
  EXPECT_EQ(appData.count, 9u);
}

}  // namespace
