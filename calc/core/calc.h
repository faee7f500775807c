// The calculator object: the one owner of the calculator's state.
//
// Exactly one instance exists while the firmware runs; it is published in Calc, its state in
// CalcState (for the language, with its random state) and its services record in
// CalcServices (for the platform layer). The settings and variables the language reads live in the
// base CCalcState; this class adds what only the calculator itself keeps: the command-line
// entries, the settings that no command reads, the notes list and the blocks it stores for others.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "builtins/random.h"
#include "calc/core/exam_list.h"
#include "calc/core/idle_save.h"
#include "calc/core/notes.h"
#include "calc/core/owned_text.h"
#include "calc/core/settings.h"
#include "calc/core/view_host.h"
#include "calc/core/view_action.h"
#include "calc/core/view_session.h"
#include "calc/core/wiring.h"
#include "link/link.h"
#include "objects/eval/calc_state.h"
#include "kit/plot/plot_state.h"
#include "runtime/clock.h"
#include "ui/gfx/bitmap.h"

class CApp;
class Cbitmap;
class CProgram;
class Cbitmap;
struct TMenuItem;
struct TBitmap;
struct TClipboard;
struct TMessage;
struct TView;

// Bits of CCalc::status.
enum : uint8_t {
  CalcStatusDrawn = 0x1,       // the screen was drawn at least once
  CalcStatusExamLeds = 0x4,    // the exam drives the LEDs, or a transfer shows its progress bar
  CalcStatusResortApps = 0x8,  // give the apps the default library order at the next start
};

class CMessageBox;

class CCalc : public CCalcState {
 public:
  // A calculator with the default settings and variables, published in Calc, CalcState and
  // CalcServices, with every published hook record installed (CCalcWiring).
  CCalc();
  // Withdraws the publications; the state then releases every variable.
  ~CCalc() override;

  // Gives the drawing library the theme's foreground and background colours.
  void ApplyTheme();
  // The modes of the Home settings with the current app's own notation, digits and angle mode,
  // published for the printer and pushed to the CAS (calc/number_format.cpp).
  void UpdateModes() override;
  // Sets the angle mode (0 radians, 1 degrees, 2 grads): the current app's own when one of its
  // views is current and it sets one, else Home's; the modes are updated.
  void SetAngleMode(long mode);
  // Formats a real with the current modes into out (DisplayTextCapacity characters); returns out.
  wchar_t *RealToString(const zqreal *x, wchar_t *out);

  // ---- Command-line entries ---------------------------------------------------------------------
  // Remembers text as the newest of the four recent entries (ucmd1); the oldest is dropped.
  void PushLastCmd(const wchar_t *text);
  static constexpr long RecentCommandCount = 4;
  // Recent entry slot (0 the newest), or null when the slot is empty or out of range.
  const wchar_t *RecentCommand(long slot) const;
  // Takes a malloc'd text (or null) into a recent-entry slot.
  void AdoptRecentCommand(long slot, wchar_t *text);
  // Empties a slot; the later entries move up.
  void DropRecentCommand(long slot);
  void ClearRecentCommands();
  // The last entries of the CAS, of the algebraic Home and of the RPN Home.
  enum TLastCmdKind { LastCasCmd, LastAlgCmd, LastRPNCmd, LastCmdKindCount };
  const wchar_t *LastCmd(TLastCmdKind kind) const { return lastCmds[kind].get(); }
  // Takes a malloc'd text (or null) as the last entry of its kind.
  void AdoptLastCmd(TLastCmdKind kind, wchar_t *text) { lastCmds[kind].Adopt(text); }
  // The command line's entry (serialised) kept while no Home window is open, and stored in the
  // settings file; null when none. Keeping takes a malloc'd text (or null) in place of the one
  // kept; taking hands the text to the caller and keeps none.
  const wchar_t *CommandLineSavedText() const { return commandLineSavedText.get(); }
  void KeepCommandLineText(wchar_t *serialised) { commandLineSavedText.Adopt(serialised); }
  wchar_t *TakeCommandLineSavedText() { return commandLineSavedText.Release(); }

  // ---- Clipboard (calc/clipboard.cpp) ----------------------------------------------------------
  // The clipboard block, or null when the clipboard is empty.
  TClipboard *Clipboard() const { return static_cast<TClipboard *>(Clipboard_N); }
  // Makes block the clipboard. Handed over, the block itself becomes the clipboard; otherwise a
  // copy of its recorded size does. A null block, a block without text or one whose size and
  // contents do not hang together empties the clipboard (a handed-over block is freed). Unless
  // quiet, the copied icon flashes.
  void CopyToClipboard(TClipboard *block, bool handOver, bool quiet);
  // The same with a plain-text block holding a copy of text (freed when handed over); an empty or
  // null text empties the clipboard.
  void CopyToClipboard(const wchar_t *text, bool handOver, bool quiet);
  void EmptyClipboard();
  // Whether the clipboard has a non-empty text. With text given, hands it out; *owned tells
  // whether the caller frees it. Without text, nothing is left to free.
  bool ClipboardHasText(wchar_t **text, bool *owned);

  // ---- Home variables ---------------------------------------------------------------------------
  // Stores obj under name (one reference taken): an existing name keeps its place and releases its
  // old object. The entry's index, or -1 for a refused name or short memory.
  long AddVar(const wchar_t *name, TZQObj *obj);
  // Releases entry n's object and closes the gap.
  void DeleteVar(long n);
  // Keeps the first n entries, releasing the others' objects.
  void ResizeVars(long n);

  // ---- Lists and matrices -----------------------------------------------------------------------
  // Replaces Ln by its grown / reduced form (TZQObj::SList::Grow and Reduce with a, b). The error
  // code of a refused operation, Ln unchanged; else 0.
  Errors ListGrow(long n, long a, long b);
  Errors ListReduce(long n, long a, long b);
  // Replaces Mn by its grown / reduced form (MatGrow and MatDel with a, b, c, d). A result code
  // other than 0 or 1 is returned with Mn unchanged; else 0.
  Errors MatriceGrow(long n, long a, long b, long c, long d);
  Errors MatriceReduce(long n, long a, long b, long c, long d);
  // Makes Mn a complex matrix (0 when it is one already).
  Errors MatriceToComplex(long n);
  // Replaces Ln by a new empty list / Mn by a new 1 x 1 zero matrix; n = -1 does all ten.
  void ListDel(long n);
  void MatriceDel(long n);

  // ---- Notes ------------------------------------------------------------------------------------
  // Appends a note of that name (or empties the one that has it); its index, -1 on short memory.
  long AddNote(const wchar_t *name);
  void FreeNotes();
  // Note index, its data loaded from its file first when it has none (calc/notes.cpp); null for
  // an index out of range.
  TNoteRecord *GetNoteObj(long index);
  // Writes a changed note as its whole file through a temporary file; false when the write failed
  // (the note stays marked changed). SaveNotes writes every changed note.
  bool SaveNote(long index);
  bool SaveNotes();
  // Deletes the note and its file; its editor gives way to the catalog first, and an open catalog
  // lists the remaining notes.
  void DeleteNote(long index);
  long notesEdited = -1;  // the note the note editor shows

  // ---- Views, apps and modes (calc/views.cpp) --------------------------------------------------
  // Makes a view current (null: Home): closes what is open, runs the old view's exit and the new
  // one's start. True without doing anything for the current view unless forced. False, with
  // nothing changed, inside a nested loop or for a view without windows yet (with the warning). A
  // view the running exam blocks gives Home.
  bool SetView(const TView *view, bool force);
  // Runs a view change at the top of the outermost loop's next pass, which runs soon: for a window
  // that asks from inside its own handling, which the change would delete.
  void QueueView(const TViewAction &action);
  // The kind that SetAppView opens as the current app's information view.
  static constexpr long kAppInfoKind = 6;
  // A view of the current app by kind (TViewKind; kAppInfoKind the app information); an exported function of
  // the app's program of that name runs instead when there is one. False (with the warning) when
  // refused.
  // Whether SetAppView would open that view of the current app now (without its program function).
  bool CanSetAppView(long kind) const;
  bool SetAppView(long kind, const wchar_t *programFunction, bool force);
  // Makes app current (the first of the list when null).
  void StartApp(CApp *app, bool runStart, bool openFirstView, bool moveToFront);
  bool SetHome();
  bool SetCAS();
  // Closes help, the terminal and what the key target has open; false at once in a nested loop.
  bool CloseAllOpened(bool *terminalWasOpen);
  // Presses Esc on the key target until Home has the keys (at most 20 times); false inside a nested
  // loop unless forced, or when Home never came.
  bool ExitToHome(bool force);
  // Renumbers the library positions and alphabetical ranks of the apps.
  void AppListChanged();
  // Removes the apps of built-in types this version no longer has (keeping the user's work of
  // those that had some under a new name).
  void CleanOldApps();

  // ---- Theme pictures (calc/theme_pictures.cpp) --------------------------------------------------
  // The title bar's picture (the exam one with exam) and the soft keys' picture of the current
  // theme, looked for once into cache from the resource files; null when the file is missing, not
  // a PNG or larger than 160 by 160 (and not looked for again: every draw asks).
  Cbitmap *GetTitleBar(Cbitmap *&cache, bool exam);
  Cbitmap *GetMenuKey(Cbitmap *&cache);
  // Frees the cached pictures, so that the next call looks for the new theme's.
  void ClearThemePictures();
  Cbitmap *titleBarPicture = nullptr;
  Cbitmap *examTitlePicture = nullptr;
  Cbitmap *menuKeyPicture = nullptr;
  // The pictures looked for since the last ClearThemePictures, a bit each (theme_pictures.cpp).
  unsigned themePicturesLookedFor = 0;
  // Deletes an app (calc/app_removal.cpp): a base app is reset to its built-in state, any other
  // leaves the list and its folder is deleted.
  void DeleteApp(CApp *app);
  // Removes an app of an obsolete type; an app with the user's work is first copied under its
  // display name (with " 2", " 3"... when taken). When that copy fails the app and its folder
  // stay: false.
  bool UpgradeDeleteApp(CApp *app);
  // Appends a program to the list; its index.
  long AddProgram(CProgram *program);
  // The warning picture of a refused action.
  void Warning();
  // Flashes the sending picture: something went out over the link.
  void DispSendBitmap();
  // The major number of the hardware revision; revision 1 has no data streamer.
  long Gethw_rev_major() const { return hwRevMajor; }
  long hwRevMajor = 2;
  // Whether the running exam blocks the data streamer app; nothing blocks it without exams.
  bool IsBlockDataStreamer() const { return false; }

  // ---- Start-up, main loop and stop (calc/run.cpp) ---------------------------------------------
  // The firmware thread's body: start-up (recovering from an interrupted run), then the main loop
  // until stopFlag; a soft reboot starts over.
  void run();
  // Loads the state; after a run that crashed before its first idle pass (crashed) without the
  // settings, and with Backspace held without any of the user's state.
  void init(bool crashed);
  // Runs passes until *stop (tested at the start of each pass); nested runs are allowed.
  void ExecuteREPLoop(std::atomic<bool> *stop, bool noIdleMark);
  // Posts a key to the key target and processes the queue at once.
  bool KeyPressed(long code);
  // Power off: saves the state; on the desktop the off screen follows unless automatic.
  void OFF(bool automatic);
  void SimulatedOff();
  // Erases the store of the work folder and starts again when asked.
  void FactoryReset(bool reboot);
  // Asks for a restart of run from its first step: the loops unwind, then run starts over.
  void SoftReboot();
  // From any thread: a pass runs soon and checks the power (bit 9 of the flags).
  void ForceBatteryStatusUpdate();
  // From any thread: the out-of-memory message shows at the top of the next pass.
  void DoMemoryError();
  // From the host thread: the firmware saves its state and stops; waits up to timeoutMs. True when
  // it stopped after saving.
  bool SaveThenStop(unsigned timeoutMs);

  // ---- The host's periodic calls and its copy (calc/host_calls.cpp) -----------------------------
  // From the host's thread, once a second: the exam LEDs show their pattern at this second, from the
  // plan the firmware published, without waking the firmware; only an exam whose time is up wakes
  // it, so that the next pass ends the exam.
  void upKeep();
  // The upkeep itself, on the firmware thread: without a running exam the LEDs are dark.
  void RunUpkeep();
  // On the firmware thread: the text the key target shows, for the host's Copy, in the copy mode
  // (how a spreadsheet gives its cells); malloc'd, or null when the window adds no text.
  wchar_t *GetCurrentText(long mode);
  // The pending callbacks: a table of rows (callback, argument), each run at the top of every pass,
  // in the order they were set, until it clears itself; any thread. A callback is its own row's
  // key: setting it again only replaces its argument, never another callback's row. A callback
  // set wakes an idle loop. False when the table is full (the callback is not kept).
  static constexpr long kPendingCapacity = 8;
  using TPendingCallback = void (*)(uintptr_t argument);
  bool SetPendingCallback(TPendingCallback callback, uintptr_t argument);
  void ClearPendingCallback(TPendingCallback callback);

  // ---- Exam mode (calc/exam_mode.cpp) ----------------------------------------------------------
  // Enters exam mode with the running record, whose active byte the caller has set: a start whose
  // end time has passed ends at once; the forced backup, angle, data erasure and app resets of the
  // options follow. A start whose forced backup fails does not happen (the warning shows).
  void StartPTTMode(bool useNetworkName, const uint16_t *name);
  // Leaves exam mode; the backup taken at the start is restored at once or by the next pass.
  void EndPTTMode(bool restoreNow);
  // The exam state file, written whole / read back (a short file fills only what it holds).
  bool SavePTTConfig();
  bool LoadPTTConfig();
  // Re-applies a running exam after loading or starting: the backup commands are blocked, an end
  // time passed ends it, one more than 8 hours away is cut to 8 hours.
  void RestorePTTMode();
  // Forgets the restore of the backup taken before an exam that an ended exam left pending.
  void DropExamRestore();
  // Once a second: ends an exam whose time is up, else shows its LED pattern; dark without exam.
  void set_LEDs();
  // Sets the LED word a published plan gives at this second; on any thread.
  static void ShowLedPlan(uint32_t plan);
  // Whether a configuration from the machine of that id may change the exam state: always without
  // a running exam; with one, from the machine that started it, or from any when this one did.
  bool AcceptsLinkExam(int64_t starterId) const;
  // Stores a configuration received over the link and starts, keeps or ends the exam with it
  // (ending only a running one); dropped unless AcceptsLinkExam.
  void ApplyLinkExam(const TLinkExam &packet);
  // Publishes the active byte and restriction set of the running exam to the language, and its LED
  // plan to the host's upkeep.
  void PublishExamState();
  // What the host's upkeep reads of the running exam: the LED mode and blink pattern (kLedPlan*),
  // and the end time (KeldaGetSeconds scale, 0 for none).
  static constexpr uint32_t kLedPlanActive = 0x10000;
  std::atomic<uint32_t> ledPlan{0};
  std::atomic<int64_t> ledPlanEnd{0};
  TExamState exam{};
  uint16_t proctorName[kTestModeNameUnits] = {};  // not saved
  CExamList examList;

  // ---- The link --------------------------------------------------------------------------------
  // Sets the calculator's name (first 31 characters), which the link announces.
  void SetName(const wchar_t *name);

  // ---- The busy indicator (calc/busy.cpp) -------------------------------------------------------
  // Starts the screen's busy indicator with count frames (frame 0 for 500 ms, then each for
  // 250 ms), or stops it. Starting does nothing while cancelFlag is set. Returns the indicator's
  // state byte, which the main loop sets at the end of each pass to whether the pass was active.
  uint8_t *Busy(bool on, const TBitmap *const *frames, long count);

  // The clock of the loop's deadlines (the timers' clock).
  uint32_t (*clock)() = KeldaGetNow;
  std::atomic<bool> stopFlag{false};
  // What outlives the Plot views: the trace, the saved cursor, the window before the last zoom.
  TPlotState plotState;
  long loopDepth = 0;
  std::vector<TViewAction> pendingViewActions;
  uint32_t nextClockTick = 0;
  long autoOffTimer = 0;
  bool powerOffPending = false;
  const TView *currentView = nullptr;
  // The current system view's session and what the system views keep between visits.
  std::unique_ptr<CViewSession> viewSession;
  TViewMemory viewMemory;
  bool appListLoading = false;                // AppListChanged waits while apps are being created or loaded
  class Cwindow *homeList = nullptr;          // the Home history window while Home shows it
  class Cmenu *menu = nullptr;                // the soft-key bar, published in WindowHooks.menuBar
  class CCommandLine *commandLine = nullptr;  // the command line, published in CalcElements.commandLine
  class CTerminal *terminal = nullptr;        // the terminal programs print in, published in CalcElements.terminal
  class CUserwindow *userWindow = nullptr;    // the window a running program shows, while it shows
  uint8_t status = 0;
  long restartAppId = 0;
  bool rebootPending = false;
  bool offScreenShown = false;
  // Set by a link command so that the busy indicator stays off; cleared by the main loop once a
  // pass has started its work, and by power-off.
  std::atomic<bool> cancelFlag{false};
  uint8_t busyPassActive = 0;  // the busy indicator's state byte: the last pass was active
  // Flags that other threads set (bits of CCalcState::flags), merged at the top of each pass.
  std::atomic<uint32_t> postedFlags{0};
  // Number of passes run and of the idle marks written, for the host's and the tests' eyes.
  std::atomic<long> passes{0};
  // The save of the state when the loop goes idle after a change.
  CIdleSave idleSave;

  // The battery flags (kBattery* bits of the window system's settings), read by the title bar.
  uint8_t battery = 0;

  // Settings kept beside calcData and the file form's other members.
  TCalcMoreSettings more;
  int32_t ViewStart[2] = {-2, -2};  // view number and app index to reopen at start
  // The app and program names in the order the settings file recorded, from its load until the
  // apps and programs are built (RestoreSavedOrders).
  std::vector<std::wstring> savedAppOrder, savedProgramOrder;
  TNoteRecord *notes = nullptr;
  long noteCount = 0;
  // Stored for the clipboard and the classroom poll, which read their own layouts.
  void *Clipboard_N = nullptr;  // self-sized: its 32-bit size at offset 8
  TPollStore polls;
  // The images of L0-L9 and M0-M9 as last read or written (hash and size), so that a save writes
  // only the variables that changed.
  uint64_t slotImageHash[2 * CalcSlotVarCount] = {};
  TNumberModes appModes{};  // what services.numberModes points at

 private:
  // The state of a fresh calculator before run starts over after a soft reboot.
  void ResetForReboot();
  // Deletes the user's apps (base apps reset), programs, notes, lists, matrices, histories and
  // variables, as an exam that erases data starts.
  void EraseUserData();
  // A transport's end of the exam, carried out by the next pass.
  void RunLinkExamEnd();
  // True in a modal window's loop once the host asked to stop, or to save and stop.
  bool NestedLoopMustEnd();
  // The steps of one pass of ExecuteREPLoop, in their order.
  void RunPendingCallbacks();
  void RunLinkPackets();                   // the link's inbound queue
  void RunPostedRequests();                // the upkeep and the out-of-memory message
  void RunPendingViewActions();            // only in the outermost run
  void DrawPass();                         // the clock tick, a full redraw when asked, the drawing
  unsigned WaitBudget(uint32_t &lastNow);  // to the clock tick and the next timer
  void WaitForWork(unsigned budget);
  bool CheckPower();  // true when the pass checked the power
  void BeginWork();
  // True when a timer or a message did something; messages stop at the one that ends the loop.
  bool DispatchTimersAndMessages(const std::atomic<bool> *stop);
  void SaveAndStopWhenAsked();
  struct TPending {
    TPendingCallback callback = nullptr;
    uintptr_t argument = 0;
  };
  // The idle hook (TCalcServices::idleHook) of an outermost pass.
  void RunIdleHook();
  TOwnedText recentCmds[RecentCommandCount];  // ucmd1 (newest) to ucmd4
  TOwnedText lastCmds[LastCmdKindCount];
  TOwnedText commandLineSavedText;
  std::mutex pendingLock;
  TPending pending[kPendingCapacity];
  // The host's request to save and stop, and its answer. Shared with the waiting host, so that the
  // answer outlives the calculator when the firmware thread ends it right after stopping.
  struct TStopHandshake {
    std::mutex lock;
    std::condition_variable done;
    bool saveRequested = false;
    bool savedAndStopped = false;
  };
  std::shared_ptr<TStopHandshake> stopHandshake = std::make_shared<TStopHandshake>();
  // Every record published for this calculator: filled at the end of the constructor, cleared
  // before the destructor frees what the records reach.
  std::unique_ptr<CCalcWiring> wiring;
};

// The calculator, or null while none exists.
extern CCalc *Calc;
