// LEDs, window title, identity strings, switching off, memory and storage figures and the
// persistent bits.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cwchar>

#include "runtime/calc_services.h"
#include "runtime/memstat.h"
#include "runtime/platform_bits.h"
#include "runtime/platform_hooks.h"
#include "runtime/platform_language.h"
#include "runtime/platform_leds.h"
#include "runtime/platform_signals.h"
#include "runtime/platform_title.h"

namespace {

TEST(PlatformLeds, TheSameWordTwiceRepaintsOnce) {
  int repaints = 0;
  QMetaObject::Connection counting =
      QObject::connect(&PlatformSignals(), &CPlatformSignals::repaintLeds, [&] { ++repaints; });
  unsigned int word = PlatformLeds().State() ^ 0x5u;
  TestLed_Set(word);
  TestLed_Set(word);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(PlatformLeds().State(), word);
  TestLed_Set(word ^ 0x1u);
  EXPECT_EQ(repaints, 2);
  EXPECT_EQ(PlatformLeds().State(), word ^ 0x1u);
  QObject::disconnect(counting);
}

TEST(PlatformTitle, NameOrInstanceFollowsTheProgramName) {
  EXPECT_EQ(EmulatorTitle(nullptr, 0, 0), QStringLiteral("ZQ Kelda"));
  EXPECT_EQ(EmulatorTitle(L"", 32, 0), QStringLiteral("ZQ Kelda"));
  EXPECT_EQ(EmulatorTitle(nullptr, 0, 2), QStringLiteral("ZQ Kelda_2"));
  EXPECT_EQ(EmulatorTitle(L"", 32, 3), QStringLiteral("ZQ Kelda_3"));
  EXPECT_EQ(EmulatorTitle(L"Ann\u00e9e", 32, 3), QStringLiteral("ZQ Kelda - Ann\u00e9e"));
  // A name filling its whole field has no terminator: only the field is read.
  wchar_t full[4] = {L'A', L'B', L'C', L'D'};
  EXPECT_EQ(EmulatorTitle(full, 3, 0), QStringLiteral("ZQ Kelda - ABC"));
}

TEST(PlatformTitle, SetEmulatorTitleSendsTheCalculatorsName) {
  QString sent;
  QMetaObject::Connection listening =
      QObject::connect(&PlatformSignals(), &CPlatformSignals::changeTitle, [&](const QString& title) { sent = title; });
  TCalcServices calc{};
  std::wcscpy(calc.name, L"Lab 4");
  TCalcServices* previous = CalcServices;
  CalcServices = &calc;
  SetEmulatorTitle();
  CalcServices = previous;
  QObject::disconnect(listening);
  EXPECT_EQ(sent, QStringLiteral("ZQ Kelda - Lab 4"));
}

TEST(PlatformHooks, IdentityStrings) {
  EXPECT_EQ(GetHWMajorRev(), 2);
  wchar_t hardware[8] = {L'x', L'x', L'x', L'x', L'x'};
  EXPECT_EQ(GetHardwareString(hardware), hardware + 3);
  EXPECT_STREQ(hardware, L"Emu");

  wchar_t system[kOperatingSysStringSize + 8];
  std::wmemset(system, L'#', kOperatingSysStringSize + 8);
  EXPECT_EQ(GetOperatingSysString(system), system);
  QString expected = QSysInfo::prettyProductName().left(int(kOperatingSysStringSize - 1));
  EXPECT_EQ(QString::fromWCharArray(system), expected);
  EXPECT_EQ(system[kOperatingSysStringSize], L'#');  // nothing past the documented room
}

TEST(PlatformHooks, ProgrammerIdIsAFixedFunctionOfTheHostName) {
  EXPECT_EQ(ExamModeGetProgrammerID(), ExamModeGetProgrammerID());
  EXPECT_EQ(ProgrammerIDFromHostName(QString()), ProgrammerIDFromHostName(QStringLiteral("MyEmulator")));
  EXPECT_EQ(ProgrammerIDFromHostName(QStringLiteral("desk-7")), ProgrammerIDFromHostName(QStringLiteral("desk-7")));
  EXPECT_NE(ProgrammerIDFromHostName(QStringLiteral("desk-7")), ProgrammerIDFromHostName(QStringLiteral("desk-8")));
  EXPECT_NE(ProgrammerIDFromHostName(QStringLiteral("desk-7")), ProgrammerIDFromHostName(QString()));
}

TEST(PlatformHooks, SwitchingOffAsksTheHostOnlyWhenItTakesOver) {
  EXPECT_TRUE(OSSpecificOFF(true, true));
  EXPECT_FALSE(OSSpecificOFF(false, true));  // the firmware simulates the off state
  EXPECT_TRUE(OSSpecificOFF(true, false));
  EXPECT_TRUE(OSSpecificOFF(false, false));
}

TEST(PlatformMemory, ResidentAndPeakFigures) {
  uint64_t resident = GetFreeMemory();
  EXPECT_GT(resident, 0u);
  EXPECT_EQ(resident % 1024, 0u);  // whole pages
  // Both in bytes. The host syncs its counters lazily, so the peak may trail the resident figure
  // a little; a figure in the wrong unit would be off by a factor of 1024.
  EXPECT_GT(getPeakMemory(), resident / 2);
}

TEST(PlatformStorage, FreeSpaceOfAFolderInKibibytes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  EXPECT_GT(FreeStorageOf(QFile::encodeName(folder.path()).constData()), 0u);
  EXPECT_EQ(FreeStorageOf(QFile::encodeName(folder.filePath(QStringLiteral("absent"))).constData()), 0u);
  EXPECT_EQ(FreeStorageOf(""), 0u);
  EXPECT_EQ(FreeStorageOf(nullptr), 0u);
}

TEST(PlatformLanguage, OnlyKnownLanguagesBecomeCurrent) {
  TLanguageId previous = GetCurrentLanguage();
  SetCurrentLanguage(3);
  EXPECT_EQ(GetCurrentLanguage(), 3);
  for (TLanguageId wrong : {0L, -1L, 10L}) {
    SetCurrentLanguage(wrong);
    EXPECT_EQ(GetCurrentLanguage(), 3) << wrong;
  }
  SetCurrentLanguage(9);
  EXPECT_EQ(GetCurrentLanguage(), 9);
  SetCurrentLanguage(previous);
}

// The settings store of the application scope, moved into a temporary folder for the test.
class PermanentBits : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    organization = QCoreApplication::organizationName();
    application = QCoreApplication::applicationName();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QCoreApplication::setOrganizationName(QStringLiteral("ZQPlatformTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Bits"));
  }
  void TearDown() override {
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
  QTemporaryDir folder;
  QString organization, application;
};

TEST_F(PermanentBits, ValuesPersistAndAMissingOrUnreadableValueReadsAsACleanRun) {
  EXPECT_EQ(PermanentBitRead(), 0);
  PermanentBitWrite(3);
  EXPECT_EQ(PermanentBitRead(), 3);
  PermanentBitWrite(4);
  EXPECT_EQ(PermanentBitRead(), 4);
  EXPECT_EQ(QSettings().value(QStringLiteral("PermanentBits")).toInt(), 4);
  QSettings().setValue(QStringLiteral("PermanentBits"), QStringLiteral("garbled"));
  EXPECT_EQ(PermanentBitRead(), 0);
}

}  // namespace
