// Program files: the source text of a program, read into one statement block of its items.
//
// The items, in source order: function definitions (user functions), top-level variable
// declaration lists (EXPORT-row calls), CAS sections (CAS value objects) and icons (a string of the
// icon's name with the image after it). Forward declarations and pragma lines yield no item but
// shape the rest of the file. The evaluator runs the block once to define the program's names.
#pragma once

#include "objects/language/parse.h"

// Parses the whole text at the position as a program file and pushes the block of its items.
Errors ParseProgramFile(TParseData *pd);

// A CAS section is parsed by EvalHooks.language.casSectionParser (objects/eval/eval_hooks.h).

// The largest icon accepted, in pixels each way: the size of the screen.
inline constexpr long IconMaxWidth = 320;
inline constexpr long IconMaxHeight = 240;

// The image that follows an icon's name in its string object, at the next 8-byte boundary after
// the name's terminator: the size, then width * height pixels 0xAARRGGBB row after row.
struct TIconImage {
  uint32_t width;
  uint32_t height;
  uint32_t *Pixels() { return reinterpret_cast<uint32_t *>(this + 1); }
  const uint32_t *Pixels() const { return reinterpret_cast<const uint32_t *>(this + 1); }
};
// The image of an icon item, or null for any other object.
const TIconImage *IconImageOf(const TZQObj *item);
