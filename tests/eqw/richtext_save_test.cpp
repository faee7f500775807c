// Rich text in the serialised form and pasted documents.
#include <cstdlib>
#include <vector>

#include "eqw/nodes/bitmap.h"
#include "eqw/serialize.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/clipboard.h"
#include "tests/eqw/richtext_util.h"

using namespace richtest;

namespace {

// The string is released before the tree is returned, so whatever a test checks afterwards must
// live in the tree itself. The caller owns the result and deletes it.
CEqw5Tree* RoundTrip(const CEqw5Tree& tree) {
  unsigned short* saved = tree.Serialize();
  EXPECT_NE(saved, nullptr);
  CEqw5Tree* read = CEqw5Tree::Deserialize(saved);
  free(saved);
  return read;
}

TEST(RichSave, WordAttributesSurviveTheSerialisedForm) {
  Character look = Plain(5);
  look.textFlags.flags |= kTextBold | kTextMono | kTextUnderline;
  look.verticalPosition = 1;
  look.defaultColor = false;
  look.textFlags.color = 0xFF0000;  // red: nothing of it in the low 16 bits
  look.defaultEraseColor = false;
  // Both halves are non-zero and different, so a colour cut to 16 bits (0x5678) or with its halves
  // swapped would show.
  look.textFlags.backgroundColor = 0x12345678;
  // Indent 2, alignment 1 and wrap width 150 all differ from the zeros a new document gets from
  // these helpers, so a field that was not stored cannot pass by chance.
  TNote note(Doc({Par({W(L"ab", true, look), W(L"c")}, 2, 1)}, 150));
  CEqw5Tree* read = RoundTrip(note.tree);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Shape(read->root), L"'ab'_ 'c'");
  const CEqw5NodeFormattedText* word = AsWord(CEqw5NodeText::FindFirstTextNode(read->root));
  const Character& c = word->character;
  EXPECT_EQ(c.textFlags.flags & kTextFontMask, 5u);
  EXPECT_TRUE(c.textFlags.flags & kTextBold);
  EXPECT_TRUE(c.textFlags.flags & kTextMono);
  EXPECT_TRUE(c.textFlags.flags & kTextUnderline);
  EXPECT_FALSE(c.textFlags.flags & kTextItalic);
  EXPECT_EQ(c.verticalPosition, 1);
  EXPECT_FALSE(c.defaultColor);
  EXPECT_EQ(c.textFlags.color, 0xFF0000u);
  EXPECT_EQ(c.textFlags.backgroundColor, 0x12345678u);
  // The comparison over the whole character mask also catches a difference in a field that has no
  // check of its own above.
  EXPECT_FALSE(c.IsDifferent(look, CEqw5Tree::MaskCharacter));
  auto* paragraph = AsParagraph(read->root->firstChild);
  EXPECT_EQ(paragraph->indent, 2);
  EXPECT_EQ(paragraph->alignment, 1);
  EXPECT_EQ(static_cast<CEqw5NodeDocument*>(read->root)->wrapWidth, 150u);
  EXPECT_EQ(read->editor.contentKind, 2);
  EXPECT_EQ(read->cursor.node()->GetType(), Eqw5FormattedText);
  delete read;
}

// The record of one word as written before colours took 32 bits: the low 16 bits only.
TEST(RichSave, AWordRecordWithoutTheColourMarkReadsAsBefore) {
  // 127u << 21 is 0x0FE00000, so its low half adds nothing to 511 in the second unit and its high
  // half makes the third unit 0x0FE0. The text at the end is a count of 2, low half first,
  // followed by its two letters.
  std::vector<unsigned short> record = {24,
                                        static_cast<unsigned short>(511 | ((127u << 21) & 0xFFFF)),
                                        static_cast<unsigned short>((127u << 21) >> 16),
                                        0x00FF,
                                        0x1234,
                                        0x0101,
                                        0x0001,
                                        0,
                                        0,
                                        L'x',
                                        2,
                                        0,
                                        L'h',
                                        L'i'};
  const unsigned short* p = record.data();
  CEqw5Node* node = EqwReadNodeRecord(p, record.data() + record.size());
  ASSERT_NE(node, nullptr);
  // The reader moves p, and it must stop exactly at the end of the record, or whatever follows in
  // a longer string would be read from the wrong place.
  EXPECT_EQ(p, record.data() + record.size());
  const CEqw5NodeFormattedText* word = AsWord(node);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->text.c_str(), std::wstring(L"hi"));
  EXPECT_EQ(word->character.textFlags.color, 0xFFu);
  EXPECT_EQ(word->character.textFlags.backgroundColor, 0x1234u);
  EXPECT_TRUE(word->character.defaultFont);
  EXPECT_TRUE(word->character.defaultColor);
  EXPECT_FALSE(word->HasSpace());
  delete node;
}

TEST(RichSave, DamagedDocumentRecordsAreRefused) {
  TNote note(Doc({Par({W(L"abc")}, 1)}));
  unsigned short* saved = note.tree.Serialize();
  ASSERT_NE(saved, nullptr);
  std::vector<unsigned short> units(saved, saved + 1);
  size_t n = 0;
  while (saved[n]) ++n;
  // Cut anywhere: never a tree that reads past the data, never a crash.
  for (size_t cut = 1; cut < n; ++cut) {
    // The cut is made in the escaped string, so it may also fall between a backslash and its
    // letter. The added 0 ends the shortened string. A null result and a tree are both accepted
    // here, and delete does nothing on null.
    std::vector<unsigned short> part(saved, saved + cut);
    part.push_back(0);
    delete CEqw5Tree::Deserialize(part.data());
  }
  free(saved);
  // A paragraph level above 3 is damage.
  std::vector<unsigned short> deep = {22, 9, 0, 0, 0, 23, 24, 0, 0, 0, 0, 0, 0, 0, 0, L'x', 0, 0, 0, 0, 0};
  // EqwReadNodeRecord takes the raw units and an end pointer, so this record needs no header,
  // escaping or cursor.
  const unsigned short* p = deep.data();
  EXPECT_EQ(EqwReadNodeRecord(p, deep.data() + deep.size()), nullptr);
}

// The cursor cuts "abcd" into "ab" and "cd". The first pasted paragraph continues "ab" and the
// last one takes "cd", while the middle one stays a paragraph of its own with its indent of 2. The
// paragraph pasted into keeps its own indent of 1.
TEST(RichSave, AThreeParagraphDocumentPastedInsideAWord) {
  TNote note(Doc({Par({W(L"abcd")}, 1)}));
  note.Put(0, 2);
  note.tree.PasteNode(Doc({Par({W(L"one")}), Par({W(L"two")}, 2), Par({W(L"three")})}));
  EXPECT_EQ(Shape(note.Document()), L"'abone'|'two'|'threecd'");
  EXPECT_EQ(AsParagraph(note.Document()->GetChild(1))->indent, 2);
  EXPECT_EQ(AsParagraph(note.Document()->firstChild)->indent, 1);
  EXPECT_EQ(note.tree.cursor.node(), note.Word(2));
  // Offset 5 is the end of the pasted "three", just before the old "cd", so further typing
  // continues after the pasted text.
  EXPECT_EQ(note.tree.cursor.offset, 5);
}

// The words share one look, so "ab" joins "xy" and "z" joins "cd". The space after "xy" still
// keeps the two results apart.
TEST(RichSave, AOneParagraphDocumentMergesIntoTheWord) {
  TNote note(Doc({Par({W(L"abcd")})}));
  note.Put(0, 2);
  note.tree.PasteNode(Doc({Par({W(L"xy", true), W(L"z")})}));
  EXPECT_EQ(Shape(note.Document()), L"'abxy'_ 'zcd'");
}

TEST(RichSave, OnlyDocumentsPasteIntoRichText) {
  TNote note(Doc({Par({W(L"abcd")})}));
  note.Put(0, 2);
  note.tree.PasteNode(eqwtest::Text(L"plain"));
  EXPECT_EQ(Shape(note.Document()), L"'abcd'");
  note.tree.PasteDynamic(new CEqw5NodeDynamic::CTrivialDynamic);
  EXPECT_EQ(Shape(note.Document()), L"'abcd'");
}

}  // namespace

namespace {

// The hook below captures nothing, so it can hand the record to the test only through a variable
// outside the function. It owns the record: an earlier one is freed when another arrives, and the
// test frees the last.
TClipboard* copied = nullptr;

TEST(RichSave, ACopiedDocumentTravelsAsAClipboardRecord) {
  WindowHooks.calc.copyRecordToClipboard = [](TClipboard* record, bool take, bool) {
    // A failed assertion here leaves only the hook. copied then stays null and the check after the
    // copy ends the test.
    ASSERT_TRUE(take);
    free(copied);
    copied = record;
  };
  TNote source(Doc({Par({W(L"ab", true, Bold()), W(L"cd")}), Par({W(L"ef")}, 1)}));
  source.tree.StartSelection();
  // Words are counted through the whole document, so word 2 is "ef" in the second paragraph. The
  // selection runs from after "a" to after "e" and gives "b", a space, "cd", a line break and "e".
  source.tree.selection->Set(CEqw5Tree::CCursor(source.Word(0), 1), CEqw5Tree::CCursor(source.Word(2), 1));
  source.tree.CopySelectionToClipboard();
  // WindowHooks outlives the test, so the hook is taken out before any check that could end the
  // test early.
  WindowHooks.calc.copyRecordToClipboard = nullptr;
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->kind, kClipboardEqw);
  EXPECT_EQ(std::wstring(copied->DataText()), L"b cd\ne");

  TNote target(Doc({Par({W(L"xy")})}));
  target.Put(0, 1);
  ASSERT_TRUE(target.tree.PasteEvent(*copied, nullptr));
  EXPECT_EQ(eqwtest::TreeText(target.tree), L"xb cd\ney");
  // The bold "b" stays apart from the plain "x" though no space divides them, while "e" and "y"
  // look alike and merge across the end of the paste.
  EXPECT_EQ(Shape(target.Document()), L"'x' 'b'_ 'cd'|'ey'");
  EXPECT_TRUE(target.Word(1)->character.textFlags.flags & kTextBold);

  // An expression tree refuses the record; so does a record cut short.
  CEqw5Tree expression(eqwtest::Editor(), L"1");
  EXPECT_FALSE(expression.PasteEvent(*copied, nullptr));
  // Only the stated size shrinks while the data stays as it was, so the refusal must come from
  // checking the size. The target has to keep its text unchanged.
  copied->size -= 2;
  TNote again(Doc({Par({W(L"xy")})}));
  again.Put(0, 1);
  EXPECT_FALSE(again.tree.PasteEvent(*copied, nullptr));
  EXPECT_EQ(eqwtest::TreeText(again.tree), L"xy");
  free(copied);
  copied = nullptr;
}

}  // namespace
