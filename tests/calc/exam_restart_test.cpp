// Exam mode across restarts of the calculator: a running exam keeps its end time, and one whose
// end passed while the calculator was off ends at start-up and restores the backup taken before
// it on the next pass of the main loop.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "objects/core/exam_restrict.h"
#include "runtime/clock.h"
#include "tests/support/harness_calc.h"
#include "tests/support/host_clock.h"

namespace {

// Fills calc.exam by hand and only then calls StartPTTMode(), so the configuration and end time
// are already set when the mode starts. minutes is narrowed to 16 bits for the duration, and
// options are added to those the configuration already has.
void StartExam(CCalc &calc, long minutes, uint16_t options) {
  calc.exam.config = CTestMode(L"Restart");
  calc.exam.config.duration = uint16_t(minutes);
  calc.exam.config.options |= options;
  calc.exam.config.SetLedMode(2);
  calc.exam.active = 1;
  // The end is an absolute time in seconds: 15 minutes put it 900 s after the current clock.
  calc.exam.endTime = minutes * 60 + KeldaGetSeconds();
  const uint16_t name[] = {'R', 'e', 's', 't', 'a', 'r', 't', 0};
  calc.StartPTTMode(false, name);
}

void WriteStoreFile(const std::string &path) {
  std::ofstream f(path, std::ios::binary);
  // The length is given because the second byte is a 0, at which a plain string write would stop.
  f.write("n\0", 2);
  ASSERT_TRUE(f.good());
}

bool Exists(const std::string &path) { return std::filesystem::exists(path); }

TEST(ExamRestart, ARunningExamRunsAgainAfterARestartWithTheSameEndTime) {
  CCalcFolder folder;
  CFixedHostClock clock(2026, 3, 10, 10, 0, 0);
  int64_t end = 0;
  {
    // The inner block stands for switching off: its end destroys this harness, while the folder
    // and the clock outlive it for the second start.
    CCalcHarness firmware;
    firmware.RunOnCalc([&](CCalc &calc) {
      StartExam(calc, 60, 0);
      end = calc.exam.endTime;
    });
  }
  CFixedHostClock::Advance(600);
  CCalcHarness firmware;
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.exam.active, 1);
    // Ten of the sixty minutes have passed. An end time worked out again from the duration would
    // lie 600 s later and fail here.
    EXPECT_EQ(calc.exam.endTime, end);
    EXPECT_TRUE(calc.examActive);
    EXPECT_TRUE(ExamIdBlocked(kExamIdBackups));
    wchar_t name[32];
    EXPECT_STREQ(calc.exam.config.GetName(name), L"Restart");
  });
}

TEST(ExamRestart, AnExamThatEndedWhileOffEndsAtStartUpAndRestoresItsBackup) {
  CCalcFolder folder;
  CFixedHostClock clock(2026, 3, 10, 10, 0, 0);
  {
    CCalcHarness firmware;
    // Written before StartExam(), so the backup taken there can hold it; during.zqnote comes after
    // and must vanish with the restore.
    firmware.RunOnCalc([&](CCalc &) { WriteStoreFile(folder.Path("before.zqnote")); });
    firmware.RunOnCalc([&](CCalc &calc) {
      StartExam(calc, 15, kExamBackupRestore);
      ASSERT_EQ(calc.exam.active, 1);
    });
    firmware.RunOnCalc([&](CCalc &) { WriteStoreFile(folder.Path("during.zqnote")); });
  }
  ASSERT_TRUE(Exists(folder.Path("during.zqnote")));
  // The exam lasts 15 * 60 = 900 s, so 901 s is one second past its end.
  CFixedHostClock::Advance(901);
  CCalcHarness firmware;
  bool restored = false;
  // The restore comes on a later pass of the main loop, so the file is polled: at most 500 rounds
  // of 20 ms.
  for (int waited = 0; waited < 10000 && !restored; waited += 20) {
    firmware.WaitIdle();
    restored = !Exists(folder.Path("during.zqnote"));
    if (!restored) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(restored) << "the work of the exam went with the restore";
  EXPECT_TRUE(Exists(folder.Path("before.zqnote")));
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.exam.active, 0);
    EXPECT_FALSE(calc.examActive);
  });
}

}  // namespace
