// A note as the editor reads and writes it: size bytes beginning with the note's text as 32-bit
// characters and a terminator, and behind them the serialised tree of its formatting as 16-bit
// units and a terminator.
//
// Notes come from files and links, so the data is read within its size only, and a tree record
// that is refused opens the note's text unformatted. Such a note is not written back while its
// text stays unchanged: its stored formatting is kept rather than replaced by the plain tree.
#pragma once

#include <cstdint>

#include "eqw/tree.h"

// The note fields the editor uses (the app framework's note has the same fields).
struct TEqwNoteData {
  int64_t size;
  wchar_t* text;
  uint8_t changed;
};

// The tree of the note laid out with the attributes (0xFF of them applied to a stored tree), or
// null for a note without data. refused tells whether a stored tree record was refused.
CEqw5Tree* EqwNoteToTree(const TEqwNoteData& note, const CEqw5Tree::Attributes& attributes, bool& refused);

// Writes the tree's text and serialised form into the note (a new malloc'ed buffer, the old one
// freed, the changed flag set), unless nothing changed, or the note's record was refused and its
// text is the tree's. False when the note was left as it was.
bool EqwTreeToNote(const CEqw5Tree& tree, TEqwNoteData& note, bool refused);
