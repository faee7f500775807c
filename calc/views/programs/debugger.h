// The program debugger: the window the evaluator shows before a statement while a program runs
// under DEBUG, with the program's text and the statement about to run highlighted, a table of
// watched variables and expressions, and the keys that let the program go on. The evaluator waits
// in a nested pass of the calculator's main loop until one of those keys sets its resume flag.
//
// What the user sets up in one pause (the watched names, the table's cursor and height, the
// scroll of the source) is kept with the running evaluation and carries over to the next pause.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "ui/windows/menu.h"
#include "ui/windows/window.h"
#include "widgets/table/table_edit.h"

class CProgram;
struct TEvaluationEnvironment;
struct TZQObj;

// The debugger's state kept with one evaluation (the environment's debugState).
struct TDebugWatch {
  std::vector<wchar_t *> names;  // the watched names, malloc'd
  long cursorRow = 0, cursorCol = 0;
  long height = 0;  // of the table in pixels, 0 until first set
  long sourceTopLine = 0;
  long sourceXOffset = 0;  // 0 or negative
  long sourceYOffset = 0;  // 0 or negative
  ~TDebugWatch();
};

class CDebWindow : public Cwindow {
 public:
  class CVarEdit;

  // Takes statementText over. The caller fills the fields below the constructor's, then runs the
  // nested loop on `resumed`.
  CDebWindow(TEvaluationEnvironment *env, wchar_t *statementText);
  ~CDebWindow() override;

  bool SetFocused(bool focused) override;
  bool Draw() override;
  void EndDraw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;

  // The keys' actions on the shown debugger (nothing without one).
  static void Step();
  static void Skip();
  static void Cont();
  static void Stop();
  static void Swap();
  static void Edit();
  // The innermost debugger shown, or null.
  static CDebWindow *Shown();

  // The line (from 0) of the source that holds character position pos: the last line whose range
  // from its start to the next line's start, both included, holds it.
  static long LineOf(const std::vector<int64_t> &lineStarts, int64_t pos);
  // The first shown line after the scroll to the statement, as the drawing computes it.
  long TopLine() const;

  wchar_t *statementText;
  wchar_t *nextStatementText = nullptr;
  wchar_t *titleText = nullptr;
  CProgram *program = nullptr;
  const TZQObj *statementBlock = nullptr;
  int64_t statementIndex = -1;
  CVarEdit *varEdit = nullptr;
  std::vector<unsigned> savedScreen;
  uint8_t showScreen = 0;
  TEvaluationEnvironment *env;
  std::vector<int64_t> lineStarts;
  uint8_t sourceShown = 0;
  uint8_t scrollToStatement = 1;
  int64_t statementPos = 0;
  long currentLine = -1;
  // Set when the evaluation may go on: the nested main loop ends.
  std::atomic<bool> resumed{false};

  static const TMenuStructure DebugMenu;
  static const TMenuItem MenuEdit, SkipMenu, StepMenu, MenuSwap, StopMenu, ContMenu;

 private:
  // The source and the statement's place in it, or false for the fallback view.
  bool PrepareSource(const wchar_t *&source);
  void DrawSource(const wchar_t *source);
  void DrawFallback();
  void Resume();
  static void QuitDebugEdit(Cwindow *, bool ok, void *);
  // Common keys of the window and its table: true when taken.
  bool CommonKey(long key);

  CDebWindow *outer = nullptr;  // the debugger shown before this one
  // Shown() finds it from the end of its constructor's first step to its destructor's start.
  bool listed = false;
  bool commandLineSaved = false;
  friend class CVarEdit;
};

// The table of watched names and their values.
class CDebWindow::CVarEdit : public CTableEdit {
 public:
  CVarEdit(CDebWindow *owner, const CPlan &plan);
  ~CVarEdit() override;

  // Sets the table's height (0: half the parent's), clamped to a fifth to four fifths of the
  // parent's height, at the parent's bottom edge; kept in the watch state.
  void SetHeight(long h);

  bool SetFocused(bool focused) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  TZQObj *VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) override;
  void SetCell(long row, long col, void *value) override;
  CItem *GetCell(long row, long col) const override;
  long MaxRows() const override;
  long MaxCols() const override { return 2; }
  bool CanEdit(long row, long col) override;
  long CalcFixedColsWidth() const override { return width / 3; }
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;

  CDebWindow *owner;
  TDebugWatch *watch;

 private:
  static bool KeyEvenCatchForScreenSwap(Cwindow *window, TKeyEvent *event, bool before);
  long dragStartHeight = 0;
  long dragStartTop = -1;
};

// The watch state of an evaluation, made on first use; null without memory.
TDebugWatch *DebugWatchOf(TEvaluationEnvironment *env);
// The printed value of a watched name: the variable it names, else its evaluation in the paused
// program. malloc'd.
wchar_t *DebugWatchValue(TEvaluationEnvironment *env, const wchar_t *name);
// Stores value (one reference taken) into the variable a watched name names, else evaluates the
// assignment of the value to it.
void DebugWatchStore(TEvaluationEnvironment *env, const wchar_t *name, TZQObj *value);

// Installs the debugger as the evaluator's debug session; ClearDebugger removes it.
void InstallDebugger();
void ClearDebugger();
