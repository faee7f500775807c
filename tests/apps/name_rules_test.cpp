/*
 * Checks which file and variable names are accepted, and how a note's text passes between memory
 * and its disk bytes. Notes are loaded as raw bytes, repaired by SanitizeNote so that the text
 * ends in a terminator, then written back by GetNoteDisk.
 */
#include "kit/core/name_rules.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app_types.h"

namespace {

TEST(NameRules, FileNames) {
  // Device names match in any letter case. The last two rows set the length limit: 31 characters
  // pass, 32 do not.
  struct {
    const wchar_t *name;
    bool invalid;
  } cases[] = {
      {L"con", true},
      {L"CON", true},
      {L"Com1", true},
      {L"con.txt", false},
      {L"nul.x", true},
      {L"comx", false},
      {L"lpt9.a", true},
      {L"aux", true},
      {L"", true},
      {L" a", true},
      {L".a", true},
      {L"a.b", false},
      {L"a/b", true},
      {L"a\\b", true},
      {L"a:b", true},
      {L"a|b", true},
      {L"a\x01", true},
      {L"a b", false},
      {L"icon.png", false},
      {L"abcdefghijklmnopqrstuvwxyz01234", false},
      {L"abcdefghijklmnopqrstuvwxyz012345", true},
  };
  for (auto c : cases) EXPECT_EQ(IsFileNameInvalid(c.name), c.invalid) << QString::fromWCharArray(c.name).toStdString();
  EXPECT_TRUE(IsFileNameInvalid(nullptr));
}

TEST(NameRules, VariableNames) {
  // SIN has the form of a name and is still refused. The limit is again 31 characters.
  struct {
    const wchar_t *name;
    bool valid;
  } cases[] = {
      {L"ab_1", true},
      {L"SIN", false},
      {L"πr", false},
      {L"1a", false},
      {L"a b", false},
      {L"abcdefghijklmnopqrstuvwxyzabcde", true},
      {L"abcdefghijklmnopqrstuvwxyzabcdef", false},
      {L"", false},
  };
  for (auto c : cases) EXPECT_EQ(IsValidIdentifier(c.name), c.valid) << QString::fromWCharArray(c.name).toStdString();
  EXPECT_FALSE(IsValidIdentifier(nullptr));
}

// A note as read from disk: the bytes in a new buffer.
CNote DiskNote(const char *bytes, long size) {
  CNote note{size, nullptr, 0};
  // An empty note still gets one byte, so text is a real buffer that can be freed.
  note.text = static_cast<wchar_t *>(malloc(size_t(size > 0 ? size : 1)));
  memcpy(note.text, bytes, size_t(size));
  return note;
}

TEST(NameRules, NotesFromDisk) {
  struct {
    const char *bytes;
    long size;
    const wchar_t *text;
    long extra;
  } cases[] = {
      {"a\0b\0c\0", 6, L"abc", 0},  // no terminator: the text gains one
      {"a\0b\0c", 5, L"ab", 0},     // an odd size loses its last byte to the terminator
      {"a\0\0\0XYZ", 7, L"a", 3},   // extra data after the terminator stays
      {"a", 1, L"", 0},
      {"", 0, L"", 0},
  };
  for (auto c : cases) {
    CNote note = DiskNote(c.bytes, c.size);
    ASSERT_TRUE(SanitizeNote(note));
    EXPECT_STREQ(note.text, c.text);
    // size counts bytes, with the terminator and any extra data: "abc" gives 2 x 4 = 8, and "a"
    // with XYZ gives 2 x 2 + 3 = 7.
    EXPECT_EQ(note.size, long(sizeof(wchar_t)) * long(wcslen(c.text) + 1) + c.extra);
    unsigned char *disk = nullptr;
    long n = 0;
    note.GetNoteDisk(&disk, &n);
    // An empty note without extra data is written as no bytes at all, not as a lone terminator.
    EXPECT_EQ(n, wcslen(c.text) == 0 && c.extra == 0 ? 0 : 2 * long(wcslen(c.text) + 1) + c.extra);
    if (c.extra > 0) {
      EXPECT_EQ(memcmp(disk + n - c.extra, "XYZ", 3), 0);
    }
    free(disk);
    free(note.text);
  }
}

TEST(NameRules, NoteIntoACallersBuffer) {
  CNote note{};
  ASSERT_TRUE(note.SetText(L"abc"));
  unsigned char buffer[16];
  unsigned char *cursor = buffer;
  // This overload fills the caller's buffer and moves the cursor past it; three letters and the
  // terminator need exactly 8 bytes.
  EXPECT_TRUE(note.GetNoteDisk(cursor, 8));
  EXPECT_EQ(cursor, buffer + 8);
  EXPECT_EQ(memcmp(buffer, "a\0b\0c\0\0\0", 8), 0);
  cursor = buffer;
  // Five bytes hold only two whole units, so the call reports false, yet the cursor still moves by
  // the full 5.
  EXPECT_FALSE(note.GetNoteDisk(cursor, 5)) << "cut to whole units";
  EXPECT_EQ(cursor, buffer + 5);
  note.FreeText();
}

}  // namespace
