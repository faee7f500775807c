// The notes list and its two views on the running calculator: the catalog in name order, a new
// note written in the editor and saved whole, notes loaded from their files, and deletion.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>
#include <iterator>
#include <string>

#include "calc/calc.h"
#include "calc/notes.h"
#include "calc/views.h"
#include "eqw/edit/editor_window.h"
#include "objects/persist/persist.h"
#include "runtime/filestore_path.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

// The bytes of a stored note file, empty when it is missing.
std::string NoteFile(const CCalcFolder &folder, const char *name) {
  std::ifstream in(folder.Path(std::string(name) + ".zqnote"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the view that the last messages queued is current (they run at the top of a later
// pass of the loop).
void Settle(CCalcHarness &firmware, TSystemView view) {
  for (long tries = 0; tries < 200; ++tries) {
    bool shown = false;
    firmware.RunOnCalc([&](CCalc &calc) { shown = calc.currentView == &SystemViews[view]; });
    if (shown) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Add(CCalc &calc, const wchar_t *name, const wchar_t *text) {
  const long i = calc.AddNote(name);
  ASSERT_GE(i, 0);
  const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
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
    Add(calc, L"beta", L"two");
    Add(calc, L"Alpha", L"one");
    Add(calc, L"gamma", L"three");
  });
  ASSERT_TRUE(firmware.PostKey(KS_0));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    CChoose2 *catalog = notes::Catalog();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(calc.currentView, &SystemViews[ViewNotesCatalog]);
    ASSERT_EQ(catalog->GetNbObjs(), 3);
    EXPECT_STREQ(catalog->GetNthItemText(0), L"Alpha");
    EXPECT_STREQ(catalog->GetNthItemText(1), L"beta");
    EXPECT_STREQ(catalog->GetNthItemText(2), L"gamma");
    catalog->SetSelected(1);
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews[ViewNoteEditor]);
    EXPECT_STREQ(calc.notes[calc.notesEdited].name, L"beta");
    EXPECT_NE(dynamic_cast<CEqw5 *>(Desktop->keyTarget), nullptr);
  });
  ASSERT_TRUE(firmware.PostText(L"X"));
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  Settle(firmware, ViewNotesCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews[ViewNotesCatalog]) << "Esc goes back to the catalog";
    TNoteRecord *beta = calc.GetNoteObj(calc.notesEdited);
    ASSERT_NE(beta, nullptr);
    EXPECT_NE(std::wstring(static_cast<wchar_t *>(beta->data)).find(L'X'), std::wstring::npos);
    EXPECT_EQ(beta->changed, 0) << "saved as the editor closed";
  });
  const std::string disk = NoteFile(folder, "beta");
  EXPECT_NE(disk.find('X'), std::string::npos);
  EXPECT_TRUE(NoteFile(folder, ".beta.zqnote.part").empty()) << "no temporary file is left";
}

TEST(Notes, ANewNoteNeedsAFreeValidName) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"taken", L"");
    EXPECT_EQ(notes::CreateNote(L"taken"), 0x320A);
    EXPECT_EQ(notes::CreateNote(L"con"), 0x3418);
    EXPECT_EQ(notes::CreateNote(L"a/b"), 0x3418);
    EXPECT_EQ(calc.noteCount, 1);
    EXPECT_EQ(notes::CreateNote(L"fresh"), 0);
    EXPECT_EQ(calc.noteCount, 2);
  });
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews[ViewNoteEditor]);
    EXPECT_STREQ(calc.notes[calc.notesEdited].name, L"fresh");
  });
  EXPECT_EQ(NoteFile(folder, "fresh"), std::string(2, '\0')) << "an empty note is its terminator";
}

TEST(Notes, DeletingTheEditedNoteGoesBackToTheCatalog) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Add(calc, L"a", L"1");
    Add(calc, L"b", L"2");
    calc.SetView(&SystemViews[ViewNotesCatalog], false);
    notes::EditNote(0);
  });
  Settle(firmware, ViewNoteEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews[ViewNoteEditor]);
    calc.DeleteNote(0);
    EXPECT_EQ(calc.currentView, &SystemViews[ViewNotesCatalog]);
    ASSERT_EQ(calc.noteCount, 1);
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
    const unsigned char six[] = {'a', 0, 'b', 0, 'c', 0};
    ASSERT_EQ(SaveStruct(OT_Note, L"six", six, 6), 0);
    const long i = calc.AddNote(L"six");
    TNoteRecord *note = calc.GetNoteObj(i);
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(static_cast<wchar_t *>(note->data), L"abc");
    EXPECT_EQ(calc.GetNoteObj(99), nullptr);
  });
}

}  // namespace
