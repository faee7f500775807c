// The Home settings as rows: stores checked against their ranges, reads giving back what was
// accepted, and the modes that the other handlers and the printer follow.
#include <QFile>
#include <QTemporaryDir>

#include "runtime/clock.h"
#include "runtime/platform_language.h"
#include "runtime/shell_workfolder.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using namespace arithtest;
using namespace varstest;
using Settings = WithCalc;

// One store into a setting and the value read back after it. Each case gets a fresh calculator, so
// after a refusal the read column shows the setting's starting value and the cases don't depend on
// their order.
struct StoreCase {
  const wchar_t *row;
  const char *value;       // a real
  const wchar_t *outcome;  // what the store answers
  const wchar_t *read;     // the setting read back afterwards
};

TEST_F(Settings, StoresKeepTheirRangesAndReadBackWhatTheyAccepted) {
  // The language isn't part of the calculator state, so a fresh calculator doesn't reset it. It is
  // saved here, set to 1 before each case and put back at the end, or later tests would run in the
  // language of the last case.
  const TLanguageId language = GetCurrentLanguage();
  // Two refusals are told apart: a number out of range answers ERInvalidInput, a fraction within
  // the range ERBadArguementType. HComplex accepts just 0, 1, 10 and 11 and answers
  // ERBadArguementType for other numbers, whole ones such as 2 included. HSeparator falls back to
  // 3 because PlainCalc sets it.
  const StoreCase cases[] = {
      {L"HAngle", "2", L"2", L"2"},
      {L"HAngle", "3", L"ERInvalidInput", L"0"},
      {L"HAngle", "-1", L"ERInvalidInput", L"0"},
      {L"HAngle", "1.5", L"ERBadArguementType", L"0"},
      {L"HAngle", "1E20", L"ERInvalidInput", L"0"},
      {L"HDigits", "11", L"11", L"11"},
      {L"HDigits", "12", L"ERInvalidInput", L"8"},
      {L"HFormat", "5", L"5", L"5"},
      {L"HFormat", "6", L"ERInvalidInput", L"0"},
      {L"HSeparator", "10", L"10", L"10"},
      {L"HSeparator", "11", L"ERInvalidInput", L"3"},
      {L"HComplex", "11", L"11", L"11"},
      {L"HComplex", "10", L"10", L"10"},
      {L"HComplex", "1", L"1", L"1"},
      {L"HComplex", "2", L"ERBadArguementType", L"0"},
      {L"HComplex", "12", L"ERBadArguementType", L"0"},
      {L"HComplex", "0.5", L"ERBadArguementType", L"0"},
      {L"Entry", "2", L"2", L"2"},
      {L"Entry", "3", L"ERInvalidInput", L"0"},
      {L"Base", "0", L"0", L"0"},
      {L"Base", "4", L"ERInvalidInput", L"3"},
      {L"Bits", "64", L"64", L"64"},
      {L"Bits", "0", L"ERInvalidInput", L"32"},
      {L"Bits", "65", L"ERInvalidInput", L"32"},
      {L"Bits", "8.5", L"ERBadArguementType", L"32"},
      {L"Signed", "1", L"1", L"1"},
      {L"Signed", "0.5", L"ERBadArguementType", L"0"},
      {L"Language", "8", L"8", L"8"},
      {L"Language", "9", L"ERInvalidInput", L"1"},
  };
  for (const StoreCase &c : cases) {
    calc = PlainCalc();
    SetCurrentLanguage(1);
    Obj value(R(c.value));
    EXPECT_EQ(Store(c.row, value), c.outcome) << c.row << ":=" << c.value;
    EXPECT_EQ(langtest::Run(c.row), c.read) << c.row << " after " << c.value;
  }
  SetCurrentLanguage(language);
}

TEST_F(Settings, AssignmentTextStoresAndRefuses) {
  const struct {
    const wchar_t *text;
    // Here one calculator serves all entries, so their order counts: HAngle:=1 switches to
    // degrees, which makes SIN(30) 0.5, and the refused 7 leaves it at 1. TOff still reads its
    // starting 300000, which is #493E0. Signed:=1 after Bits:=32 turns the word size into -32.
    const wchar_t *printed;
  } cases[] = {
      {L"HComplex:=2", L"ERBadArguementType"},
      {L"HComplex", L"0"},
      {L"HComplex:=11", L"11"},
      {L"HComplex", L"11"},
      {L"HAngle:=1", L"1"},
      {L"SIN(30)", L"0.5"},
      {L"1▶HAngle", L"1"},
      {L"HAngle:=7", L"ERInvalidInput"},
      {L"HAngle", L"1"},
      {L"TOff:=1000", L"ERInvalidInput"},
      {L"TOff", L"#493E0:30h"},
      {L"Date:=2017.0231", L"ERInvalidInput"},
      {L"Bits:=32", L"32"},
      {L"Signed:=1", L"1"},
      {L"Bits", L"\u221232"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST_F(Settings, ComplexBitsAreSetApartAndOtherBitsKept) {
  // A bit that HComplex doesn't own is set beforehand, to show that the stores keep it.
  calc->calcData.ComplexBitField = 0x10;
  Obj ten(R("10")), one(R("1")), zero(R("0"));
  Store(L"HComplex", ten);
  // The decimal digits of the setting map to bits: the tens digit to 0x2 and the units digit to
  // 0x1. So 10 gives 0x10 + 0x2 = 0x12, and 1 gives 0x11. Complex mode follows the 0x1 bit alone,
  // which is why 10 leaves it off and √(-4) is computed only after storing 1.
  EXPECT_EQ(calc->calcData.ComplexBitField, 0x12u);
  EXPECT_FALSE(calc->GetComplexMode());
  Store(L"HComplex", one);
  EXPECT_EQ(calc->calcData.ComplexBitField, 0x11u);
  EXPECT_TRUE(calc->GetComplexMode());
  EXPECT_EQ(langtest::Run(L"√(-4)"), L"2*\uE003");
  Store(L"HComplex", zero);
  EXPECT_EQ(calc->calcData.ComplexBitField, 0x10u);
  EXPECT_EQ(langtest::Run(L"√(-4)"), L"ERInvalidInput");
}

TEST_F(Settings, WordSizeAndSignednessCombine) {
  Obj thirtyTwo(R("32")), one(R("1")), sixteen(R("16")), zero(R("0"));
  Obj bigInteger(I(5, 64));
  EXPECT_EQ(Store(L"Bits", thirtyTwo), L"32");
  // Both settings live in one number: its size is the word size and a negative sign means signed.
  // Signed:=1 therefore turns 32 into -32.
  EXPECT_EQ(Store(L"Signed", one), L"1");
  EXPECT_EQ(langtest::Run(L"Bits"), L"\u221232");
  EXPECT_EQ(langtest::Run(L"Signed"), L"1");
  EXPECT_EQ(calc->services.integerWordSize, -32);
  // Storing a positive size replaces the sign too, so Signed reads 0 afterwards. Code that sets
  // both must store Bits first.
  EXPECT_EQ(Store(L"Bits", sixteen), L"16");
  EXPECT_EQ(langtest::Run(L"Bits"), L"16");
  EXPECT_EQ(langtest::Run(L"Signed"), L"0");
  // A nonzero integer such as 5 counts as on and turns 16 into -16.
  Store(L"Signed", bigInteger);
  EXPECT_EQ(langtest::Run(L"Bits"), L"\u221216");
  Store(L"Signed", zero);
  EXPECT_EQ(langtest::Run(L"Bits"), L"16");
  EXPECT_EQ(calc->services.integerWordSize, 16);
}

// A refused period leaves the one in force and asks for no re-arming of the timer.
TEST_F(Settings, AutoOffRefusalChangesNothing) {
  // Periods are in milliseconds: the starting 300000 is five minutes. 1000 is below the range,
  // 536870912 (2^29) is above it, and 6000.5 is refused as a fraction.
  Obj tooShort(R("1000")), minute(R("60000")), tooLong(R("536870912")), fraction(R("6000.5"));
  EXPECT_EQ(Store(L"TOff", tooShort), L"ERInvalidInput");
  EXPECT_EQ(calc->calcData.AutoPowerOffTime, 300000);
  EXPECT_EQ(calc->flags & CalcFlagRestartAutoOff, 0u);
  EXPECT_EQ(Store(L"TOff", minute), L"60000");
  EXPECT_EQ(calc->calcData.AutoPowerOffTime, 60000);
  EXPECT_NE(calc->flags & CalcFlagRestartAutoOff, 0u);
  // Clears the restart request left by the accepted store, so that the last flag check sees only
  // what the refused stores did.
  calc->flags = 0;
  EXPECT_EQ(Store(L"TOff", tooShort), L"ERInvalidInput");
  EXPECT_EQ(Store(L"TOff", tooLong), L"ERInvalidInput");
  EXPECT_EQ(Store(L"TOff", fraction), L"ERBadArguementType");
  EXPECT_EQ(calc->calcData.AutoPowerOffTime, 60000);
  EXPECT_EQ(calc->flags & CalcFlagRestartAutoOff, 0u);
  Obj read(evalGet(Row(L"TOff"), nullptr, 0));
  EXPECT_TRUE(IsInt(read, 60000, 30, ZQBaseDefault));
  // 60000 is #EA60, read as a 30-bit integer.
  EXPECT_EQ(langtest::Run(L"TOff"), L"#EA60:30h");
}

// The host clock stands still at 2020-06-01 08:00:00 for the clock tests.
void FixedHostTime(THostLocalTime *now) { *now = THostLocalTime{2020, 6, 1, 8, 0, 0, 0}; }

// Holds the host clock still, so that a date or time set through the calculator reads back
// exactly, without seconds passing in between. The time source is set outside the calculator state
// and must be taken out again in TearDown, or later tests would keep the fixed time.
class Clock : public WithCalc {
 protected:
  void SetUp() override {
    WithCalc::SetUp();
    KeldaSetHostTimeSource(FixedHostTime);
  }
  void TearDown() override {
    KeldaSetHostTimeSource(nullptr);
    WithCalc::TearDown();
  }
  // Callers pass null for the parts they don't need.
  static void Now(long *y, long *mo, long *d, long *h, long *mi, long *s) {
    KeldaGetDateTime(y, mo, d, h, mi, s, nullptr);
  }
};

TEST_F(Clock, TimeIsTakenDigitByDigit) {
  const struct {
    // Values are decimal hours: 13.75 is 13:45, and 0.0125 of an hour is 45 seconds. 24 is already
    // out of range, since the day ends before it.
    const char *value;
    const wchar_t *outcome;
    long hour, minute, second;
  } cases[] = {
      {"13.5", L"13.5", 13, 30, 0},       {"13.75", L"13.75", 13, 45, 0},     {"0.0125", L"0.0125", 0, 0, 45},
      {"24", L"ERInvalidInput", 8, 0, 0}, {"-1", L"ERInvalidInput", 8, 0, 0},
  };
  for (const auto &c : cases) {
    // A fresh calculator drops the time set by the case before, so a refused store reads the
    // host's 8:00:00.
    calc = PlainCalc();
    Obj value(R(c.value));
    EXPECT_EQ(Store(L"Time", value), c.outcome) << c.value;
    long h, mi, s;
    Now(nullptr, nullptr, nullptr, &h, &mi, &s);
    // Packs the three parts into one number, 13:30:00 as 133000, so one comparison checks them
    // all.
    EXPECT_EQ(h * 10000 + mi * 100 + s, c.hour * 10000 + c.minute * 100 + c.second) << c.value;
  }
  Obj text(Str(L"13"));
  EXPECT_EQ(Store(L"Time", text), L"ERInvalidInput");
}

TEST_F(Clock, TimeReadsDecimalHoursMarkedForDisplay) {
  Obj value(R("13.5"));
  Store(L"Time", value);
  Obj read(evalGet(Row(L"Time"), nullptr, 0));
  EXPECT_TRUE(IsReal(read, "13.5"));
  // The value is plain decimal hours; the mark in its type asks for display in hours, minutes and
  // seconds.
  EXPECT_NE(read->type & ZQObjDMS, 0);
}

TEST_F(Clock, DateMustExistInTheCentury) {
  const struct {
    const char *value;
    const wchar_t *outcome;
    long date;  // YYYYMMDD afterwards
  } cases[] = {
      {"2017.1115", L"2017.1115", 20171115},      {"2017.0231", L"ERInvalidInput", 20200601},
      {"1999.0101", L"ERInvalidInput", 20200601}, {"2100.0101", L"ERInvalidInput", 20200601},
      {"2016.0229", L"2016.0229", 20160229},      {"2017.13", L"ERInvalidInput", 20200601},
  };
  for (const auto &c : cases) {
    // Setting the clock only stores offsets from the host's time. Zeroing them returns the
    // calculator to 2020-06-01, so a refused date must read as that day.
    calc->services.dateOffset = 0;
    calc->services.timeOffset = 0;
    Obj value(R(c.value));
    EXPECT_EQ(Store(L"Date", value), c.outcome) << c.value;
    long y, mo, d;
    Now(&y, &mo, &d, nullptr, nullptr, nullptr);
    EXPECT_EQ(y * 10000 + mo * 100 + d, c.date) << c.value;
    // Builds the expected text from the packed date, 20171115 as 2017.1115. This fits as long as
    // no case ends in 0, since a number prints without trailing zeros.
    const std::wstring digits = std::to_wstring(c.date);
    EXPECT_EQ(langtest::Run(L"Date"), digits.substr(0, 4) + L"." + digits.substr(4)) << c.value;
  }
}

TEST_F(Clock, ExamModeKeepsTheClock) {
  calc->examActive = 1;
  // Both values are in range, so the refusal comes from exam mode alone, and it has an error of
  // its own.
  Obj time(R("10")), date(R("2017.1115"));
  EXPECT_EQ(Store(L"Time", time), L"ERDisabledFunction");
  EXPECT_EQ(Store(L"Date", date), L"ERDisabledFunction");
  long y, h;
  Now(&y, nullptr, nullptr, &h, nullptr, nullptr);
  EXPECT_EQ(y, 2020);
  EXPECT_EQ(h, 8);
}

// The last shade passed to the theme hook; SetUp resets it to -1, which stands for no call yet.
int shadeApplied = -1;
void Shades(int shade) { shadeApplied = shade; }

// Theme writes the retained settings file, so the work folder is a temporary one.
class Theme : public WithCalc {
 protected:
  // The work folder is redirected before the calculator is made, and TearDown restores it after
  // the calculator is gone, so the calculator exists only while the temporary folder is in force.
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    saved = ShellWorkFolder();
    ShellWorkFolder().init(temp.path(), nullptr);
    WithCalc::SetUp();
    calc->services.setThemeShades = Shades;
    shadeApplied = -1;
  }
  void TearDown() override {
    WithCalc::TearDown();
    ShellWorkFolder() = saved;
  }
  // Deletes the folder and its contents when the fixture is destroyed, which is after TearDown.
  QTemporaryDir temp;
  CShellWorkFolder saved;
};

TEST_F(Theme, ListSelectsColoursAndShade) {
  EXPECT_EQ(langtest::Run(L"Theme"), L"{#1:64h,#5:64h}");
  EXPECT_EQ(langtest::Run(L"Theme:={2,3}"), L"{2,3}");
  EXPECT_EQ(calc->services.themeColors[0], 0xF2F2F2u);
  EXPECT_EQ(calc->services.themeColors[2], 0x191919u);
  // The hook gets the second value counted from 0, so 3 arrives as 2.
  EXPECT_EQ(shadeApplied, 2);
  EXPECT_EQ(langtest::Run(L"Theme(1)"), L"#2:64h");
  EXPECT_EQ(langtest::Run(L"Theme(2)"), L"#3:64h");
  EXPECT_TRUE(QFile::exists(temp.path() + "/Calculators/Kelda/settings"));
}

TEST_F(Theme, IndexedStoresAndRefusals) {
  // The high bits are set beforehand to show that theme stores keep them.
  calc->services.themeFlags = 0xF1;
  Obj one(R("1")), six(R("6")), seven(R("7")), idx1(R("1")), idx2(R("2")), idx3(R("3"));
  const TZQObj *first[] = {idx1, nullptr}, *second[] = {idx2, nullptr}, *third[] = {idx3, nullptr};
  EXPECT_EQ(Store(L"Theme", one, first, 1), L"1");
  // The first value less 1 is held in bit 0: storing 1 clears it, and 0xF1 becomes 0xF0.
  EXPECT_EQ(calc->services.themeFlags, 0xF0);
  EXPECT_EQ(calc->services.themeColors[2], 0xFFFFFFu);
  EXPECT_EQ(Store(L"Theme", six, second, 1), L"6");
  // The second value less 1 is held from bit 1 upwards: 6 gives 5, shifted to 0xA, and with 0xF0
  // that makes 0xFA.
  EXPECT_EQ(calc->services.themeFlags, 0xFA);
  EXPECT_EQ(shadeApplied, 5);
  EXPECT_EQ(Store(L"Theme", seven, second, 1), L"ERInvalidInput");
  EXPECT_EQ(Store(L"Theme", one, third, 1), L"ERInvalidInput");
  // The first value ends at 2 and the second at 6, and a list must have exactly two elements. A
  // refused list changes neither half, as the last check of the flags shows.
  EXPECT_EQ(langtest::Run(L"Theme:={3,1}"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"Theme:={1,2,3}"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"Theme(3)"), L"ERInvalidInput");
  EXPECT_EQ(calc->services.themeFlags, 0xFA);
}

// A plain TEST, so no fixture makes a calculator. Settings and variables live in the calculator
// state, and without one both reads and stores answer an error.
TEST(SettingsWithoutCalculator, AreRefused) {
  Obj one(R("1"));
  EXPECT_EQ(langtest::Run(L"HAngle"), L"ERInvalidInput");
  EXPECT_EQ(Store(L"HAngle", one), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"A"), L"ERInvalidInput");
}

}  // namespace
