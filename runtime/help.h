// Help items of the language resource files.
//
// A help record (records follow each other with no gaps, sorted by ascending id):
//   0  4        the help id
//   4  4        offset of the item's text data in the help-text area
//   8  2        length in bytes of the text data
//   10 1        flags: bit 1 a title text, bit 2 a main text, bit 3 examples; bits 0 and 4-7 are
//               editing marks of the authoring model
//   11 1        n, the length of the record name (the item's short title)
//   12 2(n + 1) the record name as 16-bit characters and a 0
// The text data of an item: a 16-bit value kept for the authoring model, then its texts, each
// starting at a byte boundary: in the authoring form the item's name, its children's names ended
// by an empty text, its linked items' names ended by an empty text and one further text; then the
// title text, the main text and the examples (one per line) when their flags are set; then two
// extra texts when bit 0 of the header flags is set.
#pragma once

#include "runtime/resfile.h"

enum : unsigned {
  kHelpHasTitle = 0x02,
  kHelpHasText = 0x04,
  kHelpHasExamples = 0x08,
};
constexpr long kHelpRecordFixedSize = 14;  // a record without the characters of its name

inline THelpID HelpRecordId(const unsigned char *record) { return ReadLE32(record); }
inline uint32_t HelpRecordTextOffset(const unsigned char *record) { return ReadLE32(record + 4); }
inline uint32_t HelpRecordTextLength(const unsigned char *record) { return ReadLE16(record + 8); }
inline unsigned HelpRecordFlags(const unsigned char *record) { return record[10]; }
inline long HelpRecordNameLength(const unsigned char *record) { return record[11]; }
inline long HelpRecordSize(const unsigned char *record) {
  return kHelpRecordFixedSize + 2 * HelpRecordNameLength(record);
}
// Copies the record name into out (size characters with the terminator).
void HelpRecordName(const unsigned char *record, wchar_t *out, long size);

// All texts of one item's text data; missing texts are null. FreeHelpItemTexts releases them.
struct THelpItemTexts {
  unsigned value;
  wchar_t *name;
  wchar_t **children;
  long childCount;
  wchar_t **links;
  long linkCount;
  wchar_t *further;
  wchar_t *title;
  wchar_t *text;
  wchar_t *examples;
  wchar_t *extra[2];
};
// Reads and decodes the text data of a record of the file. False, with everything null, when the
// data cannot be read or decoded.
bool DecodeHelpItemTexts(CResourceFile &file, const unsigned char *record, THelpItemTexts &out);
void FreeHelpItemTexts(THelpItemTexts &texts);

// Expands the markup of a main text with its examples:
//   "___$___"  is replaced by the substitution;
//   "__E<n>__" with 0 <= n <= exampleCount is replaced by example n (nothing for 0), rendered as
//   its
//              input and, when the line holds the marker "---->", U+2192 and its result;
//   any other "__E..." is kept and, with a report function, reported with the item name;
//   "__" followed by anything else ends the expansion: the rest is copied unchanged.
// When no example was referenced, the examples are appended below a blank line and the header
// label for one or several examples. The text is replaced by the result (a null text only has
// its examples split). The examples are split at their line feeds and rewritten in place to hold
// each line's input part, terminated, one after another; exampleCount receives the line count.
// False when memory runs short (text and examples unchanged).
bool ExpandHelpMarkup(wchar_t *examples, long &exampleCount, wchar_t *&text, const wchar_t *substitution,
                      CResourceFile *file, void (*report)(const wchar_t *), const wchar_t *itemName);
