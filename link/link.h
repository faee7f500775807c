// The link's one interface to the calculator above it, both ways.
//
// Downward: what the calculator, exam mode and the shell ask of the link (its transports on and
// off, the inbound queue drained by the calculator's loop, what the title bar and the pages
// show). Upward: what the link needs from the calculator, a record of calls that the calculator's
// wiring hands to the link's state as it makes it (LinkOpen), so that the record lives and goes
// with that state. A null field means that part is missing and the link does without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/filestore_types.h"

class Cbitmap;
class CApp;
class CProgram;
class CIOObject;
class CLink;
struct TPollStore;
struct TZQObj;
struct TMessage;
struct TMenuItem;

// Bits of the calculator's flags (CCalcState::flags) that the link posts or reads.
enum : uint32_t {
  CalcFlagRedrawAll = 0x2,            // the next pass draws everything (a link set the clock)
  CalcFlagLinkActivity = 0x4000,      // a link came or went: the pass counts as active
  CalcFlagHelpCalled = 0x8000,        // a help call went out; an empty message from a peer clears it
  CalcFlagLinkEndsExam = 0x10000000,  // a USB link ended the running exam (posted by its thread)
};

// The exam fields of a configuration sent or received over the link.
struct TLinkExam {
  bool active;
  uint16_t options;
  int64_t seconds;  // the exam's length; 0 for no time limit
  int64_t starterId;
  uint16_t exitPassword[32];   // as the link carries it (hashed)
  uint8_t restrictions[1024];  // the restriction set and the check fields after it
};

// The system views the link waits for before it stores or sends an object whose editor is open
// (numbers of the calculator's table of system views, checked there at compile time), and the
// two marks of none and of any view.
enum TLinkView : long {
  kLinkNoView = -1,
  kLinkAnyView = -2,
  kLinkHomeSettingsView = 1,
  kLinkAppsView = 3,
  kLinkAppInfoView = 4,
  kLinkMatrixCatalogView = 5,
  kLinkMatrixEditorView = 6,
  kLinkListCatalogView = 7,
  kLinkListEditorView = 8,
  kLinkProgramCatalogView = 9,
  kLinkProgramEditorView = 10,
  kLinkNotesCatalogView = 11,
  kLinkNoteEditorView = 12,
};

// The names and the records of the exam configurations the calculator stores (checked there).
inline constexpr long kLinkExamNameUnits = 32;
inline constexpr long kLinkExamRecordBytes = 1156;

// An operation on an object that waits for its views: an index, a name and a data pointer.
using TLinkViewFreeOperation = bool (*)(long index, const wchar_t *name, void *data);

struct TLinkHost {
  // Whether the running exam forbids link traffic now (never without the field).
  bool (*linkBlocked)();
  // The clock of the calculator's timers and deadlines (the millisecond clock without the field).
  uint32_t (*clock)();
  // Draws the transfer progress bar in the title bar of the screen (upper: at the top of the
  // strip): value of total.
  void (*drawProgress)(Cbitmap *screen, bool upper, long value, long total);
  // A large file from a peer stands complete at path under its name in the calculator's folder
  // (without the field it stays there).
  void (*fileReceived)(const wchar_t *path, const wchar_t *name);

  // ---- Any thread ------------------------------------------------------------------------------
  // Wakes the calculator's loop.
  void (*wake)();

  // ---- On the calculator thread ----------------------------------------------------------------
  void (*warning)();      // the warning picture of a refused action
  void (*sentPicture)();  // flashes the sending picture: something went out
  // Closes help, the terminal and what the key target has open; false in a nested loop.
  bool (*closeAllOpened)();
  // Whether the title bar shows a transfer's progress (the calculator keeps its LEDs off it).
  void (*progressShown)(bool shown);
  // A key posted to the key target and processed at once; the fallback of the calculator's keys
  // for the messages the link processes itself.
  void (*keyPressed)(long code);
  bool (*keyFallback)(TMessage *message, bool &consumed);
  // Power off, as the OFF key does.
  void (*powerOff)();
  // The text the key target shows (malloc'd, or null).
  wchar_t *(*currentText)();
  // The running exam's LEDs as a peer's query reads them: running, mode and blink pattern.
  void (*examLeds)(bool &active, long &mode, uint8_t &pattern);
  // Home as a remote reset leaves it (modes, entry mode, user keys off, no Home variables; digits
  // 0 the standard display, else fixed with that many digits), and the app of that id restarted
  // through the calculator's keys.
  bool (*resetHome)(long digits);
  void (*restartApp)(long id);
  // The running configuration's exam fields for a peer; whether a configuration from the machine
  // of that id may change the exam state; one received and accepted.
  void (*examFields)(TLinkExam &out);
  bool (*acceptsExam)(int64_t starterId);
  void (*applyExam)(const TLinkExam &exam);
  // The calculator's information record for a peer (out holds its bytes).
  void (*information)(uint8_t protocol, std::vector<uint8_t> &out);
  // A system command: a restart, or an erasure of the calculator's content (and a restart).
  void (*softReboot)();
  void (*factoryReset)(bool reboot);
  // A peer renamed the calculator: the settings pages leave and the state is written.
  void (*renamed)();
  // Writes the calculator's settings; reads them again, or its Home variables, once received.
  void (*saveState)();
  bool (*reloadSettings)();
  bool (*reloadHomeVars)();

  // ---- The calculator's objects ----------------------------------------------------------------
  // Deletes an object on request; false when queued.
  bool (*deleteObject)(const wchar_t *name, TOType type);
  // Runs the operation when the current view is none of the two (TLinkView), else leaves the view
  // first or queues it (false).
  bool (*whenViewsFree)(TLinkViewFreeOperation operation, long index, const wchar_t *name, void *data, long busy1,
                        long busy2);
  // Whether one of app's own views is current.
  bool (*appShown)(const CApp *app);
  // The apps list changed; apps of types this version lacks are removed.
  void (*appsChanged)();
  void (*cleanOldApps)();
  // The slot 0-9 of a name "L0".."L9" (letter L, M or Z); -1 for another.
  long (*slotOfName)(const wchar_t *name, wchar_t letter);
  // Home variables and programs: stores (the index, -1 refused), removes.
  long (*addVar)(const wchar_t *name, TZQObj *object);
  long (*addProgram)(CProgram *program);
  void (*deleteProgramAt)(long index);
  // Notes: the name of note i (null past the last), its disk form, one received (its file).
  const wchar_t *(*noteName)(long index);
  bool (*noteData)(const wchar_t *name, std::vector<uint8_t> &out);
  bool (*storeNote)(const wchar_t *name, const uint8_t *data, size_t size);
  // Exam configurations: whether the bytes are a whole record of that name; one stored.
  bool (*examConfigSound)(const uint8_t *data, size_t size, const wchar_t *name);
  bool (*storeExamConfig)(const uint8_t *data, size_t size, const wchar_t *name);
  // The poll the calculator keeps with its state (its blob, the answers' blob and the page).
  TPollStore *(*pollStore)();
};

// A byte block kept for the poll: malloc'd.
struct TCalcBlock {
  void *bytes;
  int64_t count;
};
// What the calculator keeps of the poll with its state: the held poll (self-sized: its 32-bit size
// at offset 72), the answers given so far as an answer blob and the page the dialog was on.
struct TPollStore {
  void *pollBlock = nullptr;
  TCalcBlock pollList{};
  uint32_t pollDialog = 0;
};

// The host's answers, or what the link does without them.
bool LinkBlocked();
uint32_t LinkClock();
// The calculator's store of the poll (the host's pollStore), or null while there is none.
TPollStore *LinkPolls();
void LinkWarning();
void LinkSentPicture();
// Wakes the calculator's loop (any thread).
void LinkWake();
// Runs the operation once the two views are left (at once when neither is current, and without a
// calculator, when the operation only frees its data); false when it waits.
bool LinkWhenViewsFree(TLinkViewFreeOperation operation, long index, const wchar_t *name, void *data, long busy1,
                       long busy2);

// ---- What the calculator, exam mode and the shell ask of the link ------------------------------
// The link's state (queues, chat, requests, network targets) made for a calculator with what the
// link asks of it (host), and its end; the wiring makes it with the calculator and ends it before
// the calculator goes.
void LinkOpen(const TLinkHost &host);
void LinkClose();
// The link state's listening to the transports (on: reported to; off: no more reports).
void LinkListen(bool on);
// The flag bits the transports posted (CalcFlag...), taken at the top of each pass of the
// calculator's loop, on its thread (which alone makes and ends the link's state).
uint32_t LinkTakeFlags();
// Whether a running exam keeps the clock, published by the calculator on its thread whenever its
// exam state changes: a peer's clock packet then sets nothing.
void LinkExamKeepsClock(bool keeps);
// One pass of the calculator's loop over the inbound queue: the peers' remote commands (while
// stop is false), then at most a batch of the queued packets, then the peers asking to link.
void LinkDrain(bool (*stop)());
// Whether a calculator is linked now (pending: one is being linked).
bool LinkConnected(bool &pending);
// False while a calculator is connected; otherwise mode 1 shows the warning, mode 0 the
// not-connected message; true.
bool LinkNotConnected(long mode);
// The network the wireless or network link is joined to (units of it); false when none.
bool LinkNetworkName(uint16_t *name, long units);
// The state of the wireless and network links for the title bar: 2 linked to a named peer, 1 with
// such a link switched on and not linked, 0 without one.
long LinkWirelessStatus();
// The state text of the first wireless adapter that has one (its identification, units); false
// without one.
bool LinkAdapterText(uint16_t *text, long units);
// The calculator's announced name, changed: own (units) receives name, and the link announces it.
void LinkSetName(wchar_t *own, long units, const wchar_t *name);
// What the network page shows of the network targets: whether a link is joined to a named peer,
// its name, the name of the calculator chosen, and the names of the targets seen (read under the
// lock of the transports, which change them).
struct TLinkNetworkView {
  bool joined = false;
  std::wstring joinedName, chosenName;
  std::vector<std::wstring> names;
  // The names of the calculators the network link is paired with.
  std::vector<std::wstring> paired;
};
void LinkNetworkView(TLinkNetworkView &out);
// Forgets the pairing of row index of the view's paired list: that calculator is asked about
// again, with a new code, the next time it links. False when there is no such row.
bool LinkForgetPaired(long index);
// Links to the target of row k of the unlinked list (k >= 1), or unlinks (k = 0), its name written
// to chosen (units); false, nothing done, for a row other than 0 while a link is joined.
bool LinkChooseTarget(long k, wchar_t *chosen, long units);
// The shell's transports: a network link handed to the manager; the network link's connections
// closed and the upkeep woken (the network switched on or off); the upkeep (its next due time),
// its waker; all transports closed.
void LinkAddTransport(CIOObject *object);
void LinkCloseNetwork();
void LinkUpKeep(uint32_t now);
std::optional<uint32_t> LinkNextUpKeepDue(uint32_t now);
void LinkSetUpKeepWaker(void (*wake)(void *), void *context);
void LinkCloseAll();
// Sends the object of that name and kind to the endpoint of the id (0: every endpoint): true when
// the packet went to an endpoint that is there; a name that does not fit its kind, a missing
// object or a vanished endpoint is false. An object whose editor is open goes once the editor is
// left (prepared: it was left). Interactive: the sending picture or the warning shows.
bool IOSendFile(uint32_t endPoint, const wchar_t *name, TOType type, bool prepared, bool interactive);
// Queues the file at path for every linked calculator, to be stored in its folder under name and
// shown to its user as shown (its progress in a box). False, with the warning when interactive,
// while the running exam blocks the link, for a file that cannot be read, is empty or larger than
// a large file may be, and when no calculator is linked; true with the sending indicator
// otherwise.
bool IOSendLargeFile(const wchar_t *path, const wchar_t *name, const wchar_t *shown, bool interactive);
// Sends the running exam configuration to the chosen calculator only: the linked peer of the
// network link named as the network choice, or a peer of a cable link; false when none took it.
bool IOSendPTT();
// Whether the running exam forbids link traffic now (LinkBlocked).
bool IOLinkBlocked();
// The chat and the poll as the menus and the state files show them: whether the chat window is
// open; the chat refreshed, or opened over what is open; the held poll (null when none) and its
// title; whether the poll view is open; the held poll's view opened with its kept answers and
// last page (nothing without a poll); the poll loaded with the settings dropped unless sound.
bool ChatIsThere();
void UpdateChat();
const uint8_t *HeldPoll();
const uint16_t *HeldPollTitle();
bool PollViewOpen();
void PollViewStart();
void CheckLoadedPoll();
// The user's consent to network peers not paired yet, for the network link the shell makes.
class CIOPeerListener;
CIOPeerListener *LinkPeerListener();
// The text of a Send soft key: its string while a calculator is linked, else empty.
const wchar_t *GetSendMenuText(const TMenuItem *item);
