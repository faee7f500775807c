// The note reader: the note's data (its text, a terminator, then the serialised tree of its
// formatting) as it comes from a file or a link. A note that opens is laid out, drawn, edited a
// little, written back, and the written note must open again to the same text.
//
// Input: the first byte chooses how the data is built; 0: the bytes are the whole note data; any
// other value: the rest is UTF-8 text, written as a note of the text followed by the text's units
// taken as a serialised tree, so that both halves are reached with readable seeds.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cstring>
#include <string>
#include <vector>

#include "eqw/edit/note_data.h"
#include "fuzz/support/fuzz_support.h"
#include "ui/gfx/bitmap.h"

namespace {

std::vector<unsigned char> NoteBytes(const uint8_t* data, size_t size) {
  if (size == 0 || data[0] == 0) return std::vector<unsigned char>(data + (size ? 1 : 0), data + size);
  const std::wstring text = fuzz::Utf8Text(data + 1, size - 1);
  std::vector<unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.c_str()),
                                   reinterpret_cast<const unsigned char*>(text.c_str() + text.size() + 1));
  for (wchar_t c : text) {
    const unsigned short u = static_cast<unsigned short>(c);
    bytes.push_back(static_cast<unsigned char>(u & 0xFF));
    bytes.push_back(static_cast<unsigned char>(u >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes = NoteBytes(data, size);
  TEqwNoteData note{};
  note.size = static_cast<int64_t>(bytes.size());
  note.text = static_cast<wchar_t*>(malloc(bytes.size() + 1));
  if (!bytes.empty()) memcpy(note.text, bytes.data(), bytes.size());
  bool refused = false;
  CEqw5Tree* tree = EqwNoteToTree(note, CEqw5Tree::NotesDefaultAttributes, refused);
  if (tree) {
    Cbitmap screen(nullptr, 0, 0, 320, 240);
    tree->SetContainerSize(320, 240);
    tree->Calcwh(&screen);
    tree->Draw(&screen);
    tree->SelectAll();
    tree->Calcwh(&screen);
    tree->Draw(&screen);
    wchar_t* text = tree->GetText(false);
    EqwTreeToNote(*tree, note, refused);
    TEqwNoteData copy{};
    copy.size = note.size;
    copy.text = static_cast<wchar_t*>(malloc(static_cast<size_t>(note.size) + 1));
    memcpy(copy.text, note.text, static_cast<size_t>(note.size));
    bool again = false;
    CEqw5Tree* reread = EqwNoteToTree(copy, CEqw5Tree::NotesDefaultAttributes, again);
    wchar_t* rereadText = reread ? reread->GetText(false) : nullptr;
    // The serialised form holds Unicode characters: a surrogate or a value beyond U+10FFFF cannot
    // come back.
    const bool unicode = text && std::all_of(text, text + wcslen(text), [](wchar_t c) {
                           const uint32_t u = static_cast<uint32_t>(c);
                           return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
                         });
    if (!refused && unicode && (!rereadText || wcscmp(text, rereadText) != 0))
      fuzz::Fail("a written note did not open to the same text");
    free(rereadText);
    delete reread;
    free(copy.text);
    free(text);
    delete tree;
  }
  free(note.text);
  return 0;
}
