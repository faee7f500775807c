// Layout, drawing, keys and closing of the message box.
#include "ui/windows/message_box.h"

#include <climits>
#include <cstdlib>
#include <cwchar>

#include "decimal/realtext.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/text_wrap.h"

namespace {

// Theme colours by index: 0 foreground, 2 background, 3 pale shade, 4 accent, 6 dark shadow,
// 7 light shadow.
unsigned Theme(int index) {
  // Used only while there are no calculator services. The index is not checked, so it must lie
  // within the table.
  static const unsigned Light[12] = {0x000000, 0xEFEFEF, 0xFFFFFF, 0xE8F1F6, 0xADCCFF, 0xC2DEFE,
                                     0x898989, 0xE1E1E1, 0,        0,        0,        0};
  return CalcServices != nullptr ? CalcServices->themeColors[index] : Light[index];
}

long FontSize() { return long(CurrentNumberModes().font); }

// Closes the message box that has the keys, as OK or Cancel; nothing when the key target is none.
bool CloseKeyTarget(bool ok) {
  // The cast gives null both without a key target and when another kind of window has the keys, so
  // the press then closes nothing yet still counts as handled.
  CMessageBox *box = Desktop != nullptr ? dynamic_cast<CMessageBox *>(Desktop->keyTarget) : nullptr;
  if (box != nullptr) box->Click(ok);
  return true;
}

bool OkClick(const TMenuItem *, long) { return CloseKeyTarget(true); }
bool CancelClick(const TMenuItem *, long) { return CloseKeyTarget(false); }

constexpr TStringID OkTextId = 0x3;
constexpr TStringID CancelTextId = 0x2;
const TMenuItem OkItem = {nullptr, OkTextId, OkClick, nullptr};
const TMenuItem CancelItem = {nullptr, CancelTextId, CancelClick, nullptr};
const TMenuStructure BoxMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &OkItem}, 0, nullptr};

constexpr long IconGap = 4;  // room around the icon with the layout bit

}  // namespace

// Lays the box out in order of dependency: font and icon scale decide the wrapping width, the
// wrapped lines decide the size, and the size decides the centred position. Only then does it
// borrow the soft keys, take the focus and fill the backing store. The object must come from new,
// because Click deletes it.
CMessageBox::CMessageBox(Cwindow *parent, const wchar_t *first, const wchar_t *second, const TBitmap *icon,
                         TCompletion callback, bool question, bool layout, long total, long value,
                         const wchar_t *detail)
    : Cwindow(parent, 0, 0, 0, 0),
      icon(icon),
      lineCount(0),
      iconScale(1),
      detail(nullptr),
      progressTotal(total),
      progressValue(value),
      extraHeight(0),
      callback(callback),
      layoutCursor(-1) {
  if (detail != nullptr && detail[0] != 0) {
    const size_t n = wcslen(detail) + 1;
    // The box owns this copy until its destructor frees it. If the allocation fails, the pointer
    // stays null and the box is laid out without a detail line.
    this->detail = static_cast<wchar_t *>(malloc(n * sizeof(wchar_t)));
    if (this->detail != nullptr) wmemcpy(this->detail, detail, n);
  }
  const long font = FontSize();
  const long F = FontGetHeight(font);
  // An icon no taller than a text line is doubled: with a 16-pixel font a 15-pixel icon is drawn
  // 30 high.
  if (icon != nullptr && F >= icon->height) iconScale = 2;
  if (question) flags |= kQuestion;
  if (layout) flags |= kLayout;
  const long gap = layout ? IconGap : 0;

  // The text: the first, the second, or both with a blank between, cut to 127 characters.
  text[0] = 0;
  if (first != nullptr) wcsncat(text, first, kTextSize - 1);
  // The blank is added only while there is room for it; a first text that fills the buffer leaves
  // none for the second either.
  if (first != nullptr && second != nullptr && wcslen(text) < size_t(kTextSize - 1)) wcscat(text, L" ");
  if (second != nullptr) wcsncat(text, second, kTextSize - 1 - wcslen(text));

  const long desktopWidth = Desktop != nullptr ? Desktop->width : 320;
  // The division comes first: 320 / 7 * 5 is 45 * 5 = 225. A 16-pixel icon at scale 1 with the
  // layout gap then leaves 225 - 24 = 201 for the text.
  long wrapWidth = desktopWidth / 7 * 5;
  if (icon != nullptr) wrapWidth -= iconScale * icon->width + 4 + gap;
  long *wrapped = &lines[0][0];
  long count = kMaxLines;
  // count goes in as the room in lines and comes back as the number used. Each entry holds a
  // line's start in text and its length.
  const long widest = WordWrap(this, text, &wrapped, &count, wrapWidth, font, 0, 0, 0);
  lineCount = count;
  while (lineCount > 0 && lines[lineCount - 1][1] == 0) --lineCount;
  // A trailing newline is not a line of its own.
  while (lineCount > 0 && lines[lineCount - 1][1] == 1 && text[lines[lineCount - 1][0]] == L'\n') --lineCount;

  long W = widest + 10;
  if (icon != nullptr) W = iconScale * icon->width + widest + 14 + gap;
  long H = lineCount * F;
  // A short text beside a tall icon must not make the box lower than the icon.
  if (icon != nullptr && H < iconScale * icon->height + gap) H = iconScale * icon->height + gap;
  H += 7;
  // Kept apart from H because Draw subtracts it again to centre icon and text above the detail and
  // the bar. Two 16-pixel lines give 32 + 7 = 39, and a progress bar makes it 50.
  extraHeight = (this->detail != nullptr ? F + 1 : 0) + (progressTotal != 0 ? 11 : 0);
  H += extraHeight;
  const long parentWidth = parent != nullptr ? parent->width : desktopWidth;
  const long parentHeight = parent != nullptr ? parent->height : 240;
  SetSize(W, H, (parentWidth - W) / 2, (parentHeight - H) / 2);

  if (WindowHooks.menuBar != nullptr) {
    // Saves the bar's definition; the destructor's ClearMenu pops it, so each box must push
    // exactly once.
    WindowHooks.menuBar->SetMenu(BoxMenu, true);
    // Changes the bar's own copy, so the constant BoxMenu still has no Cancel for the next box.
    if (question) WindowHooks.menuBar->current.items[0] = &CancelItem;
  }
  // Read before the box takes the focus, since the background colour below depends on the window
  // that had the keys.
  Cwindow *previous = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  FocusAndRaise();
  // Its OK and Cancel are the soft keys: the bar comes in front of a window covering it (the
  // program terminal) while the box is up.
  if (WindowHooks.menuBar != nullptr && WindowHooks.menuBar->parent != nullptr) {
    menuStackPos = WindowHooks.menuBar->parent->GetChildPosFromTop(WindowHooks.menuBar);
    WindowHooks.menuBar->parent->SetChildPos(WindowHooks.menuBar, 0);
  }
  backingStore << *this;
  const unsigned under = previous != nullptr ? previous->bgColor : Theme(2);
  // Picks the shade that differs from the window beneath: over Theme(2) the box is Theme(3), over
  // anything else Theme(2).
  bgColor = under == Theme(2) ? Theme(3) : Theme(2);
}

CMessageBox::~CMessageBox() {
  Cwindow *previous = returnFocus;
  // The focus goes back only while the box still has the keys, so a target chosen in the meantime
  // is not overridden.
  if (!quiet && Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(previous, nullptr, nullptr, 0, 0);
  // Pops what the constructor pushed, silently, so no exit function runs during destruction.
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, true);
  if (WindowHooks.menuBar != nullptr && WindowHooks.menuBar->parent != nullptr && menuStackPos >= 0)
    WindowHooks.menuBar->parent->SetChildPos(WindowHooks.menuBar, menuStackPos);
  free(detail);
  backingStore >> *this;
}

// The callback and its arguments are copied first, because no member may be read after the delete.
// The callback therefore runs with the box gone and the former soft keys back, and can open
// another box. Callers must not touch the box after this returns.
void CMessageBox::Click(bool ok) {
  Cwindow *previous = returnFocus;
  TCompletion done = callback;
  void *data = userData;
  delete this;
  if (done != nullptr) done(previous, ok, data);
}

bool CMessageBox::EscCancel(Cwindow *) {
  Click(false);
  return true;
}

bool CMessageBox::CleanSlate() { return EscCancel(this); }

bool CMessageBox::KeyEvent(TKeyEvent *event) {
  if (keyHook != nullptr && keyHook(this, event, true)) return true;
  const long key = event->key;
  // Without a question, any key code from 0 up closes the box as OK. Negative codes, the soft
  // keys, go on to the common handling below.
  if (!(flags & kQuestion) && key >= 0) {
    Click(true);
    return true;
  }
  if (flags & kQuestion) {
    if (key == K_Esc) return EscCancel(this);
    if (key == K_Enter || key == K_On) {
      // Only Enter confirms; On closes the question as Cancel, like Escape.
      Click(key == K_Enter);
      return true;
    }
  }
  if (!KeyEventPastHook(event)) CalcWarning();
  // Keys that nothing accepts are also reported as handled, after the warning.
  return true;
}

// Must agree with the room the constructor reserved: a 16-pixel icon at scale 1 puts the text at
// 22, or 24 with the layout bit; without an icon it starts at 4.
long CMessageBox::TextX() const {
  if (icon == nullptr) return 4;
  return iconScale * icon->width + 6 + ((flags & kLayout) ? 2 : 0);
}

bool CMessageBox::Draw() {
  const long W = width, H = height;
  const long F = FontGetHeight(FontSize());
  TShadow shadow = {Theme(6), Theme(7), Theme(2)};
  GetShadowForDraw(shadow);
  // Two pixels smaller than the window each way, which leaves the right and bottom edges for the
  // shadow.
  Rect(0, 0, W - 2, H - 2, Theme(0), bgColor);
  SetPixels(2, H - 1, W - 2, 1, shadow.outer);
  SetPixels(W - 1, 2, 1, H - 2, shadow.outer);
  SetPixels(1, H - 2, W - 2, 1, shadow.inner);
  SetPixels(W - 2, 1, 1, H - 2, shadow.inner);
  // The shadow starts one or two pixels in from the bottom left and top right, so these six pixels
  // lie outside it and take the corner colour.
  const long corners[6][2] = {{0, H - 2}, {0, H - 1}, {1, H - 1}, {W - 2, 0}, {W - 1, 0}, {W - 1, 1}};
  for (const auto &c : corners) SetPixel(c[0], c[1], shadow.corner);
  // Leaves the initial -1, which tells TrackBar that the box has been drawn. It then moves to the
  // lower end of icon or text, where the detail and the bar go.
  layoutCursor = 0;
  if (icon != nullptr) {
    // Centres the icon in the part above the detail and bar: H = 50 with a bar and a 16-pixel icon
    // gives (50 - 7 - 11 - 16) / 2 = 8, so it is drawn at row 11.
    const long y0 = (H - 7 - extraHeight - iconScale * icon->height) / 2;
    const long x = (flags & kLayout) ? 5 : 3;
    Blit(x, y0 + 3, iconScale * icon->width, iconScale * icon->height, icon, 0, 0, icon->width, icon->height,
         0xFF000000, 0, 0);
    layoutCursor = y0 + 3 + iconScale * icon->height;
  }
  const long x = TextX();
  long y = (H - 7 - extraHeight - lineCount * F) / 2 + 3;
  for (long i = 0; i < lineCount; ++i) {
    // The newline that ends a line belongs to it but is not drawn.
    long length = lines[i][1];
    if (length > 0 && text[lines[i][0] + length - 1] == L'\n') --length;
    CTextOutFlags line = {W - 4 - x, length, unsigned(FontSize()), Theme(0), Theme(2)};
    if (length > 0) TextOut(text + lines[i][0], x, y, line, nullptr, nullptr);
    y += F;
  }
  if (y > layoutCursor) layoutCursor = y;
  if (detail != nullptr) {
    CTextOutFlags line = {W - 8, LONG_MAX, unsigned(FontSize()) | kTextDrawOverflow | kTextCentre, Theme(0), 0xFFFFFF};
    TextOut(detail, 4, layoutCursor, line, nullptr, nullptr);
    layoutCursor += F + 1;
  }
  if (progressTotal != 0) DrawBar();
  return true;
}

// Needs a layoutCursor set by Draw and a progressTotal other than 0, which divides below; both
// callers check the total first.
void CMessageBox::DrawBar() {
  const long W = width, Y = layoutCursor;
  SetPixels(4, Y, W - 10, 1, Theme(0));
  SetPixels(4, Y + 8, W - 10, 1, Theme(0));
  SetPixels(4, Y, 1, 9, Theme(0));
  SetPixels(W - 7, Y, 1, 9, Theme(0));
  SetPixels(5, Y + 9, W - 10, 1, Theme(6));
  SetPixels(W - 6, Y + 1, 1, 9, Theme(6));
  // Held between 0 and the total, so a value outside the range cannot paint past the frame.
  long value = progressValue < 0 ? 0 : progressValue > progressTotal ? progressTotal : progressValue;
  // Widened before multiplying, since the product may not fit a 32-bit long. With W = 113, 30 of
  // 120 fills 100 / 4 = 25 pixels.
  const long P = long((long long)value * (W - 13) / progressTotal);
  if (P > 0) SetPixels(5, Y + 1, P, 7, Theme(4));
  if (W - P - 12 > 0) SetPixels(P + 5, Y + 1, W - P - 12, 7, Theme(7));
}

void CMessageBox::TrackBar(long total, long value, bool draw) {
  progressTotal = total;
  progressValue = value;
  // Before the first Draw the bar has no place yet, so the numbers are only stored and that Draw
  // shows them. Room for the bar is reserved in the constructor, so a box meant to show progress
  // needs a total other than 0 from the start.
  if (total != 0 && layoutCursor != -1 && draw) DrawBar();
}

bool CMessageBox::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  AddToMallocedString(text, buffer, length, capacity);
  return true;
}

void ShowErrorMessage(TStringID id, bool icon) {
  if (Desktop == nullptr) return;
  // The pointer is not kept: the box deletes itself when a key closes it, and with no callback
  // nobody is told.
  new CMessageBox(Desktop, CResourceFile::StringFromID(id, 0), nullptr, icon ? &ErrorBitmap : nullptr, nullptr, false,
                  true, 0, 0, nullptr);
}

void ErrorBox(const wchar_t *text, const wchar_t *second) {
  if (Desktop != nullptr) new CMessageBox(Desktop, text, second, &ErrorBitmap, nullptr, false, true, 0, 0, nullptr);
}

void MemFullMessage() {
  if (Desktop == nullptr) return;
  new CMessageBox(Desktop, CResourceFile::StringFromID(0x38, 0), nullptr, &WarningBitmap, nullptr, false, true, 0, 0,
                  nullptr);
}

void NoConnectMessage() { ShowErrorMessage(0x39, false); }
void CancelOpMessage() { ShowErrorMessage(0x3A, false); }
