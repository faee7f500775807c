// The Home view: its start and exit functions, the algebraic history view and the entry road
// from the command line's Enter to the history.
#pragma once

#include "home/home_list.h"

class CCommandLine;
struct TCasValue;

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

 protected:
  // The storage the items live in: the algebraic history, or the RPN stack (home/home_rpn.h).
  virtual bool RpnStack() const { return false; }
  TZQObj **Slots();
  TStackProperty *Properties();
  int32_t &StackSize();
  // The number of the newest entry, recomputed from the numbers the history holds when the view
  // first needs it (-1 before); each entry made here takes the next one.
  long &EntryNumber();
  long entryNumber = -1;
};

// The CAS history (cas/home_state.h): entries parsed and evaluated by the CAS, kept as CAS values
// with the CAS answer. While it is open the calculator's CAS-window flag is set.
class CHomeCAS : public CHomeList {
 public:
  CHomeCAS(Cwindow *parent, long x, long y, long width, long height);
  // The history picker's form (home/history_picker.cpp): the calculator's flag is not touched.
  CHomeCAS(Cwindow *parent, bool cas) : CHomeList(parent, cas) {}
  ~CHomeCAS() override;
  wchar_t *DoGetItem(long n, long form) override;
  TStackProperty *DoGetItemProperty(long n) override;
  bool DoDelItem(long n) override;
  bool DoKeyEvent(long key, long n) override;
  long DoGetStackSize() override;
  CEqw5Tree *DoGetEqw(long n) override;
  const TCasValue *DoGetGen(long n) override;
  bool DoEnter(const wchar_t *text, long *errorAt, bool repeat, bool approx) override;
  void BringUpCommandLine(TTextEvent *first) override;
  const wchar_t *Title() override;
  THomeEntryKind EntryKind() override { return HomeEntryCas; }
  // The store arrow and Simplify, and with a selection Copy and Show (home/home_menu.cpp).
  const TMenuStructure *GetMenu() override;
  const TMenuStructure *GetMenuSel() override;

  // Item n (the selected one, or the newest) approximated, made exact, or simplified, as a new
  // entry and its result; false when the history window does not have the keys or is empty.
  static bool approxClick();
  static bool exactClick();
  static bool simplifyClick();
};

// The base editor's completion on history item n (-1: every item): the window, when it is a history
// window, lays the item out again.
void baseDone(Cwindow *window, long n, TZQObj *result);

// The key hook of the command line while a Home view is open; true when it took the key.
bool CommandLineKeyHook(Cwindow *window, TKeyEvent *event, bool before);
// Enter in the command line: its entry (or, on an empty line, the last command) is evaluated into
// the history, remembered among the last commands, and the line empties.
bool EnterFromCommandLine(CCommandLine *line, bool approx);

// Brings the command line up under a Home view (cas: read as CAS text).
void BringUpHomeCommandLine(CHomeList *list, TTextEvent *first, bool cas);
// Opens the Home view: the CAS history when cas, else the algebraic one.
void StartHome(bool cas);
void ExitHome();

}  // namespace HomeScreen
