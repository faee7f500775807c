// A full-screen viewer of one tree above the soft-key bar: the Show item of the Home history and
// the View key of the paste list open it. The arrows scroll the tree, Esc closes the viewer, and
// the keys that would change the view are refused while it is open.
#pragma once

#include "ui/windows/window.h"

class CEqw5Tree;

namespace HomeScreen {

class CItemViewer : public Cwindow {
 public:
  // Takes tree and the keys; gives the keys back when it closes.
  explicit CItemViewer(CEqw5Tree *tree);
  ~CItemViewer() override;
  // A viewer of text laid out as a tree; null when text is null.
  static CItemViewer *OfText(const wchar_t *text);

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool EscCancel(Cwindow *window) override;
  bool CleanSlate() override;

  CEqw5Tree *tree;
};

}  // namespace HomeScreen
