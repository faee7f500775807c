// Entering dialog fields through the command line: each field kind's parsing, validation by the
// page's handler, refusals that keep the command line open, focus moving on, and OK on entry.
#include <gtest/gtest.h>

#include "objects/eval/numserv.h"
#include "tests/widgets/dialog_test_util.h"

namespace {

// Answers -1 both for a missing object and for one that is not a real, so a test must not use -1
// as an expected value.
double RealOf(const TZQObj* o) {
  zqreal r{};
  return o && NumservGetReal(o, &r) ? ToDouble(r) : -1;
}

const TDialogEdit kTexts[2] = {Edit(100, 30), Edit(100, 60)};
// The focus starts on the last of the two fields, so the first entry already has to wrap.
const TDialogDef kTextPage = {
    .flags = kDialogModal, .editCount = 2, .edits = kTexts, .focusKind = kFieldEdit, .focusIndex = 1};

using DialogEntry = DialogFixture;

TEST_F(DialogEntry, EntryIntoTheLastFieldWrapsToTheFirst) {
  Cdialog* d = Open(kTextPage);
  Enter(L"abc");
  EXPECT_EQ(Desktop->keyTarget, d);
  EXPECT_TRUE(line->IsHidden());
  EXPECT_STREQ(d->GetEditFieldText(1), L"abc");
  EXPECT_EQ(d->live->focusIndex, 0);
  // The entered text also goes into the list of remembered entries, once.
  EXPECT_EQ(remembered, std::vector<std::wstring>{L"abc"});
  Enter(L"x");
  EXPECT_EQ(d->live->focusIndex, 1);
}

TEST_F(DialogEntry, EscOnAnEmptyLineKeepsTheValue) {
  Cdialog* d = Open(kTextPage);
  Enter(L"abc");
  // The entry of "abc" moved the focus on to field 0, so it has to be put back on field 1 before
  // the field is opened again.
  d->SetCurrentField(kFieldEdit, 1);
  ASSERT_TRUE(d->DialogEditClick());
  ASSERT_EQ(Desktop->keyTarget, line);
  EXPECT_EQ(LineText(), L"abc");
  Key(K_Esc);
  EXPECT_EQ(Desktop->keyTarget, line) << "Esc on a non-empty line is the editor's";
  line->Clear();
  // Now the line is empty and Esc leaves it. The emptied text is not taken as an entry: the field
  // keeps "abc".
  EXPECT_TRUE(Key(K_Esc));
  EXPECT_EQ(Desktop->keyTarget, d);
  EXPECT_STREQ(d->GetEditFieldText(1), L"abc");
}

const TDialogEdit kObjects[1] = {Edit(100, 30, kEditObject, L"0")};
const TDialogDef kObjectPage = {.flags = kDialogModal, .editCount = 1, .edits = kObjects, .focusKind = kFieldEdit};

// Stands in for the evaluator in RPN mode: it parses the text to an object and does no more.
TZQObj* RpnEval(const wchar_t* text) { return TZQObj::ParseO(text, nullptr, nullptr, nullptr, nullptr, false); }

TEST_F(DialogEntry, RpnObjectFieldStartsAsQuotes) {
  rpn = true;
  DialogHooks.calc.rpnEval = RpnEval;
  Open(kObjectPage);
  ASSERT_TRUE(Type(L"x"));
  EXPECT_EQ(LineText(), L"'x'");
  // Takes the line down without an entry, so the next character opens a new one.
  BringDownCommandLine(line->upOwner);
  ASSERT_TRUE(Type(L"'"));
  EXPECT_EQ(LineText(), L"'") << "a typed quote is not wrapped";
}

const TDialogEdit kIntegers[2] = {Edit(100, 30, kEditObject | EditKinds(ZQObjInt), L"#1h"),
                                  Edit(100, 60, kEditReal | kEditInteger)};
const TDialogDef kIntegerPage = {.flags = kDialogModal, .editCount = 2, .edits = kIntegers, .focusKind = kFieldEdit};

TEST_F(DialogEntry, IntegerOnlyFieldStoresAnInteger) {
  Cdialog* d = Open(kIntegerPage);
  ASSERT_NE(d->live->editObjects[0], nullptr);
  // 3.0 has no fraction, so the object field accepts it, but it must be stored as an integer
  // object and not as a real.
  Enter(L"3.0");
  ASSERT_NE(d->live->editObjects[0], nullptr);
  EXPECT_EQ(d->live->editObjects[0]->Kind(), ZQObjInt);
  EXPECT_EQ(d->live->focusIndex, 1);
  Enter(L"2.6");
  EXPECT_EQ(RealOf(d->live->editObjects[1]), 3.0) << "an integer real field rounds the entry";
  d->SetCurrentField(kFieldEdit, 0);
  // The object field does not round as the real field does: 2.6 became 3 there, while 2.5 is
  // refused here with one message.
  Enter(L"2.5");
  EXPECT_EQ(Desktop->keyTarget, line) << "a value of another kind keeps the line open";
  EXPECT_EQ(messages.size(), 1u);
}

// A real field whose handler refuses negative values with an error id, and values above 100 with
// a message of its own.
bool Refuser(Cdialog* d, long event, TDialogEventCallBack* cb, long) {
  // The handler answers true whatever it thinks of the value. Its verdict travels through
  // d->error, which makes the dialog show a message, or through cb->refused, which does not.
  if (event != kDlgEvAcceptEdit) return false;
  double v = ToDouble(cb->real);
  if (v < 0) d->error = 0x3418;
  if (v > 100) cb->refused = true;
  return true;
}
const TDialogEdit kReal[2] = {Edit(100, 30, kEditReal), Edit(100, 60, kEditReal)};
// Both fields share the handler. With OK on entry, an accepted value also closes the page.
const TDialogDef kOkOnEntryPage = {.flags = kDialogModal | kDialogOkOnEntry,
                                   .editCount = 2,
                                   .edits = kReal,
                                   .focusKind = kFieldEdit,
                                   .handler = Refuser};

TEST_F(DialogEntry, RefusedRealsKeepTheLineOpenWithTheirEditForm) {
  Cdialog* d = Open(kOkOnEntryPage);
  Enter(L"\"text\"");
  EXPECT_EQ(Desktop->keyTarget, line) << "a string is no real";
  EXPECT_EQ(LineText(), L"\"text\"");
  EXPECT_EQ(messages.size(), 1u);
  line->Clear();
  // The line has been emptied, so Esc closes it and the next entry starts afresh from the dialog.
  Key(K_Esc);
  // The expression gives -4, which the handler refuses. The line then shows that value, written
  // with the minus sign U+2212, and not the text that was typed.
  Enter(L"-2*2");
  EXPECT_EQ(Desktop->keyTarget, line);
  EXPECT_EQ(LineText(), L"\u22124") << "the value's edit form replaces the entry";
  EXPECT_EQ(messages.size(), 2u);
  // The error id is cleared once it has been reported. Left in place, it would make the next entry
  // look refused as well.
  EXPECT_EQ(d->error, 0u);
  line->Clear();
  line->SetText(L"200");
  Key(K_Enter);
  EXPECT_EQ(Desktop->keyTarget, line);
  EXPECT_EQ(messages.size(), 2u) << "the refused flag means the handler told the user itself";
  // None of the three refused entries was stored.
  EXPECT_EQ(RealOf(d->live->editObjects[0]), 0.0);
}

TEST_F(DialogEntry, OkOnEntryClosesTheDialogOnAValidEntry) {
  Open(kOkOnEntryPage);
  // 7 lies within the handler's limits of 0 to 100. The dialog closes after this one entry,
  // although the page has a second field.
  Enter(L"7");
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_EQ(Focused(), nullptr);
}

// A typing choose field takes the option its text names.
const TDialogChoose kTyping[1] = {Choose(100, 30, 0, 1)};
const TDialogDef kTypingPage = {.flags = kDialogModal, .chooseCount = 1, .chooses = kTyping, .focusKind = kFieldChoose};

TEST_F(DialogEntry, TypingChooseFieldMatchesTheOptions) {
  Cdialog* d = Open(kTypingPage);
  ASSERT_TRUE(d->DialogEditClick());
  // The line opens with the text of the current option.
  EXPECT_EQ(LineText(), L"red");
  line->Clear();
  // The text "blu" is enough to select option 2, and the entry closes the line as in an edit
  // field.
  line->SetText(L"blu");
  Key(K_Enter);
  EXPECT_EQ(Desktop->keyTarget, d);
  EXPECT_EQ(d->GetChooseValue(0), 2);
}

}  // namespace
