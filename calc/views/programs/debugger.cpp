// The debugger window: the program's source around the statement about to run (or the statement
// and the next one as text when there is no source), the saved screen on Swap, and the keys that
// let the evaluation go on.
#include "calc/views/programs/debugger.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kit/core/program.h"
#include "calc/core/view_host.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_editor.h"
#include "calc/core/views.h"
#include "objects/eval/eval.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/scroll_bar.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

namespace {

// Pauses a running evaluation in a window that stays up until a command sets the resume flag in
// the evaluation environment. Soft keys and hardware keys end in the same static commands, which
// look up the innermost listed debugger through Shown, record the choice with the evaluator and
// then call Resume. Each draw rebuilds the line table and the statement's position from the
// program, and falls back to plain text when that fails. The scroll position lives in the
// environment's watch record rather than in the window, and drags change it without limits at
// either end, because the next draw brings it back into range. Constructor and destructor mirror
// each other: screen pixels, command line state, key focus and soft keys are taken over and given
// back.
constexpr TStringID kEditText = 5;
constexpr TStringID kSkipText = 67;
constexpr TStringID kStepText = 68;
constexpr TStringID kStopText = 69;
constexpr TStringID kContText = 70;
constexpr TStringID kSwapText = 112;
constexpr TStringID kQuitAndEdit = 116;
constexpr TStringID kPressAnyKey = 42;
constexpr TStringID kEncryptedSource = 1051;
constexpr THelpID kDebuggerHelp = 1462;
constexpr long kTitleHeight = 20;
constexpr long kMaxLineChars = 127;
constexpr unsigned kLineFlags = kTextDrawOverflow;
constexpr unsigned kNoticeFlags = 0x6A01;  // font 1, right-aligned at x, boxed
constexpr int kThemeText = 0, kThemeBackground = 2, kThemeCurrentLine = 4, kThemeNotice = 8;

// The label is worked out when asked for: it is empty while the fallback text is shown, since
// there is then no source position to edit at. The key itself still works and ends in the warning
// of Edit.
const wchar_t *EditDisplay(const TMenuItem *) {
  CDebWindow *w = CDebWindow::Shown();
  return w != nullptr && w->sourceShown ? CResourceFile::StringFromID(kEditText, 0) : L"";
}

bool EditClick(const TMenuItem *, long) {
  CDebWindow::Edit();
  return true;
}
bool SkipClick(const TMenuItem *, long) {
  CDebWindow::Skip();
  return true;
}
bool StepClick(const TMenuItem *, long) {
  CDebWindow::Step();
  return true;
}
bool SwapClick(const TMenuItem *, long) {
  CDebWindow::Swap();
  return true;
}
bool StopClick(const TMenuItem *, long) {
  CDebWindow::Stop();
  return true;
}
bool ContClick(const TMenuItem *, long) {
  CDebWindow::Cont();
  return true;
}

// Measuring, drawing and dragging all take the font from here, so that they agree on the row
// height.
long SourceFont() { return CalcFontSizeIndex(); }

}  // namespace

const TMenuItem CDebWindow::MenuEdit = {EditDisplay, kEditText, EditClick, nullptr};
const TMenuItem CDebWindow::SkipMenu = {nullptr, kSkipText, SkipClick, nullptr};
const TMenuItem CDebWindow::StepMenu = {nullptr, kStepText, StepClick, nullptr};
const TMenuItem CDebWindow::MenuSwap = {nullptr, kSwapText, SwapClick, nullptr};
const TMenuItem CDebWindow::StopMenu = {nullptr, kStopText, StopClick, nullptr};
const TMenuItem CDebWindow::ContMenu = {nullptr, kContText, ContClick, nullptr};
const TMenuStructure CDebWindow::DebugMenu = {
    {&MenuEdit, &SkipMenu, &StepMenu, &MenuSwap, &StopMenu, &ContMenu}, 0, nullptr};

// Takes over statementText, which the destructor passes to free, so it has to come from malloc or
// a relative and must not be freed by the caller.
CDebWindow::CDebWindow(TEvaluationEnvironment *env, wchar_t *statementText)
    : Cwindow(Desktop, 0, 0, Desktop->width, Desktop->height - Cmenu::kKeyHeight),
      statementText(statementText),
      env(env) {
  // The lookup comes before listed is set; otherwise Shown could return this very window as its
  // own outer one.
  outer = Shown();
  listed = true;
  returnFocus = Desktop->keyTarget;
  if (CCommandLine *line = TheCommandLine()) {
    line->SaveState(this, kNoHelp, nullptr, nullptr, nullptr);
    // Remembered so that the destructor calls RestoreState only when a state was saved here.
    commandLineSaved = true;
  }
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(DebugMenu, true);
  // The screen as the program left it, for Swap and for the end of the pause.
  const size_t pixels = size_t(Desktop->width) * size_t(Desktop->height);
  if (Desktop->pixels != nullptr) savedScreen.assign(Desktop->pixels, Desktop->pixels + pixels);
  // The variable table takes the lower three quarters, rounded down: with a height of 219 it is
  // 164 high and starts at 55. Its top edge is also the bottom of the source area in DrawSource.
  CPlan plan{Cbitmap::TDesktopPlan{0, height - height * 3 / 4, width, height * 3 / 4, 0}};
  plan.parent = this;
  varEdit = new CVarEdit(this, plan);
  FocusAndRaise();
  varEdit->returnFocus = this;
  SetHelpID(kDebuggerHelp);
  SetBGColor();
}

CDebWindow::~CDebWindow() {
  // Cleared first, so that Shown passes over this window during the teardown and finds the one it
  // was opened over.
  listed = false;
  free(statementText);
  free(nextStatementText);
  free(titleText);
  delete varEdit;
  varEdit = nullptr;
  // The pixels go back only if the desktop still has the size they were saved at; a copy of
  // another size would overrun the bitmap or shear the picture.
  if (!savedScreen.empty() && Desktop != nullptr && Desktop->pixels != nullptr &&
      savedScreen.size() == size_t(Desktop->width) * size_t(Desktop->height))
    std::copy(savedScreen.begin(), savedScreen.end(), Desktop->pixels);
  if (commandLineSaved && TheCommandLine() != nullptr) TheCommandLine()->RestoreState();
  // Focus is handed back only if this window still holds it, so a window that took it in the
  // meantime keeps it.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, true);
}

// Returns null when no debugger is listed. With B opened over A, A is skipped because B names it
// as outer, and B is returned.
CDebWindow *CDebWindow::Shown() {
  // Each debugger is a child of the desktop and knows the one it was opened over: the innermost is
  // the one no other was opened over.
  const Cbitmap *first = Desktop != nullptr ? Desktop->firstChild : nullptr;
  for (const Cbitmap *b = first; b != nullptr; b = b->nextSibling) {
    auto *candidate = dynamic_cast<CDebWindow *>(const_cast<Cbitmap *>(b));
    if (candidate == nullptr || !candidate->listed) continue;
    bool opened = false;
    for (const Cbitmap *c = first; c != nullptr && !opened; c = c->nextSibling) {
      const auto *other = dynamic_cast<const CDebWindow *>(c);
      opened = other != nullptr && other->listed && other->outer == candidate;
    }
    if (!opened) return candidate;
  }
  return nullptr;
}

// The debug soft keys come back with the focus, except while a command line is visible, whose menu
// is then left alone.
bool CDebWindow::SetFocused(bool focused) {
  if (focused && WindowHooks.menuBar != nullptr && (TheCommandLine() == nullptr || TheCommandLine()->IsHidden()))
    WindowHooks.menuBar->SetMenu(DebugMenu, false);
  return Cwindow::SetFocused(focused);
}

long CDebWindow::LineOf(const std::vector<int64_t> &starts, int64_t pos) {
  long line = 0;
  for (size_t i = 0; i + 1 < starts.size(); ++i)
    if (starts[i] <= pos && pos <= starts[i + 1]) line = long(i);
  return line;
}

// Sets source, statementPos, lineStarts and currentLine for the draw that follows. False means
// that the caller must not use the source and shows the statement text instead.
bool CDebWindow::PrepareSource(const wchar_t *&source) {
  if (program == nullptr || statementIndex < 0 || statementBlock == nullptr || statementBlock->Kind() != ZQObjBlock ||
      !(statementBlock->type & ZQObjOwnedBuffer) || statementIndex >= long(statementBlock->List()->Length()))
    return false;
  source = program->IsLocked() ? CResourceFile::StringFromID(kEncryptedSource, 0) : program->GetSourceInternal(false);
  if (source == nullptr) return false;
  // The item just past the block's statements points to a table of source offsets, one per
  // statement. The owned-buffer flag and the index test above must hold before it is read.
  const auto *offsets = reinterpret_cast<const int32_t *>(statementBlock->List()->Items()[statementBlock->length]);
  statementPos = offsets[statementIndex];
  const int64_t length = int64_t(wcslen(source));
  lineStarts.clear();
  lineStarts.push_back(0);
  for (int64_t i = 0; i < length; ++i)
    if (source[i] == L'\n') lineStarts.push_back(i + 1);
  // The closing entry lets every line's length be a difference of neighbours, so the number of
  // lines is one less than the table's size.
  lineStarts.push_back(length);
  currentLine = LineOf(lineStarts, statementPos);
  return statementPos < length;
}

long CDebWindow::TopLine() const {
  const TDebugWatch *watch = static_cast<const TDebugWatch *>(env->debugState);
  return watch != nullptr ? watch->sourceTopLine : 0;
}

// Works in three steps: bring the scroll position into range, move it to the statement if asked,
// then paint the rows between title and variable table.
void CDebWindow::DrawSource(const wchar_t *source) {
  TDebugWatch *watch = DebugWatchOf(env);
  if (watch == nullptr) return DrawFallback();
  sourceShown = 1;
  const long fh = std::max(FontGetHeight(SourceFont()), 1L);
  const long tableTop = varEdit != nullptr ? varEdit->y : height;
  const long h = tableTop - kTitleHeight;
  // The area's height divided by the row height, rounded up, as 21 is the title height plus one. A
  // height of 100 with rows of 12 gives 9, the last row being cut.
  const long visible = (tableTop + fh - 21) / fh;
  const long lines = long(lineStarts.size()) - 1;
  // A drag above the start leaves a negative top line; that, or a text that fits completely,
  // resets the view to the beginning.
  if (watch->sourceTopLine < 0 || lines * fh <= h) {
    watch->sourceTopLine = 0;
    watch->sourceYOffset = 0;
  } else if ((lines - watch->sourceTopLine) * fh + watch->sourceYOffset <= h) {
    const long smaller = std::max(FontGetHeight(SourceFont() - 1), 1L);
    // At the end of the text the last line is set flush with the bottom. With height 100, rows of
    // 12, a smaller font of 10 and 30 lines, the top line is 30 - 9 = 21 and the offset 4 - 12 =
    // -8, so nine rows end exactly at 100.
    watch->sourceTopLine = std::max(0L, lines - (h + smaller) / fh);
    watch->sourceYOffset = h % fh == 0 ? 0 : h % fh - fh;
  }
  if (scrollToStatement) {
    if (watch->sourceTopLine > currentLine) {
      watch->sourceTopLine = currentLine;
      watch->sourceXOffset = 0;
      watch->sourceYOffset = 0;
    } else if (watch->sourceTopLine + visible - 2 < currentLine) {
      watch->sourceTopLine = std::max(0L, currentLine - visible + 2);
      watch->sourceXOffset = 0;
      watch->sourceYOffset = 0;
    }
    // The request is used up once, so that later drags are not undone by the next draw.
    scrollToStatement = 0;
  }
  const unsigned text = ThemeColour(kThemeText), background = ThemeColour(kThemeBackground);
  long y = kTitleHeight + watch->sourceYOffset;
  long line = watch->sourceTopLine;
  const long bottom = kTitleHeight + h;
  for (; y < bottom && line < lines; ++line, y += fh) {
    // The first and last rows may stick out of the source area; clipping the band keeps the title
    // and the variable table from being painted over.
    const long bandTop = std::max(y, kTitleHeight), bandBottom = std::min(y + fh, bottom);
    SetPixels(0, bandTop, width, bandBottom - bandTop,
              line == currentLine ? ThemeColour(kThemeCurrentLine) : background);
    const wchar_t *start = source + lineStarts[size_t(line)];
    long count = long(lineStarts[size_t(line) + 1] - lineStarts[size_t(line)]);
    if (count > 0 && start[count - 1] == L'\n') --count;
    long x = 0;
    if (watch->sourceXOffset < 0) {
      // Whole characters that fit into the hidden part are skipped.
      long skipped = 0, used = 0;
      while (skipped < count) {
        wchar_t one[2] = {start[skipped], 0};
        long w = 0, hh = 0;
        TextSize(one, &w, &hh, SourceFont(), LONG_MAX, 1, 0, 0, 0);
        if (used + w > -watch->sourceXOffset) break;
        used += w;
        ++skipped;
      }
      start += skipped;
      count -= skipped;
      // Zero or negative: the character cut by the left edge starts outside the window. With an
      // offset of -25 and characters 10 wide, two are skipped and the third starts at -5.
      x = watch->sourceXOffset + used;
    }
    if (count <= 0 || y + fh <= kTitleHeight) continue;
    wchar_t chunk[kMaxLineChars + 1];
    const long n = std::min(count, kMaxLineChars);
    wmemcpy(chunk, start, size_t(n));
    chunk[n] = 0;
    const CTextOutFlags look = {width - x, n, kLineFlags | unsigned(SourceFont()), text,
                                line == currentLine ? ThemeColour(kThemeCurrentLine) : background};
    // Text is drawn for complete rows only; a cut row shows just its coloured band.
    if (y >= kTitleHeight && y + fh <= bottom) TextOut(chunk, x, y, look, nullptr, 0);
  }
  // Space left means that the text ended early, so the rest is cleared. Otherwise the rows reach
  // the bottom and the scroll bar is drawn over their right edge.
  if (y < bottom) {
    SetPixels(0, std::max(y, kTitleHeight), width, bottom - std::max(y, kTitleHeight), background);
  } else {
    CVScrollBar::draw(this, width - CVScrollBar::kWidth, kTitleHeight, h, lines, watch->sourceTopLine, visible,
                      background);
  }
}

void CDebWindow::DrawFallback() {
  // Besides choosing the picture, this turns off dragging and the Edit command, which both need
  // source lines.
  sourceShown = 0;
  SetPixels(0, kTitleHeight, width, height - kTitleHeight, GetColorBG());
  const long fh = FontGetHeight(SourceFont());
  const CTextOutFlags look = {width, LONG_MAX, kLineFlags | unsigned(SourceFont()), GetColorFG(), GetColorBG()};
  TextOut(statementText != nullptr ? statementText : L"", 0, kTitleHeight, look, nullptr, 0);
  if (nextStatementText != nullptr) TextOut(nextStatementText, 0, kTitleHeight + fh, look, nullptr, 0);
}

bool CDebWindow::Draw() {
  // While the saved screen is shown the window paints nothing itself; EndDraw puts up the picture.
  if (showScreen) return false;
  return DrawWithHooks([this] {
    CTitle::Draw(this, 0, 0, width, titleText != nullptr ? titleText : L"", true, true);
    const wchar_t *source = nullptr;
    if (PrepareSource(source))
      DrawSource(source);
    else
      DrawFallback();
  });
}

void CDebWindow::EndDraw() {
  if (!showScreen || Desktop == nullptr || Desktop->pixels == nullptr) return;
  if (savedScreen.size() == size_t(Desktop->width) * size_t(Desktop->height))
    std::copy(savedScreen.begin(), savedScreen.end(), Desktop->pixels);
  const CTextOutFlags look = {200, 100, kNoticeFlags, ThemeColour(kThemeText), ThemeColour(kThemeNotice)};
  Desktop->TextOutAboveAll(CResourceFile::StringFromID(kPressAnyKey, 0), Desktop->width,
                           Desktop->height - FontGetHeight(1), look, nullptr);
}

// Returns whether the key was one of these, so that the caller can go on with its own keys.
bool CDebWindow::CommonKey(long key) {
  switch (key) {
    case K_Esc:
    case K_On:
      Stop();
      return true;
    case K_Plot:
      Swap();
      return true;
    case K_Enter:
      Cont();
      return true;
    default:
      return false;
  }
}

bool CDebWindow::KeyEvent(TKeyEvent *event) {
  if (showScreen) {
    // Any key only brings the debugger back and is used up by that: Esc pressed here does not stop
    // the program.
    showScreen = 0;
    RepaintClanOf(Desktop);
    return true;
  }
  if (CommonKey(event->key)) return true;
  switch (event->key) {
    case K_Right:
      Step();
      return true;
    case K_Down:
      Skip();
      return true;
    default:
      break;
  }
  // Unknown keys give a warning and still count as handled, so they go no further while the
  // program is paused.
  if (!Cwindow::KeyEvent(event)) CalcWarning();
  return true;
}

bool CDebWindow::MouseEvent(TMouseEvent *event, bool captured) {
  if (event->type == msgTap) {
    if (Desktop->keyTarget != this) FocusAndRaise();
    return true;
  }
  if (event->type != msgDrag || !sourceShown) return false;
  TDebugWatch *watch = DebugWatchOf(env);
  if (watch == nullptr) return false;
  const long fh = std::max(FontGetHeight(SourceFont()), 1L);
  // The offset never gets above 0, so the text cannot be pulled away from the left edge.
  watch->sourceXOffset = std::min(watch->sourceXOffset + event->x, 0L);
  watch->sourceYOffset += event->y;
  // Whole rows move into the top line until the offset lies above -fh and at most 0, as the
  // drawing expects. With rows of 12, an offset of -8 dragged by -10 becomes -18, then -6 with the
  // top line one further down.
  while (watch->sourceYOffset <= -fh) {
    watch->sourceYOffset += fh;
    ++watch->sourceTopLine;
  }
  while (watch->sourceYOffset > 0) {
    watch->sourceYOffset -= fh;
    --watch->sourceTopLine;
  }
  flags |= kRepaint;
  return true;
}

// Called after the evaluator has been told how to go on, since setting the flag in the environment
// releases the pause.
void CDebWindow::Resume() {
  env->resume = 1;
  resumed = true;
}

void CDebWindow::Step() {
  CDebWindow *shown = Shown();
  if (shown == nullptr) return;
  EvalDebugStep(shown->env);
  shown->Resume();
}

void CDebWindow::Skip() {
  CDebWindow *shown = Shown();
  if (shown == nullptr) return;
  EvalDebugSkip(shown->env);
  shown->Resume();
}

void CDebWindow::Cont() {
  CDebWindow *shown = Shown();
  if (shown == nullptr) return;
  EvalDebugCont(shown->env);
  shown->Resume();
}

void CDebWindow::Stop() {
  CDebWindow *shown = Shown();
  if (shown == nullptr) return;
  EvalDebugStop(shown->env);
  shown->Resume();
}

void CDebWindow::Swap() {
  CDebWindow *shown = Shown();
  if (shown == nullptr) return;
  shown->showScreen = shown->showScreen ? 0 : 1;
  RepaintClanOf(Desktop);
}

// Only asks; the work is done in QuitDebugEdit once the question is answered.
void CDebWindow::Edit() {
  CDebWindow *shown = Shown();
  if (shown == nullptr || !shown->sourceShown) {
    CalcWarning();
    return;
  }
  new CMessageBox(Desktop, CResourceFile::StringFromID(kQuitAndEdit, 0), nullptr, &QuestionBitmap, QuitDebugEdit, true,
                  false, 0, 0, nullptr);
}

void CDebWindow::QuitDebugEdit(Cwindow *, bool ok, void *) {
  if (!ok) return;
  // Looked up again because the debugger may have changed or gone while the question was open.
  CDebWindow *shown = Shown();
  if (shown == nullptr || !shown->sourceShown) {
    CalcWarning();
    return;
  }
  // Tested before Stop, so that the program is not ended when no editor can be opened.
  if (!ViewHostPresent()) return;
  // The editor opens in the outermost loop, once the stopped program has unwound: the action
  // carries the program, and the request the statement's position.
  CProgram *program = shown->program;
  programs::ProgramEditorRequest().cursor = long(shown->statementPos);
  Stop();
  ViewHost.queueView({nullptr,
                      [](const TViewAction *action) {
                        programs::EditProgram(reinterpret_cast<CProgram *>(action->argument),
                                              programs::ProgramEditorRequest().cursor);
                      },
                      uintptr_t(program)});
}
