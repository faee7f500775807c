// The backups screen on the running calculator: the default name of a new backup, names refused
// as invalid or taken in any case, a failed backup that keeps the dialog with its error, and the
// swipe before a restore: typed "SWIPED", Esc and Cancel restore nothing, and a completed drag on
// a hostile or foreign archive leaves the store as it was, and a completed one restarts into views
// that draw.
#include <gtest/gtest.h>

#include <minizip/zip.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/views.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "runtime/shell_workfolder.h"
#include "tests/calc/memory/memory_test_util.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/swiper.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

// Last: the toolkit's keywords would rename the firmware's members.
#include <QDir>
#include <QFile>

namespace {

using memtest::BoxText;
using memtest::Settle;

// Takes the name as the backups screen shows it and adds the folder and the extension, so a file
// written here appears in the list under that name.
QString ArchivePath(const QString &name) { return ShellWorkFolder().backupsFolder + "/" + name + ".zip"; }

// Returns -1 when the backups screen has no chooser, so a screen that failed to open is not
// mistaken for an empty list, which gives 0.
long BackupCount(CCalcHarness &firmware) {
  long count = -1;
  firmware.RunOnCalc([&](CCalc &) {
    CChoose2 *chooser = MemoryView::BackupsChooser();
    count = chooser != nullptr ? chooser->GetNbObjs() : -1;
  });
  return count;
}

// An ASSERT in a helper leaves only the helper, so after a failed opening the calling test runs
// on, with the failure already recorded.
void OpenBackups(CCalcHarness &firmware) {
  firmware.RunOnCalc([](CCalc &calc) { calc.SetView(&MemoryView::ViewMemoryBackups, false); });
  ASSERT_TRUE(Settle(firmware, &MemoryView::ViewMemoryBackups));
}

// Gives null when the keys go to another kind of window, such as an error box on top of the
// dialog. It reads the desktop directly, so the tests call it inside RunOnCalc.
Cdialog *FocusedDialog() { return dynamic_cast<Cdialog *>(Desktop->keyTarget); }

TEST(MemoryBackups, TheDefaultNameIsTheWordAndTheDateWithoutLeadingZeros) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    wchar_t name[64];
    // The date is passed in, so the expected names do not depend on the day the test runs. 5
    // January 2026 must end in 1 5, not 01 05.
    MemoryView::DefaultBackupName(name, 64, 2017, 11, 15);
    EXPECT_EQ(std::wstring(name), std::wstring(CResourceFile::StringFromID(120, 0)) + L" 2017 11 15");
    MemoryView::DefaultBackupName(name, 64, 2026, 1, 5);
    EXPECT_EQ(std::wstring(name), std::wstring(CResourceFile::StringFromID(120, 0)) + L" 2026 1 5");
  });
}

TEST(MemoryBackups, NewRefusesInvalidAndTakenNamesInAnyCaseAndKeepsTheDialogWhenTheBackupFails) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenBackups(firmware);
  EXPECT_EQ(BackupCount(firmware), 0);
  softkeys::Tap(firmware, 3);  // New
  bool opened = false;
  firmware.RunOnCalc([&](CCalc &) { opened = FocusedDialog() != nullptr; });
  ASSERT_TRUE(opened);
  firmware.PostText(L"Mine");
  // Enter commits the typed text to the field and leaves the dialog open, as the next check shows.
  // OkCancel(true) is what confirms the dialog and writes the archive.
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(FocusedDialog(), nullptr);
    EXPECT_EQ(std::wstring(FocusedDialog()->GetEditFieldText(0)), L"Mine");
    FocusedDialog()->OkCancel(true);
  });
  EXPECT_EQ(BackupCount(firmware), 1);
  EXPECT_TRUE(QFile::exists(ArchivePath("Mine")));

  // The backup Mine exists by now, so its three spellings collide whatever their case. The other
  // two are invalid as file names: a/b holds a path separator, and con is a reserved device name
  // on Windows.
  const struct {
    const wchar_t *name;
    TStringID error;
  } refused[] = {{L"Mine", 53}, {L"MINE", 53}, {L"mine", 53}, {L"a/b", 13336}, {L"con", 13336}};
  for (const auto &c : refused) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    softkeys::Tap(firmware, 3);
    firmware.RunOnCalc([&](CCalc &) {
      Cdialog *d = FocusedDialog();
      ASSERT_NE(d, nullptr);
      // Sets the field's value directly, so the name reaches the check exactly as written in the
      // table, without passing through the keyboard.
      d->InternalChangeEditFieldValue(0, c.name);
      d->OkCancel(true);
    });
    EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(c.error, 0));
    firmware.PostKey(K_Enter);  // the error box goes
    firmware.WaitIdle();
    firmware.RunOnCalc([](CCalc &) {
      ASSERT_NE(FocusedDialog(), nullptr) << "the dialog stays";
      // Cancelling closes the dialog, so the next round's New opens a fresh one.
      FocusedDialog()->OkCancel(false);
    });
  }
  EXPECT_EQ(BackupCount(firmware), 1);

  // A file where the backups folder belongs: no archive can be written.
  QDir(ShellWorkFolder().backupsFolder).removeRecursively();
  // Opening for writing creates an empty file. With that name taken by a file, the folder cannot
  // be made again and the backup has to fail.
  QFile blocker(ShellWorkFolder().backupsFolder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  softkeys::Tap(firmware, 3);
  firmware.RunOnCalc([](CCalc &) {
    Cdialog *d = FocusedDialog();
    ASSERT_NE(d, nullptr);
    d->InternalChangeEditFieldValue(0, L"Other");
    d->OkCancel(true);
  });
  EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(717, 0));
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) { EXPECT_NE(FocusedDialog(), nullptr) << "a failed backup keeps the dialog"; });
  // Takes the blocking file away, so the path is free for a folder again.
  QFile::remove(ShellWorkFolder().backupsFolder);
}

// An archive of the given entries, padded past the shortest backup.
void WriteZip(const QString &name, std::initializer_list<const char *> entries) {
  // Builds the archive with minizip, so a test can choose entry names that a real backup would not
  // contain. An entry is stored uncompressed and holds the four bytes of boom.
  QDir().mkpath(ShellWorkFolder().backupsFolder);
  zipFile zip = zipOpen64(ArchivePath(name).toUtf8().constData(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const char *entry : entries) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, entry, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
    zipWriteInFileInZip(zip, "boom", 4);
    zipCloseFileInZip(zip);
  }
  // The padding goes into the archive's global comment: 1200 bytes lengthen the file without
  // adding an entry to the list under test.
  ASSERT_EQ(zipClose(zip, std::string(1200, 'c').c_str()), ZIP_OK);
}

// A note "keep" with a text, saved to its file.
void AddNote(CCalc &calc) {
  // Fills the note by hand. The text lives in malloc memory because the note keeps the pointer
  // after this function returns, and fileSize is in bytes with the ending zero included, so five
  // wide characters for kept.
  const long i = calc.AddNote(L"keep");
  ASSERT_GE(i, 0);
  const wchar_t text[] = L"kept";
  calc.notes[i].data = malloc(sizeof text);
  memcpy(calc.notes[i].data, text, sizeof text);
  calc.notes[i].fileSize = long(sizeof text);
  calc.notes[i].changed = 1;
  ASSERT_TRUE(calc.SaveNote(i));
}

// Shares the steps of a restore: AskRestore opens the swiper, DragLock completes it, and
// SwiperOpen and Rebooting read the outcome. Restore acts on the highlighted row, so a test with
// several backups selects one first.
class SwipeRestore : public ::testing::Test {
 protected:
  bool SwiperOpen() {
    bool open = false;
    firmware.RunOnCalc([&](CCalc &) { open = dynamic_cast<CSwiper *>(Desktop->keyTarget) != nullptr; });
    return open;
  }
  // Opens the swiper on the highlighted backup with Restore (soft key 1).
  void AskRestore() {
    softkeys::Tap(firmware, 1);
    ASSERT_TRUE(SwiperOpen());
  }
  // Drags 210 pixels to the right at one height. The wait before the release lets the calculator
  // handle the finger at x 260 first; the second wait lets the result of the swipe settle.
  void DragLock() {
    firmware.Touch(50, 200, 0);
    firmware.Touch(260, 200, 0);
    firmware.WaitIdle();
    firmware.Release(0);
    firmware.WaitIdle();
  }
  bool Rebooting() {
    bool rebooting = false;
    firmware.RunOnCalc([&](CCalc &calc) { rebooting = calc.rebootPending; });
    return rebooting;
  }

  CCalcFolder folder;
  CCalcHarness firmware;
};

TEST_F(SwipeRestore, TypedSwipedEscAndCancelRestoreNothing) {
  firmware.RunOnCalc([](CCalc &calc) {
    AddNote(calc);
    // The backup is made before the screen opens, so it is in the list and highlighted when
    // Restore is pressed.
    ASSERT_TRUE(Backup(L"good", true));
  });
  OpenBackups(firmware);
  AskRestore();
  firmware.PostText(L"SWIPED");
  firmware.WaitIdle();
  EXPECT_TRUE(SwiperOpen()) << "typed or pasted text confirms nothing";
  firmware.PostKey(K_Esc);
  firmware.WaitIdle();
  EXPECT_FALSE(SwiperOpen());
  firmware.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, MemoryView::BackupsChooser()); });
  AskRestore();
  softkeys::Tap(firmware, 5);  // Cancel
  EXPECT_FALSE(SwiperOpen());
  // The backup holds the same single note as the store, so a note count of 1 fits both outcomes.
  // The pending restart is what would give a restore away.
  EXPECT_FALSE(Rebooting());
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.noteCount, 1); });
}

TEST_F(SwipeRestore, ACompletedSwipeOnAHostileOrForeignArchiveLeavesTheStoreIntact) {
  firmware.RunOnCalc([](CCalc &calc) { AddNote(calc); });
  // AddNote saved the note to this file, so its presence after a swipe shows that the old store
  // was not erased.
  const QString keep = QString::fromStdString(folder.Path("keep.zqnote"));
  ASSERT_TRUE(QFile::exists(keep));
  // The settings entry makes this look like a calculator backup, while ../x would climb out of the
  // folder it is unpacked into.
  WriteZip("evil", {"calc.zqsettings", "../x"});
  // A readable archive of another kind of files: no calculator settings at its root.
  WriteZip("other", {"readme.txt", "pics/a.bin"});
  {
    QFile foreign(ArchivePath("foreign"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // These bytes are no zip archive at all, and at 2048 the file is longer than the padding used
    // above, so its size is not the reason for the refusal.
    foreign.write(QByteArray(2048, 'z'));
  }
  OpenBackups(firmware);
  ASSERT_EQ(BackupCount(firmware), 3);
  // The three archives must fail in the same way, so their order in the list does not matter.
  for (long row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    firmware.RunOnCalc([&](CCalc &) { MemoryView::BackupsChooser()->SetSelected(row); });
    AskRestore();
    DragLock();
    EXPECT_FALSE(SwiperOpen()) << "the swipe completed";
    EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(13336, 0));
    // The error box has to go first, since the next round needs the soft keys to reach the backups
    // list again.
    firmware.PostKey(K_Enter);
    firmware.WaitIdle();
    EXPECT_FALSE(Rebooting());
    EXPECT_TRUE(QFile::exists(keep)) << "nothing erased";
    EXPECT_FALSE(QFile::exists(ShellWorkFolder().calculatorsFolder + "/x")) << "nothing written outside";
    firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.noteCount, 1); });
  }
}

// A backup whose note entry fails its CRC: the swipe completes, the box names the entry, and
// nothing is erased.
TEST_F(SwipeRestore, ACompletedSwipeOnADamagedBackupNamesTheEntryAndErasesNothing) {
  firmware.RunOnCalc([](CCalc &calc) {
    AddNote(calc);
    ASSERT_TRUE(Backup(L"damaged", true));
  });
  {
    // The block closes the file at its end, which writes the changed bytes out before the restore
    // reads the archive.
    QFile zip(ArchivePath("damaged"));
    ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
    QByteArray bytes = zip.readAll();
    // The CRC of the note's entry in the central directory.
    const QByteArray central("PK\x01\x02", 4);
    // Goes from one central directory header to the next until the name, 46 bytes into the header,
    // is the 11 characters of keep.zqnote. The search ends with -1 if there is none, which the
    // assertion catches.
    int at = bytes.indexOf(central);
    while (at >= 0 && bytes.mid(at + 46, 11) != "keep.zqnote") at = bytes.indexOf(central, at + 1);
    ASSERT_GE(at, 0);
    // The CRC starts 16 bytes into the header. Flipping one bit, for example 0x41 to 0x61, makes
    // it disagree with the note's data, which itself stays whole.
    bytes[at + 16] = char(bytes[at + 16] ^ 0x20);
    // Reading left the position at the end. Going back to 0 overwrites the file in place; its
    // length stays the same, so nothing needs cutting off.
    zip.seek(0);
    zip.write(bytes);
  }
  const QString keep = QString::fromStdString(folder.Path("keep.zqnote"));
  OpenBackups(firmware);
  AskRestore();
  DragLock();
  EXPECT_FALSE(SwiperOpen()) << "the swipe completed";
  EXPECT_EQ(BoxText(firmware),
            std::wstring(CResourceFile::StringFromID(ErrorMessageId(ERInvalidObject), 0)) + L" keep.zqnote");
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  EXPECT_FALSE(Rebooting());
  EXPECT_TRUE(QFile::exists(keep)) << "nothing erased";
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.noteCount, 1); });
}

// The screen above the soft keys, without the title's clock and battery, which may change
// between two reads.
std::vector<unsigned> AboveSoftKeys(CCalcHarness &firmware) {
  const std::vector<unsigned> screen = firmware.Framebuffer();
  std::vector<unsigned> shown;
  // The top 20 lines give 240 pixels and the other 180 lines give 320, so the result holds 4800 +
  // 57600 = 62400 pixels. The framebuffer is one row after another, 320 to a row.
  for (long y = 0; y < 200; ++y)
    for (long x = 0; x < (y < 20 ? 240 : 320); ++x) shown.push_back(screen[size_t(y * 320 + x)]);
  return shown;
}

TEST_F(SwipeRestore, AfterARestoreHomeCasAndHomeSettingsDrawAgain) {
  firmware.RunOnCalc([](CCalc &calc) {
    AddNote(calc);
    ASSERT_TRUE(Backup(L"good", true));
  });
  OpenBackups(firmware);
  // Taken before the restart as the picture that must not remain. The later screens are compared
  // with it as well as with one another, since a stale image could differ from the previous view
  // and still be wrong.
  const std::vector<unsigned> backups = AboveSoftKeys(firmware);
  AskRestore();
  DragLock();
  // The restart ends in Home, so reaching that view is the sign that it is over and the flag can
  // be expected to be clear.
  ASSERT_TRUE(Settle(firmware, &SystemViews.rows[ViewHome]));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_FALSE(calc.rebootPending);
    EXPECT_EQ(calc.noteCount, 1) << "the backup's note is back";
    EXPECT_EQ(MemoryView::BackupsChooser(), nullptr) << "the backups screen went with the restart";
  });
  const std::vector<unsigned> home = AboveSoftKeys(firmware);
  EXPECT_TRUE(home != backups) << "Home draws";
  firmware.PostKey(K_Cas);
  firmware.WaitIdle();
  const std::vector<unsigned> cas = AboveSoftKeys(firmware);
  EXPECT_TRUE(cas != home) << "CAS draws";
  EXPECT_TRUE(cas != backups);
  firmware.PostKey(KS_Home);
  ASSERT_TRUE(Settle(firmware, &SystemViews.rows[ViewHomeSettings]));
  firmware.WaitIdle();
  const std::vector<unsigned> settings = AboveSoftKeys(firmware);
  EXPECT_TRUE(settings != cas) << "Home Settings draw";
  EXPECT_TRUE(settings != backups);
}

TEST_F(SwipeRestore, ClearDeletesEveryArchiveAfterOneQuestion) {
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_TRUE(Backup(L"one", true));
    ASSERT_TRUE(Backup(L"two", true));
  });
  OpenBackups(firmware);
  ASSERT_EQ(BackupCount(firmware), 2);
  firmware.PostKey(KS_Esc);
  firmware.WaitIdle();
  EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(125, 0));
  // A single Enter answers for both archives: a second question would leave a box open and the
  // count above 0.
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  EXPECT_EQ(BackupCount(firmware), 0);
  firmware.RunOnCalc([](CCalc &) {
    // Menu item 0 is Restore, soft key 1. Its text comes from a callback, which gives an empty
    // label now that no backup is left to restore.
    EXPECT_STREQ(WindowHooks.menuBar->current.items[0]->textCB(WindowHooks.menuBar->current.items[0]), L"")
        << "Restore hides";
  });
}

}  // namespace
