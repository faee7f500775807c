/*
 * Opens a stored note as a tree and writes an edited tree back. Reading tries the record behind
 * the text, or the data from its first byte when there is no such record, and falls back to a
 * plain tree of the text when Deserialize gives none. The refused flag set by EqwNoteToTree has to
 * be handed to EqwTreeToNote, which compares text and units with the stored ones before it
 * replaces anything.
 */
#include "eqw/edit/note_data.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The text's length in characters within the data, and whether it is terminated there.
long TextLength(const TEqwNoteData& note, bool& terminated) {
  terminated = false;
  if (!note.text || note.size < static_cast<int64_t>(sizeof(wchar_t))) return 0;
  // Only whole characters count: a size of 10 bytes gives 2.
  const long chars = static_cast<long>(note.size / static_cast<int64_t>(sizeof(wchar_t)));
  long n = 0;
  while (n < chars && note.text[n] != 0) ++n;
  terminated = n < chars;
  return n;
}

// The units of data from byte offset on, up to their first 0 or the end of the data, terminated.
std::vector<unsigned short> UnitsFrom(const TEqwNoteData& note, int64_t offset) {
  std::vector<unsigned short> units;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(note.text);
  for (int64_t at = offset; at + 2 <= note.size; at += 2) {
    unsigned short u;
    memcpy(&u, bytes + at, sizeof u);
    if (u == 0) break;
    units.push_back(u);
  }
  // The added 0 ends the list even when the data stops without one, so Deserialize and UnitCount
  // have an end to find.
  units.push_back(0);
  return units;
}

size_t UnitCount(const unsigned short* units) {
  size_t m = 0;
  while (units[m]) ++m;
  return m;
}

}  // namespace

CEqw5Tree* EqwNoteToTree(const TEqwNoteData& note, const CEqw5Tree::Attributes& attributes, bool& refused) {
  refused = false;
  bool terminated = false;
  const long n = TextLength(note, terminated);
  if (!note.text || note.size <= 0) return nullptr;
  // The record's byte offset: for "AB" n is 2 and the units start at byte 12, so a note of exactly
  // 12 bytes has no record.
  const int64_t textBytes = 4 * static_cast<int64_t>(n) + 4;
  const bool hasRecord = terminated && note.size > textBytes;
  const std::vector<unsigned short> units = UnitsFrom(note, hasRecord ? textBytes : 0);
  if (CEqw5Tree* tree = CEqw5Tree::Deserialize(units.data())) {
    tree->SetAttributes(attributes, 0xFF);
    return tree;
  }
  refused = hasRecord;
  std::wstring text(note.text, static_cast<size_t>(n));
  return new CEqw5Tree(attributes, text.c_str());
}

bool EqwTreeToNote(const CEqw5Tree& tree, TEqwNoteData& note, bool refused) {
  wchar_t* text = tree.GetText(false);
  unsigned short* serialised = tree.Serialize();
  bool changed = false;
  if (text && serialised) {
    bool terminated = false;
    const long n = TextLength(note, terminated);
    const bool sameText = note.text && terminated && wcscmp(note.text, text) == 0;
    const int64_t textBytes = 4 * static_cast<int64_t>(n) + 4;
    bool sameTree = false;
    if (sameText && note.size > textBytes) {
      const std::vector<unsigned short> stored = UnitsFrom(note, textBytes);
      const size_t m = UnitCount(serialised);
      // The stored list includes its terminator, hence m + 1; equal lengths also keep memcmp
      // inside both buffers.
      sameTree = stored.size() == m + 1 && memcmp(stored.data(), serialised, 2 * m) == 0;
    }
    if (!(sameText && (sameTree || refused))) {
      const size_t chars = wcslen(text), units = UnitCount(serialised);
      const size_t bytes = 4 * chars + 4 + 2 * units + 2;
      unsigned char* data = static_cast<unsigned char*>(malloc(bytes));
      if (data) {
        memcpy(data, text, 4 * (chars + 1));
        memcpy(data + 4 * (chars + 1), serialised, 2 * (units + 1));
        // The old buffer goes only once the new one is filled, so a failed malloc leaves the note
        // as it was.
        free(note.text);
        note.text = reinterpret_cast<wchar_t*>(data);
        note.size = static_cast<int64_t>(bytes);
        note.changed = 1;
        changed = true;
      }
    }
  }
  free(text);
  free(serialised);
  return changed;
}
