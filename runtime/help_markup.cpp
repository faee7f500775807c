// Expansion of the markup that ties a help text to its examples.
#include <cstdlib>
#include <cwchar>

#include "runtime/help.h"
#include "runtime/resfile_widetext.h"

namespace {

constexpr wchar_t kMarker[] = L"---->";
constexpr long kMarkerLength = 5;
constexpr wchar_t kArrow = 0x2192;

// One example line, pointing into the caller's examples buffer. For "2+2---->4" length is 9 and
// input is 3; without a marker both are equal.
struct TLine {
  const wchar_t *start;
  long length;  // up to the line feed or the end
  long input;   // up to the marker, or the whole line
};

// Position of the marker in the line, or -1.
long FindMarker(const wchar_t *line, long length) {
  for (long k = 0; k + kMarkerLength <= length; ++k)
    if (wmemcmp(line + k, kMarker, size_t(kMarkerLength)) == 0) return k;
  return -1;
}

// "2+2---->4" comes out as "2+2→4". A marker at the very end still gives the arrow, with nothing
// after it.
void Render(CWideText &out, const TLine &line) {
  out.Add(line.start, line.input);
  if (line.input == line.length) return;
  out.Add(kArrow);
  long result = line.input + kMarkerLength;
  out.Add(line.start + result, line.length - result);
}

bool StartsWith(const wchar_t *text, const wchar_t *prefix) { return wcsncmp(text, prefix, wcslen(prefix)) == 0; }

// Reads "<digits>__" at p; the number (clamped above limit) and the end of the token.
bool ExampleNumber(const wchar_t *p, long limit, long &number, const wchar_t *&end) {
  if (*p < L'0' || *p > L'9') return false;
  number = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p)
    if (number <= limit) number = number * 10 + (*p - L'0');
  if (p[0] != L'_' || p[1] != L'_') return false;
  end = p + 2;
  return true;
}

// The end of a token that is not a valid example reference: after the next "__", or before the
// first character at or below the space.
const wchar_t *TokenEnd(const wchar_t *p) {
  // The terminating 0 also counts as at or below the space, so the scan cannot pass the end of the
  // text.
  for (; *p > L' '; ++p)
    if (p[0] == L'_' && p[1] == L'_') return p + 2;
  return p;
}

void ReportToken(void (*report)(const wchar_t *), const wchar_t *itemName, const wchar_t *token, long length) {
  CWideText message;
  message.Add(itemName);
  message.Add(L" Incorrect __ token ");
  message.Add(token, length);
  if (message.Ok()) report(message.Chars());
}

void AddLabel(CWideText &out, CResourceFile *file, long exampleCount) {
  if (!file) return;
  const unsigned char *label = file->Header().bytes + (exampleCount == 1 ? kHdrLabelOne : kHdrLabelMany);
  for (long k = 0; k < kHeaderLabelChars - 1; ++k) {
    wchar_t c = wchar_t(ReadLE16(label + 2 * k));
    if (c == 0) break;
    out.Add(c);
  }
}

}  // namespace

// Works in three steps whose order matters: split the examples into lines, expand the text, then
// compact the examples. The lines point into the examples buffer and Render reads results from it,
// so compacting earlier would destroy them.
bool ExpandHelpMarkup(wchar_t *examples, long &exampleCount, wchar_t *&text, const wchar_t *substitution,
                      CResourceFile *file, void (*report)(const wchar_t *), const wchar_t *itemName) {
  long count = 0;
  if (examples && *examples) {
    count = 1;
    for (const wchar_t *p = examples; *p; ++p) count += *p == L'\n';
  }
  // At least one element is requested, so a null result can only mean short memory.
  auto *lines = static_cast<TLine *>(malloc(size_t(count ? count : 1) * sizeof(TLine)));
  if (!lines) return false;
  const wchar_t *p = examples;
  for (long k = 0; k < count; ++k) {
    const wchar_t *end = wcschr(p, L'\n');
    long length = end ? long(end - p) : long(wcslen(p));
    long marker = FindMarker(p, length);
    lines[k] = {p, length, marker < 0 ? length : marker};
    p += length + 1;
  }

  wchar_t *expanded = nullptr;
  if (text) {
    CWideText out;
    bool referenced = false;
    const wchar_t *from = text;
    // "from" marks the first character not yet copied. Each replacement moves it past the token,
    // so inserted text is never searched for markup.
    for (const wchar_t *at = wcsstr(from, L"__"); at; at = wcsstr(from, L"__")) {
      long number;
      const wchar_t *end;
      // Tested first because this token also begins with "__" and would otherwise end the
      // expansion in the last branch.
      if (StartsWith(at, L"___$___")) {
        out.Add(from, long(at - from));
        out.Add(substitution);
        from = at + 7;
      } else if (at[2] == L'E' && ExampleNumber(at + 3, count, number, end) && number <= count) {
        out.Add(from, long(at - from));
        if (number >= 1) Render(out, lines[number - 1]);
        // "__E0__" also counts as a reference: it inserts nothing but keeps the examples from
        // being appended.
        referenced = true;
        from = end;
      } else if (at[2] == L'E') {
        end = TokenEnd(at + 3);
        if (report) ReportToken(report, itemName, at, long(end - at));
        out.Add(from, long(end - from));
        from = end;
      } else {
        break;
      }
    }
    out.Add(from);
    if (!referenced && count > 0) {
      out.Add(L"\n\n");
      AddLabel(out, file, count);
      out.Add(L":\n");
      for (long k = 0; k < count; ++k) {
        Render(out, lines[k]);
        out.Add(L"\n");
      }
    }
    expanded = out.Take();
    // The single Adds go unchecked; this is the one failure test, and it comes before the old text
    // is freed.
    if (!expanded) {
      free(lines);
      return false;
    }
    free(text);
    text = expanded;
  }

  wchar_t *to = examples;
  for (long k = 0; k < count; ++k) {
    // An input is never longer than its line, so writing does not overtake the lines still to be
    // read. "2+2---->4" and "5" become "2+2", 0, "5", 0. The ranges can overlap, hence wmemmove.
    wmemmove(to, lines[k].start, size_t(lines[k].input));
    to[lines[k].input] = 0;
    to += lines[k].input + 1;
  }
  exampleCount = count;
  free(lines);
  return true;
}
