// The link's state for the calculator: the listener of the link manager, the one inbound queue the
// calculator's loop drains, the peers' remote commands, the requests waiting for the user, the
// chat history, the network targets, the windows and timers the link shows on the calculator's
// screen and what the link asks of the calculator (its host record). One lives while a calculator
// does (LinkOpen, LinkClose); the link's own files and the tests reach it through Link.
//
// The transports report on their own threads under the manager's lock: the listener answers what
// must be answered at once (a ping, a protocol offer, a screen, the clock), appends remote commands
// to their own list and everything else to the inbound queue, and wakes the calculator's loop,
// whose drain (LinkDrain) handles it on the calculator thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/io_manager.h"
#include "link/link.h"
#include "link/link_consent.h"
#include "link/multi_command.h"
#include "runtime/resfile_types.h"

class Cbitmap;
class CChat;
class CMessageBox;
class Cdialog;
struct TPollDefinition;

// Frees the record of an open poll view (link/poll_view.cpp, which alone knows it).
struct TPollDefinitionEnd {
  void operator()(TPollDefinition *definition) const;
};

class CLink : public CIOListener {
 public:
  explicit CLink(const TLinkHost &calls);
  // Stops listening and releases the queued packets and requests, under the manager's lock; closes
  // the poll view, whose pages point into the record it frees. The chat window and the progress
  // box stay the desktop's, which deletes them.
  ~CLink() override;
  CLink(const CLink &) = delete;
  CLink &operator=(const CLink &) = delete;

  // ---- Link events (link/link_events.cpp) -------------------------------------------------------
  // The listener's operations; the arrivals and target changes come on a transport's thread.
  bool IOObjectArrived(CIOObject *object) override;
  void IOObjectDeparting(CIOObject *object) override;
  bool IOEndPointArrived(CIOEndPoint *endPoint) override;
  long IOMessageProgress(CIOEndPoint *endPoint, TIOMessage *message, bool receiving, long done) override;
  void IOConnectionTargetChanged(const CIOConnectionTarget *targets, long count) override;
  // ---- Received packets (link/link_dispatch.cpp) ------------------------------------------------
  // On the transport's thread: answers a ping and a protocol offer, sets the clock, queues the
  // rest for the calculator thread; always takes the packet.
  bool IOEvent(CIOEndPoint *endPoint, TIOMessage *&message) override;
  // On the calculator thread: handles the oldest queued packet; false when none waits.
  bool IOEvent();
  // The link protocol version: 1 at start and after a ping, up to 3 after an offer.
  uint8_t GetIoProtVersionNum() const { return ioProtVersion.load(); }
  void SetIoProtVersionNum(uint8_t version) { ioProtVersion = version; }
  std::atomic<uint8_t> ioProtVersion{1};
  // The inbound queue: packets for the calculator thread, oldest first; only under the link
  // manager's lock.
  std::vector<TIOMessage *> linkQueue;
  static constexpr size_t kLinkQueueCap = 64;
  // Network peers asking to link, oldest first (only under the link manager's lock), and the one
  // whose question is on the screen.
  std::vector<TPeerRequest> peerRequests;
  TPeerRequest peerAsked{};
  bool peerQuestionOpen = false;
  // The request of the question on the screen whose peer went (under the lock; 0 for none), and
  // the box it is in.
  uint64_t peerAskedGone = 0;
  CMessageBox *peerQuestion = nullptr;
  void AskNextPeer();
  // ---- Remote control (link/multi_in.cpp) -------------------------------------------------------
  // Runs the next command of the peers' command buffers (a key or a touch fully handled before it
  // returns); false when none waits.
  bool DoMultiIn();
  CMultiCommandList multiIn;
  // ---- Requests of peers (link/link_requests.cpp) -----------------------------------------------
  // Answers a request for information with this calculator's record, to the asker only.
  void AnswerInformation(uint32_t source);
  // Runs a received request (an object, a request for one or for the whole calculator, a system
  // command, a deletion, a name), or, for those that read or change the whole calculator or
  // delete, when the peer is on the network, queues it for the user's OK.
  void HandleLinkRequest(const uint8_t *bytes, long size, uint32_t source);
  // Asks about the oldest queued request unless a question is open.
  void AskNextApproval();
  // Sends the settings files, the lists, the matrices, the programs and the notes to the endpoint,
  // then the end marker.
  bool SendWholeCalc(uint32_t endPoint);
  // Requests waiting for the user's OK (a copy each, its question), oldest first; the first one's
  // question is on the screen while approvalOpen.
  // A request waiting for the user's OK, and the name of its asker as the link gave it then.
  struct TApproval {
    TIOMessage *message;
    TStringID question;
    std::wstring peer;
  };
  std::vector<TApproval> approvals;
  bool approvalOpen = false;
  // The box asking about the front approval (while approvalOpen), and whether it was taken away
  // because its asker went (its answer then reaches no one).
  CMessageBox *approvalBox = nullptr;
  bool approvalWithdrawn = false;
  // Drops the approvals whose endpoint no longer reaches its peer, closing the one asked.
  void WithdrawGoneApprovals();
  // A USB link is ready: a running exam ends (on the firmware thread).
  void USBReady();
  // Adds a chat message (sent or received) as the newest; an empty text marks the chat read.
  void MessagePush(const wchar_t *text, bool sent);
  static constexpr size_t kChatMessages = 32;
  std::vector<std::wstring> chat;  // newest first
  uint64_t chatDirections = 0;     // bit 0 the newest message: 1 sent
  // Only under the link manager's lock.
  std::vector<CIOConnectionTarget> targets;
  // Set while a wireless or network link is linked to a named peer, with that name.
  bool directLink = false;
  wchar_t joinedName[32] = {};
  uint64_t chosenTargetId = 0;
  uint32_t nextTargetPoll = 0;
  std::unique_ptr<Cbitmap> progressSaved;  // the title bar under the progress bar
  // The flag bits for the calculator's next pass (LinkTakeFlags), and whether a running exam keeps
  // the clock (LinkExamKeepsClock); any thread.
  std::atomic<uint32_t> postedFlags{0};
  std::atomic<bool> examKeepsClock{false};
  // Posts flag bits for the calculator's next pass and wakes its loop; any thread.
  void PostFlags(uint32_t bits);
  // The name the link announces, a copy of the calculator's that changes only under the link
  // manager's lock: the calculator thread writes its own name without it while it loads its
  // settings.
  wchar_t announcedName[32] = {};

  // ---- What the link asks of the calculator ----------------------------------------------------
  // The calls the calculator's wiring gave as it made the state, on the threads link/link.h names.
  const TLinkHost host;

  // ---- The windows and timers the link shows on the calculator's screen (calculator thread) -----
  // The open chat window (link/chat.cpp), which its constructor and destructor set and clear.
  CChat *chatWindow = nullptr;
  // The box showing a large file's progress while it holds the keys, and the id of the timer that
  // looks for a stalled large file once a second while one is received (link/large_file_receive.cpp,
  // 0 for none).
  CMessageBox *largeFileBox = nullptr;
  long stallTimer = 0;
  // The held poll's dialog and the record its pages point into, while the poll view is open
  // (link/poll_view.cpp).
  Cdialog *pollDialog = nullptr;
  std::unique_ptr<TPollDefinition, TPollDefinitionEnd> pollDefinition;
};

// The link's state while a calculator lives (LinkOpen), else null.
extern CLink *Link;

// What the link asks of the calculator: the host record of the link's state, or one without any
// call while there is no state.
const TLinkHost &LinkHost();
