// The streams through which FreeType reads the font files.
//
// Font files are found by name under the search-path prefix "fonts", in the folders the shell
// registers for it; the first folder that holds the file wins.
#pragma once

#include <ft2build.h>

#include <cstdio>
#include FT_FREETYPE_H

// Registers the folders searched for font files under "fonts", replacing the earlier ones; a count
// of 0 clears them. False, with nothing changed, for a negative count or a missing folder name.
bool FontSetSearchPaths(char const* const* folders, long count);

// Opens the font file of the UTF-8 name for reading and stores its size in bytes; null, with size
// untouched, when no registered folder holds it.
std::FILE* FontFilePointer(char const* name, unsigned long& size);

// Stream read callback: moves to offset; a count of 0 is a pure move that answers 0 (non-zero when
// the move fails); otherwise reads up to count bytes and returns how many were read (0 on error).
unsigned long FontReadFunc(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);

// Stream close callback: closes the file and frees the block the stream's path-name field points
// to (the stream record itself, when the opener allocated it there).
void FontCloseFunc(FT_Stream stream);
