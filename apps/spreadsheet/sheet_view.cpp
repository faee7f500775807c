#include "apps/spreadsheet/sheet_view.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_view.h"
#include "apps/spreadsheet/sheet_live.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "objects/core/buildins.h"
#include "decimal/realtext.h"
#include "objects/eval/zqobj.h"
#include "objects/print/print.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

namespace spreadsheet {

namespace {

enum : int { ThemeFG = 0, ThemeBG = 2, ThemeCursor = 4, ThemeSelection = 5, ThemeAccent = 6 };
constexpr long ChooseButton = 12;

long SystemFontHeight() { return FontGetHeight(CalcFontSizeIndex()); }
long FontOf(const TSpreadsheet *s, long fontValue) {
  if (fontValue != -1) return fontValue + 1;
  if (s->Sheet.font != -1) return s->Sheet.font + 1;
  return CalcFontSizeIndex();
}

unsigned Blend(unsigned a, unsigned b) {
  unsigned out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return out;
}

bool IsCasCall(const TZQObj *o) {
  return o != nullptr && o->Kind() == ZQObjCall && o->Function()->row == &BuildIns[BuildInsCas];
}

}  // namespace

TSpreadsheet::TCell FormatDefaults() {
  TSpreadsheet::TCell fill = TSpreadsheet::EmptyCell;
  const TNumberModes modes = CurrentNumberModes();
  fill.NumberFormat[0] = int8_t(modes.displayMode);
  fill.NumberFormat[1] = int8_t(modes.displayPrecision);
  fill.font = int8_t(CalcFontSizeIndex() - 1);
  // Alignments and strings as the sheet's defaults; textbook display as the calculator shows results.
  fill.FlagsBitField = uint8_t(0x54 | ((CalcSettingsWord() & kSettingsTextbookResults) ? 1 : 2));
  fill.Background[0] = ThemeColour(ThemeBG);
  fill.Background[1] = ThemeColour(ThemeFG);
  return fill;
}

long RowHeightAt(const TSpreadsheet *s, long row) {
  if (const TSpreadsheet::TCell *h = s->find(row, 0); h != nullptr && h->size != -1) return h->size;
  if (s->ColWidth[1] != -1) return s->ColWidth[1];
  const TSpreadsheet::TCell *h = s->find(row, 0);
  if (h != nullptr && h->font != -1) return FontGetHeight(h->font + 1);
  if (s->Sheet.font != -1) return FontGetHeight(s->Sheet.font + 1);
  return SystemFontHeight();
}

long ColWidthAt(const TSpreadsheet *s, long col) {
  if (const TSpreadsheet::TCell *h = s->find(0, col); h != nullptr && h->size != -1) return h->size;
  if (s->ColWidth[0] != -1) return s->ColWidth[0];
  return (Desktop != nullptr ? Desktop->width : 320) / 5;
}

CSpreadsheet *GridWindow() {
  if (Desktop == nullptr) return nullptr;
  if (auto *grid = dynamic_cast<CSpreadsheet *>(Desktop->keyTarget)) return grid;
  CCommandLine *line = TheCommandLine();
  if (line != nullptr && line->OwnerAlive()) return dynamic_cast<CSpreadsheet *>(line->upOwner);
  return nullptr;
}

CSpreadsheet::CSpreadsheet()
    : Cwindow(Desktop, 0, CTitle::kHeight, Desktop->width,
              (WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->y : Desktop->height) - CTitle::kHeight) {
  flags &= ~kTakesNoText;
  title = new CTitle(Desktop, 0, 0, Desktop->width, CTitle::kHeight);
  if (CApp *app = CurrentApp()) title->SetText(app->GetDisplayName(0));
  SetHelpID(216);
  Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  Desktop->SetChildPos(this, 0);
  if (WindowHooks.menuBar != nullptr) {
    Desktop->SetChildPos(WindowHooks.menuBar, 0);
    WindowHooks.menuBar->SetMenu(GridSoftKeys(), false);
  }
  Desktop->SetChildPos(title, 0);
  InstallContextMenu(this);
  flags |= kRepaint;
}

CSpreadsheet::~CSpreadsheet() {
  setTimer(true);
  ReleaseLineHooks();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(false, false);
  delete title;
}

long CSpreadsheet::CalcFirstRowHeight() const {
  const TSpreadsheet *s = CurrentSheet();
  return s != nullptr && s->Sheet.font != -1 ? FontGetHeight(s->Sheet.font + 1) : SystemFontHeight();
}

long CSpreadsheet::CalcBottomY() const {
  CCommandLine *line = TheCommandLine();
  // A dialog that put back the line's saved state leaves it hidden yet owned by the grid: only a
  // line on screen takes the strip's place.
  const bool lineShown = line != nullptr && !line->IsHidden() && line->OwnerAlive() && line->upOwner == this;
  return lineShown ? height : height - (SystemFontHeight() + 1);
}

long CSpreadsheet::CalcFirstColumnWidth(long verticalOffset) const {
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return 0;
  const long bottom = CalcBottomY();
  long widest = 0;
  long y = verticalOffset + SystemFontHeight() + 1;
  for (long r = s->FirstVisibleRow(); r <= MaxRows && y < bottom; ++r) {
    const long h = RowHeightAt(s, r);
    if (h == 0) continue;
    const TSpreadsheet::TCell *header = s->find(r, 0);
    wchar_t label[16];
    if (header != nullptr && header->Name[0] != 0)
      wcscpy(label, header->Name);
    else
      swprintf(label, 16, L"%ld", r);
    long w = 0, th = 0;
    TextSize(label, &w, &th, FontOf(s, header != nullptr ? header->font : -1), LONG_MAX, LONG_MAX, 0, 0, 0);
    if (w > widest) widest = w;
    y += h + 1;
  }
  return widest + 1;
}

long CSpreadsheet::FindRowByY(long y) const {
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return 0;
  const long bottom = CalcBottomY();
  if (y > bottom - 1) y = bottom - 1;
  long t = y - CalcFirstRowHeight() - 1;
  if (t <= 0) return 0;
  t -= s->scrollOffsetX[1];
  for (long r = s->FirstVisibleRow(); r < MaxRows; ++r) {
    const long h = RowHeightAt(s, r);
    if (h == 0) continue;
    if (t <= h) return r;
    t -= h + 1;
  }
  return MaxRows;
}

long CSpreadsheet::FindColByX(long x) const {
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return 0;
  if (x > width - 1) x = width - 1;
  long t = x - CalcFirstColumnWidth(s->scrollOffsetX[1]) - 1;
  if (t <= 0) return 0;
  t -= s->scrollOffsetX[0];
  for (long c = s->FirstVisibleCol(); c < MaxCols; ++c) {
    const long w = ColWidthAt(s, c);
    if (w == 0) continue;
    if (t <= w) return c;
    t -= w + 1;
  }
  return MaxCols;
}

wchar_t *CSpreadsheet::ItemText(bool stored, bool editForm, bool *isCas, long row, long col) {
  if (isCas != nullptr) *isCas = false;
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return nullptr;
  const TSpreadsheet::TCell *cell = s->find(row, col);
  if (isCas != nullptr && cell != nullptr) *isCas = IsCasCall(cell->content);
  zqObj object;
  if (stored) {
    if (cell == nullptr || !cell->HasContent()) return nullptr;
    object.SetTo(cell->content);
  } else {
    object = zqObj::Adopt(zqObj::Keep(EvalCell(row, col)));
  }
  if (IsNothing(object.Get())) return nullptr;
  const TZQObj *o = object.Get();
  if (IsCasCall(o) && o->Function()->ArgCount() == 1 && o->Function()->Arg(0)->Kind() == ZQObjString) {
    const wchar_t *text = o->Function()->Arg(0)->String()->Text();
    std::wstring out = stored ? L"=" : L"";
    out += text;
    return wcsdup(out.c_str());
  }
  wchar_t *printed = editForm ? PrintEdit(o) : o->print(nullptr);
  if (printed == nullptr || !stored || o->Kind() != ZQObjCall) return printed;
  std::wstring out = L"=";
  out += printed;
  free(printed);
  return wcsdup(out.c_str());
}

void CSpreadsheet::GetObjectTextSize(long row, long col, long &w, long &h) {
  w = h = 0;
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return;
  zqObj value(EvalCell(row, col));
  if (IsNothing(value.Get())) return;
  // The format in force: the sheet completed with the calculator's settings, the row and column
  // headers and the cell (looked up after the evaluation, which may create records).
  TSpreadsheet::TCell format = s->Sheet;
  const TSpreadsheet::TCell fill = FormatDefaults();
  format.OverrideParams(s->find(row, 0), &fill);
  format.OverrideParams(s->find(0, col), nullptr);
  format.OverrideParams(s->find(row, col), nullptr);
  ValueSize(value.Get(), format, w, h);
}

bool CSpreadsheet::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long mode) {
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return true;
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  const wchar_t *separator = mode <= 1 ? L"," : L"\t";
  std::wstring out;
  for (long r = r1; r <= r2; ++r) {
    if (r != r1) out += L"\r\n";
    for (long c = c1; c <= c2; ++c) {
      if (c != c1) out += separator;
      wchar_t *text = ItemText(mode == 3, false, nullptr, r, c);
      if (text != nullptr) out += text;
      free(text);
    }
  }
  AddToMallocedString(out.c_str(), buffer, length, capacity);
  return true;
}

bool CSpreadsheet::Draw() {
  TSpreadsheet *s = CurrentSheet();
  const unsigned fg = ThemeColour(ThemeFG), bg = ThemeColour(ThemeBG);
  SetPixels(0, 0, width, height, bg);
  if (s == nullptr) return true;
  const long H = CalcFirstRowHeight(), B = CalcBottomY(), W0 = CalcFirstColumnWidth(s->scrollOffsetX[1]);
  const unsigned cursorColour = ThemeColour(ThemeCursor), selectionColour = ThemeColour(ThemeSelection);
  auto headerFill = [&](long r, long c, const TSpreadsheet::TCell *header) {
    if (s->CursorRow() == r && s->CursorCol() == c) return cursorColour;
    if (s->IsInSelection(r, c)) return selectionColour;
    if (header != nullptr && header->Background[0] != ColorUnset) return header->Background[0];
    if (s->Sheet.Background[0] != ColorUnset) return s->Sheet.Background[0];
    return bg;
  };
  auto label = [&](const wchar_t *text, long x, long y, long w, long h, long font, unsigned colour) {
    long tw = 0, th = 0;
    TextSize(text, &tw, &th, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    const long lx = tw < w ? x + (w - tw) / 2 : x;
    TextOut(text, lx, y + (h - th) / 2, CTextOutFlags{w, LONG_MAX, unsigned(font) | kTextDrawOverflow, colour, 0},
            nullptr, nullptr);
  };
  long y = H + 1 + s->scrollOffsetX[1];
  TSpreadsheet::TCell base = s->Sheet;
  const TSpreadsheet::TCell fill = FormatDefaults();
  bool interrupted = false;
  for (long r = s->FirstVisibleRow(); r <= MaxRows && y < B; ++r) {
    const long h = RowHeightAt(s, r);
    if (h == 0) continue;
    const TSpreadsheet::TCell *rowHeader = s->find(r, 0);
    wchar_t number[16];
    if (rowHeader != nullptr && rowHeader->Name[0] != 0)
      wcscpy(number, rowHeader->Name);
    else
      swprintf(number, 16, L"%ld", r);
    TSpreadsheet::TCell rowFormat = base;
    rowFormat.OverrideParams(rowHeader, &fill);
    for (long c = s->FirstVisibleCol(), x = W0 + 1 + s->scrollOffsetX[0]; c <= MaxCols && x < width; ++c) {
      const long w = ColWidthAt(s, c);
      if (w == 0) continue;
      TSpreadsheet::TCell format = rowFormat;
      bool ownFill = s->Sheet.Background[0] != ColorUnset || (rowHeader && rowHeader->Background[0] != ColorUnset);
      ownFill = format.OverrideParams(s->find(0, c), nullptr) || ownFill;
      // The cell is looked up again after each evaluation: evaluating may create records.
      ownFill = format.OverrideParams(s->find(r, c), nullptr) || ownFill;
      unsigned colour = format.Background[0];
      if (s->CursorRow() == r && s->CursorCol() == c)
        colour = ownFill ? Blend(cursorColour, colour) : cursorColour;
      else if (s->IsInSelection(r, c))
        colour = ownFill ? Blend(selectionColour, colour) : selectionColour;
      const TSpreadsheet::TCell *cell = s->find(r, c);
      SetPixels(x, y, w, h, colour);
      if (cell != nullptr && cell->Name[0] != 0) Rect(x, y, w, h, 0x000000FFu, colour);
      SetPixels(x + w, y, 1, h + 1, fg);
      SetPixels(x, y + h, w, 1, fg);
      long room = w;
      if (cell != nullptr && IsChooseCall(cell->content)) {
        // The drop-down button at the cell's right end; the list opens under the cursor cell.
        if (s->CursorRow() == r && s->CursorCol() == c) {
          chooseLeft = x > W0 + 1 ? x : W0 + 1;
          chooseTop = y;
          chooseWidth = (x + w < width ? x + w : width) - chooseLeft;
        }
        SetPixels(x + w - ChooseButton, y, ChooseButton, h, selectionColour);
        TextOut(L"\u25BE", x + w - ChooseButton + 1, y + 1, CTextOutFlags{ChooseButton, LONG_MAX, 4, cursorColour, 0},
                nullptr, nullptr);
        TextOut(L"\u25BE", x + w - ChooseButton, y,
                CTextOutFlags{ChooseButton, LONG_MAX, 4, ThemeColour(ThemeAccent), 0}, nullptr, nullptr);
        room = w > ChooseButton ? w - ChooseButton : 0;
      }
      if (interrupted) {
        // After an interrupted evaluation the rest of the pass is not evaluated.
        WriteAllignedText(L"\u2026", x, y, format, room, h, format.font + 1, -1, colour);
      } else {
        zqObj value(EvalCell(r, c));
        if (value->IsError() && value->Error()->Code() == ERBreakContinueKill) interrupted = true;
        if (!IsNothing(value.Get())) DrawCellValue(value.Get(), format, x, y, room, h, colour);
      }
      x += w + 1;
    }
    // The header after the cells: a cell scrolled partly out of view to the left is cut by it.
    SetPixels(0, y, W0, h, headerFill(r, 0, rowHeader));
    label(number, 0, y, W0, h, FontOf(s, rowHeader != nullptr ? rowHeader->font : -1), fg);
    SetPixels(W0, y, 1, h + 1, fg);
    SetPixels(0, y + h, W0, 1, fg);
    y += h + 1;
  }
  // Column headers and the corner last: cells scrolled partly out of view above are cut by them.
  for (long c = s->FirstVisibleCol(), x = W0 + 1 + s->scrollOffsetX[0]; c <= MaxCols && x < width; ++c) {
    const long w = ColWidthAt(s, c);
    if (w == 0) continue;
    const TSpreadsheet::TCell *header = s->find(0, c);
    wchar_t name[NameRoom + 4];
    if (header != nullptr && header->Name[0] != 0)
      wcscpy(name, header->Name);
    else
      ColNumToName(name, c);
    SetPixels(x, 0, w, H, headerFill(0, c, header));
    label(name, x, 0, w, H, FontOf(s, header != nullptr ? header->font : -1), fg);
    SetPixels(x + w, 0, 1, H + 1, fg);
    SetPixels(x, H, w, 1, fg);
    x += w + 1;
  }
  // The corner.
  SetPixels(0, 0, W0, H, headerFill(0, 0, nullptr));
  SetPixels(W0, 0, 1, H + 1, fg);
  SetPixels(0, H, W0, 1, fg);
  // The status strip: the cursor cell's name and stored content.
  if (B < height) {
    SetPixels(0, B, width, 1, fg);
    long x = 0;
    bool cas = false;
    const TSpreadsheet::TCell *cell = s->find(s->CursorRow(), s->CursorCol());
    const CTextOutFlags flags{width, LONG_MAX, unsigned(CalcFontSizeIndex()) | kTextEllipsis, fg, 0};
    if (cell != nullptr && cell->Name[0] != 0) {
      x = TextOut(cell->Name, x, B + 1, flags, nullptr, nullptr);
      x = TextOut(L": ", x, B + 1, flags, nullptr, nullptr);
    }
    if (wchar_t *text = ItemText(true, false, &cas, s->CursorRow(), s->CursorCol())) {
      if (cas) x = TextOut(L"CAS", x, B + 1, CTextOutFlags{127, LONG_MAX, 0, 0x00FF0000u, 0}, nullptr, nullptr);
      TextOut(text, x, B + 1, flags, nullptr, nullptr);
      free(text);
    }
  }
  flags &= ~kRepaint;
  return true;
}

TGridMenus *GridMenus() {
  CSpreadsheet *grid = NewestOnDesktop<CSpreadsheet>();
  return grid != nullptr ? &grid->menus : nullptr;
}

void NumStart(const TView *) {
  if (Desktop == nullptr || CurrentSheet() == nullptr) return;
  SheetLiveOf(CurrentApp());
  new CSpreadsheet();
}

void NumExit(const TView *) {
  if (Desktop == nullptr) return;
  Cwindow *w = Desktop->keyTarget;
  if (auto *line = dynamic_cast<CCommandLine *>(w)) {
    w = line->OwnerAlive() ? line->upOwner : nullptr;
    if (w != nullptr) BringDownCommandLine(w);
  }
  delete dynamic_cast<CSpreadsheet *>(w);
}

}  // namespace spreadsheet
