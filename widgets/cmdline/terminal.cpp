// Lines, drawing, keys and touches of the terminal.
#include "widgets/cmdline/terminal.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "eqw/tree.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/scroll_bar.h"
#include "ui/windows/title.h"
#include "ui/windows/word_wrap.h"

namespace {

constexpr long kWrapMargin = 5;

// The viewer tree of an object line, laid out for the bitmap; the caller deletes it.
CEqw5Tree* ObjectTree(TZQObj* object, long font, Cbitmap* b) {
  auto* tree = new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, object, false);
  tree->SetExpressionFont(font);
  tree->Calcwh(b);
  return tree;
}

unsigned StyleTextFlags(unsigned style) {
  unsigned bits = kTextDrawOverflow;
  if (style & CTerminal::kBold) bits |= kTextBold;
  if (style & CTerminal::kUnderline) bits |= kTextUnderline;
  if (style & CTerminal::kStrike) bits |= kTextStrike;
  if (style & CTerminal::kCentred) bits |= kTextCentre;
  if (style & CTerminal::kRight) bits |= kTextRight;
  return bits;
}

// K_Up and K_Down repeat on the terminal without doing anything.
unsigned StopRepeat(Cwindow*, void*, long) { return 0; }

}  // namespace

CTerminal::CLine::~CLine() {
  std::free(text);
  std::free(wraps);
  TZQObj::Release(object);
}

CTerminal::CTerminal() : Cwindow(CPlan(on_entire_desktop)) { Hide(); }

CTerminal::~CTerminal() {
  ClearLines();
  if (CalcElements.terminal == this) CalcElements.terminal = nullptr;
}

void CTerminal::ClearLines() {
  for (long i = 0; i < lineCount; ++i) delete lines[i];
  std::free(lines);
  lines = nullptr;
  lineCount = 0;
  scrollUp = scrollLeft = contentWidth = contentHeight = 0;
  flags |= kRepaint;
}

void CTerminal::Add(CLine* line) {
  auto* grown = static_cast<CLine**>(std::realloc(lines, (lineCount + 1) * sizeof(CLine*)));
  if (!grown) {
    delete line;
    return;
  }
  lines = grown;
  lines[lineCount++] = line;
  contentHeight += line->height;
  completeAppend();
}

void CTerminal::append(const wchar_t* s, long font, unsigned colour, unsigned style) {
  auto* line = new CLine{nullptr, nullptr, 0, width, nullptr, 0, colour, font, style};
  if (s) {
    size_t n = std::wcslen(s) + 1;
    line->text = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (line->text) std::wmemcpy(line->text, s, n);
  }
  WordWrap(this, line->text ? line->text : L"", &line->wraps, &line->rowCount, width - kWrapMargin, font);
  line->height = line->rowCount * FontGetHeight(font);
  Add(line);
}

void CTerminal::append(TZQObj* object, long font, unsigned colour, unsigned style) {
  if (!object) return;
  object->IncRef();
  auto* line = new CLine{nullptr, object, 0, 0, nullptr, 0, colour, font, style};
  CEqw5Tree* tree = ObjectTree(object, font, this);
  line->height = tree->GetHeight();
  line->width = tree->GetWidth();
  delete tree;
  Add(line);
}

void CTerminal::completeAppend() {
  long drop = lineCount > kMaxLines ? lineCount - kMaxLines : 0;
  for (long i = 0; i < drop; ++i) {
    contentHeight -= lines[i]->height;
    delete lines[i];
  }
  if (drop > 0) {
    std::memmove(lines, lines + drop, (lineCount - drop) * sizeof(CLine*));
    lineCount -= drop;
    if (auto* shrunk = static_cast<CLine**>(std::realloc(lines, lineCount * sizeof(CLine*)))) lines = shrunk;
  }
  contentWidth = 0;
  for (long i = 0; i < lineCount; ++i)
    if (lines[i]->width > contentWidth) contentWidth = lines[i]->width;
  MakeVisible();
  Draw();
}

void CTerminal::MakeVisible() {
  if (!IsHidden()) return;
  flags &= ~kHidden;
  // The finger reports go through the recogniser before the queue is emptied: a lift erased unseen
  // would leave its finger pressed, and the next touch at that point would be lost.
  if (MessageQueue) {
    MessageQueue->RecogniseFingers();
    MessageQueue->ClearQueue();
  }
  if (Desktop) {
    returnFocus = Desktop->keyTarget;
    Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  }
  if (parent) parent->SetChildPos(this, 0);
  flags |= kRepaint;
}

bool CTerminal::MakeUnvisible() {
  if (IsHidden()) return false;
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  Hide();
  return true;
}

void CTerminal::DrawIndicClockTitle() { StandardDrawIndicClock(); }

void CTerminal::DrawLine(const CLine& line, long top, long areaWidth) {
  SetPixels(0, top, areaWidth, line.height, GetColorBG());
  if (line.text) {
    long rowHeight = FontGetHeight(line.font);
    CTextOutFlags look{width, 0, StyleTextFlags(line.flags) | unsigned(line.font), line.colour, GetColorBG()};
    for (long r = 0; r < line.rowCount; ++r) {
      look.maxChars = line.wraps[2 * r + 1];
      TextOut(line.text + line.wraps[2 * r], -scrollLeft, top + r * rowHeight, look, nullptr, nullptr);
    }
    return;
  }
  CEqw5Tree* tree = ObjectTree(line.object, line.font, this);
  long w = tree->GetWidth(), x = -scrollLeft;
  if ((line.flags & kCentred) && areaWidth >= w)
    x = (areaWidth - w) / 2 - scrollLeft;
  else if ((line.flags & kRight) && areaWidth >= w)
    x = areaWidth - w - scrollLeft;
  tree->DrawWithin(this, x, top, 0, top, areaWidth, top + line.height, line.colour);
  delete tree;
}

bool CTerminal::Draw() {
  if (IsHidden()) return false;
  return DrawWithHooks([this] { DrawContent(); });
}

void CTerminal::DrawContent() {
  long W = width, H = height, view = H - kTitleHeight;
  CTitle::Draw(this, 0, 0, W, CResourceFile::StringFromID(kTitle, 0), false, false);
  long maxLeft = contentWidth - W > 0 ? contentWidth - W : 0;
  long maxUp = contentHeight - view > 0 ? contentHeight - view : 0;
  if (scrollLeft > maxLeft) scrollLeft = maxLeft;
  if (scrollUp > maxUp) scrollUp = maxUp;
  long areaWidth = W, first = lineCount - 1, bottom;
  if (contentHeight < view) {
    SetPixels(0, kTitleHeight, W, view, GetColorBG());
    bottom = contentHeight;
  } else {
    CVScrollBar::draw(this, W - CVScrollBar::kWidth, kTitleHeight, view, contentHeight, contentHeight - view - scrollUp,
                      view, GetColorBG());
    areaWidth = W - CVScrollBar::kWidth;
    long skipped = scrollUp;
    while (first >= 0 && lines[first]->height <= skipped) skipped -= lines[first--]->height;
    bottom = view + skipped;
  }
  if (PushSize(areaWidth, view, x, y + kTitleHeight)) {
    for (long i = first; i >= 0 && bottom > 0; --i) {
      bottom -= lines[i]->height;
      DrawLine(*lines[i], bottom, areaWidth);
    }
    PopSize();
  }
  flags &= ~kRepaint;
}

bool CTerminal::KeyEvent(TKeyEvent* e) {
  switch (e->key) {
    case K_Up:
    case K_Down:
      e->AutoRepeat(this, StopRepeat, nullptr, 0);
      return true;
    case K_Bksp:
    case KS_Bksp:
      ClearLines();
      return true;
    case KS_Up:
      scrollUp = 0;
      break;
    case KS_Down:
      scrollUp = contentHeight;
      break;
    case KS_Left:
      scrollLeft = 0;
      break;
    case KS_View: {
      wchar_t* text = nullptr;
      long length = 0, room = 0;
      GetTestSystemText(text, length, room, 0);
      if (WindowHooks.calc.copyToClipboard) WindowHooks.calc.copyToClipboard(text ? text : L"", false, false);
      std::free(text);
      return true;
    }
    default:
      MakeUnvisible();
      return true;
  }
  flags |= kRepaint;
  return true;
}

bool CTerminal::MouseEvent(TMouseEvent* e, bool) {
  if (e->type == msgTap && CTitle::MouseHandling(e, 0, 0, 0, 0, width)) return true;
  if (e->type == msgDrag) {
    scrollUp = scrollUp + e->y > 0 ? scrollUp + e->y : 0;
    scrollLeft = scrollLeft - e->x > 0 ? scrollLeft - e->x : 0;
    flags |= kRepaint;
  }
  return true;
}

bool CTerminal::GetTestSystemText(wchar_t*& buffer, long& length, long& room, long) {
  for (long i = 0; i < lineCount; ++i) {
    // Lines are joined by line breaks, so that copied lines do not run together.
    if (i > 0 && !AddToMallocedString(L'\n', buffer, length, room)) return false;
    if (lines[i]->text) {
      if (!AddToMallocedString(lines[i]->text, buffer, length, room)) return false;
    } else if (lines[i]->object) {
      wchar_t* printed = lines[i]->object->print(nullptr);
      bool ok = !printed || AddToMallocedString(printed, buffer, length, room);
      std::free(printed);
      if (!ok) return false;
    }
  }
  return true;
}
