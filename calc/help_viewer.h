// The help viewer: the text page of a topic (title, text and examples from the language resource
// files) over the screen above the soft keys; the Help key opens it on the focused window's topic,
// or in the command line on the command at the cursor. At most one exists.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

namespace _help {

class CHelp : public Cwindow {
 public:
  CHelp(THelpID id, long wordStart, long wordLength);
  ~CHelp() override;

  // Shows the topic (in the current language).
  void Show(THelpID id);
  // Builds the page again when the language changed since it was built.
  void LanguageChanged();

  bool Draw() override;
  bool KeyEvent(TKeyEvent* event) override;
  bool EscCancel(Cwindow* window) override;
  bool CleanSlate() override;

  THelpID helpId = 0;
  long wordStart, wordLength;
  wchar_t* title = nullptr;
  wchar_t* text = nullptr;
  wchar_t* examples = nullptr;
  long exampleCount = 0;
  long language = -1;
  long scroll = 0;  // lines scrolled off the top

 private:
  void FreeTexts();
};

extern CHelp* CurrentHelp;

// Whether the topic may be shown: never the hidden topics.
bool ValidHelpIdForVersion(THelpID id);
// Opens the viewer on the topic (or shows it in the open one).
void ShowHelp(THelpID id, long wordStart, long wordLength);
void CloseHelp();

}  // namespace _help
