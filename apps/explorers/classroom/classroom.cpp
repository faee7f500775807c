/*
 * Gives the explorers their shared window handling, number texts, drawing, message boxes and key
 * handling. PlaceExplorerWindow ties a window to an open CExplorerView, ExplorerWindow finds it
 * again through that view, and DeleteExplorerWindow closes the view. CurrentRecord reaches the
 * current app's data, loading it when needed, and MarkChanged must follow an edit for it to be
 * saved. No state is kept here: fonts, colours, number modes and the random seed are read from the
 * calculator at each call.
 */
#include "apps/explorers/classroom/classroom.h"

#include <climits>
#include <cstdlib>

#include "kit/core/app_core.h"
#include "kit/core/app_view.h"
#include "builtins/random.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/factorial.h"
#include "decimal/realtext.h"
#include "decimal/zq.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace classroom {

namespace {

// The open Plot view: its window.
class CExplorerView : public CWindowView {
 public:
  using CWindowView::CWindowView;
};

}  // namespace

CExplorerWindow::CExplorerWindow(long x, long y, long width, long height, THelpID helpId)
    : Cwindow(Desktop, x, y, width, height) {
  SetHelpID(helpId);
}

CExplorerWindow *ExplorerWindow() {
  const CExplorerView *view = OpenViewOf<CExplorerView>();
  return view != nullptr ? static_cast<CExplorerWindow *>(view->Window()) : nullptr;
}

void DeleteExplorerWindow() {
  if (OpenViewOf<CExplorerView>() != nullptr) CloseView();
}

void PlaceExplorerWindow(CExplorerWindow *window) {
  // The old view has to close before the new one opens, since ExplorerWindow finds the window by
  // view type alone.
  DeleteExplorerWindow();
  if (CCommandLine *line = TheCommandLine()) line->Hide();
  // From here the window belongs to the view if it opens; otherwise it is deleted, so a caller
  // must not use its pointer afterwards without asking ExplorerWindow.
  if (Desktop == nullptr || OpenView<CExplorerView>(window) == nullptr) {
    delete window;
    return;
  }
  Desktop->SetTarget(window, nullptr, nullptr, 0, 0);
  // Both calls ask for position 0, so the later one wins: the menu bar must come second to end up
  // in front of the window.
  Desktop->SetChildPos(window, 0);
  if (WindowHooks.menuBar != nullptr) Desktop->SetChildPos(WindowHooks.menuBar, 0);
  window->flags |= Cwindow::kRepaint;
}

void *CurrentRecord(long type, const TBaseApp *base) {
  CApp *app = CurrentApp();
  // Type and base must both match, because callers cast the untyped block straight to their own
  // record struct.
  if (app == nullptr || app->record.type != type || app->record.base != base) return nullptr;
  if (app->record.data == nullptr) app->load();
  return app->record.data;
}

void MarkChanged() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

std::wstring TenthsText(int64_t t, bool signedTerm) {
  std::wstring s;
  if (t < 0)
    s += L'-';
  else if (signedTerm)
    s += L'+';
  // Negating in unsigned arithmetic keeps the most negative int64_t well defined, where -t would
  // overflow.
  uint64_t m = t < 0 ? uint64_t(0) - uint64_t(t) : uint64_t(t);
  // The number is written in two parts. For 1234, 1234 / 100 gives "12", the rest 34 gives "3",
  // and its last digit follows the separator: "123.4". For 105 the rest is 5, so the units digit
  // is written as "0": "10.5".
  if (m >= 100) {
    s += std::to_wstring(m / 100);
    m %= 100;
  }
  s += wchar_t(L'0' + m / 10);
  if (m % 10 != 0) {
    const wchar_t *separator = CurrentNumberModes().decimalSeparator;
    // A null or empty separator falls back to a point, so that 25 cannot come out as "25".
    s += separator != nullptr && separator[0] != 0 ? separator : L".";
    s += wchar_t(L'0' + m % 10);
  }
  return s;
}

std::wstring RealText(const zqreal &value) {
  CCalcPrintData print(true);
  // This copy must outlive the print call, as print.thousands is taken from it.
  const TNumberModes modes = CurrentNumberModes();
  print.exponentMark = PrintExponentMark;
  print.minusSign = PrintMinusSign;
  print.thousands = modes.thousandsSeparator;
  print.lengthLimit = PrintNoLimit;
  print.format = 0x20B0 + (uint32_t(FontIndex()) << PrintFontShift);
  wchar_t buffer[DisplayTextCapacity];
  RealToDisplayText(&value, buffer, DisplayTextCapacity, &print);
  return buffer;
}

zqreal RoundedTo(const zqreal &value, long places) {
  // Rounding to 12 digits first removes calculation noise: 2.4999999999999 becomes 2.5, which then
  // rounds to 3 at 0 places instead of 2.
  zqreal r = zq::Round12(value);
  zqreal out;
  firnd(&r, places, &out);
  return zq::Round12(out);
}

std::wstring Joined(const TPieces &pieces) {
  std::wstring s;
  for (const TPiece &p : pieces) s += p.text;
  return s;
}

long FontIndex() { return CalcFontSizeIndex(); }
long LineHeight() { return FontGetHeight(FontIndex()); }
unsigned SelectionColour() { return ThemeColour(kThemeSelection); }

long DrawText(Cbitmap *b, const std::wstring &text, long x, long y, bool selected, long maxWidth, unsigned extraFlags) {
  const unsigned flags = unsigned(FontIndex()) | extraFlags | (selected ? kTextBackground : 0);
  return b->TextOut(text.c_str(), x, y, CTextOutFlags{maxWidth, LONG_MAX, flags, GetColorFG(), SelectionColour()},
                    nullptr, nullptr);
}

long DrawPieces(Cbitmap *b, const TPieces &pieces, long x, long y) {
  // The x returned for one piece is the start of the next, so a selected piece gets its background
  // exactly under its own text.
  for (const TPiece &p : pieces) x = DrawText(b, p.text, x, y, p.selected);
  return x;
}

void Segment(Cbitmap *b, long x1, long y1, long x2, long y2) {
  const unsigned fg = GetColorFG();
  b->Line(x1, y1, 0, x2, y2, 0, fg, fg, nullptr);
}

const wchar_t *Text(uint32_t id) {
  const wchar_t *t = CResourceFile::StringFromID(TStringID(id), 0);
  return t != nullptr ? t : L"";
}

void ShowMessage(uint32_t stringId, const std::wstring &second, const TBitmap *icon,
                 void (*callback)(Cwindow *previous, bool ok, void *userData)) {
  if (Desktop == nullptr) return;
  new CMessageBox(Desktop, Text(stringId), second.empty() ? nullptr : second.c_str(), icon, callback, false, false, 0,
                  0, nullptr);
}

void AskQuestion(uint32_t stringId, void (*callback)(Cwindow *previous, bool ok, void *userData)) {
  if (Desktop == nullptr) return;
  new CMessageBox(Desktop, Text(stringId), nullptr, &QuestionBitmap, callback, true, false, 0, 0, nullptr);
}

void EmptyCheckKeys(bool alsoSecond) {
  if (WindowHooks.menuBar == nullptr) return;
  // The menu is copied and changed locally, then set as a whole, so the constant menu structures
  // of the explorers stay intact for their next Set.
  TMenuStructure m = WindowHooks.menuBar->current;
  if (alsoSecond) m.items[1] = &MenuItemNull;
  m.items[3] = &MenuItemNull;
  m.items[4] = &MenuItemNull;
  WindowHooks.menuBar->SetMenu(m, false);
}

void CopyTestText(Cwindow *window) {
  wchar_t *buffer = nullptr;
  long length = 0, capacity = 0;
  if (window->GetTestSystemText(buffer, length, capacity, 0) && buffer != nullptr && WindowHooks.calc.copyToClipboard)
    WindowHooks.calc.copyToClipboard(buffer, false, false);
  // The buffer is freed on every path, also when there was no text or no clipboard hook; free
  // accepts the initial null.
  free(buffer);
}

bool FinishKey(Cwindow *window, TKeyEvent *event, bool beep) {
  if (event->key == K_Esc) {
    window->EscCancel(window);
    return true;
  }
  // The qualified call runs the base class handler directly. A virtual call would re-enter an
  // explorer's own KeyEvent, which may be what called this function.
  if (window->Cwindow::KeyEvent(event)) return true;
  // Returning false leaves a view-changing key for the caller to pass on; other refused keys count
  // as used, with or without the warning.
  if (event->IsViewChange()) return false;
  if (beep) CalcWarning();
  return true;
}

void ShowAndWait(unsigned ms) {
  // The screen must be presented before the wait, or the drawing just made would not be visible
  // during the pause.
  if (CalcEvalState.presentScreen) CalcEvalState.presentScreen();
  if (AppCore.waitOrKeyCancel) AppCore.waitOrKeyCancel(ms);
}

zqreal NextRandom() { return fRand(&CurrentRandomState().RandomSeed); }

long RandomBelow(long k) {
  const zqreal r = NextRandom();
  // With k = 20 and r = 0.37 the product 7.4 is cut to 7, so a positive k gives whole numbers from
  // 0 up.
  zqreal scaled = zq::Mul(r, zq::FromLong(k)), whole;
  fitrunc(&scaled, 0, &whole);
  return long(fZQToi64(&whole));
}

}  // namespace classroom
