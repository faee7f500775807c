// The state saved when the main loop goes idle after a change, at most once a period: a program
// killed without its quit keeps the work up to its last seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "calc/core/calc.h"
#include "calc/core/idle_save.h"
#include "calc/core/state_files.h"
#include "kit/core/program.h"
#include "calc/core/views.h"
#include "calc/views/catalogs/notes_views.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_list.h"
#include "runtime/platform_bits.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

std::string Contents(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Waits up to five seconds until the file's contents differ from before.
std::string WaitForChange(const std::string &path, const std::string &before) {
  std::string now = Contents(path);
  for (int i = 0; i < 500 && now == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = Contents(path);
  }
  return now;
}

void Enter(CCalcHarness &firmware, const wchar_t *entry) {
  ASSERT_TRUE(firmware.PostText(entry));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
}

long HistorySize(CCalcHarness &firmware) {
  long size = 0;
  firmware.RunOnCalc([&](CCalc &calc) { size = calc.calcData.stackSize; });
  return size;
}

TEST(IdleSave, AKilledProgramKeepsTheWorkSavedWhenItLastWentIdle) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  const std::string settings = folder.Path("calc.zqsettings");
  {
    CCalcHarness firmware;
    Enter(firmware, L"11+1");
    const std::string first = WaitForChange(settings, "");
    ASSERT_FALSE(first.empty()) << "saved once idle";
    // Within the period a further change waits; once it has passed, it is saved.
    Enter(firmware, L"22+2");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Contents(settings), first);
    firmware.Advance(CIdleSave::kPeriod);
    EXPECT_NE(WaitForChange(settings, first), first);
    // The harness ends the loop without the host's save: as a kill would.
  }
  CCalcHarness again;
  EXPECT_EQ(HistorySize(again), 4);
}

// Text typed into an open note or program is in the saved state once the loop went idle: a kill
// with the editor still open loses none of it.
TEST(IdleSave, TheOpenEditorsTextIsSavedWhileTheyStayOpen) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  const auto waitForView = [](CCalcHarness &firmware, TSystemView view) {
    for (int i = 0; i < 400; ++i) {
      bool shown = false;
      firmware.RunOnCalc([&](CCalc &calc) { shown = calc.currentView == &SystemViews.rows[view]; });
      if (shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  };
  {
    CCalcHarness firmware;
    firmware.RunOnCalc([](CCalc &) { notes::CreateNote(L"Idle"); });
    ASSERT_TRUE(waitForView(firmware, ViewNoteEditor));
    ASSERT_TRUE(firmware.PostText(L"typed note"));
    firmware.WaitIdle();
    firmware.Advance(CIdleSave::kPeriod);
    const std::string note = folder.Path("Idle.zqnote");
    const std::string before = Contents(note);
    firmware.Advance(CIdleSave::kPeriod);
    WaitForChange(note, before);
  }
  {
    // The note editor is open again at the start: the program's editor replaces it.
    CCalcHarness firmware;
    firmware.RunOnCalc([](CCalc &) {
      auto *program = new CProgram(L"IdleP", true);
      programs::InsertProgramAt(program, 0);
      programs::EditProgram(program, 0);
    });
    ASSERT_TRUE(waitForView(firmware, ViewProgramEditor));
    ASSERT_TRUE(firmware.PostText(L"typed program"));
    firmware.WaitIdle();
    firmware.Advance(CIdleSave::kPeriod);
    firmware.WaitIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  CCalcHarness again;
  again.RunOnCalc([](CCalc &calc) {
    bool found = false;
    for (long i = 0; i < calc.noteCount; ++i) {
      if (wcscmp(calc.notes[i].name, L"Idle") != 0) continue;
      found = true;
      const TNoteRecord *record = calc.GetNoteObj(i);  // read from its file
      ASSERT_NE(record, nullptr);
      const wchar_t *text = static_cast<const wchar_t *>(record->data);
      ASSERT_NE(text, nullptr);
      EXPECT_NE(std::wstring(text).find(L"typed note"), std::wstring::npos);
    }
    EXPECT_TRUE(found);
    CProgram *program = programs::FindProgramNamed(L"IdleP");
    ASSERT_NE(program, nullptr);
    const wchar_t *source = program->GetSourceInternal(false);
    ASSERT_NE(source, nullptr);
    EXPECT_NE(std::wstring(source).find(L"typed program"), std::wstring::npos);
  });
}

// Every file of the store with its contents.
std::map<std::string, std::string> StoreFiles(const CCalcFolder &folder) {
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder.Path("")))
    if (entry.is_regular_file()) files[entry.path().string()] = Contents(entry.path().string());
  return files;
}

// A key that comes in during a save waits for one piece at most: the save stops between two
// pieces, goes on from there at the next idle wait and then has written what a whole save writes.
TEST(IdleSave, AMessageThatCameInStopsTheSaveBetweenTwoPieces) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  CCalcHarness firmware;
  Enter(firmware, L"11+1");
  const std::string first = WaitForChange(folder.Path("calc.zqsettings"), "");
  // Within the period the calculator's own save waits: this change is on no file yet.
  Enter(firmware, L"22+2");
  firmware.RunOnCalc([&](CCalc &calc) {
    const long pieces = SavePieceCount(calc);
    ASSERT_GT(pieces, 3);
    struct TQueue {
      long asked = 0;
      long arrivesAt = 0;  // the question on which a message is there; 0: none comes
    } queue;
    const auto waiting = [](void *context) {
      auto &q = *static_cast<TQueue *>(context);
      return ++q.asked == q.arrivesAt;
    };
    CIdleSave save;
    save.Changed();
    queue.arrivesAt = 3;
    EXPECT_EQ(save.BeforeWait(calc, 0, waiting, &queue), 0u) << "a save under way goes on at once";
    // Asked before each piece: two pieces written, the settings among them.
    EXPECT_EQ(queue.asked, 3);
    EXPECT_NE(Contents(folder.Path("calc.zqsettings")), first);
    queue = {};
    EXPECT_EQ(save.BeforeWait(calc, 1, waiting, &queue), CIdleSave::kNothingDue);
    EXPECT_EQ(queue.asked, pieces - 2) << "it goes on from the third piece";
    const auto stepped = StoreFiles(folder);
    ASSERT_TRUE(SaveAllCalcData(calc));
    const auto whole = StoreFiles(folder);
    EXPECT_EQ(whole.size(), stepped.size());
    // The CAS state carries a stamp of its own that differs at every save, and the settings its
    // seal; every other file is as a whole save writes it.
    const std::set<std::string> stamped = {folder.Path("cas.zqsettings"), folder.Path("calc.zqsettings")};
    for (const auto &[name, contents] : whole) {
      const auto found = stepped.find(name);
      ASSERT_TRUE(found != stepped.end()) << name;
      if (stamped.count(name) == 0) {
        EXPECT_EQ(found->second, contents) << name << " is as a whole save writes it";
      }
    }
    // Done and nothing changed since: nothing waits.
    queue = {};
    EXPECT_EQ(save.BeforeWait(calc, 2 * CIdleSave::kPeriod, waiting, &queue), CIdleSave::kNothingDue);
    EXPECT_EQ(queue.asked, 0);
  });
}

}  // namespace
