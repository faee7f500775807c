// One remote calculator or program reached through a transport: the received bytes cut into
// packets and offered to the listeners, the packets no listener took, and the queue of messages
// waiting for the transport. Everything here is guarded by the IO manager's lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "io/calc_info_record.h"
#include "io/io_message.h"
#include "io/large_file.h"
#include "io/link_session.h"
#include "io/packet_assembly.h"
#include "runtime/critical_section.h"

class CIOObject;
class CIOManager;

class CIOEndPoint {
 public:
  // An endpoint of the manager (the global one by default), with the next id.
  explicit CIOEndPoint(CIOManager* manager = nullptr);
  ~CIOEndPoint();
  CIOEndPoint(const CIOEndPoint&) = delete;
  CIOEndPoint& operator=(const CIOEndPoint&) = delete;

  // The transport that reaches the peer; null while the endpoint sleeps.
  CIOObject* object = nullptr;
  // Skipped by posts to every endpoint.
  uint8_t excludedFromBroadcast = 0;
  // Set when a packet setting the clock arrived.
  uint8_t clockSet = 0;
  const uint32_t id;
  // When a sleeping endpoint is deleted, and when the last packet came.
  uint32_t expiry = 0;
  uint32_t lastActivity = 0;
  // The peer id the network link bound the endpoint for (0 for none), so that the same peer
  // coming back takes its queue again.
  uint64_t peerId = 0;
  // The keys of the secured link that reaches the peer (the network link's pairing), null for
  // links without them. With keys, every received packet must be a sealed packet that opens
  // under them; any other is dropped.
  std::shared_ptr<CLinkSession> session;
  // The peer's information record: from its identification or its last information answer.
  std::unique_ptr<TCalcInfoExtended> info;
  // Whether the endpoint has a record naming the same calculator as the given one.
  bool IsCalc(const TCalcInfoExtended* other) const;
  // The name to show for the peer (CalcDisplayName of the record).
  std::wstring GetCalcName() const;

  // Feeds received bytes (the transport holds the manager's lock); false when a packet started
  // with a byte outside the accepted types.
  bool DataPresent(const uint8_t* bytes, size_t count, bool shortForms);
  // The same with the assembly's flags (kAssembleShortForms and the others).
  bool DataPresent(const uint8_t* bytes, size_t count, unsigned flags);
  // Drops the packet being assembled (a transport lost its place in the stream).
  void DropPartialPacket();
  // One whole received packet (its reference passes here). With the link's keys it is opened and
  // the packet it carries handled, or it is dropped. Otherwise a sealed packet is checked and
  // acknowledged, never delivered; any other is offered to the listeners and kept when none takes
  // it.
  void ProcessNewPacket(TIOMessage* message);
  // Hands a message and its reference to the endpoint for sending, in constant time. A replaceable
  // message (priority 0) is dropped when the endpoint has no transport or one of its type already
  // waits. A message past the queue's bounds (kSendQueueCap messages, kSendQueueBytesCap bytes) is
  // dropped too, and the transport is told to let the peer go: a peer that does not read what it
  // asked for cannot fill the memory. True when the message was queued for the transport, false
  // when it was dropped.
  bool PostMessage(TIOMessage* message);
  // Detaches the endpoint from its transport until the expiry: replaceable messages and a packet
  // being assembled are dropped, the others wait for a transport.
  void Sleep(uint32_t until);
  // Bytes received of the packet being assembled (0 when none is).
  long PacketProgress() const;
  // Tells the listeners how far the sending or receiving of a message got.
  void ReportProgress(TIOMessage* message, bool receiving, long done);

  // The transport's side of the send queue: the first message with a new reference, marked being
  // written (null when none), and its end (sent or not, it leaves the queue).
  TIOMessage* TakeFront();
  void FinishFront(TIOMessage* message);
  long SendQueueCount() const;
  // The oldest packet that no listener took (its reference passes to the caller), or null.
  TIOMessage* TakeReceived();
  long ReceivedCount() const;

  // ---- Sending large files (io/large_file_send.cpp) ------------------------------------------
  // One transfer at a time, driven by the receiver's replies and by the upkeep's deadlines; the
  // callback hears of its steps (under the manager's lock, which it must not wait on elsewhere).
  using LargeFileStatus = TLargeFileSendStatus;
  // Starts sending the file at path (a running transfer is abandoned): false when it cannot be
  // read, is empty or larger than 64 MiB, or the chunk size gives over 65535 chunks.
  bool SendLargeFile(const wchar_t* path, const wchar_t* name1, const wchar_t* name2, const wchar_t* name3,
                     uint32_t chunkSize, uint8_t version, uint8_t flags, TLargeFileCallback callback);
  // Queues a transfer that starts once the endpoint has none running (at the next upkeep): false
  // when the file cannot be opened.
  bool QueueLargeFile(const wchar_t* path, const wchar_t* name1, const wchar_t* name2, const wchar_t* name3,
                      uint32_t chunkSize, uint8_t version, uint8_t flags, TLargeFileCallback callback);
  // Queues a message (its reference passes) that is posted once no transfer runs, at an upkeep.
  void QueueLargeFileMessage(TIOMessage* message);
  // Posts the header or the current chunk; a fresh step restores the retries, a repeated one uses
  // one, and with none left the transfer is given up (status 5).
  void SendLargeFileSendNextPacket(bool fresh);
  // A message was written (done bytes): a header or chunk of the transfer arms the reply deadline.
  void SendLargeFilePacketSent(TIOMessage* message, bool incoming, long done);
  // The upkeep's look at the deadline, and the start of a queued job when none runs.
  void SendLargeTimeProcessTimeout(uint32_t now);
  // When that look is next due: the deadline, now for a job waiting while no transfer runs; none
  // while the transfer waits for its packet to be written or nothing is queued.
  std::optional<uint32_t> LargeFileDue(uint32_t now) const;
  // Takes a reply to the running transfer (true), or leaves the message to the listeners.
  bool ProcessLargeFileReceivedMessage(TIOMessage* message);
  // Abandons the running transfer: no more reports.
  void SendLargeFileClose();
  TLargeFileSend largeFile;

  // The next endpoint id; ids start at 6000 and only grow.
  static std::atomic<uint32_t> IOEndPointId;

 private:
  CCriticalSection& Lock() const;
  // Tells the manager's upkeep that a deadline, a job or the expiry changed.
  void WakeUpKeep() const;
  // A packet handled as it came, without the link's keys.
  void ProcessPlainPacket(TIOMessage* message);

  CIOManager* manager;
  CPacketAssembler assembly;
  // Takes the message out of the send queue (the queue's reference passes to the caller); false
  // when it is not there.
  bool Unqueue(TIOMessage* message);

  std::vector<TIOMessage*> received;
  // The send queue by priority: the messages of priority 1 go before the replaceable ones, each in
  // the order they came.
  std::deque<TIOMessage*> urgent, replaceable;
  // The replaceable messages queued, by type; the one being written (at most one, the front) counts
  // too.
  std::array<uint16_t, 256> replaceableOfType{};
  long queuedBytes = 0;
};

// Packets that no listener takes are kept up to this many; later ones are dropped, so a peer
// cannot fill the memory with them.
inline constexpr size_t kReceivedQueueCap = 256;
// The send queue holds at most this many messages and bytes. A whole-calculator transfer queues a
// few hundred messages; a large file one chunk at a time.
inline constexpr size_t kSendQueueCap = 4096;
inline constexpr long kSendQueueBytesCap = 128L << 20;
