// The firmware's narrow formatted printing, through which the computer-algebra engine prints its
// numbers.
//
// Conversions follow the printf family of the C standard with these differences: flags "-", "+",
// " ", "#", "0" and "!" (a second alternate form: trailing zeros removed from f and e conversions
// but ".0" kept, and up to 26 significant digits instead of 16); length letters "l" and "ll" only;
// "p" prints upper-case hexadecimal with a "0x" prefix only under "#"; negative zero prints without
// a sign; "a" and "A" print at most 12 fraction digits, cut rather than rounded; "c" with a
// precision repeats the character; "z" prints a string and frees it; "q" and "Q" double the single
// quotes of a string ("Q" also puts it in single quotes, a null string giving NULL), "w" doubles
// the double quotes; an unknown conversion letter ends the output where it stands.
#pragma once

#include <cstdarg>
#include <cstdint>

// A growable string accumulator.
struct StrAccum {
  char *base;            // the caller's buffer, never freed here
  char *text;            // the current text buffer: base or a malloc buffer; null after a failure
  int count;             // length of everything appended, including what did not fit
  uint64_t allocated;    // size of the text buffer in bytes
  uint64_t maxSize;      // the largest size growing may reach
  uint8_t mallocFailed;  // an allocation failed
  uint8_t growable;      // the text buffer may grow
  uint8_t tooBig;        // text was cut or dropped for want of room
};

// Starts an empty accumulator over base (size bytes), growing allowed up to maxSize bytes.
void firStrAccumInit(StrAccum *accum, char *base, unsigned long size, int maxSize);
// Appends n characters of text (a negative n: its length, limited to 30 bits). The count grows by
// n in every case; text that does not fit is cut (without growing) or the buffer grows to exactly
// what is needed; beyond the maximum size or when memory runs out the text buffer is dropped.
void firStrAccumAppend(StrAccum *accum, const char *text, int n);
// Appends n spaces.
void firAppendSpace(StrAccum *accum, int n);
// Frees the text buffer unless it is the base, and forgets it.
void firStrAccumReset(StrAccum *accum);
// Terminates the text; when growing is allowed and the text is still in the base, moves it into a
// malloc buffer of count + 1 bytes. Returns the text buffer (null after a failure).
char *firStrAccumFinish(StrAccum *accum);

// Formats into the accumulator.
void firVXPrintf(StrAccum *accum, const char *format, va_list args);

// A new malloc string of the formatted text (at most 1,000,000,000 bytes); null on failure.
char *firvmprintf(const char *format, va_list args);
char *firmprintf(const char *format, ...);
// The same, stored into *out when out is not null (null on failure); returns the count.
int firvasprintf(char **out, const char *format, va_list args);
int firasprintf(char **out, const char *format, ...);
// Formats into buffer, writing at most size - 1 characters and a terminator; returns the length the
// whole text has. Size 0 writes nothing and returns 0.
int firvsnprintf(char *buffer, unsigned long size, const char *format, va_list args);
int firsnprintf(char *buffer, unsigned long size, const char *format, ...);
// firvsnprintf with a size of 0x7FFF.
int firsprintf(char *buffer, const char *format, ...);
int firvsprintf(char *buffer, const char *format, va_list args);

bool firIsNaN(double value);
// The length of text limited to 30 bits; 0 for null.
int firStrlen30(const char *text);
