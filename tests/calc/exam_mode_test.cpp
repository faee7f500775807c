// Exam mode: the start with its end time, the timer and LEDs once a second, the end, the restore
// of a saved exam with its 8-hour cap, exams from the link, and a start whose forced backup fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>

#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "runtime/clock.h"
#include "runtime/platform_leds.h"
#include "tests/support/host_clock.h"
#include "tests/support/work_folder.h"

namespace {

// Takes an exam through start, ticking, restoring and ending under a fixed host clock that moves
// only when a test advances or sets it. The tests call set_LEDs themselves, and that call both
// updates the LEDs and ends an exam whose time is over. State is checked in three places: the
// calculator's exam record, the saved settings file and the global restrictions that the language
// consults. Exams started by a link packet go through ApplyLinkExam, the others through
// StartPTTMode with a record filled in beforehand.
class ExamMode : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    // Built after the base class has set up the work folder, and destroyed before that folder is
    // taken down.
    calc = std::make_unique<CCalc>();
  }
  void TearDown() override {
    calc.reset();
    // The restrictions and the LEDs are global and outlive the calculator, so they are put back
    // here to keep one test from affecting the next.
    ExamRestrictions()[0] = TExamRestriction{};
    TestLed_Set(0);
    WorkFolderTest::TearDown();
  }
  // Fills the running record as the setup screens do and starts it.
  void Start(long minutes, long ledMode, uint16_t extraOptions = 0) {
    calc->exam.config = CTestMode(L"Quiz");
    calc->exam.config.duration = uint16_t(minutes);
    // Added with OR, so the options of the fresh configuration stay set.
    calc->exam.config.options |= extraOptions;
    calc->exam.config.SetLedMode(ledMode);
    calc->exam.active = 1;
    // An end time of 0 means no time limit. Otherwise it is an absolute second: 15 minutes give
    // now + 900. It must be set before StartPTTMode, which ends an exam whose time has already
    // passed.
    calc->exam.endTime = minutes != 0 ? minutes * 60 + KeldaGetSeconds() : 0;
    const uint16_t name[] = {'Q', 'u', 'i', 'z', 0};
    calc->StartPTTMode(false, name);
  }
  QByteArray StateFile() const {
    QFile f(ObjectFolderPath() + "/testmode.zqsettings");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static int64_t EndTimeIn(const QByteArray &file) {
    int64_t end = 0;
    // The end time occupies bytes 8 to 15 of the file. A file too short to hold it reads as 0, and
    // memcpy avoids an unaligned access.
    if (file.size() >= 16) std::memcpy(&end, file.constData() + 8, 8);
    return end;
  }

  CFixedHostClock clock{2026, 3, 10, 10, 0, 0};
  std::unique_ptr<CCalc> calc;
};

TEST_F(ExamMode, AFifteenMinuteExamEndsNineHundredSecondsAfterItsStart) {
  const int64_t start = KeldaGetSeconds();
  Start(15, 2);
  ASSERT_EQ(calc->exam.active, 1);
  EXPECT_EQ(calc->exam.endTime, start + 900);
  EXPECT_TRUE(calc->examActive);
  EXPECT_EQ(StateFile().size(), 1248);
  // The first byte mirrors the active flag: 1 while the exam runs, 0 once it has ended.
  EXPECT_EQ(StateFile()[0], 1);
  // Exactly at the end time the exam still runs; it takes a clock past that time, 901 seconds
  // after the start, to end it.
  CFixedHostClock::Advance(900);
  calc->set_LEDs();
  EXPECT_EQ(calc->exam.active, 1) << "the last second still belongs to the exam";
  CFixedHostClock::Advance(1);
  calc->set_LEDs();
  EXPECT_EQ(calc->exam.active, 0);
  EXPECT_FALSE(calc->examActive);
  EXPECT_EQ(StateFile()[0], 0);
  // One more tick, now without an exam, is what the dark LEDs are checked after.
  calc->set_LEDs();
  EXPECT_EQ(PlatformLeds().State(), 0u);
}

TEST_F(ExamMode, TheRunningConfigurationRestrictsTheLanguageWhileTheExamRuns) {
  calc->exam.config = CTestMode(L"Q");
  calc->exam.config.config.Set(7, true);
  calc->exam.config.config.Set(0, true);
  calc->exam.active = 1;
  calc->exam.endTime = 0;
  calc->exam.config.duration = 0;
  calc->StartPTTMode(false, nullptr);
  EXPECT_TRUE(ExamIdBlocked(7));
  EXPECT_TRUE(ExamIdBlocked(kExamIdBackups)) << "the backup commands are blocked during every exam";
  EXPECT_FALSE(ExamIdBlocked(0)) << "the all-apps group bit never restricts";
  calc->EndPTTMode(false);
  EXPECT_FALSE(ExamIdBlocked(7));
}

TEST_F(ExamMode, LedValuesSecondBySecondForEachMode) {
  struct Case {
    long mode;
    unsigned even, odd;
  } cases[] = {{0, 4, 4}, {2, 0, 2}};
  for (const Case &c : cases) {
    // Starting each mode at second 0 keeps the loop counter and the clock's seconds in step, so
    // odd and even mean the same for both.
    CFixedHostClock::Set(2026, 3, 10, 11, 0, 0);
    Start(60, c.mode);
    for (int s = 0; s < 4; ++s) {
      calc->set_LEDs();
      EXPECT_EQ(PlatformLeds().State(), (s & 1) ? c.odd : c.even) << "mode " << c.mode << " second " << s;
      CFixedHostClock::Advance(1);
    }
    // Ends the exam before the next mode starts its own.
    calc->EndPTTMode(false);
  }
  // Modes 1, 5, 6 and 7 leave the LEDs as they are.
  TestLed_Set(5);
  // None of the modes above shows 5, so finding it again proves that mode 1 wrote nothing.
  Start(60, 1);
  calc->set_LEDs();
  EXPECT_EQ(PlatformLeds().State(), 5u);
  calc->EndPTTMode(false);
  calc->set_LEDs();
  EXPECT_EQ(PlatformLeds().State(), 0u) << "no exam: all dark";
}

TEST_F(ExamMode, APatternModeShowsTheConfigurationsPattern) {
  Start(60, 3);
  const unsigned pattern = calc->exam.config.GetPTTBlinkPattern();
  for (int s = 0; s < 4; ++s) {
    long second = 0;
    // The pattern is indexed by the clock's second, so the expected value is computed from the
    // clock and not from the loop counter.
    KeldaGetDateTime(nullptr, nullptr, nullptr, nullptr, nullptr, &second, nullptr);
    calc->set_LEDs();
    EXPECT_EQ(PlatformLeds().State(), GetLEDFromPatternAt(pattern, second)) << second;
    CFixedHostClock::Advance(1);
  }
}

TEST_F(ExamMode, ARestoredEndMoreThanEightHoursAwayIsCutToExactlyEightHoursAndSaved) {
  Start(60, 2);
  const int64_t now = KeldaGetSeconds();
  // 40000 seconds exceed the cap of 8 * 3600 = 28800, so the restore must cut the end time; the
  // 28000 used further down lies below it and must survive.
  calc->exam.endTime = now + 40000;
  calc->RestorePTTMode();
  EXPECT_EQ(calc->exam.endTime, now + 28800);
  EXPECT_EQ(EndTimeIn(StateFile()), now + 28800);
  // Within the 8 hours nothing changes.
  calc->exam.endTime = now + 28000;
  calc->RestorePTTMode();
  EXPECT_EQ(calc->exam.endTime, now + 28000);
  EXPECT_EQ(calc->exam.active, 1);
}

TEST_F(ExamMode, AStartWhoseEndHasPassedEndsAtOnce) {
  calc->exam.config = CTestMode(L"Late");
  calc->exam.active = 1;
  // One second in the past is enough: the start itself ends the exam, without waiting for a tick.
  calc->exam.endTime = KeldaGetSeconds() - 1;
  calc->StartPTTMode(false, nullptr);
  EXPECT_EQ(calc->exam.active, 0);
  EXPECT_EQ(StateFile()[0], 0);
}

TEST_F(ExamMode, SecondsGrowByADayAcrossAYearEnd) {
  CFixedHostClock::Set(2025, 12, 31, 23, 59, 59);
  const int64_t before = KeldaGetSeconds();
  CFixedHostClock::Set(2026, 1, 1, 23, 59, 59);
  EXPECT_EQ(KeldaGetSeconds() - before, 86400);
  // Seconds count from the start of 1970, so midnight one day later is 86400.
  CFixedHostClock::Set(1970, 1, 2, 0, 0, 0);
  EXPECT_EQ(KeldaGetSeconds(), 86400);
}

TEST_F(ExamMode, ALinkExamWithoutDurationRunsAndOnlyItsStarterEndsIt) {
  TLinkExam packet{};
  packet.active = true;
  packet.options = 0x0080 | 0x0004;  // LED mode 2
  packet.starterId = 77;
  packet.exitPassword[0] = '9';
  // Restriction ids are bits counted from the lowest: 0x80 is 1 << 7 in byte 0, hence id 7.
  packet.restrictions[0] = 0x80;  // id 7
  calc->ApplyLinkExam(packet);
  ASSERT_EQ(calc->exam.active, 1);
  // The packet's seconds were left at 0, which gives an exam without an end time; the hour that
  // passes below must not stop it.
  EXPECT_EQ(calc->exam.endTime, 0);
  EXPECT_TRUE(ExamIdBlocked(7));
  EXPECT_FALSE(calc->exam.config.IsExitPassword(L"8"));
  EXPECT_TRUE(calc->exam.config.IsExitPassword(L"9"));
  CFixedHostClock::Advance(3600);
  calc->set_LEDs();
  EXPECT_EQ(calc->exam.active, 1);

  // A packet whose active flag is false asks for the end, and it is obeyed only if its starterId
  // matches the 77 that started the exam.
  TLinkExam end{};
  end.starterId = 78;
  calc->ApplyLinkExam(end);
  EXPECT_EQ(calc->exam.active, 1) << "another machine cannot end it";
  end.starterId = 77;
  calc->ApplyLinkExam(end);
  EXPECT_EQ(calc->exam.active, 0);

  // The same packet with a duration now gives an end time, counted from the moment it is applied.
  packet.seconds = 600;
  const int64_t now = KeldaGetSeconds();
  calc->ApplyLinkExam(packet);
  EXPECT_EQ(calc->exam.endTime, now + 600);
}

TEST_F(ExamMode, SettingTheClockNeitherEndsNorStretchesATimedExam) {
  TLinkExam packet{};
  packet.active = true;
  packet.options = 0x0084;
  packet.starterId = 77;
  packet.seconds = 900;
  calc->ApplyLinkExam(packet);
  ASSERT_EQ(calc->exam.active, 1);
  // Sets the calculator's date far beyond any end the exam could have; the later jump back to 2000
  // would stretch it by decades if the end followed the displayed date.
  ASSERT_TRUE(KeldaSetDateTime(2099, 1, 1, 0, 0, 0));
  calc->set_LEDs();
  EXPECT_EQ(calc->exam.active, 1) << "a clock set ahead does not end it";
  ASSERT_TRUE(KeldaSetDateTime(2000, 1, 1, 0, 0, 0));
  // This is real elapsed time on the host clock, one second more than the packet's 900.
  CFixedHostClock::Advance(901);
  calc->set_LEDs();
  EXPECT_EQ(calc->exam.active, 0) << "its own 15 minutes do, whatever the clock shows";
}

TEST_F(ExamMode, AFailingForcedBackupStartsNoExamAndErasesNothing) {
  QFile note(ObjectFolderPath() + "/keep.zqnote");
  ASSERT_TRUE(QDir().mkpath(ObjectFolderPath()));
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.write("k\0", 2);
  note.close();
  // A file where the backups folder belongs: no archive can be written.
  QDir(ShellWorkFolder().backupsFolder).removeRecursively();
  QFile blocker(ShellWorkFolder().backupsFolder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  // Erasing and a backup are both requested, so the failed backup has to stop the start before
  // anything is erased; the note written above is the evidence.
  Start(15, 2, kExamEraseData | kExamBackupRestore);
  EXPECT_EQ(calc->exam.active, 0);
  EXPECT_FALSE(calc->examActive);
  EXPECT_EQ(StateFile()[0], 0);
  EXPECT_TRUE(QFile::exists(ObjectFolderPath() + "/keep.zqnote"));
}

TEST_F(ExamMode, AnExamThatErasesDataEmptiesTheVariablesAndKeepsItsBackup) {
  calc->AddVar(L"abc", TZQObj::NewReal(5));
  // Makes sure there is something to erase, so that the later count of 0 means something.
  ASSERT_EQ(calc->services.homeVarCount, 1);
  Start(15, 2, kExamEraseData | kExamBackupRestore);
  ASSERT_EQ(calc->exam.active, 1);
  EXPECT_EQ(calc->services.homeVarCount, 0);
  // The archive must still exist after the erasing, which therefore does not reach the backups
  // folder.
  EXPECT_TRUE(QFile::exists(ShellWorkFolder().backupsFolder + "/Backup Before Exam.zip"));
}

}  // namespace
