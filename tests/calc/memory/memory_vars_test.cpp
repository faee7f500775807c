// The memory manager's variable lists on the running calculator: the value editor keeps the kind
// a variable must hold, Cancel and an unchanged text store nothing, Del and Clear ask before
// deleting, the Delete soft key reads Reset for a built-in variable, and a list edited in its
// editor keeps every reference count balanced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "calc/core/calc.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/object_lists.h"
#include "calc/core/views.h"
#include "cas/cas.h"
#include "cas/variables.h"
#include "decimal/complex.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "runtime/resfile.h"
#include "tests/calc/memory/memory_test_util.h"
#include "tests/support/printed.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

using memtest::BoxText;
using memtest::Settle;

// Runs text for its side effect only. The object that comes back belongs to the caller, so it is
// deleted here, and a null result is skipped.
void Eval(const wchar_t *text) {
  TZQObj *r = EvalText(text);
  if (r != nullptr) r->Delete();
}

// Opens a variables view and highlights the variable of that name.
void OpenOn(CCalcHarness &firmware, const TView *view, const wchar_t *name) {
  // Setting the view and using its chooser are two separate jobs with Settle between them, because
  // the queued view only becomes current on a later pass of the loop, which cannot happen inside
  // the first job.
  firmware.RunOnCalc([&](CCalc &calc) { calc.SetView(view, false); });
  ASSERT_TRUE(Settle(firmware, view));
  firmware.RunOnCalc([&](CCalc &) {
    CChoose2 *chooser = MemoryView::VarsChooser();
    ASSERT_NE(chooser, nullptr);
    const auto *list = static_cast<const TListStruct *>(chooser->userData);
    // The chooser's userData is read as the list it shows, so an index into entries is also the
    // row to select. With a null list or an unlisted name, at stays -1 and the assertion below
    // stops the helper before anything is selected.
    long at = -1;
    for (long i = 0; list != nullptr && i < list->count && at < 0; ++i)
      if (std::wcscmp(list->entries[i].name, name) == 0) at = i;
    ASSERT_GE(at, 0) << "listed";
    chooser->SetSelected(at);
  });
}

// The editor counts as open while ValueEditor() is not null. The pointer is read in a job on the
// calculator, not from the test's own thread.
bool EditorOpen(CCalcHarness &firmware) {
  bool open = false;
  firmware.RunOnCalc([&](CCalc &) { open = MemoryView::ValueEditor() != nullptr; });
  return open;
}

// Needs an open editor, since the pointer is used without a check; callers establish EditorOpen
// first. Field 0 is the one that holds the value's text.
std::wstring EditorText(CCalcHarness &firmware) {
  std::wstring text;
  firmware.RunOnCalc([&](CCalc &) { text = MemoryView::ValueEditor()->GetEditFieldText(0); });
  return text;
}

// Opens the value editor on the highlighted variable and enters text.
void Enter(CCalcHarness &firmware, const wchar_t *text) {
  // The first Enter must find the list with the keys, as it is what opens the editor. Waiting for
  // idle before typing makes sure the text goes to the editor and not to the list. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  ASSERT_TRUE(EditorOpen(firmware));
  firmware.PostText(text);
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
}

TEST(MemoryVars, TheValueEditorKeepsTheKindAVariableMustHold) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, &MemoryView::ViewMemoryVars, L"Z1");
  Enter(firmware, L"3");
  EXPECT_FALSE(EditorOpen(firmware));
  firmware.RunOnCalc([](CCalc &calc) {
    // A real 3 typed into Z1 has to be stored as a complex number with real part 3 and imaginary
    // part 0, not as a real object.
    EXPECT_EQ(calc.Z0Z9[1]->Kind(), ZQObjComplex) << "Z1 stays complex";
    ZQ_Complex c{};
    ASSERT_TRUE(calc.Z0Z9[1]->GetComplex(&c));
    // The real part is wrapped in a temporary object just to print it; the test owns that object
    // and deletes it.
    TZQObj *re = TZQObj::NewReal(&c.re);
    EXPECT_EQ(PrintedText(re), L"3");
    re->Delete();
    EXPECT_TRUE(zqIsZero(&c.im));
    // One reference means that the variable is the sole holder: the editor kept none after
    // closing.
    EXPECT_EQ(calc.Z0Z9[1]->refCount, 1);
  });

  // Neither a list nor a complex number can be held by A, which the test reads back as RARZT[0].
  const struct { const wchar_t *text; } refused[] = {{L"{1,2}"}, {L"2+3*i"}};
  OpenOn(firmware, &MemoryView::ViewMemoryVars, L"A");
  for (const auto &c : refused) {
    SCOPED_TRACE(c.text);
    // A refused text leaves the editor open, so the second round begins by cancelling it;
    // otherwise the Enter that should open the editor would go to the one still there. In the
    // first round there is none and the job returns at once.
    firmware.RunOnCalc([](CCalc &) {
      if (MemoryView::ValueEditor() == nullptr) return;
      MemoryView::ValueEditor()->OkCancel(false);
    });
    Enter(firmware, c.text);
    EXPECT_TRUE(EditorOpen(firmware)) << "refused: the editor stays";
    EXPECT_EQ(EditorText(firmware), L"0") << "the opening text is back";
    firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(PrintedText(calc.RARZT[0]), L"0"); });
  }
  // Esc is Cancel: nothing changes and the list is there again.
  firmware.PostKey(K_Esc);
  firmware.WaitIdle();
  EXPECT_FALSE(EditorOpen(firmware));
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(PrintedText(calc.RARZT[0]), L"0");
    EXPECT_EQ(Desktop->keyTarget, MemoryView::VarsChooser());
  });
}

TEST(MemoryVars, AnUnchangedCasTextIsNotStoredAgainAndAChangedOneIs) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    TCasValue value{};
    ASSERT_TRUE(CasParseText("x^2+1", &value));
    ASSERT_TRUE(SetCasVar("memv", &value));
    CasValueRelease(&value);
  });
  // Fetches the raw word of memv's value, which the test compares before and after to tell whether
  // anything was stored. The visitor is a lambda without captures, so the result travels through
  // the void pointer; w stays 0 if no variable has that name.
  auto word = [&] {
    uint64_t w = 0;
    firmware.RunOnCalc([&](CCalc &) {
      CasForEachVariable(
          [](const char *name, TCasValue *value, void *out) {
            if (std::string(name) == "memv") *static_cast<uint64_t *>(out) = value->word;
          },
          &w);
    });
    return w;
  };
  const uint64_t before = word();
  OpenOn(firmware, &MemoryView::ViewMemoryCasVars, L"memv");
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  ASSERT_TRUE(EditorOpen(firmware));
  // OK is called directly, without any typing, so the editor's text is exactly what it opened
  // with.
  firmware.RunOnCalc([](CCalc &) { MemoryView::ValueEditor()->OkCancel(true); });
  EXPECT_FALSE(EditorOpen(firmware));
  EXPECT_EQ(word(), before) << "OK on the text as it opened stores nothing";

  // The same row is still highlighted after the editor closed, so Enter opens it again without
  // another OpenOn. The typed x+5 is expected to replace the opening text, not to be added to it.
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.PostText(L"x+5");
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  EXPECT_FALSE(EditorOpen(firmware));
  // Both results belong to the test: the text is given back with free and the value with
  // CasValueRelease.
  firmware.RunOnCalc([](CCalc &) {
    TCasValue stored{};
    ASSERT_TRUE(IsCasVar("memv", &stored));
    wchar_t *text = CasToText(&stored);
    EXPECT_STREQ(text, L"x+5");
    free(text);
    CasValueRelease(&stored);
  });
}

TEST(MemoryVars, DelAndClearAskFirstAndTheSoftKeyReadsResetForABuiltInVariable) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { calc.AddVar(L"uservar", TZQObj::NewReal(4)); });
  // Index 1 is the second soft key. Its label comes from the item's callback, so it follows the
  // highlighted row: string 17 for A, string 33 for uservar. Without a callback the label is empty
  // and the comparisons fail.
  auto deleteLabel = [&] {
    std::wstring label;
    firmware.RunOnCalc([&](CCalc &) {
      const TMenuItem *item = WindowHooks.menuBar->current.items[1];
      label = item->textCB != nullptr ? item->textCB(item) : L"";
    });
    return label;
  };
  OpenOn(firmware, &MemoryView::ViewMemoryVars, L"A");
  EXPECT_EQ(deleteLabel(), CResourceFile::StringFromID(17, 0));
  OpenOn(firmware, &MemoryView::ViewMemoryVars, L"uservar");
  EXPECT_EQ(deleteLabel(), CResourceFile::StringFromID(33, 0));

  // Both keys must bring up the same question, string 71. Esc declines it, so uservar survives
  // each round and the next one starts from the same state.
  for (long key : {long(K_Bksp), long(KS_Esc)}) {
    SCOPED_TRACE(key);
    firmware.PostKey(key);
    firmware.WaitIdle();
    EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(71, 0));
    firmware.PostKey(K_Esc);
    firmware.WaitIdle();
    firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.services.homeVarCount, 1) << "nothing deleted"; });
  }
  // This time Enter accepts the question. Keys are taken in the order posted, so it reaches the
  // box that the first key opened.
  firmware.PostKey(K_Bksp);
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.services.homeVarCount, 0);
    EXPECT_NE(MemoryView::VarsChooser(), nullptr) << "the built-in variables keep the list";
  });
}

TEST(MemoryVars, DeletingTheLastCasVariableReturnsToTheMemoryManager) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Any other CAS variable would keep the list from becoming empty, so all are purged before onlyv
  // is stored.
  firmware.RunOnCalc([](CCalc &) {
    PurgeAllCasVar();
    TCasValue value{};
    ASSERT_TRUE(CasParseText("7", &value));
    ASSERT_TRUE(SetCasVar("onlyv", &value));
    CasValueRelease(&value);
  });
  OpenOn(firmware, &MemoryView::ViewMemoryCasVars, L"onlyv");
  // Soft keys are counted from 1 here, so 2 is the item at index 1 of the menu bar. No answer is
  // posted after the tap; the test just waits for the memory manager's view.
  softkeys::Tap(firmware, 2);
  EXPECT_TRUE(Settle(firmware, &SystemViews.rows[ViewMemoryManager]));
  firmware.RunOnCalc([](CCalc &) { EXPECT_FALSE(IsCasVar("onlyv", nullptr)); });
}

TEST(MemoryVars, AListEditedInItsEditorTakesTheVariablesReferenceAndNoOther) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { Eval(L"L1:={1,2,3}"); });
  OpenOn(firmware, &MemoryView::ViewMemoryVars, L"L1");
  // The keys are queued before EditSelectedVar because its result is read right after it in the
  // same job, so the call has to use them up before it returns. Backspace removes the first
  // element, turning {1,2,3} into {2,3}.
  firmware.RunOnCalc([&](CCalc &calc) {
    TZQObj *old = *calc.ListsGetList(1);
    old->IncRef();  // another holder of the old list
    // The extra reference keeps the old list alive after the variable drops it, so its count can
    // still be read. If the variable was the sole holder, the count goes from 2 here to 1 after
    // the edit, and the final Release gives up the test's own.
    const long heldBefore = old->refCount;
    firmware.PostKey(K_Bksp);
    firmware.PostKey(K_Enter);  // OK
    MemoryView::EditSelectedVar();
    TZQObj *edited = *calc.ListsGetList(1);
    // The edit must produce a new object: changing the old one in place would alter the list under
    // its other holder.
    EXPECT_NE(edited, old);
    EXPECT_EQ(PrintedText(edited), L"{2,3}");
    EXPECT_EQ(edited->refCount, 1) << "the variable's one reference";
    EXPECT_EQ(old->refCount, heldBefore - 1) << "the variable gave up exactly its own";
    TZQObj::Release(old);
  });
}

}  // namespace
