// The interval-arithmetic report: a window over the whole desktop whose pages 0 to 4 show, bit by
// bit, the interval code's constants and a few computations with directed rounding beside their
// correctly rounded references (the first differing bit marked), and whose page 5 lists the
// compiled program of the Implicit plot's first relation with the pieces of its registers. On page
// 5 a digit d loads register d's first piece from the CAS variables fpv<d>l and fpv<d>u and
// evaluates again. Up and Down scroll, Left and Right turn the page, Esc closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/window.h"

class CCrest;
class CCompiled;
struct TEvalInterval;

// The bit picture of a double: its sign ("+", "-", or "?" for not a number), its binary exponent
// and its 53-bit significand (2^63 and the smallest exponent for the infinities).
struct TLine {
  const wchar_t *sign = L"?";
  int32_t exponent = 0;
  uint64_t significand = 0;

  void Set(double v);
  // The sign, the significand's bits 52 to 0 as "1" or "." (every eighth in the mark colour) and
  // the exponent, from the left edge at row y.
  void Draw(Cbitmap &bitmap, long y, unsigned colour, unsigned mark) const;
  // The first column a differs from b in: 0 for another sign, the bit's column, 277 for the
  // exponent alone, 999 for none.
  static long FirstDifference(const TLine &a, const TLine &b);
};

// One entry of pages 0 to 4: its name, the value the interval code has or computes, and the
// correctly rounded reference.
struct TReportEntry {
  const wchar_t *name;
  double value;
  double reference;
};
// The entries of page 0 to 4, computed now (pages 3 and 4 with the rounding mode set toward minus
// infinity for a lower entry and toward plus infinity for an upper one); none for another page.
std::vector<TReportEntry> ReportEntries(long page);

// The listing of a compiled program, one line per instruction, the exit included.
std::vector<std::wstring> ProgramListing(const CCompiled &compiled);
// The heading of piece j of register i: "i-j", the circumstances 7 to 0 ("_" when not a
// circumstance of the piece, else 0 or 1) and the marks of a partial or a discontinuous piece.
std::wstring PieceHeading(size_t i, size_t j, const TEvalInterval &piece);

// Loads the first piece of register d from the numbers the CAS gives for fpv<d>l and fpv<d>u and
// evaluates the crest again; false, nothing changed, when the register holds no piece or a bound
// is no number.
bool UpdateAndEvaluate(CCrest &crest, int d);

class CIAReport : public Cwindow {
 public:
  static constexpr long kPages = 6;

  CIAReport();
  ~CIAReport() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  // A digit on the last page: the register's bounds loaded and evaluated; whether it was one.
  template <unsigned long Page>
  bool KeyEvent_Page(TKeyEvent *event);

  long page = 0;
  bool highlight = false;
  long lineY = 0;
  long scroll = 0;

 private:
  void Text(const wchar_t *text, long x, long y, unsigned colour);
  void Dump(const TReportEntry &entry);
  void DumpProgram(const CCompiled &compiled);
  void DumpRegisters(const CCrest &crest);
};

template <>
bool CIAReport::KeyEvent_Page<5ul>(TKeyEvent *event);

// Opens the report over the desktop, on page 0, with the keys.
void ShowIAReport();

// The first relation of the desktop's Implicit plot, when that plot is up and has compiled it;
// null otherwise.
CCrest *FirstCrestFromImplicit();
