// The command line's key hook while a Home view is open: keys that act on the history when the
// line is empty, the angle marks typed by the shifted Abc key, Up into the history, and Enter.
#include <algorithm>

#include "decimal/realtext.h"
#include "home/home_rpn.h"
#include "home/home_view.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace HomeScreen {

namespace {

constexpr wchar_t Degree = 0x00B0, Minute = 0x2032, Second = 0x2033;
constexpr unsigned long long UpKeyBit = 1ull << K_Up;

// The list takes the keys and is offered the key.
bool HandToList(TKeyEvent *event) {
  CHomeList *list = HomeWindow();
  if (list == nullptr) return false;
  if (Desktop != nullptr) Desktop->SetTarget(list, nullptr, nullptr, 0, 0);
  return list->KeyEvent(event);
}

bool IsDigitOrDecimal(wchar_t c, wchar_t decimal) { return (c >= L'0' && c <= L'9') || c == decimal; }

// The mark after the number before the cursor: a degree sign, after degrees a minute mark, after
// minutes a second mark.
wchar_t AngleMark(CCommandLine *line) {
  const wchar_t *text = line->GetText(false, false);
  const wchar_t *dec = CurrentNumberModes().decimalSeparator;
  const wchar_t decimal = dec != nullptr ? dec[0] : L'.';
  long at = text != nullptr ? line->GetCursor() : 0;
  while (at > 0 && IsDigitOrDecimal(text[at - 1], decimal)) --at;
  const wchar_t before = at > 0 ? text[at - 1] : 0;
  return before == Minute ? Second : before == Degree ? Minute : Degree;
}

void TypeAngleMark(CCommandLine *line) {
  wchar_t mark[2] = {AngleMark(line), 0};
  TTextEvent e{msgText, mark, 0, 0, 0, 0, 0};
  line->TextEvent(&e);
}

// One step of Up from the command line: the line moves its own cursor while it can; then the
// history selects the next older item (shifted: the oldest) and takes the keys, which ends the
// repeat.
unsigned UpStep(Cwindow *window, void *, long key) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  if (line == nullptr) return 0;
  if (line->HandleKeyFromOnKeyEvent(key == KS_Up ? KS_Up : K_Up)) return 1;
  CHomeList *list = HomeWindow();
  const long size = list != nullptr ? list->ShownCount() : 0;
  if (size == 0) return 0;
  list->SetCursor(key == K_Up ? std::min(list->selected + 1, size - 1) : size - 1, 1);
  if (Desktop != nullptr) Desktop->SetTarget(list, nullptr, nullptr, 0, 0);
  list->SetMenu(false);
  return 0;
}

}  // namespace

bool CommandLineKeyHook(Cwindow *window, TKeyEvent *event, bool before) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  if (line == nullptr) return false;
  if (!before) {
    // The shifted Enter evaluates approximately in the CAS view.
    const bool approx = event->key == KS_Enter && HomeWindow() != nullptr && HomeWindow()->EntryKind() == HomeEntryCas;
    return (event->key == K_Enter || approx) && EnterFromCommandLine(line, approx);
  }
  switch (event->key) {
    case K_Up:
    case KS_Up:
      if (!event->AutoRepeat(line, UpStep, reinterpret_cast<void *>(1), UpKeyBit)) UpStep(line, nullptr, event->key);
      return true;
    case KS_Esc:
    case K_Bksp:
    case KS_Bksp:
      return line->IsEmpty() && HandToList(event);
    case K_Abc:
    case KS_Enter:
      return HomeWindow() != nullptr && HomeWindow()->KeyEvent(event);
    case K_Enter:
      // RPN entry: Enter on an empty line duplicates level 1, as in the stack.
      return line->IsEmpty() && dynamic_cast<CHomeRPN *>(HomeWindow()) != nullptr && HandToList(event);
    case KS_Abc:
      if (line->IsEmpty()) return false;
      TypeAngleMark(line);
      return true;
    default:
      return false;
  }
}

}  // namespace HomeScreen
