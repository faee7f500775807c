// Combining marks: a mark after a character is drawn over that character, also when the text is
// drawn in exactly its own width, which ends at the character.
#include <gtest/gtest.h>

#include <climits>

#include "tests/ui/text_test_util.h"

namespace {

using texttest::Flags;
using texttest::Inked;
using texttest::Pixels;

TEST(TextMarks, AMarkIsDrawnOverTheCharacterBeforeIt) {
  struct {
    const wchar_t *text;
    long index;
    // Combined with the font index in the flags for TextOut, but handed to TextSize as a separate
    // bold argument.
    unsigned bits;
  } const cases[] = {
      {L"x\u0304", 3, 0}, {L"x\u0304", 5, 0}, {L"x\u0304", 3, kTextBold}, {L"Lower x\u0304", 3, 0}, {L"p\u0302", 3, 0}};
  for (auto const &c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.bits);
    long width = 0;
    Cbitmap ruler(nullptr, 0, 0, 1, 1);
    ruler.TextSize(c.text, &width, nullptr, c.index, LONG_MAX, LONG_MAX, (c.bits & kTextBold) != 0, 0, 0);
    std::wstring base(c.text);
    // Each text ends in exactly one mark, so this leaves the same characters without it.
    base.pop_back();
    long baseWidth = 0;
    ruler.TextSize(base.c_str(), &baseWidth, nullptr, c.index, LONG_MAX, LONG_MAX, (c.bits & kTextBold) != 0, 0, 0);
    EXPECT_EQ(width, baseWidth) << "a mark takes no room";
    Cbitmap plain(nullptr, 0, 0, 120, 30), marked(nullptr, 0, 0, 120, 30), fitted(nullptr, 0, 0, 120, 30);
    plain.TextOut(base.c_str(), 10, 4, Flags(LONG_MAX, unsigned(c.index) | c.bits), nullptr, nullptr);
    marked.TextOut(c.text, 10, 4, Flags(LONG_MAX, unsigned(c.index) | c.bits), nullptr, nullptr);
    // The limit equals the base text's width, so the last character has used it up before the mark
    // comes. Output that stopped at a full width would lose the mark.
    fitted.TextOut(c.text, 10, 4, Flags(width, unsigned(c.index) | c.bits), nullptr, nullptr);
    // Pixels the mark shares with its character count once, so it must add some outside that
    // character's ink.
    EXPECT_GT(Inked(marked), Inked(plain)) << "the mark is drawn";
    EXPECT_EQ(Pixels(fitted), Pixels(marked)) << "in the text's own width too";
  }
}

}  // namespace
