// The Home view: its start and exit functions, the algebraic history view and the entry road
// from the command line's Enter to the history.
#pragma once

#include "home/home_list.h"

class CCommandLine;

namespace HomeScreen {

// The algebraic history (the calculator state's stacko, stackProperty and stackSize).
class CHomeAlg : public CHomeList {
 public:
  using CHomeList::CHomeList;
  wchar_t *DoGetItem(long n, long form) override;
  TStackProperty *DoGetItemProperty(long n) override;
  bool DoDelItem(long n) override;
  bool DoKeyEvent(long key, long n) override;
  long DoGetStackSize() override;
  CEqw5Tree *DoGetEqw(long n) override;
  bool DoEnter(const wchar_t *text, long *errorAt, bool repeat, bool approx) override;
  void BringUpCommandLine(TTextEvent *first) override;
  // The store arrow, and with a selection Copy and Show (home/home_menu.cpp).
  const TMenuStructure *GetMenu() override;
  const TMenuStructure *GetMenuSel() override;
};

// The key hook of the command line while a Home view is open; true when it took the key.
bool CommandLineKeyHook(Cwindow *window, TKeyEvent *event, bool before);
// Enter in the command line: its entry (or, on an empty line, the last command) is evaluated into
// the history, remembered among the last commands, and the line empties.
bool EnterFromCommandLine(CCommandLine *line, bool approx);

void StartHome();
void ExitHome();
// The algebraic entry number: -1 until recomputed from the history.
extern long AlgEntryNumber;

}  // namespace HomeScreen
