// The notes list and its two views on the running calculator: the catalog in name order, a new
// note written in the editor and saved whole, notes loaded from their files, and deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "calc/core/object_lists.h"
#include "calc/core/state_files.h"
#include "calc/views/catalogs/notes_views.h"
#include "calc/core/views.h"
#include "eqw/edit/editor_window.h"
#include "objects/persist/persist.h"
#include "runtime/filestore_path.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "tests/support/text_cursor.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

// The bytes of a stored note file, empty when it is missing.
std::string NoteFile(const CCalcFolder &folder, const char *name) {
  // The extension is added here, so callers pass the note's bare name. A file that cannot be
  // opened yields no characters, so a missing file and an empty one both come back as an empty
  // string.
  std::ifstream in(folder.Path(std::string(name) + ".zqnote"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the view that the last messages queued is current (they run at the top of a later
// pass of the loop).
void Settle(CCalcHarness &firmware, TSystemView view) {
  // At most 200 passes of 5 ms, so about a second. Running out of tries reports nothing, so a
  // caller that depends on the view has to check currentView itself afterwards. The view is
  // recognised by the address of its row in SystemViews.
  for (long tries = 0; tries < 200; ++tries) {
    bool shown = false;
    firmware.RunOnCalc([&](CCalc &calc) { shown = calc.currentView == &SystemViews.rows[view]; });
    if (shown) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Puts a note with its text straight into the list and writes its file, without the editor or the
// catalog. It returns void because the ASSERT macros need that; a failed one leaves only this
// function and the test goes on. Notes added this way keep the order of the calls.
void Add(CCalc &calc, const wchar_t *name, const wchar_t *text) {
  const long i = calc.AddNote(name);
  ASSERT_GE(i, 0);
  // The terminator is counted too: L"two" is 4 characters, 16 bytes with a wchar_t of 4 bytes.
  const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  // The buffer comes from malloc because note data is released with free, as the surrogate pair
  // test below does itself.
  calc.notes[i].data = malloc(bytes);
  memcpy(calc.notes[i].data, text, bytes);
  calc.notes[i].fileSize = long(bytes);
  calc.notes[i].changed = 1;
  ASSERT_TRUE(calc.SaveNote(i));
}

TEST(Notes, TheCatalogListsTheNotesByNameAndOpensThem) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // The order is set before the key opens the catalog, so its rows are in name order from the
    // start. The notes are added in another order, which keeps list index and catalog row apart.
    calc.more.NoteAlphaSort = 1;
    Add(calc, L"beta", L"two");
    Add(calc, L"Alpha", L"one");
    Add(calc, L"gamma", L"three");
  });
  ASSERT_TRUE(firmware.PostKey(KS_0));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    CChoose2 *catalog = notes::Catalog();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewNotesCatalog]);
    ASSERT_EQ(catalog->GetNbObjs(), 3);
    EXPECT_STREQ(catalog->GetNthItemText(0), L"Alpha");
    EXPECT_STREQ(catalog->GetNthItemText(1), L"beta");
    EXPECT_STREQ(catalog->GetNthItemText(2), L"gamma");
    // Row 1 is beta, although beta was added first and stood at list index 0. The check by name
    // after Enter therefore shows that the row was translated to the right note.
    catalog->SetSelected(1);
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewNoteEditor]);
    EXPECT_STREQ(calc.notes[calc.notesEdited].name, L"beta");
    // The editor must also hold the keyboard focus, or the X posted next would go elsewhere.
    EXPECT_NE(dynamic_cast<CEqw5 *>(Desktop->keyTarget), nullptr);
  });
  ASSERT_TRUE(firmware.PostText(L"X"));
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewNotesCatalog]) << "Esc goes back to the catalog";
    TNoteRecord *beta = calc.GetNoteObj(calc.notesEdited);
    ASSERT_NE(beta, nullptr);
    // Only the presence of X is checked, so the test does not depend on where the cursor stands
    // when a note opens.
    EXPECT_NE(std::wstring(static_cast<wchar_t *>(beta->data)).find(L'X'), std::wstring::npos);
    EXPECT_EQ(beta->changed, 0) << "saved as the editor closed";
  });
  const std::string disk = NoteFile(folder, "beta");
  // The file holds two bytes for each of these characters, low byte first, so X is still found as
  // a single byte.
  EXPECT_NE(disk.find('X'), std::string::npos);
  EXPECT_TRUE(NoteFile(folder, ".beta.zqnote.part").empty()) << "no temporary file is left";
}

// Goes through the answers of CreateNote: 0x320A for a name already in use, kNameStaysOpen for an
// empty name or a leading space, 0x3418 for a name that cannot be a file name, and 0 when the note
// was made.
TEST(Notes, ANewNoteNeedsAFreeValidName) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"taken", L"");
    EXPECT_EQ(notes::CreateNote(L"taken"), 0x320A);
    EXPECT_EQ(notes::CreateNote(L"TAKEN"), 0x320A) << "one file on a volume that ignores case";
    EXPECT_EQ(notes::CreateNote(L""), notes::kNameStaysOpen);
    EXPECT_EQ(notes::CreateNote(L" lead"), notes::kNameStaysOpen);
    // Windows reserves con as a device name, so it is refused although its letters are plain. In
    // a/b the slash would separate folders.
    EXPECT_EQ(notes::CreateNote(L"con"), 0x3418);
    EXPECT_EQ(notes::CreateNote(L"a/b"), 0x3418);
    // The six refused names left the list alone: taken is still the only note.
    EXPECT_EQ(calc.noteCount, 1);
    // Success also opens the new note in the editor, which is why the test next waits for that
    // view without posting a key.
    EXPECT_EQ(notes::CreateNote(L"fresh"), 0);
    EXPECT_EQ(calc.noteCount, 2);
  });
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewNoteEditor]);
    EXPECT_STREQ(calc.notes[calc.notesEdited].name, L"fresh");
  });
  // One UTF-16 unit of zero, so two bytes. The expected string is built from a count because a
  // literal would end at its first zero byte.
  EXPECT_EQ(NoteFile(folder, "fresh"), std::string(2, '\0')) << "an empty note is its terminator";
}

TEST(Notes, DeletingTheEditedNoteGoesBackToTheCatalog) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"a", L"1");
    Add(calc, L"b", L"2");
    calc.SetView(&SystemViews.rows[ViewNotesCatalog], false);
    // EditNote takes an index in the notes list, not a catalog row. Index 0 is a, the first one
    // added.
    notes::EditNote(0);
  });
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews.rows[ViewNoteEditor]);
    calc.DeleteNote(0);
    // The view is checked in the same call as the deletion, with no Settle between them:
    // DeleteNote has to leave the editor before it returns, as the note being edited no longer
    // exists.
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewNotesCatalog]);
    ASSERT_EQ(calc.noteCount, 1);
    // The notes after the deleted one move down, so b goes from index 1 to 0. Indexes kept from
    // before a deletion are out of date.
    EXPECT_STREQ(calc.notes[0].name, L"b");
    ASSERT_NE(notes::Catalog(), nullptr);
    EXPECT_EQ(notes::Catalog()->GetNbObjs(), 1);
    EXPECT_STREQ(notes::Catalog()->GetNthItemText(0), L"b");
  });
  EXPECT_TRUE(NoteFile(folder, "a").empty());
}

TEST(Notes, ADiskNoteWithoutTerminatorIsReadWithinItsSize) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // Three UTF-16 units, low byte first, and no zero unit after them.
    const unsigned char six[] = {'a', 0, 'b', 0, 'c', 0};
    // SaveStruct writes the bytes as they are, which puts a file on disk that lacks the terminator
    // the notes saved by Add have.
    ASSERT_EQ(SaveStruct(OT_Note, L"six", six, 6), 0);
    // AddNote is given only the name; the text comes from the file when GetNoteObj is asked for
    // the note.
    const long i = calc.AddNote(L"six");
    TNoteRecord *note = calc.GetNoteObj(i);
    ASSERT_NE(note, nullptr);
    // The comparison reads up to a terminator, so the loader has to supply one after the 6 bytes:
    // they become the 3 characters a, b and c.
    EXPECT_STREQ(static_cast<wchar_t *>(note->data), L"abc");
    // An index past the end of the list gives null, so callers can test the result in place of the
    // index.
    EXPECT_EQ(calc.GetNoteObj(99), nullptr);
  });
}

// A character beyond U+FFFF is a surrogate pair in the file and one character in memory, both when
// the note is first read and after the calculator or the editor wrote it: the note saved, read and
// saved again gives the same bytes.
TEST(Notes, ACharacterBeyondTheBasicPlaneSavesToTheSameBytes) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits are 0x3D and its lower ten 0x200, which
  // gives the pair D83D DE00, stored low byte first as 3D D8 00 DE.
  const unsigned char disk[] = {'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 'b', 0, 0, 0};
  // The length is passed because the bytes contain zeros, at which a plain C string would end.
  const std::string original(reinterpret_cast<const char *>(disk), sizeof disk);
  firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_EQ(SaveStruct(OT_Note, L"face", disk, sizeof disk), 0);
    const long i = calc.AddNote(L"face");
    // The first round reads the bytes written by SaveStruct, the second those written by SaveNote
    // in the first. A conversion that was wrong in one direction would show in the second read or
    // in the file compared below.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      TNoteRecord *note = calc.GetNoteObj(i);
      ASSERT_NE(note, nullptr);
      EXPECT_EQ(std::wstring(static_cast<wchar_t *>(note->data)), L"a\U0001F600b");
      note->changed = 1;
      ASSERT_TRUE(calc.SaveNote(i));
      // Releasing the text and clearing the pointer marks the note as not loaded, so the next
      // GetNoteObj has to read the file again. Without the null the pointer would be left to freed
      // memory.
      free(note->data);
      note->data = nullptr;
    }
    calc.SetView(&SystemViews.rows[ViewNotesCatalog], false);
    notes::EditNote(i);
  });
  EXPECT_EQ(NoteFile(folder, "face"), original);
  Settle(firmware, ViewNoteEditor);
  ASSERT_TRUE(firmware.PostText(L"X"));
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  Settle(firmware, ViewNotesCatalog);
  const std::string edited = NoteFile(folder, "face");
  ASSERT_GE(edited.size(), 6u);
  // The length of 4 is needed here as well, because the third byte of the pair is zero.
  EXPECT_NE(edited.find(std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos) << "the pair written back";
  firmware.RunOnCalc([&](CCalc &calc) {
    TNoteRecord *note = calc.GetNoteObj(calc.notesEdited);
    ASSERT_NE(note, nullptr);
    const std::wstring text = static_cast<wchar_t *>(note->data);
    EXPECT_NE(text.find(L'\U0001F600'), std::wstring::npos);
    // The face counts as one character, not two, so the size is 4. Were the pair kept as two units
    // in memory it would be 5.
    EXPECT_EQ(text.size(), 4u) << "a, the face, b and the X typed";
    note->changed = 1;
    // This save goes through SaveNote alone, without the editor, so the last comparison sets the
    // two ways of writing against each other.
    ASSERT_TRUE(calc.SaveNote(calc.notesEdited));
  });
  EXPECT_EQ(NoteFile(folder, "face"), edited) << "saved again after the editor's save: the same bytes";
}

// The names of the notes in list order.
std::vector<std::wstring> ListOrder(CCalc &calc) {
  std::vector<std::wstring> names;
  for (long i = 0; i < calc.noteCount; ++i) names.emplace_back(calc.notes[i].name);
  return names;
}

// Rename and copy share their rules for names, so each bad name is tried with both. They differ
// from CreateNote for long names: it cuts them to 31 characters, while these two refuse them.
TEST(Notes, RenameAndSaveAsRefuseNamesThatAnyNoteHasOrThatAreInvalid) {
  CCalcFolder folder;
  CCalcHarness firmware;
  const std::wstring forty(40, L'n');
  firmware.RunOnCalc([&](CCalc &calc) {
    Add(calc, L"one", L"first");
    Add(calc, L"two", L"second");
    struct TCase {
      const wchar_t *name;
      long refusal;
      const char *why;
    } const cases[] = {
        {L"one", 0x320A, "its own name"},
        {L"ONE", 0x320A, "its own name in other case"},
        {L"Two", 0x320A, "another note's name in other case"},
        {forty.c_str(), 0x3418, "longer than 31 characters: refused, not cut"},
        {L"a:b", 0x3418, "not a file name"},
        {L"", notes::kNameStaysOpen, "empty"},
    };
    // Each case works on note 0, which is one. Its own name counts as taken even for a rename, so
    // renaming to the same name, or only changing its case, is refused.
    for (const TCase &c : cases) {
      EXPECT_EQ(notes::RenameNote(0, c.name), c.refusal) << c.why;
      EXPECT_EQ(notes::CopyNote(0, c.name), c.refusal) << c.why;
    }
    // None of the twelve refused calls may have changed a name or added a note; the steps below
    // rely on one being at 0 and two at 1.
    EXPECT_EQ(ListOrder(calc), (std::vector<std::wstring>{L"one", L"two"})) << "nothing changed";
    // A rename keeps the note's place in the list, so uno stays at index 0 and two at index 1.
    EXPECT_EQ(notes::RenameNote(0, L"uno"), 0);
    // The copy is put at index 0 and the others move up by one: uno goes to 1 and two to 2.
    EXPECT_EQ(notes::CopyNote(1, L"dos"), 0);
    EXPECT_EQ(ListOrder(calc), (std::vector<std::wstring>{L"dos", L"uno", L"two"})) << "a copy comes first";
    // Index 0 is now dos, which has to hold the text of two, the note it was copied from.
    EXPECT_STREQ(static_cast<wchar_t *>(calc.GetNoteObj(0)->data), L"second");
  });
  EXPECT_TRUE(NoteFile(folder, "one").empty()) << "the old file is gone";
  EXPECT_FALSE(NoteFile(folder, "uno").empty());
  EXPECT_FALSE(NoteFile(folder, "dos").empty());
  EXPECT_FALSE(NoteFile(folder, "two").empty()) << "the copied note keeps its file";
}

TEST(Notes, ARowShowsTheSizeOfTheNotesFile) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"ten", L"0123456789");
    // 44 bytes in memory (11 characters of 4 bytes); the file keeps 11 characters of 2 bytes.
    EXPECT_EQ(calc.notes[0].fileSize, 44);
    // The size is worked out as it will be in the file and not taken from fileSize, which Add set
    // to the size in memory.
    EXPECT_EQ(notes::StoredNoteSize(calc.notes[0]), 22);
  });
  EXPECT_EQ(NoteFile(folder, "ten").size(), 22u) << "the stored size is the file's";
}

// After a restart the catalog's notes are not loaded: each row still shows its file's size.
TEST(Notes, TheCatalogAfterARestartShowsEachNotesSize) {
  CCalcFolder folder;
  {
    // The inner block ends the first run: its harness is destroyed before the second is made. The
    // folder is declared outside, so the files last through both runs.
    CCalcHarness firmware;
    firmware.RunOnCalc([](CCalc &calc) {
      Add(calc, L"big", std::wstring(3000, L'x').c_str());
      Add(calc, L"small", L"0123456789");
      // The notes' own files were written by Add. This saves the calculator's data as well, before
      // the run ends.
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  // 3000 letters and the terminator are 3001 units of 2 bytes.
  ASSERT_EQ(NoteFile(folder, "big").size(), 6002u);
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_0));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(notes::Catalog(), nullptr);
    ASSERT_EQ(calc.noteCount, 2);
    for (long i = 0; i < calc.noteCount; ++i) {
      const TNoteRecord &note = calc.notes[i];
      EXPECT_EQ(note.data, nullptr) << "the catalog loads no note";
      // The size is picked by name, so the check does not depend on the order in which the notes
      // come back.
      const long long expected = wcscmp(note.name, L"big") == 0 ? 6002 : 22;
      EXPECT_EQ(notes::StoredNoteSize(note), expected);
    }
    wchar_t text[SizeTextCapacity];
    const long big = wcscmp(calc.notes[0].name, L"big") == 0 ? 0 : 1;
    // 6002 / 1024 is about 5.86, shown as 6KB.
    EXPECT_STREQ(SizeInBytesToString(text, SizeTextCapacity, notes::StoredNoteSize(calc.notes[big]), false), L"6KB");
  });
}

TEST(Notes, ANewNamesFirst31CharactersAreChecked) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"older", L"");
    // The 40 letters are accepted and cut to 31, where a rename or a copy would refuse them.
    EXPECT_EQ(notes::CreateNote(std::wstring(40, L'x').c_str()), 0);
    ASSERT_EQ(calc.noteCount, 2);
    EXPECT_EQ(std::wstring(calc.notes[0].name), std::wstring(31, L'x')) << "cut, then put first";
    // The name is cut before it is looked up. Compared whole, with its tail, it would differ from
    // the stored 31 letters and look free.
    EXPECT_EQ(notes::CreateNote((std::wstring(31, L'X') + L"tail").c_str()), 0x320A)
        << "the cut name is the same without case";
  });
}

// Opens the catalog by its key and chooses catalog row `row` with Enter.
void OpenRow(CCalcHarness &firmware, long row) {
  ASSERT_TRUE(firmware.PostKey(KS_0));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([&](CCalc &) {
    ASSERT_NE(notes::Catalog(), nullptr);
    notes::Catalog()->SetSelected(row);
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, ViewNoteEditor);
}

TEST(Notes, OpeningANoteMovesItFirstInListOrder) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // With the alphabetical order off, catalog rows and list indexes are the same, so row 2 is c.
    calc.more.NoteAlphaSort = 0;
    Add(calc, L"a", L"");
    Add(calc, L"b", L"");
    Add(calc, L"c", L"");
  });
  OpenRow(firmware, 2);
  firmware.RunOnCalc([](CCalc &calc) {
    // The opened note changes places with the first one and b stays where it is. Moving c to the
    // front and shifting the others would have given c, a, b.
    EXPECT_EQ(ListOrder(calc), (std::vector<std::wstring>{L"c", L"b", L"a"})) << "exchanged with the first";
    EXPECT_EQ(calc.notesEdited, 0);
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(notes::Catalog(), nullptr);
    EXPECT_STREQ(notes::Catalog()->GetNthItemText(0), L"c") << "the catalog shows the list order";
    EXPECT_EQ(notes::Catalog()->Selected(), 0) << "on the edited note";
  });
}

// Sorting is a matter of display: the catalog's rows change while the notes keep their indexes.
// The capital in Banana matters, since by character code B comes before a and Banana would lead
// the list.
TEST(Notes, AlphabeticalOrderIgnoresCaseAndKeepsTheList) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    calc.more.NoteAlphaSort = 0;
    Add(calc, L"cherry", L"");
    Add(calc, L"Banana", L"");
    Add(calc, L"apple", L"");
    calc.SetView(&SystemViews.rows[ViewNotesCatalog], false);
    // Banana is on row 1 in list order, cherry, Banana, apple, and also in name order.
    notes::Catalog()->SetSelected(1);
    notes::SetOrder(true);
    CChoose2 *catalog = notes::Catalog();
    ASSERT_EQ(catalog->GetNbObjs(), 3);
    EXPECT_STREQ(catalog->GetNthItemText(0), L"apple");
    EXPECT_STREQ(catalog->GetNthItemText(1), L"Banana");
    EXPECT_STREQ(catalog->GetNthItemText(2), L"cherry");
    EXPECT_EQ(catalog->Selected(), 1) << "the selected note stays selected";
    EXPECT_EQ(ListOrder(calc), (std::vector<std::wstring>{L"cherry", L"Banana", L"apple"}));
    notes::SetOrder(false);
    // The same catalog pointer is used after the order changes back: the open window takes the new
    // order and is not replaced.
    EXPECT_STREQ(catalog->GetNthItemText(0), L"cherry");
    EXPECT_EQ(calc.more.NoteAlphaSort, 0);
  });
}

TEST(Notes, TheSoftKeysCreateDeleteAndClear) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_0));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(softkeys::Label(1), L"") << "no Edit without notes";
    // Label counts the soft keys from 1 and Pressed from 0, so this is the key whose label is
    // Label(2).
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(1));  // New
  });
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostText(L"diary"));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.noteCount, 1);
    EXPECT_STREQ(calc.notes[0].name, L"diary");
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_NE(softkeys::Label(1), L"");
    Add(calc, L"list", L"");
    // Add changes only the notes list, so the open catalog has to be told to fill its rows again
    // before a key acts on them.
    notes::RefreshCatalog();
  });
  // Del asks first; OK deletes the selected note.
  ASSERT_TRUE(firmware.PostKey(K_Bksp));
  firmware.WaitIdle();
  // The deletion waits for the answer in the dialog, so both notes must still be there.
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.noteCount, 2) << "nothing before the answer"; });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.noteCount, 1); });
  // Clear deletes all of them; only New is left.
  ASSERT_TRUE(firmware.PostKey(KS_Esc));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.noteCount, 0);
    // With the last note gone the first key is blank again, as it was at the start of the test.
    EXPECT_EQ(softkeys::Label(1), L"");
    EXPECT_NE(softkeys::Label(2), L"");
  });
  EXPECT_TRUE(NoteFile(folder, "diary").empty());
}

// The editor's soft keys: Format, Style and Insert open their choosers over the editor, the page
// keys sit in 3 and 4, and the bullet key shows the bullet it gives the paragraph and steps it
// through the levels and back to none.
TEST(Notes, TheEditorsSoftKeysOpenTheChoosersAndStepTheBullet) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"keys", L"some text");
    calc.SetView(&SystemViews.rows[ViewNotesCatalog], false);
    notes::EditNote(0);
  });
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &) {
    // The labels are compared with the resource strings themselves, so the test does not spell out
    // their wording.
    EXPECT_EQ(softkeys::Label(1), CResourceFile::StringFromID(12802, 0));
    EXPECT_EQ(softkeys::Label(2), CResourceFile::StringFromID(12808, 0));
    EXPECT_EQ(softkeys::Label(6), CResourceFile::StringFromID(1564, 0));
    // The label shows what the next press will do. Starting without a bullet, the first three
    // labels are the bullets of the levels, the cross comes before the press that goes back to
    // none, and then the first bullet is offered again.
    const wchar_t *bullets[] = {L"\u25CF", L"\u25CB", L"\u25B7", L"\u2717", L"\u25CF"};
    for (const wchar_t *bullet : bullets) {
      EXPECT_EQ(softkeys::Label(5), bullet);
      ASSERT_TRUE(WindowHooks.menuBar->Pressed(4));
    }
    auto *editor = dynamic_cast<CEqw5 *>(Desktop->keyTarget);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetAttributes().paragraph.indent, 1) << "four presses came back to none, the fifth gave 1";
    // Counted from 0, these are the keys labelled 1, 2 and 6 in the checks above.
    for (long key : {0L, 1L, 5L}) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(WindowHooks.menuBar->Pressed(key));
      auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
      ASSERT_NE(chooser, nullptr) << "the key opened a chooser";
      EXPECT_EQ(chooser->GetTopChooseParent()->GetPreviousWindow(), editor) << "over the editor";
      // The chooser is closed before the next key is pressed, which gives the keyboard back to the
      // editor; otherwise the next chooser would not open directly over it.
      chooser->CloseAll();
      EXPECT_EQ(Desktop->keyTarget, editor);
    }
  });
}

TEST(Notes, TheInfoViewEditsTheAppsNoteOnceEditIsPressed) {
  CCalcFolder folder;
  CCalcHarness firmware;
  bool hasApp = false;
  // The answer is carried out of the lambda because an ASSERT inside it would end only the lambda,
  // and the test would go on without an app.
  firmware.RunOnCalc([&](CCalc &calc) { hasApp = calc.services.currentApp != nullptr; });
  ASSERT_TRUE(hasApp);
  ASSERT_TRUE(firmware.PostKey(KS_Apps));
  Settle(firmware, ViewAppInfo);
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews.rows[ViewAppInfo]);
    ASSERT_NE(notes::AppInfoEditor(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, notes::AppInfoEditor());
    EXPECT_EQ(softkeys::Label(1), L"Edit");
    // The letter is posted only after this press, since the app's note takes typing once Edit has
    // been chosen.
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
  });
  ASSERT_TRUE(firmware.PostText(L"Q"));
  ASSERT_TRUE(firmware.PostKey(K_Home));
  Settle(firmware, ViewHome);
  firmware.RunOnCalc([](CCalc &calc) {
    // Leaving the view closes its editor, so AppInfoEditor gives null and the text has to be read
    // from the app's note.
    EXPECT_EQ(notes::AppInfoEditor(), nullptr);
    const CNote &note = calc.services.currentApp->GetNote();
    ASSERT_NE(note.text, nullptr);
    EXPECT_NE(std::wstring(note.text).find(L'Q'), std::wstring::npos);
    // The edit is marked for saving: the app writes it now, unless the idle save already did.
    EXPECT_TRUE(calc.services.currentApp->Save());
    EXPECT_EQ(note.changed, 0);
  });
  // Starts false, so the test also fails when the search finds no note file at all.
  bool saved = false;
  // The whole folder tree is searched by extension, so the test does not rely on where the app
  // keeps its files or what they are called.
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder.Path("")))
    if (entry.path().extension() == ".zqappnote") {
      std::ifstream in(entry.path(), std::ios::binary);
      saved |= std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()).find('Q') !=
               std::string::npos;
    }
  EXPECT_TRUE(saved) << "the app's note file holds the edit";
}

}  // namespace

namespace {

TEST(Notes, TheEditorDrawsATextCursorAfterTheText) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { Add(calc, L"beta", L"two"); });
  ASSERT_TRUE(firmware.PostKey(KS_0));
  Settle(firmware, ViewNotesCatalog);
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, ViewNoteEditor);
  // Settle shows only that the editor is the current view. The loop must also come to rest before
  // the screen is examined.
  firmware.WaitIdle();
  EXPECT_TRUE(textcursor::Drawn(firmware));
}

}  // namespace

// A bullet given to a paragraph indents its text and the cursor by one step at once, typing after
// it goes on at the cursor, and Backspace at the start of the paragraph takes the bullet back: the
// paragraph was laid out again each time (it had kept its old place, with the bullet drawn over
// its first letter and the cursor standing still while text was typed).
TEST(Notes, ABulletIndentsTheParagraphAndBackspaceTakesItBack) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"list", L"Milk\nBread");
    calc.SetView(&SystemViews.rows[ViewNotesCatalog], false);
    notes::EditNote(0);
  });
  Settle(firmware, ViewNoteEditor);
  // Takes the cursor from the first paragraph, Milk, to the second, Bread, so that the bullet key
  // acts on Bread.
  ASSERT_TRUE(firmware.PostKey(K_Down));
  firmware.WaitIdle();
  // The second paragraph's rows and the columns its text and the cursor may reach.
  constexpr long kTop = 34, kBottom = 53, kIndent = 16, kWidth = 120;
  // Copies the band from the screen as one flag for each pixel, row after row, true where the
  // colour is not white. The top byte of a pixel is masked off, and a screen row is 320 pixels
  // long.
  auto band = [&] {
    const std::vector<unsigned> screen = firmware.Framebuffer();
    std::vector<bool> ink;
    for (long y = kTop; y < kBottom; ++y)
      for (long x = 0; x < kWidth + kIndent; ++x) ink.push_back((screen[y * 320 + x] & 0xFFFFFF) != 0xFFFFFF);
    return ink;
  };
  // Rows in the copy start at kTop and are 136 flags long, so x 5, y 35 is flag 141.
  auto at = [](const std::vector<bool> &ink, long x, long y) { return ink[(y - kTop) * (kWidth + kIndent) + x]; };
  const std::vector<bool> plain = band();
  // A blank band would make the comparisons below pass without showing anything.
  ASSERT_NE(std::count(plain.begin(), plain.end(), true), 0) << "the paragraph is drawn in the band";

  firmware.RunOnCalc([](CCalc &) { ASSERT_TRUE(WindowHooks.menuBar->Pressed(4)); });
  firmware.WaitIdle();
  const std::vector<bool> bulleted = band();
  // Each pixel of the plain paragraph, cursor included, must be found 16 columns further right.
  // Columns 0 to 15 are left out because the bullet is drawn there.
  for (long y = kTop; y < kBottom; ++y)
    for (long x = 0; x < kWidth; ++x)
      ASSERT_EQ(at(bulleted, x + kIndent, y), at(plain, x, y))
          << "text and cursor one step right, at " << x << "," << y;

  ASSERT_TRUE(firmware.PostText(L"s"));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    auto *editor = dynamic_cast<CEqw5 *>(Desktop->keyTarget);
    ASSERT_NE(editor, nullptr);
    // Typing must leave the paragraph its bullet.
    EXPECT_EQ(editor->GetAttributes().paragraph.indent, 1);
  });
  const std::vector<bool> typed = band();
  EXPECT_NE(typed, bulleted) << "the letter is drawn";

  // Bread and the typed s are six letters, so six steps left bring the cursor to the start of the
  // paragraph, where Backspace removes the bullet and not a letter.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(firmware.PostKey(K_Left));
  ASSERT_TRUE(firmware.PostKey(K_Bksp));
  firmware.WaitIdle();
  const std::vector<bool> unbulleted = band();
  // Counts the pixels that differ from the bulleted text moved 16 columns left. That copy was
  // taken before the cursor moved, so it still shows it after the s. The limit is 2 * 19 = 38
  // pixels: one column where the cursor was and one where it is now.
  long moved = 0;
  for (long y = kTop; y < kBottom; ++y)
    for (long x = 0; x < kWidth; ++x) moved += at(unbulleted, x, y) != at(typed, x + kIndent, y) ? 1 : 0;
  // Only the cursor, now at the start, differs from the bulleted text moved back one step.
  EXPECT_LE(moved, 2 * (kBottom - kTop)) << "the text went back to the margin";
  firmware.RunOnCalc([](CCalc &) {
    auto *editor = dynamic_cast<CEqw5 *>(Desktop->keyTarget);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetAttributes().paragraph.indent, 0);
  });
}
