// The selection menu that Copy puts on the bar while the user marks part of the entry.
#include <cstdlib>
#include <cwchar>

#include "eqw/tree.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr TMenuItem kBegin{nullptr, 36, CmdLineOnClickBEGIN, nullptr};
constexpr TMenuItem kEnd{nullptr, 27, CmdLineOnClickEND, nullptr};
constexpr TMenuItem kAll{nullptr, 29, CmdLineOnClickALL, nullptr};
constexpr TMenuItem kCut{nullptr, 61, CmdLineOnClickCUT, nullptr};
constexpr TMenuItem kCopy{nullptr, 14, CmdLineOnClickCOPY, nullptr};

long TextLength(const CCommandLine* line) { return line->textCache ? long(std::wcslen(line->textCache)) : 0; }

void CopyRange(const wchar_t* text, long from, long to) {
  long n = to - from;
  auto* copy = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
  if (!copy) return;
  std::wmemcpy(copy, text + from, n);
  copy[n] = 0;
  if (WindowHooks.calc.copyToClipboard)
    WindowHooks.calc.copyToClipboard(copy, true, false);
  else
    std::free(copy);
}

// The selection actions on a tree: true when the line has one (handled).
bool TreeSelect(void (*action)(CEqw5Tree* tree)) {
  CCommandLine* line = TheCommandLine();
  if (!line || !line->eq) return false;
  if (line->eq->IsEmpty()) {
    CalcWarning();
    return true;
  }
  action(line->eq);
  line->CallOnContentSizeChange();
  return true;
}

bool TreeCutOrCopy(bool cut) {
  CCommandLine* line = TheCommandLine();
  if (!line || !line->eq) return false;
  if (line->eq->IsSelectionEmpty()) {
    CalcWarning();
    return true;
  }
  if (cut)
    line->eq->CutSelectionToClipboard();
  else
    line->eq->CopySelectionToClipboard();
  line->eq->CancelSelection();
  if (CmdLineSelectionMenuShown()) WindowHooks.menuBar->ClearMenu(true, false);
  line->CallOnContentSizeChange();
  return true;
}

// The plain buffer must hold text for every action.
CCommandLine* PlainLineWithText() {
  CCommandLine* line = TheCommandLine();
  if (!line || TextLength(line) == 0) {
    CalcWarning();
    return nullptr;
  }
  return line;
}

}  // namespace

const TMenuStructure CmdLineSelectMenu = {
    {&kBegin, &kEnd, &MenuItemNull, &kAll, &kCut, &kCopy}, TMenuStructure::kSelectionMenu, nullptr};

bool CmdLineSelectionMenuShown() {
  return WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
}

void CmdLineEndSelectionMenu() {
  if (CCommandLine* line = TheCommandLine()) {
    line->ResetSelection();
    if (line->eq) line->eq->CancelSelection();
  }
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
}

void resetCursorPosition() {
  CCommandLine* line = TheCommandLine();
  if (!line) return;
  if (line->selStart == -1 && line->selEnd == -1) {
    line->selStart = line->selEnd = line->GetCursor();
    line->selMarking = true;
  }
  if (line->selAll) {
    line->selActive = line->selBeginPressed = line->selEndPressed = line->selAll = false;
    line->selMarking = true;
  }
}

bool CmdLineOnClickBEGIN(const TMenuItem*, long) {
  if (TreeSelect([](CEqw5Tree* t) { t->SetSelectionBegin(); })) return true;
  CCommandLine* line = PlainLineWithText();
  if (!line) return true;
  resetCursorPosition();
  line->selStart = line->cursor;
  line->selBeginPressed = true;
  line->selTextLength = TextLength(line);
  line->flags |= Cwindow::kRepaint;
  return true;
}

bool CmdLineOnClickEND(const TMenuItem*, long) {
  if (TreeSelect([](CEqw5Tree* t) { t->SetSelectionEnd(); })) return true;
  CCommandLine* line = PlainLineWithText();
  if (!line) return true;
  resetCursorPosition();
  line->selEnd = line->cursor;
  line->selEndPressed = true;
  line->selTextLength = TextLength(line);
  line->flags |= Cwindow::kRepaint;
  return true;
}

bool CmdLineOnClickALL(const TMenuItem*, long) {
  if (TreeSelect([](CEqw5Tree* t) { t->SelectAll(); })) return true;
  CCommandLine* line = PlainLineWithText();
  if (!line) return true;
  if (line->selAll) {
    line->ResetSelection();
  } else {
    line->selStart = 0;
    line->selEnd = TextLength(line);
    line->selActive = line->selAll = true;
    line->flags |= CCommandLine::kCursorShown;
  }
  line->flags |= Cwindow::kRepaint;
  return true;
}

bool CmdLineOnClickCUT(const TMenuItem*, long) {
  if (TreeCutOrCopy(true)) return true;
  if (PlainLineWithText()) CmdLinePerformCut(true);
  return true;
}

bool CmdLineOnClickCOPY(const TMenuItem*, long) {
  if (TreeCutOrCopy(false)) return true;
  CCommandLine* line = PlainLineWithText();
  if (!line) return true;
  long length = TextLength(line);
  if (line->selAll) {
    line->selStart = 0;
    line->selEnd = length;
  }
  if (!line->selActive && line->selMarking) {
    line->selEnd = line->cursor;
    line->selActive = true;
  }
  long lo = std::min(line->selStart, line->selEnd), hi = std::max(line->selStart, line->selEnd);
  if (lo < 0 || hi > length || lo == hi) {
    CalcWarning();
    return true;
  }
  CopyRange(line->textCache, lo, hi);
  return true;
}

bool CmdLineOnClickLINE(const TMenuItem*, long) { return true; }

void CmdLinePerformCut(bool copy) {
  CCommandLine* line = TheCommandLine();
  if (!line) return;
  long length = TextLength(line);
  if (line->selAll) line->selStart = 0;
  if (!line->selActive && line->selMarking) {
    line->selEnd = line->cursor;
    line->selActive = true;
  }
  long lo = std::min(line->selStart, line->selEnd), hi = std::max(line->selStart, line->selEnd);
  if (!line->selActive || lo == hi || lo < 0 || hi > length) {
    CalcWarning();
    line->ResetSelection();
    return;
  }
  if (copy) CopyRange(line->textCache, lo, hi);
  copyFunction(line->textCache, lo, hi, length - hi);
  line->SetText(line->textCache);
  if (line->IsEmpty()) line->SetText(nullptr);
  line->ResetSelection();
}
