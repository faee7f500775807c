// How a cell's value is shown: in textbook form (an equation-writer tree) for lists, matrices and
// expressions when the cell's format asks for it, else as a text printed under the cell's number
// format, digits and font; a real that had to be rounded to fit the cell shows one digit dimmed.
// Texts and trees are aligned in the cell by its format.
#include <climits>
#include <cstdlib>
#include <string>

#include "apps/spreadsheet/sheet_view.h"
#include "decimal/packed.h"
#include "eqw/tree.h"
#include "objects/core/object.h"
#include "ui/gfx/color.h"
#include "ui/gfx/font.h"
#include "ui/gfx/screen_print.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace spreadsheet {

namespace {

// Stored two-bit fields of a format record (the parameter value plus one; 0 not set).
long Field(const TSpreadsheet::TCell &format, int shift) { return (format.FlagsBitField >> shift) & 3; }
enum : int { HAlignShift = 6, VAlignShift = 4, RawShift = 2, TextbookShift = 0 };
// The dimmed digit's weight against the fill.
constexpr long DimWeight = 77;

// The print settings of a cell's format: its number format, digits and font.
CCalcScreenPrintData PrintSettings(const TSpreadsheet::TCell &format, long font) {
  CCalcScreenPrintData print(false);
  const uint32_t notation = format.NumberFormat[0] >= 0 ? uint32_t(format.NumberFormat[0]) : 0;
  const uint32_t digits =
      notation == NotationStandard ? 11 : uint32_t(format.NumberFormat[1] >= 0 ? format.NumberFormat[1] : 0);
  print.format = (notation << PrintNotationShift & PrintNotationMask) | (digits << PrintDigitsShift & PrintDigitsMask) |
                 PrintLeadingZero | (uint32_t(font) << PrintFontShift & PrintFontMask);
  return print;
}

bool ShownAsTree(const TZQObj *value, const TSpreadsheet::TCell &format) {
  const uint8_t kind = value->Kind();
  return Field(format, TextbookShift) == 1 && (kind == ZQObjList || kind == ZQObjMatrix || kind == ZQObjCall);
}

// The offset of a size inside a room by a stored alignment field: 1 start, 2 centre, 3 end.
long Aligned(long field, long room, long size) {
  if (field == 2) return (room - size) / 2;
  if (field == 3) return room - size;
  return 0;
}

}  // namespace

std::wstring CellValueText(const TZQObj *value, const TSpreadsheet::TCell &format, long font, long width, long *dim) {
  *dim = -1;
  if (value->Kind() == ZQObjString && Field(format, RawShift) == 2) return value->String()->Text();
  CCalcScreenPrintData print = PrintSettings(format, font);
  unsigned long long packed = 0;
  if (value->Kind() != ZQObjReal || !value->GetReal(&packed)) {
    wchar_t *printed = value->print(&print);
    std::wstring out = printed != nullptr ? printed : L"";
    free(printed);
    return out;
  }
  // A real fits the cell: when the formatter had to round it, one digit is dimmed, the one before
  // the first decimal mark after the first character, else the last.
  zqreal real;
  fUnpack(packed, &real);
  print.lengthLimit = width > 0 ? width : 1;
  wchar_t buffer[DisplayTextCapacity];
  RealToFittedText(&real, buffer, DisplayTextCapacity, &print);
  std::wstring out = buffer;
  if ((print.format & PrintStatusRounded) && !out.empty()) {
    const size_t mark = out.find(print.decimalMark, 1);
    *dim = long(mark != std::wstring::npos ? mark - 1 : out.size() - 1);
  }
  return out;
}

void CSpreadsheet::WriteAllignedText(const wchar_t *text, long x, long y, const TSpreadsheet::TCell &format, long w,
                                     long h, long font, long dim, unsigned fill) {
  long tw = 0, th = 0;
  TextSize(text, &tw, &th, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long lineHeight = FontGetHeight(font);
  const long ty = y + Aligned(Field(format, VAlignShift), h, lineHeight);
  const long halign = Field(format, HAlignShift);
  const long tx = halign <= 1 ? x : x + Aligned(halign, w, tw);
  const long limit = halign <= 1 ? w : tw;
  const unsigned colour = format.Background[1];
  const unsigned flags = unsigned(font) | kTextDrawOverflow;
  const long length = long(wcslen(text));
  if (dim < 0 || dim >= length) {
    TextOut(text, tx, ty, CTextOutFlags{limit, LONG_MAX, flags, colour, 0}, nullptr, nullptr);
    return;
  }
  const std::wstring all = text;
  const std::wstring before = all.substr(0, size_t(dim)), dimmed = all.substr(size_t(dim), 1),
                     after = all.substr(size_t(dim) + 1);
  long at = TextOut(before.c_str(), tx, ty, CTextOutFlags{limit, LONG_MAX, flags, colour, 0}, nullptr, nullptr);
  at = TextOut(dimmed.c_str(), at, ty,
               CTextOutFlags{limit - (at - tx), LONG_MAX, flags, ColorBlend(colour, fill, DimWeight), 0}, nullptr,
               nullptr);
  TextOut(after.c_str(), at, ty, CTextOutFlags{limit - (at - tx), LONG_MAX, flags, colour, 0}, nullptr, nullptr);
}

void CSpreadsheet::DrawCellValue(TZQObj *value, const TSpreadsheet::TCell &format, long x, long y, long w, long h,
                                 unsigned fill) {
  const long font = format.font + 1;
  if (ShownAsTree(value, format)) {
    CEqw5Tree tree(CEqw5Tree::ExpressionViewerDefaultSettings, value, PrintSettings(format, font));
    tree.SetExpressionFont(font);
    tree.Calcwh(this);
    const long tx = x + Aligned(Field(format, HAlignShift), w, tree.GetWidth());
    const long ty = y + Aligned(Field(format, VAlignShift), h, tree.GetHeight());
    tree.DrawWithin(this, tx, ty, x, y, x + w, y + h, format.Background[1]);
    return;
  }
  long dim = -1;
  const std::wstring text = CellValueText(value, format, font, w, &dim);
  WriteAllignedText(text.c_str(), x, y, format, w, h, font, dim, fill);
}

void CSpreadsheet::ValueSize(TZQObj *value, const TSpreadsheet::TCell &format, long &w, long &h) {
  const long font = format.font + 1;
  if (ShownAsTree(value, format)) {
    CEqw5Tree tree(CEqw5Tree::ExpressionViewerDefaultSettings, value, PrintSettings(format, font));
    tree.SetExpressionFont(font);
    tree.Calcwh(this);
    w = tree.GetWidth();
    h = tree.GetHeight();
    return;
  }
  long dim = -1;
  const std::wstring text = CellValueText(value, format, font, PrintNoLimit, &dim);
  TextSize(text.c_str(), &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
}

}  // namespace spreadsheet
