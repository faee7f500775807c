// Dialog fields entered on the running calculator: the entries go through the calculator's own
// parsers, and their errors are its message boxes with the command line kept open.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "objects/eval/numserv.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/message_box.h"

namespace {

// Enters text into dialog fields on a running calculator and checks what the fields accept. Keys
// are posted from the test, which waits for idle before it looks at the dialog inside a callback
// run on the calculator. An accepted entry changes the field, while a refused one brings up a
// message box and leaves both the field's old value and the open command line. Each dialog is
// created and deleted in such callbacks.
const TDialogEdit kFields[2] = {
    {.x = 100, .y = 40, .width = 100, .initialValue = ZQLit("0"), .flags = kEditReal},
    {.x = 100, .y = 70, .width = 100, .initialLiteral = L"0", .flags = kEditObject},
};
const TDialogDef kPage = {.flags = kDialogModal, .editCount = 2, .edits = kFields, .focusKind = kFieldEdit};

bool MessageBoxShown() {
  // Looks through all direct children of the desktop, so a box is found whether or not it has the
  // keys.
  for (Cbitmap *b = Desktop->firstChild; b != nullptr; b = b->nextSibling)
    if (dynamic_cast<CMessageBox *>(b) != nullptr) return true;
  return false;
}

TEST(DialogWiring, FieldEntriesGoThroughTheCalculatorsParsers) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *d = nullptr;
  firmware.RunOnCalc([&](CCalc &) { d = kPage.NewOnDesktop(nullptr); });
  ASSERT_TRUE(firmware.PostText(L"2+3"));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &) {
    // The field holds the evaluated entry: 2+3 must arrive as the real 5.
    zqreal r{}, five = ZQLit("5");
    ASSERT_EQ(Desktop->keyTarget, d);
    ASSERT_TRUE(d->GetRealValue(0, &r));
    EXPECT_TRUE(fEQ(&r, &five));
    // Confirming moves the focus on to the second field, which is where the next posted text goes.
    EXPECT_EQ(d->live->focusIndex, 1);
  });
  ASSERT_TRUE(firmware.PostText(L"3+"));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_TRUE(MessageBoxShown()) << "the parser's syntax error";
    EXPECT_FALSE(CalcElements.commandLine->IsHidden()) << "the entry stays on the command line";
    // The refused "3+" leaves the initial 0 in the field.
    EXPECT_STREQ(d->GetEditFieldText(1), L"0");
    delete d;
  });
}

// A CAS field that allows integers only (the engine's type 0, in the 5-bit groups of CAS types).
const TDialogEdit kCasInteger[1] = {
    {.x = 100, .y = 40, .width = 100, .initialLiteral = L"0", .flags = kEditCas | (uint64_t(0 + 1) << 8)},
};
const TDialogDef kCasPage = {.flags = kDialogModal, .editCount = 1, .edits = kCasInteger, .focusKind = kFieldEdit};

TEST(DialogWiring, CasFieldsCheckTheTypeOfTheValue) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *d = nullptr;
  firmware.RunOnCalc([&](CCalc &) { d = kCasPage.NewOnDesktop(nullptr); });
  // This entry has no syntax error; it is refused for the type of its value alone.
  ASSERT_TRUE(firmware.PostText(L"[1,2]"));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_TRUE(MessageBoxShown()) << "a list where an integer is allowed";
    EXPECT_FALSE(CalcElements.commandLine->IsHidden()) << "the entry stays on the command line";
    EXPECT_STREQ(d->GetEditFieldText(0), L"0");
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // the message box goes
  firmware.WaitIdle();
  // The refused [1,2] is still on the command line, so its text is replaced; posted keys would be
  // added to it.
  firmware.RunOnCalc([&](CCalc &) { CalcElements.commandLine->SetText(L"7"); });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_FALSE(MessageBoxShown());
    EXPECT_STREQ(d->GetEditFieldText(0), L"7");
    delete d;
  });
}

}  // namespace
