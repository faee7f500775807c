// Notes read into trees and written back: unchanged notes stay untouched, damaged data opens the
// note's text and is never saved back over the note.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "eqw/edit/note_data.h"
#include "tests/eqw/richtext_util.h"

using namespace richtest;

namespace {

// A note owning a malloc'ed copy of the bytes.
struct TOwnedNote {
  TEqwNoteData data{};
  explicit TOwnedNote(const std::vector<unsigned char>& bytes) {
    data.text = static_cast<wchar_t*>(malloc(bytes.size() + sizeof(wchar_t)));
    memcpy(data.text, bytes.data(), bytes.size());
    data.size = static_cast<int64_t>(bytes.size());
  }
  TOwnedNote() = default;
  ~TOwnedNote() { free(data.text); }
  std::vector<unsigned char> Bytes() const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.text);
    return std::vector<unsigned char>(p, p + data.size);
  }
};

// The data of a note written from a document.
std::vector<unsigned char> Written(CEqw5NodeDocument* document) {
  TNote source(document);
  TOwnedNote note;
  EXPECT_TRUE(EqwTreeToNote(source.tree, note.data, false));
  EXPECT_EQ(note.data.changed, 1);
  return note.Bytes();
}

TEST(RichNote, AFormattedNoteReadsBackAndStaysUnchanged) {
  TOwnedNote note(Written(Doc({Par({W(L"ab", true, Bold()), W(L"cd")}, 1)})));
  bool refused = true;
  // The editor's attributes, wrap width included, are those the note was written with.
  CEqw5Tree* tree = EqwNoteToTree(note.data, Notes(), refused);
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(refused);
  EXPECT_EQ(Shape(tree->root), L"'ab'_ 'cd'");
  EXPECT_TRUE(AsWord(CEqw5NodeText::FindFirstTextNode(tree->root))->character.textFlags.flags & kTextBold);
  EXPECT_FALSE(EqwTreeToNote(*tree, note.data, false));
  EXPECT_EQ(note.data.changed, 0);

  tree->cursor.node()->text.Append(L'!');
  EXPECT_TRUE(EqwTreeToNote(*tree, note.data, false));
  EXPECT_EQ(note.data.changed, 1);
  EXPECT_EQ(std::wstring(note.data.text), L"ab cd!");
  delete tree;
}

TEST(RichNote, TruncatedDataOpensItsTextAndIsNotSavedBack) {
  const std::vector<unsigned char> whole = Written(Doc({Par({W(L"ab", true, Bold()), W(L"cd")})}));
  // Cut inside the tree record: the text is whole, the record is not.
  const std::vector<unsigned char> cut(whole.begin(), whole.end() - 10);
  TOwnedNote note(cut);
  bool refused = false;
  CEqw5Tree* tree = EqwNoteToTree(note.data, CEqw5Tree::NotesDefaultAttributes, refused);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(refused);
  EXPECT_EQ(eqwtest::TreeText(*tree), L"ab cd");
  EXPECT_FALSE(EqwTreeToNote(*tree, note.data, refused));
  EXPECT_EQ(note.Bytes(), cut);
  delete tree;
}

TEST(RichNote, DataCutInsideTheTextIsReadWithinItsSize) {
  const std::vector<unsigned char> whole = Written(Doc({Par({W(L"abcdef")})}));
  const std::vector<unsigned char> cut(whole.begin(), whole.begin() + 3 * sizeof(wchar_t));
  TOwnedNote note(cut);
  bool refused = true;
  CEqw5Tree* tree = EqwNoteToTree(note.data, CEqw5Tree::NotesDefaultAttributes, refused);
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(refused);
  EXPECT_EQ(eqwtest::TreeText(*tree), L"abc");
  delete tree;
}

TEST(RichNote, ANoteWithoutDataHasNoTree) {
  TOwnedNote note;
  bool refused = true;
  EXPECT_EQ(EqwNoteToTree(note.data, CEqw5Tree::NotesDefaultAttributes, refused), nullptr);
}

}  // namespace
