// The help viewer over the screen above the soft keys, with three pages: the text page of a topic
// (title, text and examples from the language resource files, with its examples and related
// topics to pick), the tree page (every topic as a tree, with a text search) and the key-help page
// (press a key to read its topic). The Help key opens it on the focused window's topic, or in the
// command line on the command at the cursor. At most one exists.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

class CTreeControl;
struct TNode;

namespace _help {

enum THelpPage : long { kTreePage = 0, kTextPage = 1, kKeyHelpPage = 2 };
constexpr long kSearchTextSize = 20;  // characters of the search text, without the terminator

class CHelp : public Cwindow {
 public:
  // The help window on the screen, or null: at most one exists.
  static CHelp *Current();
  CHelp(THelpID id, long wordStart, long wordLength);
  ~CHelp() override;

  // Shows the text page of the topic (in the current language).
  void Text(THelpID id);
  // Shows the tree page with the current topic selected, building the tree on first use.
  void Tree();
  // Shows the key-help page: the next key pressed shows its topic.
  void KeyHelp();
  // Goes back from the key-help page to the page shown before it.
  void BackFromKeyHelp();
  // Searches from the topic after the tree's selection for the search text: the first match is
  // selected on the tree page; false, with the warning, when nothing matches.
  bool FindNext();
  // Sets the search text (at most kSearchTextSize characters) and whether bodies are searched.
  void SetSearch(const wchar_t *text, bool bodies);
  // Builds the pages again when the language changed since they were built.
  void LanguageChanged();
  // The node of the topic list at p and its subtree under parent; null (and the whole subtree
  // skipped) when the topic is hidden. p is left after the subtree.
  static TNode *CreateSubtree(const uint16_t *&p, TNode *parent);

  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool EscCancel(Cwindow *window) override;
  bool CleanSlate() override;
  void DrawIndicClockTitle() override;

  THelpID helpId = 0;
  long wordStart, wordLength;
  CTreeControl *tree = nullptr;
  wchar_t *title = nullptr;
  wchar_t *text = nullptr;
  wchar_t *examples = nullptr;
  long exampleCount = 0;
  long language = -1;
  long page = kTextPage;
  long previousPage = kTextPage;
  wchar_t searchText[kSearchTextSize + 1] = {};
  bool searchBodies = false;
  long scroll = 0;  // lines of the text page scrolled off the top

 private:
  bool closing = false;  // the destructor runs
  void FreeTexts();
  void SetPageKeys();
  void DrawTextPage();
  void DrawKeyHelpPage();
};

// The first topic after the given one whose short title (or, with bodies, title or text) holds
// what, ignoring case, in the current language's file of the resources; 0 when none does. Hidden
// topics are never found; the search does not wrap around.
THelpID SearchTopics(THelpID after, const wchar_t *what, bool bodies);
// Whether an example program's name is a single plain file-name component.
bool HelpExampleNameValid(const wchar_t *name);

// Whether the topic may be shown: never the hidden topics, nor the data streamer's on hardware
// revision 1 or when its app is blocked.
bool ValidHelpIdForVersion(THelpID id);
// Opens the viewer on the topic (or shows it in the open one); refused with the warning while the
// exam configuration blocks help.
void ShowHelp(THelpID id, long wordStart, long wordLength);
void CloseHelp();

}  // namespace _help
