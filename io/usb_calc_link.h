// The link to a calculator plugged in by USB, over its open HID link: the calculator is asked to
// identify itself (its information record in numbered reports), and by its build the link then
// carries packets in one of three report protocols:
//
// - mode 0: numbered reports 0 to 0xFE, no acknowledgements (builds up to 10516);
// - mode 1: a first report with the transfer id and the message's length, numbered reports 2 to
//   0xFD after it, acknowledgements from both sides and a window of 240 reports (later builds,
//   once the link asked for a mode with FF EC and the calculator answered 0 in byte 7);
// - mode 2: the same reports, but the calculator grants the right to send, for 50 ms at a time,
//   with its acknowledgement (its answer 1 in byte 7).
//
// Acknowledgement report: FE, flag (1 acknowledged, 0 out of sequence), the next sequence wanted,
// 0, the bytes received of the message and its transfer id (little-endian 32-bit).
//
// Received reports come on the HID link's thread under the IO lock (InReport); one thread per link
// writes the reports (CIOObjectClientPCUSBThread), taking the IO lock for each pass. A link with
// the server flag set plays the calculator's side: it asks for no identification and binds its
// endpoint when it is made, before it takes reports, so its peer's first request is never lost.
// Counts of the bytes a peer holds are checked against the message: an acknowledgement past its end
// is ignored, so the writer never leaves its message.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "io/calc_info_record.h"
#include "io/io_manager.h"

class CusbHid;
struct TUsbTransportRow;

class CIOObjectClientHID : public CIOObject {
 public:
  using TClock = uint32_t (*)();
  struct TOptions {
    // The calculator's side: no identification asked, the endpoint bound at once.
    bool server = false;
    // False: no thread is started, the owner runs Start and Pass itself (tests).
    bool thread = true;
    // The manager of the endpoint (null: the global one).
    CIOManager* manager = nullptr;
    // The millisecond clock of every deadline.
    TClock clock = nullptr;
  };

  // Takes the open link (deleted with this object) and becomes its input callback.
  CIOObjectClientHID(CusbHid* link, const TOptions& options);
  ~CIOObjectClientHID() override;
  CIOObjectClientHID(const CIOObjectClientHID&) = delete;
  CIOObjectClientHID& operator=(const CIOObjectClientHID&) = delete;

  void Close() override;
  bool Closing() const override { return closing.load(); }
  // Peers of a server may send the one- and two-byte requests.
  bool UsesShortRequests() const { return server; }
  long Kind() const override { return kUsbClientLinkKind; }
  uint32_t TimeOut() const override { return kTimeOutMs; }
  bool HasPeer() const override;
  bool HasPendingWork() const override;
  void QueueMessage(CIOEndPoint* endPoint) override;
  void EndPointGone(CIOEndPoint* endPoint) override;

  // The HID link's input callback (record: the link object), under the IO lock; a null report
  // closes the link.
  static long InReport(unsigned char* report, long length, void* record);
  // The body of the link's thread (record: the link object).
  static void CIOObjectClientPCUSBThread(void* record);

  // The thread's first step: the identification request (a client; nothing for a server, bound
  // when made). False when the request could not be written (the link is then closing).
  bool Start();
  // One pass of the thread's loop: the milliseconds to wait before the next (0: at once), or
  // kEndThread when the thread ends (the link is then closing).
  long Pass();
  static constexpr long kEndThread = -1;

  int Mode() const;
  CIOEndPoint* EndPoint() const;
  // Reports written since the link was made (for the eyes of tests).
  long ReportsWritten() const;

  static constexpr uint32_t kTimeOutMs = 2000;
  static constexpr uint32_t kIdentifyMs = 1000;
  static constexpr uint32_t kLastLegacyBuild = 10516;
  static constexpr uint32_t kRepeatMs = 500;
  static constexpr uint32_t kPermissionMs = 50;
  static constexpr uint32_t kSilenceMs = 512;
  static constexpr uint32_t kQuietMs = 3072;
  static constexpr uint32_t kWindowFullMs = 4;
  static constexpr uint32_t kIdleWaitMs = 1000;
  static constexpr long kWindowReports = 240;
  static constexpr long kAcknowledgeReports = 76;
  static constexpr long kAcknowledgementBytes = 12;
  static constexpr long kFirstHeadBytes = 9;

 private:
  // Every field below the lock is guarded by the IO lock.
  CCriticalSection& IOLock() const { return manager->Lock(); }
  uint32_t Now() const { return clock(); }
  bool WriteReport(const uint8_t* bytes, long length);
  void Identify(const unsigned char* report, long length);
  void Received(const unsigned char* report, long length);
  void ReceivedLegacy(const unsigned char* report, long length);
  // A data report of modes 1 and 2; acknowledge tells whether this side acknowledges (mode 1).
  void ReceivedData(const unsigned char* report, long length, bool acknowledge);
  void CalcAcknowledged(const unsigned char* report, long length);
  void CalcGranted(const unsigned char* report, long length);
  void ResetModeFields();
  void ResetAcknowledgement(uint8_t nextSequence, uint32_t transfer, uint32_t length);
  void SendAcknowledgement(uint8_t flag);
  bool WriteAcknowledgement();
  void TakeMessage();
  void FinishMessage();
  void DropMessage();
  long MessageLength() const;
  // The next data report of the current message (the first carries the head of modes 1 and 2).
  bool WriteLegacyReport();
  bool WriteWindowReport();
  long WriteMode1(uint32_t now);
  long WriteMode2(uint32_t now);
  long UntilDeadlines(uint32_t now) const;
  void Wake();
  void Run();

  CIOManager* manager;
  CusbHid* link;
  const bool server;
  const TClock clock;
  std::atomic<bool> closing{false};
  std::atomic<long> reportsWritten{0};

  std::mutex wakeLock;
  std::condition_variable wakeUp;
  bool woken = false;
  std::thread thread;

  CIOEndPoint* endPoint = nullptr;
  TCalcInfoExtended identification;
  long identified = 0;
  uint32_t startedAt = 0;
  // Receive: the next numbered report wanted (255: wait for 0).
  uint8_t legacyWanted = 255;
  // Send.
  TIOMessage* current = nullptr;
  long written = 0;
  uint32_t transfer = 0;
  long windowEnd = 0;
  uint8_t sendSequence = 0;
  int mode = 0;
  // Receive in modes 1 and 2.
  uint32_t receiveLength = 0;
  uint32_t received = 0;
  long threshold = 0;
  uint8_t acknowledgement[kAcknowledgementBytes] = {};
  bool outOfSequencePending = false;
  bool resetRequest = false;
  // Mode 1 send: the calculator's last acknowledgement (held -1: none) and when this side repeats
  // its own (0: never).
  long calcHeld = -1;
  uint8_t resendFrom = 0;
  uint32_t calcTransfer = 0;
  uint32_t repeatAt = 0;
  // Mode 2: the permission to send (0: none), the calculator's silence deadline, receiving stopped.
  uint32_t permissionUntil = 0;
  uint32_t silenceUntil = 0;
  bool stopReceiving = false;
};

// The transport table's create function for the calculator's HID ids: a client link over the
// opened link.
CIOObject* CIOObjectClientPCUSB_UsbCreate(void* link);

// The transport table's rows of the calculator's two HID ids, which are the settings
// ZQ_KELDA_CALC_HID_ID and ZQ_KELDA_CALC_HID_ID2 (hex "vvvv:pppp", environment variables) or the
// built-in defaults. Neither row acts while the companion program runs.
std::vector<TUsbTransportRow> CalculatorTransportRows();
