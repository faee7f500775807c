/*
 * Copies a text character by character and puts version, build or host details in place of its
 * three-character marks.
 */
#include "runtime/help_product.h"

#include "runtime/calc_services.h"
#include "runtime/platform_hooks.h"
#include "runtime/resfile_widetext.h"

namespace {

constexpr wchar_t kVersion[] = L"1.4.9";
constexpr wchar_t kBuildDate[] = L"20171115";
constexpr wchar_t kRevision[] = L"13011";

void AddMark(CWideText &out, wchar_t mark) {
  wchar_t buffer[kOperatingSysStringSize];
  switch (mark) {
    case L'C':
      out.Add(kVersion);
      break;
    case L'D':
      // The first four digits of the build date are the year, here 2017.
      out.Add(kBuildDate, 4);
      break;
    case L'H':
      GetHardwareString(buffer);
      out.Add(buffer);
      break;
    case L'O':
      GetOperatingSysString(buffer);
      out.Add(buffer);
      break;
    case L'S':
      // Stops at a 0 or after 16 characters, so a full serial needs no terminator. The cast keeps
      // bytes above 127 from turning negative.
      for (int k = 0; CalcServices && k < 16 && CalcServices->serial[k]; ++k)
        out.Add(wchar_t(static_cast<unsigned char>(CalcServices->serial[k])));
      break;
    default:  // V
      out.Add(kBuildDate, 4);
      out.Add(L' ');
      out.Add(kBuildDate + 4, 2);
      out.Add(L' ');
      out.Add(kBuildDate + 6, 2);
      out.Add(L" (");
      out.Add(kRevision);
      out.Add(L") BETA");
  }
}

}  // namespace

wchar_t *ExpandProductMarks(const wchar_t *text) {
  CWideText out;
  for (const wchar_t *p = text; p && *p; ++p) {
    // The test of p[1] matters: wcschr also finds the terminator, so a final bar would match and
    // p[2] would lie past the end.
    if (p[0] == L'|' && p[1] && wcschr(L"CDHOSV", p[1]) && p[2] == L'|') {
      AddMark(out, p[1]);
      p += 2;
    } else {
      out.Add(*p);
    }
  }
  return out.Take();
}
