// The command line's content, its placement and the bringing up and down by owners.
#include "widgets/cmdline/command_line.h"

#include <cstdlib>
#include <cwchar>

#include "eqw/tree.h"
#include "widgets/cmdline/terminal.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

const Cbitmap::TDesktopPlan CCommandLine::default_plan = {0, 215, 320, 4, 0};

namespace {

constexpr long kMenuBarGap = 22;

// Alpha ends with the entry.
constexpr unsigned long kAlphaBits = kCalcAlpha | kCalcAlphaLock | kCalcLowerAlpha;

// The copy comes from malloc, so the receiver releases it with free. It is null when memory runs
// out, and s must not be null.
wchar_t* Duplicate(const wchar_t* s) {
  size_t n = std::wcslen(s) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, s, n);
  return copy;
}

}  // namespace

TCalcElements CalcElements = {};

CCommandLine* TheCommandLine() { return CalcElements.commandLine; }

// Answers -1 when there is no line or it has no tree yet.
long CommandLineCursorContext() {
  CCommandLine* line = TheCommandLine();
  return line && line->eq ? line->eq->GetCursorContext() : -1;
}

CCommandLine::CCommandLine() : Cwindow(CPlan(default_plan)) {
  flags &= ~kTakesNoText;
  flags |= kTopLine;
  // A key text under RPN entry leaves its trailing blank to the line, which then acts on it: an
  // operator key presses Enter itself, so that it works on the stack at once.
  flags |= kTakesKeySpacing;
  // It waits hidden until an owner brings it up.
  flags |= kHidden;
}

CCommandLine::~CCommandLine() {
  delete eq;
  std::free(textCache);
  for (long i = 0; i < savedStateCount; ++i) {
    delete savedStates[i].tree;
    std::free(savedStates[i].plainText);
  }
  std::free(savedStates);
  // The parked status owns its tree and text only while this flag is set.
  if (statusParked) {
    delete status.eq;
    std::free(status.textCache);
  }
  // The comparison keeps a dying line from withdrawing another one that has been published since.
  if (CalcElements.commandLine == this) CalcElements.commandLine = nullptr;
}

long CCommandLine::Length() const { return textCache ? long(std::wcslen(textCache)) : 0; }

// Without a tree this just marks a repaint. Otherwise the size reported is the tree's plus one
// row, and a frame adds 4 by 3: a 50 by 14 tree reports 50 by 15, or 54 by 18 framed. The callback
// may resize windows, so callers finish their own state first.
void CCommandLine::LayoutAndReport() {
  flags |= kRepaint;
  if (!eq) return;
  eq->Calcwh(this);
  long w = eq->GetWidth(), h = eq->GetHeight() + 1;
  if (flags & kFramed) {
    w += 4;
    h += 3;
  }
  if (contentSizeCB) contentSizeCB(this, w, h);
}

void CCommandLine::CallOnContentSizeChange() { LayoutAndReport(); }

void CCommandLine::RefreshTextCache() {
  // Without a tree the cache is itself the content and must be kept.
  if (!eq) return;
  std::free(textCache);
  textCache = eq->GetText(false);
}

// Takes ownership of the tree. The plain-text counters are reset together with the buffer they
// describe, and the content callback runs before the size callback.
void CCommandLine::ReplaceTree(CEqw5Tree* tree) {
  std::free(textCache);
  textCache = nullptr;
  cursor = peephole = capacity = 0;
  delete eq;
  eq = tree;
  if (contentChangeCB) contentChangeCB(this);
  LayoutAndReport();
}

void CCommandLine::SetText(const wchar_t* s) {
  ReplaceTree(new CEqw5Tree(CEqw5Tree::Expression1DEditorDefaultSettings, s ? s : L""));
}

void CCommandLine::SetEq(const wchar_t* s) {
  ReplaceTree(new CEqw5Tree(CEqw5Tree::ExpressionEditorDefaultSettings, s ? s : L""));
}

void CCommandLine::Force1D(bool oneD, bool alt) {
  CEqw5Tree::ExpressionDisplay display = CEqw5Tree::DisplayFollowEntry;
  if (oneD)
    display = CEqw5Tree::Display1D;
  else if (alt && CalcEntryMode() == kEntryRPN)
    display = CEqw5Tree::DisplayFollowTextbook;
  CEqw5Tree::Attributes::Editor editor = CEqw5Tree::ExpressionEditorDefaultSettings;
  editor.expressionDisplay = display;
  if (eq) {
    // The mask limits the change to the display mode, so the tree being edited keeps its other
    // attributes.
    eq->SetEditorAttributes(editor, CEqw5Tree::MaskExpressionDisplay);
  } else {
    editor.alignment = CEqw5Tree::AlignLeft;
    editor.expressionFont = -1;
    eq = new CEqw5Tree(editor, L"");
  }
  LayoutAndReport();
}

void CCommandLine::Clear() {
  std::free(textCache);
  textCache = nullptr;
  cursor = peephole = capacity = 0;
  if (eq) eq->Clear();
  if (contentChangeCB) contentChangeCB(this);
  LayoutAndReport();
}

// Without take the line keeps the returned text, which is valid until the cache is next refreshed.
// With take the caller frees it, and gets an empty string rather than null if there was no text.
// The line then starts over with an empty tree and a zeroed plain buffer.
wchar_t* CCommandLine::GetText(bool take, bool flag) {
  if (eq) {
    std::free(textCache);
    textCache = eq->GetText(flag);
  }
  if (!take) return textCache;
  wchar_t* taken = textCache ? textCache : Duplicate(L"");
  // The pointer now belongs to the caller, so it is dropped before the layout below can run a
  // callback that would free it.
  textCache = nullptr;
  if (eq) {
    eq->Clear();
    LayoutAndReport();
  }
  textCache = static_cast<wchar_t*>(std::calloc(kPlainStart, sizeof(wchar_t)));
  capacity = textCache ? kPlainStart : 0;
  cursor = peephole = 0;
  flags &= ~kCursorShown;
  CalcEvalState.stateWord &= ~kAlphaBits;
  return taken;
}

// The text is not cached, so the caller has to free it.
wchar_t* CCommandLine::GetEq(bool flag) { return eq ? eq->GetText(flag) : nullptr; }

bool CCommandLine::IsEmpty() {
  RefreshTextCache();
  return !textCache || !textCache[0];
}

long CCommandLine::GetCursor() { return eq ? eq->GetCursorPosition() : cursor; }

// Without a tree the position is clamped to the text: for five characters, 9 becomes 5 and -1
// becomes 0. A tree gets the position as it is.
void CCommandLine::SetCursor(long position) {
  if (eq) {
    eq->SetCursorPosition(static_cast<unsigned long>(position));
    LayoutAndReport();
  } else {
    long n = Length();
    cursor = position < 0 ? 0 : position > n ? n : position;
  }
  flags |= kCursorShown;
}

wchar_t CCommandLine::GetCharacterBeforeCursor() {
  RefreshTextCache();
  long at = GetCursor();
  if (!textCache || at <= 0 || at > Length()) return 0;
  return textCache[at - 1];
}

long CCommandLine::GetFont() const {
  if (flags & kFont3) return 3;
  if (flags & kFont4) return 4;
  return CalcFontSizeIndex();
}

long CCommandLine::SetFont(long font) {
  // Both bits are cleared first, so a font other than 3 or 4 returns the line to the calculator's
  // font setting.
  flags &= ~(kFont3 | kFont4);
  if (font == 3) flags |= kFont3;
  if (font == 4) flags |= kFont4;
  ResizeCommandLine();
  return height;
}

void CCommandLine::ResizeCommandLine() {
  long fontHeight = FontGetHeight(GetFont());
  long screenHeight = Desktop ? Desktop->height : 240;
  // The bottom edge stays put for any font: on a 240-pixel screen a 16-pixel font gives height 17
  // at y = 202, and the bottom is 219 either way.
  SetSize(width, fontHeight + 1, x, screenHeight - fontHeight - kMenuBarGap);
}

// Bringing up and down.

void up_command_line_callback(Cwindow* w, long, long h) {
  auto* line = static_cast<CCommandLine*>(w);
  Cwindow* owner = line->returnFocus;
  if (!owner) return;
  long screenWidth = Desktop ? Desktop->width : 320;
  // Owner and line share the span from the owner's top to the line's bottom. With a span of 199
  // and 40 reserved, a content height of 30 leaves the owner 169, while 180 is cut to 159 and
  // leaves it 40.
  long span = line->y + line->height - owner->y;
  long a = h < span - line->reservedHeight ? h : span - line->reservedHeight;
  if (a < 1) a = 1;
  long bottom = line->y + line->height;
  owner->SetSize(screenWidth, span - a);
  line->SetSize(screenWidth, a, 0, bottom - a);
}

void BringUpCommandLine(Cwindow* owner, const TMenuStructure& menu, Cwindow::TKeyHook keyHook, TTextEvent* first,
                        bool oneD, long reserve, CCommandLine::TContentSize sizeFn, bool keepVisible, bool alt) {
  CCommandLine* line = TheCommandLine();
  if (!line || !owner) return;
  line->ResetSelection();
  line->flags &= ~Cbitmap::kHidden;
  line->returnFocus = line->upOwner = owner;
  if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(menu, true);
  if (line->parent) line->parent->SetChildPos(line, 0);
  if (Desktop) Desktop->SetTarget(line, nullptr, nullptr, 0, 0);
  line->keyHook = keyHook;
  if (keepVisible)
    line->flags |= CCommandLine::kKeepVisible;
  else
    line->flags &= ~CCommandLine::kKeepVisible;
  if (!line->eq) line->SetEq(L"");
  if (reserve > 0 || sizeFn) {
    line->reservedHeight = reserve;
    line->contentSizeCB = sizeFn ? sizeFn : up_command_line_callback;
  } else {
    line->contentSizeCB = nullptr;
  }
  // The height must be saved before Force1D, whose layout runs the size callback and may already
  // shrink the owner.
  line->ownerHeight = owner->height;
  line->Force1D(oneD, alt);
  // The first event comes last, so that it is typed into a line that is fully set up.
  if (first) line->TextEvent(first);
}

void BringDownCommandLine(Cwindow* owner) {
  CCommandLine* line = TheCommandLine();
  if (!line) return;
  // Only a living owner is given anything back; one that died while the line was up is gone.
  if (owner != line->upOwner || !line->OwnerAlive()) owner = nullptr;
  CTerminal* terminal = CalcElements.terminal;
  bool terminalShown = terminal && !terminal->IsHidden();
  // A visible terminal is put away during the change and shown again at the end.
  if (terminalShown) terminal->MakeUnvisible();
  if (!(line->flags & CCommandLine::kKeepVisible)) line->Hide();
  Cwindow* keys = owner ? owner : line->returnFocus;
  if (Desktop && keys != line) Desktop->SetTarget(keys, nullptr, nullptr, 0, 0);
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
  line->escHook = nullptr;
  if (owner && line->reservedHeight > 0) owner->SetSize(owner->width, line->ownerHeight);
  // The callback has to go before Clear, whose layout report would otherwise resize the owner just
  // restored.
  line->contentSizeCB = nullptr;
  line->upOwner = nullptr;
  line->ansFor = nullptr;
  line->Clear();
  if (terminalShown) terminal->MakeVisible();
}
