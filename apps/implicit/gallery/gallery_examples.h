// The Implicit app's gallery of examples: 28 texts, each a header that places the plot window and
// up to ten plots of a colour and a relation, and the small parser that reads them. Numbers and
// separators are written with "." and ","; the parser turns them into the marks of the current
// number format, so that every relation parses under every format.
#pragma once

#include <cstdint>

#include "apps/framework/grapher_data.h"
#include "decimal/zqreal.h"

namespace Implicit {

class CGallery {
 public:
  class CRoom {
   public:
    static constexpr long kExamples = 28;
    static constexpr long kMaxRelation = 499;
    static constexpr long kMaxLayers = 10;
    // The examples, numbered 1 to 28 in the gallery: "header`plot`plot…" with plot = colour
    // blank relation.
    static const char *const specs[kExamples];

    class CParser {
     public:
      // Reads an example's text with the number format's decimal mark and argument separator, choosing the
      // dark theme's colours when dark.
      CParser(const char *text, const wchar_t *decimalMark, const wchar_t *argumentSeparator, bool dark);
      enum : unsigned { kRelation = 1, kThemed = 2 };
      // Copies the next token into buffer (n wide characters with the terminating 0): up to a
      // blank, or with kRelation up to a backquote with the abbreviations expanded; with kThemed
      // the part of the theme when a "/" separates two. The number of characters, 0 at the end
      // of the text or when the buffer would overflow.
      long Pull(long n, wchar_t *buffer, unsigned flags);
      // The plot window for a grid of width x height pixels and the plot flags word.
      bool Domain(uint32_t &flags, long width, long height, TDRect &window);
      // The next number; not-a-number when it cannot be read.
      zqreal Num();
      // The next colour token: 0xRRGGBB and the count of repeats of a "+n" suffix.
      bool Color(uint32_t &colour, uint32_t &repeat);
      bool AtEnd() const { return *at == 0; }

     private:
      const char *at;
      const wchar_t *decimalMark, *argumentSeparator;
      bool dark;
    };
  };
};

}  // namespace Implicit
