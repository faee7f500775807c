// The name rules wherever a user names an object, and the note conversion from its disk form.
#pragma once

struct CNote;

// True when the text cannot be the name of an object file: null or empty, a reserved device word
// (con, prn, aux, nul, com0-9, lpt0-9, any case) or such a word other than con followed by a dot,
// a first character that is a control character, a blank or ".", one of " * / : < > ? \ ^ | or a
// control character anywhere, or more than 31 characters.
bool IsFileNameInvalid(const wchar_t *name);

// True when the whole text is a usable new variable name: not a built-in command, π or U+E003
// alone or an identifier of 1 to 31 characters, and a valid file name.
bool IsValidIdentifier(const wchar_t *name);

// Turns a note read from disk (size bytes of 16-bit text, perhaps unterminated, then extra data)
// into its memory form: the text widened to 32-bit characters (a surrogate pair as one) with
// terminator, the extra data after it. A note of at most 1 byte becomes the empty text. False on short memory (the note
// is then empty).
bool SanitizeNote(CNote &note);
