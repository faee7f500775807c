// The serialised form of trees: the units written, escaping, round trips, outdated records, and
// damaged strings, which are refused whole.
#include "eqw/serialize.h"

#include <cstdlib>
#include <random>
#include <vector>

#include "eqw/hooks.h"
#include "eqw/nodes/big_operators.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"

using namespace eqwtest;

namespace {

using Units = std::vector<unsigned short>;

// Stops at the first 0, which is left out of the result. A null string gives an empty vector.
Units ToVector(const unsigned short* s) {
  Units v;
  for (; s && *s; ++s) v.push_back(*s);
  return v;
}

// Escapes raw units as the serialised form stores them, terminated.
Units Escaped(const Units& raw) {
  // Units below 32 become a backslash and one letter or digit, for example 9 gives "9", 10 gives
  // "a" and 31 gives "v". The final 0 is thus the only one in the string. A backslash has to be
  // doubled, or the reader would take it for the start of such a pair.
  Units out;
  for (unsigned short u : raw) {
    if (u < 32) {
      out.push_back(92);
      out.push_back(static_cast<unsigned short>("0123456789abcdefghijklmnopqrstuv"[u]));
    } else if (u == 92) {
      out.push_back(92);
      out.push_back(92);
    } else {
      out.push_back(u);
    }
  }
  out.push_back(0);
  return out;
}

// Only the seventh unit varies, the letter that gives the editor's alignment.
Units Header(wchar_t alignment = L'0') {
  return {L'C', L'S', L'W', L'E', L'2', L'2', static_cast<unsigned short>(alignment), 0, 0};
}

// The low half goes first: 0x7FFFFFFF is stored as 0xFFFF, 0x7FFF.
void Add32(Units& u, unsigned long v) {
  u.push_back(static_cast<unsigned short>(v & 0xFFFF));
  u.push_back(static_cast<unsigned short>(v >> 16));
}

// The escaped vector is a temporary that lives until Deserialize returns, so the string is valid
// while it is read. The caller deletes a tree that is not null.
CEqw5Tree* Read(const Units& raw) { return CEqw5Tree::Deserialize(Escaped(raw).data()); }

// Under these settings the tests below expect entered text to become templates, such as a fraction
// for "1/2".
CEqw5Tree::Attributes::Editor TwoD() {
  CEqw5Tree::Attributes::Editor e = Editor();
  e.expressionFont = 0;
  return e;
}

TEST(Eqw5Serialize, OneLetterExpressionUnitsBeforeAndAfterEscaping) {
  CEqw5Tree tree(TwoD());
  tree.Set(L"x");
  tree.GoToEnd();
  unsigned short* s = tree.Serialize();
  Units raw = Header();
  Units record = {1, 2, 1, 0, L'x', 0};
  raw.insert(raw.end(), record.begin(), record.end());
  // These three values close the string after the node records. The last is the cursor's offset, 1
  // here because GoToEnd put the cursor behind "x".
  Add32(raw, 1);
  Add32(raw, 0);
  Add32(raw, 1);
  Units expected = Escaped(raw);
  // ToVector leaves out the terminator, so it is dropped here as well before the two are compared.
  expected.pop_back();
  EXPECT_EQ(ToVector(s), expected);
  // No unit below 32 before the terminator; 0, 1 and 2 appear as backslash sequences.
  for (unsigned short u : ToVector(s)) EXPECT_GE(u, 32);
  free(s);
}

TEST(Eqw5Serialize, BackslashAndTabRoundTrip) {
  CEqw5Tree tree(TwoD());
  tree.Set(L"a\\b\tc");
  unsigned short* s = tree.Serialize();
  Units units = ToVector(s);
  // The text holds one real backslash, stored doubled, and one real tab, unit 9, stored as a
  // backslash and the digit 9.
  const Units backslashes = {92, 92}, tab = {92, L'9'};
  EXPECT_NE(std::search(units.begin(), units.end(), backslashes.begin(), backslashes.end()), units.end());
  EXPECT_NE(std::search(units.begin(), units.end(), tab.begin(), tab.end()), units.end());
  CEqw5Tree* back = CEqw5Tree::Deserialize(s);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(TreeText(*back), L"a\\b\tc");
  delete back;
  free(s);
}

TEST(Eqw5Serialize, TemplatesMatricesAndTheCursorRoundTrip) {
  CEqw5Tree tree(TwoD());
  tree.Set(L"1/2+x^(a+b)+\u221A3+[[1,2],[3,4]]+int(f,x,0,1)+limit(f,x,0,1)+\"s\"+5_m+x\u00B2");
  CEqw5Node* f = tree.root->firstChild->next;
  // The cursor is put behind the "2" of the fraction, so the round trip has to restore a place
  // inside a template and not just one in the top line.
  CEqw5NodeText* denominator = AsText(f->LastChild()->firstChild);
  tree.cursor = CEqw5Tree::CCursor(denominator, 1);
  unsigned short* s = tree.Serialize();
  CEqw5Tree* back = CEqw5Tree::Deserialize(s);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Shape(back->root), Shape(tree.root));
  EXPECT_EQ(TreeText(*back), TreeText(tree));
  EXPECT_EQ(back->GetCursorPosition(), tree.GetCursorPosition());
  EXPECT_TRUE(back->editor.writable);
  delete back;
  free(s);
}

TEST(Eqw5Serialize, HeaderLettersAndOutdatedRecords) {
  Units raw = Header(L'F');
  // A text with a count of 0 is valid, and its only cursor offset is 0.
  Units body = {1, 2, 0, 0, 0};
  raw.insert(raw.end(), body.begin(), body.end());
  Add32(raw, 1);
  Add32(raw, 0);
  Add32(raw, 0);
  CEqw5Tree* tree = Read(raw);
  ASSERT_NE(tree, nullptr);
  // The letter reads like a hexadecimal digit, so "F" gives 15.
  EXPECT_EQ(tree->editor.alignment, 15);
  delete tree;

  // A limit stored with three slots gains an empty direction.
  Units limit = {19};
  for (int i = 0; i < 3; ++i) {
    Units slot = {1, 2, 1, 0, L'a', 0};
    limit.insert(limit.end(), slot.begin(), slot.end());
  }
  limit.push_back(0);
  const unsigned short* p = limit.data();
  CEqw5Node* node = EqwReadNodeRecord(p, limit.data() + limit.size());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetChildrenCount(), 4);
  // The added fourth child takes nothing from the data: p stops right behind the three stored
  // slots and their closing 0.
  EXPECT_EQ(p, limit.data() + limit.size());
  delete node;

  // An accessory marked with an unknown letter is a corner.
  Units accessory = {17, L'X', 0};
  p = accessory.data();
  node = EqwReadNodeRecord(p, accessory.data() + accessory.size());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(static_cast<CEqw5NodeMatrixEditing*>(node)->operation, CEqw5NodeMatrixEditing::CornerAccessory);
  delete node;
}

// The count and the offset are given apart from the characters, so a test can make them disagree
// with the text.
Units OneTextTree(unsigned long count, const Units& characters, unsigned long offset) {
  Units raw = Header();
  raw.push_back(1);
  raw.push_back(2);
  Add32(raw, count);
  raw.insert(raw.end(), characters.begin(), characters.end());
  raw.push_back(0);
  Add32(raw, 1);
  Add32(raw, 0);
  Add32(raw, offset);
  return raw;
}

TEST(Eqw5Serialize, CursorOffsetUpToTheTextLengthIsAccepted) {
  CEqw5Tree* tree = Read(OneTextTree(2, {L'a', L'b'}, 2));
  ASSERT_NE(tree, nullptr);
  // Offset 2 is the place behind the last of two characters and is valid. Offset 3 lies outside
  // the text, and the whole string is refused instead of the cursor being moved.
  EXPECT_EQ(tree->cursor.offset, 2);
  delete tree;
  EXPECT_EQ(Read(OneTextTree(2, {L'a', L'b'}, 3)), nullptr);
}

TEST(Eqw5Serialize, DamagedRecordsAreRefusedWhole) {
  // A count beyond the data, a 0 inside a text, an unknown code and a truncated string.
  EXPECT_EQ(Read(OneTextTree(0x7FFFFFFF, {L'a'}, 0)), nullptr);
  // The count of 3 matches the units given, so it is the 0 among them that has to cause the
  // refusal.
  EXPECT_EQ(Read(OneTextTree(3, {L'a', 0, L'b'}, 0)), nullptr);
  Units unknown = Header();
  Units body = {1, 2, 0, 0, 30, 0};
  unknown.insert(unknown.end(), body.begin(), body.end());
  Add32(unknown, 1);
  Add32(unknown, 0);
  Add32(unknown, 0);
  EXPECT_EQ(Read(unknown), nullptr);
  Units whole = OneTextTree(2, {L'a', L'b'}, 1);
  // Every shorter beginning is tried, the empty one included. The cut is made before escaping, so
  // each string is well escaped and terminated and fails only for what it lacks.
  for (size_t n = 0; n < whole.size(); ++n)
    EXPECT_EQ(Read(Units(whole.begin(), whole.begin() + static_cast<long>(n))), nullptr) << n;

  // A bitmap whose row lacks its line feed, and one larger than its data.
  Units bitmap = {20};
  Add32(bitmap, 2);
  Add32(bitmap, 2);
  // Each row starts after a 10, and another 10 must follow the last row. Here an L'@' stands in
  // that place.
  Units rows = {10, L'@', L'.', 10, L'@', L'.', L'@'};
  bitmap.insert(bitmap.end(), rows.begin(), rows.end());
  Add32(bitmap, 0);
  const unsigned short* p = bitmap.data();
  EXPECT_EQ(EqwReadNodeRecord(p, bitmap.data() + bitmap.size()), nullptr);
  Units huge = {20};
  // Multiplied in 32 bits, these two sizes give 1, so a check on a wrapped product would take the
  // bitmap for a tiny one.
  Add32(huge, 0xFFFFFFFF);
  Add32(huge, 0xFFFFFFFF);
  huge.push_back(10);
  p = huge.data();
  EXPECT_EQ(EqwReadNodeRecord(p, huge.data() + huge.size()), nullptr);

  // A matrix that claims 2 by 2 but holds one cell, and one that claims a vast shape.
  Units matrix = {16, L'R'};
  // The shape asks for four cells, but the closing 0 comes after the first.
  Add32(matrix, 2);
  Add32(matrix, 2);
  Units cell = {1, 2, 1, 0, L'1', 0};
  matrix.insert(matrix.end(), cell.begin(), cell.end());
  matrix.push_back(0);
  p = matrix.data();
  EXPECT_EQ(EqwReadNodeRecord(p, matrix.data() + matrix.size()), nullptr);
  Units vast = {16, L'R'};
  Add32(vast, 0xFFFFFFFF);
  Add32(vast, 0xFFFFFFFF);
  vast.push_back(0);
  p = vast.data();
  EXPECT_EQ(EqwReadNodeRecord(p, vast.data() + vast.size()), nullptr);
}

TEST(Eqw5Serialize, BitmapRecordsReadBack) {
  Units bitmap = {20};
  Add32(bitmap, 3);
  Add32(bitmap, 2);
  Units rows = {10, L'@', L'.', L'@', 10, L'.', L'@', L'.', 10};
  bitmap.insert(bitmap.end(), rows.begin(), rows.end());
  // After the rows come a length and a text, "G1" here, which is what the node gives as its
  // output.
  Add32(bitmap, 2);
  bitmap.push_back(L'G');
  bitmap.push_back(L'1');
  const unsigned short* p = bitmap.data();
  CEqw5Node* node = EqwReadNodeRecord(p, bitmap.data() + bitmap.size());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Output(node), L"G1");
  CEditableZqString again;
  node->Serialize(again);
  // The node writes raw units, so they are compared with the record without escaping. Equality
  // shows that the rows and the text both survived.
  EXPECT_EQ(Units(again.buffer, again.buffer + again.length), bitmap);
  delete node;
}

TEST(Eqw5Serialize, MutatedStringsNeverCrashTheReader) {
  CEqw5Tree tree(TwoD());
  tree.Set(L"1/2+x^(a+b)+\u221A3+[[1,2],[3,4]]+int(f,x,0,1)+PIECEWISE(x<0,1,2)+logb(8,2)");
  unsigned short* s = tree.Serialize();
  Units original = ToVector(s);
  free(s);
  // The fixed seed repeats the same mutations in each run, so a failure can be reproduced.
  std::mt19937 random(20261218);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    Units mutated = original;
    int edits = 1 + static_cast<int>(random() % 4);
    // The loop ends once the string is empty, which a cut at position 0 can cause, because the
    // next modulo would divide by zero.
    for (int e = 0; e < edits && !mutated.empty(); ++e) {
      size_t at = random() % mutated.size();
      switch (random() % 4) {
        case 0:
          // New units lie between 32 and 127, so no edit puts a 0 into the string and ends it
          // early.
          mutated[at] = static_cast<unsigned short>(32 + random() % 96);
          break;
        case 1:
          mutated.erase(mutated.begin() + static_cast<long>(at));
          break;
        case 2:
          mutated.insert(mutated.begin() + static_cast<long>(at), static_cast<unsigned short>(32 + random() % 96));
          break;
        default:
          mutated.resize(at);
          break;
      }
    }
    mutated.push_back(0);
    CEqw5Tree* back = CEqw5Tree::Deserialize(mutated.data());
    if (!back) continue;
    ++accepted;
    // An accepted tree is also turned into text and written again, so a badly built node is met
    // here even if reading it went well.
    free(back->GetText(false));
    free(back->Serialize());
    delete back;
  }
  // Some mutations (inside texts) leave a valid string.
  EXPECT_GT(accepted, 0);
}

}  // namespace

namespace {

TEST(Eqw5Serialize, DelimitersAboveOneByteKeepTheirIdentity) {
  CEqw5Tree tree(TwoD());
  // The two brackets are 0x27E8 and 0x27E9, so storing only their low bytes would bring back 0xE8
  // and 0xE9.
  Adopt(tree, Line(Text(L""), new CEqw5NodeContainer(L'\u27E8', L'\u27E9', Line(Text(L"v"))), Text(L"")));
  unsigned short* s = tree.Serialize();
  CEqw5Tree* back = CEqw5Tree::Deserialize(s);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(TreeText(*back), L"\u27E8v\u27E9");
  delete back;
  free(s);
}

}  // namespace

namespace {

TEST(Eqw5Serialize, ATreeWrittenInTextbookEntryIsRebuiltForAlgebraicEntry) {
  CEqw5Tree::Attributes::Editor following = TwoD();
  following.expressionDisplay = CEqw5Tree::DisplayFollowEntry;
  CEqw5Tree tree(following);
  tree.Set(L"1/2");
  ASSERT_EQ(tree.root->firstChild->next->GetType(), Eqw5Fraction);
  unsigned short* s = tree.Serialize();
  // The tree was built as a fraction before this hook was set. Reading it back under entry mode 1
  // has to give the flat text "1/2".
  WindowHooks.settings.entryMode = [] { return 1L; };
  CEqw5Tree* back = CEqw5Tree::Deserialize(s);
  // The hook is global, so it is cleared before the next assertion, which could leave the test and
  // pass the mode on to later ones.
  WindowHooks.settings.entryMode = nullptr;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Shape(back->root), L"[\"1/2\"]");
  delete back;
  free(s);
}

}  // namespace
