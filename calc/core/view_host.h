// What the system views (the catalogs and editors, the program views, the menus, help and the
// memory views above the calculator core) ask of the calculator: its views, apps, notes, programs
// and running state. The calculator's wiring fills the record while a calculator exists and
// empties it when the calculator goes, so the views need neither the calculator object nor its
// layout; they read the language's settings through CalcState and the collections through
// CalcServices.
#pragma once

#include <atomic>
#include <cstdint>

class CApp;
class CProgram;
class CUserwindow;
class CViewSession;
struct TCalcMoreSettings;
struct TMenuItem;
struct TNoteRecord;
struct TView;
struct TViewAction;
struct TViewMemory;
struct TZQObj;

struct TViewHost {
  // The settings only the calculator keeps (catalog sorts, editor fonts, the Home view); null while
  // no calculator exists, which is what ViewHostPresent tests.
  TCalcMoreSettings *more;

  // ---- Views ----------------------------------------------------------------------------------
  const TView *(*currentView)();
  // Makes a view current now; false when refused (see CCalc::SetView).
  bool (*setView)(const TView *view, bool force);
  // Queues a view change for the outermost loop's next pass.
  void (*queueView)(const TViewAction &action);
  // Whether a change running that callback is queued and has not run yet.
  bool (*viewQueued)(void (*callback)(const TViewAction *action));
  bool (*setHome)();

  // ---- Apps -----------------------------------------------------------------------------------
  void (*startApp)(CApp *app, bool runStart, bool openFirstView, bool moveToFront);
  void (*deleteApp)(CApp *app);
  void (*appListChanged)();

  // ---- Notes ----------------------------------------------------------------------------------
  long (*noteCount)();
  // The note at index as the list holds it (its text may not be loaded); index within the count.
  TNoteRecord &(*note)(long index);
  // The note with its text loaded from its file; null out of range.
  TNoteRecord *(*loadedNote)(long index);
  bool (*saveNote)(long index);
  void (*deleteNote)(long index);
  // The note the note editor shows (-1 for none), and the change of it.
  long (*editedNote)();
  void (*setEditedNote)(long index);
  // Exchanges the notes at two indexes of the list.
  void (*swapNotes)(long a, long b);

  // ---- Variables and programs -----------------------------------------------------------------
  long (*addVar)(const wchar_t *name, TZQObj *value);
  void (*deleteVar)(long index);
  // Removes every home variable.
  void (*removeVars)();
  long (*addProgram)(CProgram *program);

  // ---- Running --------------------------------------------------------------------------------
  // Runs main-loop passes until *stop.
  void (*executeLoop)(std::atomic<bool> *stop, bool noIdleMark);
  bool (*keyPressed)(long code);
  // The window a running program shows, while it shows; null otherwise.
  CUserwindow *(*userWindow)();
  void (*setUserWindow)(CUserwindow *window);
  bool (*stopRequested)();
  bool (*rebootPending)();
  // True (after its message) when the link that mode needs is not connected.
  bool (*ioNotConnected)(long mode);
  // The current view's text, malloc'd (null for none), and the clipboard taking a text.
  wchar_t *(*currentText)(long mode);
  void (*copyToClipboard)(const wchar_t *text, bool handOver, bool quiet);
  // Whether this calculator lacks the data streamer (its hardware or the running exam).
  bool (*noDataStreamer)();

  // ---- The system views' state (calc/core/view_session.h) -------------------------------------
  // The session the current system view keeps (null for none), and its change, which ends the
  // session before.
  CViewSession *(*viewSession)();
  void (*setViewSession)(CViewSession *session);
  // What the system views keep from one visit to the next.
  TViewMemory *viewMemory;
};

extern TViewHost ViewHost;

// Whether a calculator fills the record.
inline bool ViewHostPresent() { return ViewHost.more != nullptr; }

// Fills the record from the calculator object, and empties it.
void InstallViewHost();
void ClearViewHost();

// The label of a Send soft key: its string while a calculator is connected, else empty.
const wchar_t *GetSendMenuText(const TMenuItem *item);
