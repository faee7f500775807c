/*
 * Shows a diagnostic window that sets numeric constants and directed-rounding results beside the
 * bit patterns they must have, and dumps the program and registers of a live crest. Pages 0 to 4
 * go from ReportEntries through Dump, which turns each value and its reference into a TLine and
 * compares them bit by bit. The later page branch lists the first crest's program, then its
 * pieces. Key events change the page, the scroll offset or a register and set kRepaint; Draw acts
 * on that flag and lays out rows downward through the shared lineY, so the order of its calls is
 * the order on screen.
 */
#include "apps/implicit/interval/ia_report.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>

#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "apps/implicit/interval/interval.h"
#include "apps/implicit/interval/node.h"
#include "cas/app_cas.h"
#include "ui/events/event_records.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr long kWidth = 320, kHeight = 240;
// Bit 52 is drawn at x = 7 and bit 0 at 7 + 5 * 52 = 267, which leaves the exponent its own column
// from 277. FirstDifference returns these same positions, so drawing and highlighting must keep
// using the same constants.
constexpr long kBitX = 7, kBitStep = 5, kExponentX = 277;
// Must stay at or above kWidth: Dump takes a column inside the window as a difference to
// highlight.
constexpr long kNoDifference = 999;
constexpr long kScrollStep = 50;
constexpr unsigned kFont = 1;

// The correctly rounded references, written as the bits they must have.
constexpr double kPi = 0x1.921fb54442d18p+1, kPiUp = 0x1.921fb54442d19p+1;
// Neighbouring doubles on either side of 1/3, so a correct outward-rounded quotient has exactly
// these two bounds.
constexpr double kThirdDown = 0x1.5555555555555p-2, kThirdUp = 0x1.5555555555556p-2;

// The computations of pages 3 and 4, each made in the rounding mode of its bound. Every operand
// and every result goes through volatile: the optimiser may otherwise move an operation across
// the calls that set and restore the mode (-frounding-math does not stop it), as the Release
// build did.
double Quotient(double a, double b, int mode) {
  // The mode holds for the lifetime of m, so the guard must be constructed before the division.
  CRoundingMode m(mode);
  volatile double x = a, y = b;
  volatile double q = x / y;
  return q;
}
// Both operations round the same way. The sum grows with the quotient, so rounding down twice
// gives a lower bound and rounding up twice an upper one, for a negative c too.
double QuotientPlus(double a, double b, double c, int mode) {
  CRoundingMode m(mode);
  volatile double x = a, y = b, z = c;
  volatile double q = x / y;
  volatile double r = q + z;
  return r;
}
// The interval product [a/b rounded down, a/b rounded up] x [c, c] by the evaluator's own rule.
TInterval QuotientTimes(double a, double b, double c) {
  TInterval q{Quotient(a, b, FE_DOWNWARD), Quotient(a, b, FE_UPWARD)};
  // Set after the two quotients, because each of them runs under a mode of its own.
  CRoundingMode m(FE_DOWNWARD);
  TInterval r;
  r.SetToPosMult_RD(c, q);
  return r;
}

// Pads but never cuts: a longer text stays whole and pushes the later columns to the right.
void Pad(std::wstring &s, size_t to) {
  if (s.size() < to) s.append(to - s.size(), L' ');
}

}  // namespace

// ---- Bit pictures -------------------------------------------------------------------------------

void TLine::Set(double v) {
  // Not a number fails both comparisons and gets the question mark; negative zero compares equal
  // to zero and gets a plus.
  sign = v >= 0 ? L"+" : v < 0 ? L"-" : L"?";
  if (std::isinf(v)) {
    exponent = INT32_MIN;
    // Bit 63 lies above the 53 bits that are drawn and compared, so an infinity shows as a row of
    // dots.
    significand = uint64_t(1) << 63;
    return;
  }
  // Zero has no binary exponent: the smallest stands for it; not a number has none at all.
  if (std::isnan(v) || v == 0) {
    exponent = v == 0 ? INT32_MIN : 0;
    significand = 0;
    return;
  }
  // For v = 3 the exponent is 1 and the shift 51, giving 3 * 2^51, that is bits 52 and 51 set. The
  // smallest subnormal, 2^-1074, needs a shift of 1126, applied as 563 twice.
  exponent = int32_t(std::logb(v));
  const int shift = 52 - exponent;
  // 2^shift overflows or underflows a double at the ends of the range: scale in two steps.
  const double scaled = std::ldexp(std::ldexp(std::fabs(v), shift / 2), shift - shift / 2);
  // The scaled value is a whole number from 2^52 up to but excluding 2^53, so the conversion loses
  // nothing and bit 52 is set.
  significand = uint64_t(scaled);
}

// Draws one row with the leading bit at the left and zeros as dots. Bits 48, 40 and so on down to
// 0 take the mark colour, to make positions countable.
void TLine::Draw(Cbitmap &bitmap, long y, unsigned colour, unsigned mark) const {
  const auto text = [&](const wchar_t *t, long x, unsigned c) {
    bitmap.TextOut(t, x, y, CTextOutFlags{LONG_MAX, LONG_MAX, kFont | kTextDrawOverflow, c, 0}, nullptr, nullptr);
  };
  text(sign, 0, colour);
  for (int bit = 52; bit >= 0; --bit)
    text((significand >> bit) & 1 ? L"1" : L".", kBitX + kBitStep * (52 - bit), bit % 8 == 0 ? mark : colour);
  text(std::to_wstring(exponent).c_str(), kExponentX, colour);
}

// Gives the x position of the leftmost differing part, in the order sign, significand, exponent.
// Values that differ in the last bit alone give 267, in the exponent alone 277.
long TLine::FirstDifference(const TLine &a, const TLine &b) {
  if (std::wcscmp(a.sign, b.sign) != 0) return 0;
  for (int bit = 52; bit >= 0; --bit)
    if (((a.significand ^ b.significand) >> bit) & 1) return kBitX + kBitStep * (52 - bit);
  return a.exponent == b.exponent ? kNoDifference : kExponentX;
}

// ---- The entries --------------------------------------------------------------------------------

std::vector<TReportEntry> ReportEntries(long page) {
  // Each of the five pages has eight entries, and at 30 pixels an entry they fill the window's 240
  // exactly. Other page numbers give an empty list.
  switch (page) {
    case 0:
      return {{L"N_Infinity", N_Infinity, HUGE_VAL},
              {L"N_NegInfinity", N_NegInfinity, -HUGE_VAL},
              {L"N_Max", N_Max, 0x1.fffffffffffffp+1023},
              {L"N_NegMax", N_NegMax, -0x1.fffffffffffffp+1023},
              {L"N_2_32", N_2_32, 0x1p32},
              {L"N_2_64", N_2_64, 0x1p64},
              {L"N_Pi", N_Pi, kPi},
              {L"N_p5_Pi", N_p5_Pi, 0x1.921fb54442d18p+0}};
    case 1:
      return {{L"N_2_Pi", N_2_Pi, 0x1.921fb54442d18p+2},
              {L"N_1p5_Pi", N_1p5_Pi, 0x1.2d97c7f3321d2p+2},
              {L"N_2p5_Pi", N_2p5_Pi, 0x1.f6a7a2955385ep+2},
              {L"N_3p5_Pi", N_3p5_Pi, 0x1.5fdbbe9bba775p+3},
              {L"NI_180_dPi_lower", NI_180_dPi_lower, 0x1.ca5dc1a63c1f7p+5},
              {L"NI_180_dPi_upper", NI_180_dPi_upper, 0x1.ca5dc1a63c1f8p+5},
              {L"NI_Pi_d180_lower", NI_Pi_d180_lower, 0x1.1df46a2529d39p-6},
              {L"NI_Pi_d180_upper", NI_Pi_d180_upper, 0x1.1df46a2529d3ap-6}};
    case 2: {
      // This third comes from the evaluator's own DoDivide on point pieces, unlike page 3, which
      // divides directly. If no piece comes back, NAN stands in and differs from the reference at
      // the sign already.
      TRegister q;
      DoDivide({1, 1, 0, 0, 0}, {3, 3, 0, 0, 0}, q);
      const double lower = q.empty() ? NAN : q[0].lower, upper = q.empty() ? NAN : q[0].upper;
      return {{L"NI_Pi_lower", NI_Pi_lower, kPi},
              {L"NI_Pi_upper", NI_Pi_upper, kPiUp},
              {L"NI_p5_Pi_lower", NI_p5_Pi_lower, 0x1.921fb54442d18p+0},
              {L"NI_p5_Pi_upper", NI_p5_Pi_upper, 0x1.921fb54442d19p+0},
              {L"NI_2_Pi_lower", NI_2_Pi_lower, 0x1.921fb54442d18p+2},
              {L"NI_2_Pi_upper", NI_2_Pi_upper, 0x1.921fb54442d19p+2},
              {L"r_div13_lower", lower, kThirdDown},
              {L"r_div13_upper", upper, kThirdUp}};
    }
    case 3:
      // Subtracting 1 shows the second rounding: 1/3 rounded down, minus 1, falls halfway between
      // two doubles, and downward mode takes the one of larger magnitude, ending in 6.
      return {{L"i_div13_lower", Quotient(1, 3, FE_DOWNWARD), kThirdDown},
              {L"i_div13_upper", Quotient(1, 3, FE_UPWARD), kThirdUp},
              {L"i_div13pp5_lower", QuotientPlus(1, 3, 0.5, FE_DOWNWARD), 0x1.aaaaaaaaaaaaap-1},
              {L"i_div13pp5_upper", QuotientPlus(1, 3, 0.5, FE_UPWARD), 0x1.aaaaaaaaaaaabp-1},
              {L"i_div13p1_lower", QuotientPlus(1, 3, 1, FE_DOWNWARD), 0x1.5555555555555p+0},
              {L"i_div13p1_upper", QuotientPlus(1, 3, 1, FE_UPWARD), 0x1.5555555555556p+0},
              {L"i_div13s1_lower", QuotientPlus(1, 3, -1, FE_DOWNWARD), -0x1.5555555555556p-1},
              {L"i_div13s1_upper", QuotientPlus(1, 3, -1, FE_UPWARD), -0x1.5555555555555p-1}};
    case 4: {
      // Three times the lower third is 1 - 2^-54, which rounds down to 1 - 2^-53; three times the
      // upper third is 1 + 2^-53, which rounds up to 1 + 2^-52. Hence the references on both sides
      // of 1.
      const TInterval third3 = QuotientTimes(1, 3, 3), sevenths5 = QuotientTimes(3, 7, 5);
      return {{L"i_div13x3_lower", third3.lower, 0x1.fffffffffffffp-1},
              {L"i_div13x3_upper", third3.upper, 0x1.0000000000001p+0},
              {L"i_div13p3_lower", QuotientPlus(1, 3, 3, FE_DOWNWARD), 0x1.aaaaaaaaaaaaap+1},
              {L"i_div13p3_upper", QuotientPlus(1, 3, 3, FE_UPWARD), 0x1.aaaaaaaaaaaabp+1},
              {L"i_div37_lower", Quotient(3, 7, FE_DOWNWARD), 0x1.b6db6db6db6dbp-2},
              {L"i_div37_upper", Quotient(3, 7, FE_UPWARD), 0x1.b6db6db6db6dcp-2},
              {L"i_div37x5_lower", sevenths5.lower, 0x1.1249249249248p+1},
              {L"i_div37x5_upper", sevenths5.upper, 0x1.124924924924ap+1}};
    }
    default:
      return {};
  }
}

// ---- Programs and registers ---------------------------------------------------------------------

std::vector<std::wstring> ProgramListing(const CCompiled &compiled) {
  std::vector<std::wstring> lines;
  if (!compiled.HasProgram()) return lines;
  const uint16_t *program = compiled.program;
  for (uint32_t pc = 0; pc <= compiled.programLength;) {
    const uint16_t op = program[pc];
    const uint16_t props = TINF_Prop::Of(op);
    const uint16_t cls = props & TINF_Prop::ClassMask;
    // The mnemonic table is indexed for native opcodes only; higher ones get a placeholder.
    std::wstring line = op <= OpLastNative ? TINF_Prop::mnemonic[op] : L"????";
    // Walks the words after the opcode: first the operand count of a counted operator, then the
    // branch number if the opcode has one. After that it rests on the first operand, so these
    // reads must keep their order.
    uint32_t at = pc + 1;
    uint32_t operands = cls;
    if (cls == TINF_Prop::Counted) operands = program[at++];
    if (cls == 0) operands = op == OpLoad ? 2 : op == OpStor ? 1 : 0;
    if (props & TINF_Prop::CircMask) line += L"_" + std::to_wstring(program[at++]);
    Pad(line, 8);
    for (uint32_t k = 0; k < operands; ++k) {
      line += L" " + std::to_wstring(program[at + k]);
      Pad(line, 12 + 4 * k);
    }
    const bool destination = operands != 0;
    if (destination) {
      Pad(line, 16);
      line += L" -> " + std::to_wstring(program[at + operands]);
    }
    lines.push_back(line);
    if (op == OpExit) break;
    // Steps past the operands and the destination word. A two-operand instruction at 10 without a
    // branch number has operands at 11 and 12, its destination at 13, and the next opcode at 14.
    pc = at + operands + (destination ? 1 : 0);
  }
  return lines;
}

// Writes one character per tracked branch, bit 7 first: an underscore where the piece does not
// rest on it, otherwise the side taken. Mask 101 with circumstances 001 (binary) gives _____0_1.
std::wstring PieceHeading(size_t i, size_t j, const TEvalInterval &piece) {
  std::wstring s = std::to_wstring(i) + L"-" + std::to_wstring(j) + L" ";
  for (int id = 7; id >= 0; --id) {
    const uint8_t bit = uint8_t(1u << id);
    s += !(piece.circumstanceMask & bit) ? L'_' : (piece.circumstances & bit) ? L'1' : L'0';
  }
  if (piece.flags & TEvalInterval::Partial) s += L" cancol";
  if (piece.flags & TEvalInterval::Discontinuous) s += L" canjum";
  return s;
}

bool UpdateAndEvaluate(CCrest &crest, int d) {
  // The sign test comes first, since a negative d would turn into a large index in the casts that
  // follow.
  if (d < 0 || size_t(d) >= crest.RegisterCount() || crest.Register(uint16_t(d)).empty()) return false;
  const std::wstring name = L"fpv" + std::to_wstring(d);
  double lower = 0, upper = 0;
  // Register 3 reads the names fpv3l and fpv3u; a non-null answer counts as failure. Both bounds
  // are read before the register is touched, so a failure leaves the crest as it was.
  if (CASDoubleFromString(EngineCasParser, (name + L"l").c_str(), lower, L"") != nullptr) return false;
  if (CASDoubleFromString(EngineCasParser, (name + L"u").c_str(), upper, L"") != nullptr) return false;
  if (!crest.SetFirstPiece(uint16_t(d), lower, upper)) return false;
  // The verdict is dropped: true means that the program was run again, not that the relation
  // holds.
  crest.Evaluate();
  return true;
}

// ---- The window ---------------------------------------------------------------------------------

CIAReport::CIAReport() : Cwindow(Desktop, 0, 0, kWidth, kHeight) {
  FocusAndRaise();
  // Without this flag the first Draw would return before painting anything.
  flags |= kRepaint;
}

CIAReport::~CIAReport() {
  // Hands the keyboard back only while this window still holds it, so that a target chosen since
  // is not displaced.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

void ShowIAReport() {
  // The pointer is not kept: Esc makes the window delete itself, so it has to come from new.
  if (Desktop != nullptr) new CIAReport();
}

void CIAReport::Text(const wchar_t *text, long x, long y, unsigned colour) {
  TextOut(text, x, y, CTextOutFlags{LONG_MAX, LONG_MAX, kFont | kTextDrawOverflow, colour, 0}, nullptr, nullptr);
}

void CIAReport::Dump(const TReportEntry &entry) {
  TLine value, reference;
  value.Set(entry.value);
  reference.Set(entry.reference);
  const long column = TLine::FirstDifference(value, reference);
  // The band runs from the first difference to the right edge and is painted before the texts,
  // which would otherwise be covered.
  if (highlight && column < kWidth) SetPixels(column, lineY + 4, kWidth - column, 28, 0x800000);
  Text(entry.name, 0, lineY, 0xFFFFFF);
  value.Draw(*this, lineY + 10, 0xFFFFFF, 0xFF80FF);
  reference.Draw(*this, lineY + 20, 0x00FF00, 0x00FF00);
  lineY += 30;
}

void CIAReport::DumpProgram(const CCompiled &compiled) {
  for (const std::wstring &line : ProgramListing(compiled)) {
    Text(line.c_str(), 0, lineY, 0xFFFFFF);
    lineY += 10;
  }
}

void CIAReport::DumpRegisters(const CCrest &crest) {
  static constexpr unsigned kBands[2][2] = {{0x005050, 0x003030}, {0x600000, 0x400000}};
  for (size_t i = 0; i < crest.RegisterCount(); ++i) {
    const TRegister &pieces = crest.Register(uint16_t(i));
    for (size_t j = 0; j < pieces.size(); ++j) {
      // The hue alternates with the register and the shade with the piece, which keeps
      // neighbouring rows apart. An empty register takes no row.
      SetPixels(0, lineY, kWidth, 30, kBands[i % 2][j % 2]);
      Text(PieceHeading(i, j, pieces[j]).c_str(), 0, lineY, 0xFFFFFF);
      TLine bound;
      bound.Set(pieces[j].lower);
      bound.Draw(*this, lineY + 10, 0x00FFFF, 0xFF00FF);
      bound.Set(pieces[j].upper);
      bound.Draw(*this, lineY + 20, 0xFFFF00, 0x00FF00);
      lineY += 30;
    }
  }
}

bool CIAReport::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  SetPixels(0, 0, kWidth, kHeight, 0x005000);
  highlight = true;
  // The scroll offset is the y of the first row, so a negative one moves the content up.
  lineY = scroll;
  if (page < 5) {
    for (const TReportEntry &entry : ReportEntries(page)) {
      // The infinities differ from their references in no bit worth marking.
      highlight = !(page == 0 && std::isinf(entry.value));
      Dump(entry);
    }
  } else if (const CCrest *crest = FirstCrestFromImplicit()) {
    DumpProgram(crest->Compiled());
    DumpRegisters(*crest);
  }
  // A triangle in the bottom right corner, painted after the rows so that the page number stays
  // readable over scrolled content.
  long corner[6] = {kWidth, 210, 290, kHeight, kWidth, kHeight};
  FillPoly(corner, 3, 0x606000);
  Text(std::to_wstring(page).c_str(), 308, 222, 0xFFFFFF);
  return true;
}

// Digits 0 to 9 select the register to edit. False lets KeyEvent go on to its navigation keys; a
// digit counts as handled even when the update fails and only warns.
template <>
bool CIAReport::KeyEvent_Page<5ul>(TKeyEvent *event) {
  CCrest *crest = FirstCrestFromImplicit();
  if (crest == nullptr || WindowHooks.calc.keyText == nullptr) return false;
  const wchar_t *text = WindowHooks.calc.keyText(event->key);
  if (text == nullptr || text[0] < L'0' || text[0] > L'9') return false;
  if (UpdateAndEvaluate(*crest, int(text[0] - L'0')))
    flags |= kRepaint;
  else
    CalcWarning();
  return true;
}

bool CIAReport::KeyEvent(TKeyEvent *event) {
  if (page == 5 && KeyEvent_Page<5ul>(event)) return true;
  switch (event->key) {
    case K_Up:
      scroll += kScrollStep;
      break;
    case K_Down:
      scroll -= kScrollStep;
      break;
    case KS_Up:
      scroll = 0;
      break;
    case K_Left:
    case K_Bksp:
    case K_Minus:
      // Adding kPages first keeps the remainder from going negative: page 0 wraps to kPages - 1.
      page = (page + kPages - 1) % kPages;
      scroll = 0;
      break;
    case K_Right:
    case K_Space:
    case K_Plus:
      page = (page + 1) % kPages;
      scroll = 0;
      break;
    case K_Esc:
      // No member may be used after this, so the case returns at once instead of reaching the flag
      // update below.
      delete this;
      if (Desktop != nullptr) Cwindow::RepaintClanOf(Desktop);
      return true;
    default:
      // Other keys are swallowed without a repaint.
      return true;
  }
  flags |= kRepaint;
  return true;
}
