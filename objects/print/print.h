// Printing objects back to text of the calculator language.
//
// The printer walks an object tree and appends its text to a TPrintStruct, a wide-character
// buffer that is either growable (malloc'd, grown 1024 characters at a time) or a caller's fixed
// buffer that is never written beyond. Numbers go through the number formatter under the print
// settings; calls of rows with a print handler are printed by that handler (the operators, the
// program statements and the list-literal wrapper have one), every other call in function form
// name(arguments).
#pragma once

#include <cstdint>

#include "objects/core/object.h"
#include "decimal/realtext.h"

// Bits of TPrintStruct::flags.
enum : uint8_t {
  // Statements and function bodies go on separate lines, indented.
  PrintLayout = 0x01,
  // Everything on one line; statement handlers leave layout mode off.
  PrintSingleLine = 0x02,
  // CAS values as their bare text.
  PrintBareCas = 0x04,
  // Complex numbers as (re, im) pairs.
  PrintComplexPairs = 0x08,
  // A complex number whose imaginary part is zero (not shown in polar form) as the pair (re, 0),
  // which reads back as a complex: written alone its real part reads back as a real, which not
  // every operation takes as the complex does (the factorial of a complex is refused).
  PrintComplexKind = 0x10,
};

// Objects nested deeper than this are not printed: the print gives nothing, as when memory runs
// out, so that a deep tree (read from a file, say) cannot exhaust the stack of the recursive
// printer. Entries nest at most about 4,000 levels (the parser's limit); a chain of one operator
// (a sum of many terms) is printed in a loop and counts as one level.
inline constexpr long PrintMaxNesting = 4500;

// Characters a growable buffer grows by.
inline constexpr long PrintGrowStep = 1024;
// Free characters SubPrint keeps in a growable buffer before each object.
inline constexpr long PrintReserve = 128;

// The output of one print. A zero character always follows the text at end once the buffer exists.
struct TPrintStruct {
  wchar_t *begin = nullptr;
  wchar_t *end = nullptr;
  // Characters still free before the terminator's place.
  long avail = 0;
  uint8_t growable = 1;
  // Blanks before each line in layout mode.
  long indent = 0;
  uint8_t flags = 0;
  // Number-format settings; the printer toggles PrintFractionParens in its format word.
  CCalcPrintData *printData = nullptr;
  // Objects being printed, one inside the other, and whether the tree went deeper than
  // PrintMaxNesting.
  long depth = 0;
  bool tooDeep = false;

  // Appends a text; a leading blank is dropped when the buffer is empty or ends with a character
  // below 33. False when the buffer cannot hold the text (nothing more is written then).
  bool Add(const wchar_t *text);
  bool Add(wchar_t c);
  // Layout mode: a newline and indent blanks; otherwise one blank.
  bool PrintIndent();
  // Grows a growable buffer by PrintGrowStep characters; false when memory runs out or the buffer
  // is fixed.
  bool Grow();
  long Length() const { return begin != nullptr ? long(end - begin) : 0; }
};

// Appends the text of obj (nothing for null); false when the output ran short or a part failed.
bool SubPrint(const TZQObj *obj, TPrintStruct *out);

// Appends the argument separator, and a blank after it when the settings ask for one.
bool PrintSeparator(TPrintStruct *out, bool blankAllowed);

// A new string in the form used to put the object back into an editor: current separators, all
// digits, the standard format, no blank after separators. Null when memory runs out or the object
// nests deeper than PrintMaxNesting.
wchar_t *PrintEdit(const TZQObj *obj);

// Prints into a caller's buffer of size characters (at most size - 1 and a terminator) with the
// current settings; statements in layout form. Returns the characters written plus one (0 when
// size is not positive); an object nested deeper than PrintMaxNesting writes the empty text.
long PrintToBuffer(const TZQObj *obj, wchar_t *buffer, long size);

// The text of an error object: its message, then for each message line the prefix and the line's
// template with %1..%99 filled from the line's parameters. A new string (free), or null when the
// text is empty or memory runs out.
wchar_t *ErrorToString(const TZQObj *error, const wchar_t *prefix);
