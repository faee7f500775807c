// The window a running program shows: the screen as the program drew it, over the soft-key bar
// with the program's labels. A soft key calls the program's handler function with the window's
// token and the key's number (1 to 6) while the program waits for the window; Esc closes it, and
// so does the end of the program. The calculator keeps the window shown last as its user-program
// window.
#pragma once

#include <atomic>
#include <vector>

#include "builtins/program_windows.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"

struct TEvaluationEnvironment;

class CUserwindow : public Cwindow {
 public:
  static constexpr long kLabels = Cmenu::kKeys;

  // Shows a window for the program that runs in env, with up to six soft-key labels (null: an
  // empty key) whose presses call the program's function handler, and runs the calculator's main
  // loop until the window closes. Nothing when the table of windows is full.
  static void Run(TEvaluationEnvironment *env, const wchar_t *handler, const wchar_t *const *labels, long count);

  ~CUserwindow() override;
  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool SetFocused(bool focused) override;

  // The soft keys: key k's label from the shown window's labels, and its press.
  static const TMenuStructure cmdMenu;
  static const wchar_t *cmdMenuGetText(const TMenuItem *item);
  static bool cmdMenuClick(const TMenuItem *item, long k);

  // The token that names the window to the program (held by the window).
  TZQObj *token = nullptr;
  TUserWindowHandle handle = kNoUserWindow;
  wchar_t *handlerName;
  wchar_t *labels[kLabels] = {};
  // Set when the window closes: the main loop of Run ends.
  std::atomic<bool> closed{false};

 private:
  CUserwindow(TEvaluationEnvironment *env, const wchar_t *handler, const wchar_t *const *labels, long count);
  static void ProgramEnded(void *window);

  std::vector<unsigned> savedScreen;
  CUserwindow *outer;  // the user-program window before this one
  bool commandLineSaved = false;
};
