// The tree document: resolved display, content setters, attributes and the growable strings.
#include <thread>

#include "eqw/build/parser.h"
#include "eqw/editable_string.h"
#include "eqw/hooks.h"
#include "objects/core/object.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/theme.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"

using namespace eqwtest;

namespace {

// Tests the tree document against calculator settings, texts, objects and threads, and the
// growable strings on their own. Settings reach a tree through hooks that read these two variables
// whenever they are called, so a test changes the mode by assigning a variable and the tree sees
// it at its next query. Content comes in as text or as a printed object, becomes nodes under the
// root, and leaves as text again. The string tests cover a wide and a 16-bit string, which differ
// in how they store a character above U+FFFF.
long entryMode = 0;
bool textbookDisplay = true;

// Publishes the calculator settings the tree reads, and withdraws them afterwards.
class TreeDocument : public ::testing::Test {
 protected:
  // Both variables are reset here, since an earlier test may have changed them.
  void SetUp() override {
    entryMode = 0;
    textbookDisplay = true;
    // Lambdas without captures read the globals at call time, so later assignments count.
    WindowHooks.settings.entryMode = [] { return entryMode; };
    WindowHooks.settings.word = [] { return textbookDisplay ? kSettingsTextbookResults : 0UL; };
  }
  // Empties all the settings hooks, so none stays behind for tests outside the fixture.
  void TearDown() override { WindowHooks.settings = {}; }
};

TEST_F(TreeDocument, FollowingTheEntrySettingNeedsNoCall) {
  CEqw5Tree tree(CEqw5Tree::ExpressionEditorDefaultSettings);  // display 3
  tree.Clear();
  EXPECT_EQ(tree.CurrentExpressionDisplay(), 0);
  EXPECT_FALSE(tree.Is1D());
  // The tree is told nothing: the display is resolved at the query, where 0 is the two-dimensional
  // one.
  entryMode = 1;  // algebraic
  EXPECT_EQ(tree.CurrentExpressionDisplay(), 1);
  EXPECT_TRUE(tree.Is1D());
  entryMode = 2;  // RPN
  EXPECT_EQ(tree.CurrentExpressionDisplay(), 2);

  CEqw5Tree viewer(CEqw5Tree::ExpressionViewerDefaultSettings);  // display 4
  EXPECT_EQ(viewer.CurrentExpressionDisplay(), 0);
  // The viewer follows the textbook bit and not the entry mode, which is still 2 here.
  textbookDisplay = false;
  EXPECT_EQ(viewer.CurrentExpressionDisplay(), 1);
}

TEST_F(TreeDocument, WithoutHooksTheStartUpSettingsApply) {
  // Withdraws the hooks SetUp has just published; both trees then resolve to two dimensions.
  WindowHooks.settings = {};
  CEqw5Tree tree(CEqw5Tree::ExpressionEditorDefaultSettings);
  EXPECT_EQ(tree.CurrentExpressionDisplay(), 0);
  CEqw5Tree viewer(CEqw5Tree::ExpressionViewerDefaultSettings);
  EXPECT_EQ(viewer.CurrentExpressionDisplay(), 0);
}

TEST_F(TreeDocument, ChangingTheDisplayRebuildsOnlyWhenTheResolvedDisplayChanges) {
  CEqw5Tree tree(Editor(), L"1+2");
  CEqw5Node* before = tree.root;
  // The setting changes but still resolves to 0, so the nodes and pointers to them stay.
  tree.SetExpressionDisplay(CEqw5Tree::DisplayFollowEntry);  // textbook entry: still 2-D
  EXPECT_EQ(tree.root, before);
  EXPECT_EQ(tree.editor.expressionDisplay, CEqw5Tree::DisplayFollowEntry);
  entryMode = 1;
  // Entry mode 1 has already turned the following tree to one dimension; going to Display2D first
  // makes the next call a real change from 0 to 1.
  tree.SetExpressionDisplay(CEqw5Tree::Display2D);
  tree.SetExpressionDisplay(CEqw5Tree::DisplayFollowEntry);  // now 1-D: rebuilt from its text
  // A new root may get the address of the old one, so the text and the mode are compared instead.
  EXPECT_NE(tree.root, nullptr);
  EXPECT_EQ(TreeText(tree), L"1+2");
  EXPECT_TRUE(tree.Is1D());

  CEqw5Tree empty(Editor());
  empty.Clear();
  CEqw5Node* emptyRoot = empty.root;
  // With no content the root is kept, though the display does change.
  empty.SetExpressionDisplay(CEqw5Tree::Display1D);
  EXPECT_EQ(empty.root, emptyRoot);
  EXPECT_EQ(empty.editor.expressionDisplay, CEqw5Tree::Display1D);
}

TEST_F(TreeDocument, SetWithTextKeepsThePlainTextInOneDimension) {
  CEqw5Tree tree(CEqw5Tree::Expression1DEditorDefaultSettings, L"1/2");
  ASSERT_NE(tree.root, nullptr);
  EXPECT_EQ(tree.root->GetType(), Eqw5Line);
  EXPECT_EQ(TreeText(tree), L"1/2");
  EXPECT_EQ(tree.cursor.node(), tree.root->firstChild);
  // Offset 3 in the first child shows that the slash is kept as a character of one text and builds
  // no fraction.
  EXPECT_EQ(tree.cursor.offset, 3);
  // Null counts as empty text and still leaves a cursor in a text node.
  tree.Set(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(TreeText(tree), L"");
  EXPECT_NE(tree.cursor.node(), nullptr);
}

TEST_F(TreeDocument, ViewerModeDeletesTheSelectionAndEditorModeMakesNone) {
  CEqw5Tree tree(Editor(), L"abc");
  tree.SelectAll();
  ASSERT_NE(tree.selection, nullptr);
  tree.SetEditorOrViewer(false);
  EXPECT_EQ(tree.selection, nullptr);
  EXPECT_FALSE(tree.editor.showCursor || tree.editor.allowSelection || tree.editor.writable);
  tree.SetEditorOrViewer(true);
  EXPECT_EQ(tree.selection, nullptr);
  EXPECT_TRUE(tree.editor.showCursor && tree.editor.allowSelection && tree.editor.writable);

  tree.SelectAll();
  CEqw5Tree::Attributes::Editor changed = tree.editor;
  changed.allowSelection = false;
  // The mask names the one field to take over, and turning selection off also drops the selection
  // made above.
  tree.SetEditorAttributes(changed, CEqw5Tree::MaskAllowSelection);
  EXPECT_EQ(tree.selection, nullptr);
}

TEST_F(TreeDocument, AttributesOfAnExpressionTree) {
  CEqw5Tree tree(Editor(), L"x");
  CEqw5Tree::AttributesWithSelection a = tree.GetAttributes();
  EXPECT_EQ(a.mask, 0x7Fu);
  EXPECT_EQ(a.editor.expressionFont, 0);
  // The stored flags leave the font open: 0x800 becomes 0x805 only when they are resolved under
  // font index 5.
  EXPECT_EQ(a.character.textFlags.flags, 0x800u);
  EXPECT_EQ(a.character.textFlags.maxWidth, LLONG_MAX);

  SetCalcFontSizeIndex(5);
  CTextOutFlags resolved = a.character.ResolvedTextFlags();
  EXPECT_EQ(resolved.flags, 0x805u);
  EXPECT_EQ(resolved.color, GetColorFG());
  EXPECT_EQ(resolved.backgroundColor, GetColorBG());
  // The index is global, so 3 is set for the tests that follow.
  SetCalcFontSizeIndex(3);
}

TEST_F(TreeDocument, CopyClonesTheContentWithTheCursorAtTheEnd) {
  CEqw5Tree tree(Editor(), L"abc");
  // The cursor is moved away from the end, so the copy's offset of 3 shows that the position is
  // not copied.
  tree.cursor.SetPosition(1);
  CEqw5Tree copy(tree);
  EXPECT_EQ(TreeText(copy), L"abc");
  EXPECT_NE(copy.root, tree.root);
  EXPECT_EQ(copy.cursor.node(), copy.root->firstChild);
  EXPECT_EQ(copy.cursor.offset, 3);
  EXPECT_EQ(copy.selection, nullptr);
}

TEST(EditableString, GrowthFollowsTheRule) {
  CEditableWString s;
  s.Append(L'a');
  // The capacities fit 2 * capacity + 1 or the length needed, whichever is larger: the first
  // character gives 1, eight at once give 8, and the ninth gives 17.
  EXPECT_EQ(s.capacity, 1);
  EXPECT_EQ(s.length, 1);
  CEditableWString eight;
  eight.Append(L"abcdefgh", 8);
  ASSERT_EQ(eight.capacity, 8);
  eight.Append(L'i');
  EXPECT_EQ(eight.capacity, 17);
  EXPECT_EQ(std::wstring(eight.c_str()), L"abcdefghi");
}

TEST(EditableString, ShrinkToFitOnlyWhenAQuarterIsUnused) {
  struct TCase {
    long length, capacity, expected;
  } cases[] = {{3, 4, 3}, {4, 5, 5}, {2, 3, 3}, {0, 6, 0}};
  for (const TCase& c : cases) {
    // The number names the case in a failure: 304 is length 3 with capacity 4.
    SCOPED_TRACE(c.length * 100 + c.capacity);
    CEditableWString s;
    // The capacity is set first, so the append finds room and does not grow it.
    s.SetCapacity(c.capacity);
    s.Append(L"abcdefgh", c.length);
    ASSERT_EQ(s.capacity, c.capacity);
    s.ShrinkToFit();
    EXPECT_EQ(s.capacity, c.expected);
    EXPECT_EQ(s.length, c.length);
    if (c.expected == 0) {
      EXPECT_EQ(s.buffer, nullptr);
    }
  }
}

TEST(EditableString, ConversionsStopAtTheTerminatorOrTheCount) {
  const unsigned short units[] = {'a', 'b', 0x263A, 0, 'z'};
  // The count of 10 is larger than the array; the zero at index 3 stops the reading first, so 'z'
  // is not taken.
  CEditableWString wide(units, 10);
  EXPECT_EQ(std::wstring(wide.c_str()), L"ab\u263A");
  CEditableWString two(units, 2);
  EXPECT_EQ(std::wstring(two.c_str()), L"ab");
  CEditableWString none(nullptr, 4);
  EXPECT_EQ(none.length, 0);
}

// A character above U+FFFF becomes a surrogate pair and comes back whole; a value that is no
// character becomes U+FFFD rather than a cut unit.
TEST(EditableString, CharactersAboveTheBasicPlaneKeepTheirIdentity) {
  CEditableZqString narrow;
  CEditableWString source;
  source.Append(L"x\U0001F600y\U00020000");
  // Only three characters follow from index 1, so the count of 5 is cut; they take 2 + 1 + 2
  // units.
  narrow.AppendWide(source, 1, 5);
  const unsigned short units[] = {0xD83D, 0xDE00, 'y', 0xD840, 0xDC00, 0};
  ASSERT_EQ(narrow.length, 5);
  // The sixth pass checks the terminator behind the five units.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(narrow.buffer[i], units[i]) << i;
  narrow.AppendWide(source, 4, 1);  // start at the end: nothing
  EXPECT_EQ(narrow.length, 5);
  // This counts the whole source: 1 + 2 + 1 + 2 units.
  EXPECT_EQ(ZqUnitCount(source.buffer, source.length), 6);
  EXPECT_EQ(std::wstring(CEditableWString(narrow).c_str()), L"\U0001F600y\U00020000");
  EXPECT_EQ(std::wstring(CEditableWString(units, 10).c_str()), L"\U0001F600y\U00020000");
  // A pair cut by the count, and a lone low unit, stay single units.
  EXPECT_EQ(std::wstring(CEditableWString(units, 1).c_str()), L"\xD83D");
  EXPECT_EQ(std::wstring(CEditableWString(units + 1, 2).c_str()), L"\xDE00y");
  CEditableWString odd;
  // This is one above the highest code point, U+10FFFF.
  odd.Append(static_cast<wchar_t>(0x110000));
  CEditableZqString replaced;
  replaced.AppendWide(odd, 0, 1);
  ASSERT_EQ(replaced.length, 1);
  EXPECT_EQ(replaced.buffer[0], 0xFFFD);
}

TEST(EditableString, InsertAndInsertRangeStayInsideTheBuffers) {
  CEditableWString s;
  s.Append(L"ad");
  // The count takes only "bc" here, while for the "e" below the terminator ends a count of 5.
  s.Insert(1, L"bcX", 2);
  EXPECT_EQ(std::wstring(s.c_str()), L"abcd");
  s.Insert(99, L"e", 5);  // beyond the end appends
  EXPECT_EQ(std::wstring(s.c_str()), L"abcde");
  s.Insert(0, L"", 3);
  EXPECT_EQ(s.length, 5);
  CEditableWString source;
  source.Append(L"0123");
  s.InsertRange(0, source, 2, 100);  // cut to what the source holds
  EXPECT_EQ(std::wstring(s.c_str()), L"23abcde");
  s.InsertRange(0, source, 4, 1);  // start at the source's end: nothing
  s.InsertRange(0, source, -1, 1);
  EXPECT_EQ(std::wstring(s.c_str()), L"23abcde");
  // Source and target are one buffer here, so growing or shifting it must not disturb the two
  // characters being copied.
  s.InsertRange(2, s, 0, 2);  // from itself
  EXPECT_EQ(std::wstring(s.c_str()), L"2323abcde");
}

TEST(EqwThreads, TreesBelongToTheNamedFirmwareThread) {
  // As long as no thread is named, the answer is true.
  EXPECT_TRUE(EqwOnFirmwareThread());
  EqwSetFirmwareThread(std::this_thread::get_id());
  // This starts as true, so a false can only come from the other thread, and the join comes before
  // it is read.
  bool elsewhere = true;
  std::thread other([&] { elsewhere = EqwOnFirmwareThread(); });
  other.join();
  EXPECT_FALSE(elsewhere);
  EXPECT_TRUE(EqwOnFirmwareThread());
#ifndef NDEBUG
  CEqw5Tree tree(Editor(), L"abc");
  // Only a build without NDEBUG has to stop here. The statement runs in a child process, so its
  // death leaves this test running.
  EXPECT_DEATH(
      {
        std::thread reader([&] { free(tree.GetText(false)); });
        reader.join();
      },
      "");
#endif
  // The default id names no thread, which restores the state the first check relied on.
  EqwSetFirmwareThread(std::thread::id());
}

}  // namespace

namespace {

TEST_F(TreeDocument, ObjectsAreShownAsTheirPrintedText) {
  TZQObj* object = TZQObj::Parse(L"(1.25+3)*2", nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_NE(object, nullptr);
  ASSERT_FALSE(object->IsError());
  CEqw5Tree oneLine(CEqw5Tree::Expression1DEditorDefaultSettings, object, false);
  wchar_t* printed = object->print(nullptr);
  EXPECT_EQ(TreeText(oneLine), printed);
  CEqw5Tree twoD(Editor(), object, true);
  EXPECT_EQ(TreeText(twoD), printed);
  free(printed);
  // The object is deleted while both trees still exist, so a tree must not hold on to the object
  // it was built from.
  object->Delete();
  CEqw5Tree none(Editor(), static_cast<TZQObj*>(nullptr), true);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_NE(none.root, nullptr);
}

}  // namespace

namespace {

TEST_F(TreeDocument, TestSystemTextIsTheSelectionOrTheWholeText) {
  CEqw5Tree tree(Editor(), L"hello");
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  EXPECT_TRUE(tree.GetTestSystemText(buffer, length, capacity, 0));
  EXPECT_EQ(std::wstring(buffer), L"hello");
  CEqw5NodeText* t = tree.cursor.node();
  tree.selection = new CEqw5Tree::CSelection(CEqw5Tree::CCursor(t, 1), CEqw5Tree::CCursor(t, 3));
  // The text is appended at length, so "el" follows the earlier "hello"; buffer, length and
  // capacity must be passed on together from call to call.
  EXPECT_TRUE(tree.GetTestSystemText(buffer, length, capacity, 0));
  EXPECT_EQ(std::wstring(buffer), L"helloel");
  free(buffer);
}

TEST_F(TreeDocument, CreatedViewerTreesAreLaidOut) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree* tree = CEqw5Tree::CreateNode(L"AB", &screen);
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->editor.showCursor || tree->editor.writable);
  EXPECT_EQ(tree->editor.expressionDisplay, CEqw5Tree::DisplayFollowTextbook);
  EXPECT_GT(tree->GetWidth(), 2);
  EXPECT_EQ(TreeText(*tree), L"AB");
  // A tree from CreateNode is given back through freeNode, which also accepts null.
  CEqw5Tree::freeNode(tree);
  CEqw5Tree::freeNode(nullptr);
}

}  // namespace
