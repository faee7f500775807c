// The sending side of large files on an endpoint. Everything runs under the manager's lock: the
// caller's start, the replies on the transport's thread, the written messages and the deadlines
// of the communication thread's upkeep.
#include <cstdlib>
#include <utility>

#include "io/io_endpoint.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "runtime/clock.h"
#include "runtime/filestore_file.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

constexpr size_t kSubCommandOffset = 6, kStatusOffset = 7;
constexpr uint8_t kCompressedBit = 0x80;

std::wstring Text(const wchar_t* text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

// Clears the top bit before comparing, so 0x84 still reads as kLargeFileChunk (4). A packet too
// short to hold byte 6 gives 0, which is none of the sub-commands.
uint8_t SubCommand(const TIOMessage* message) {
  return message->size > long(kSubCommandOffset) ? uint8_t(message->data[kSubCommandOffset] & ~kCompressedBit) : 0;
}

// A deadline of 0 means none, so a deadline falling on 0 is one millisecond later.
uint32_t Deadline(uint32_t at) { return at != 0 ? at : 1; }

}  // namespace

// Starts a transfer at once, replacing one that is running; the replaced transfer's callback is
// not told. A true result means only that the header was handed on: success or failure arrives
// later through the callback.
bool CIOEndPoint::SendLargeFile(const wchar_t* path, const wchar_t* name1, const wchar_t* name2, const wchar_t* name3,
                                uint32_t chunkSize, uint8_t version, uint8_t flags, TLargeFileCallback callback) {
  {
    CHeld held(Lock());
    SendLargeFileClose();
  }
  FILE* file = nullptr;
  if (path == nullptr || !OpenFile(path, &file, false, false)) return false;
  // The file is read for its checksums without the lock.
  std::vector<uint8_t> header =
      MakeLargeFileHeader(file, Text(name1), Text(name2), Text(name3), chunkSize, version, flags);
  if (header.empty()) {
    Fclose(file);
    return false;
  }
  CHeld held(Lock());
  // Another thread may have started a transfer while the file was being read. Closing it here
  // keeps its open file from being overwritten and lost.
  SendLargeFileClose();
  largeFile.header = std::move(header);
  // fields.packet points into largeFile.header, so the fields are read after the move, and the
  // vector must stay unchanged while they are in use.
  ReadLargeFileHeader(largeFile.header.data(), largeFile.header.size(), largeFile.fields);
  largeFile.file = file;
  largeFile.callback = callback;
  largeFile.next = -1;
  largeFile.start = KeldaGetNow();
  SendLargeFileSendNextPacket(true);
  return true;
}

bool CIOEndPoint::QueueLargeFile(const wchar_t* path, const wchar_t* name1, const wchar_t* name2, const wchar_t* name3,
                                 uint32_t chunkSize, uint8_t version, uint8_t flags, TLargeFileCallback callback) {
  // The file is opened only to report a bad path straight away. It is opened again when the job's
  // turn comes, and a failure then reaches the callback as kLargeFileFailed.
  FILE* file = nullptr;
  if (path == nullptr || !OpenFile(path, &file, false, false)) return false;
  Fclose(file);
  CHeld held(Lock());
  largeFile.jobs.push_back(
      {Text(path), Text(name1), Text(name2), Text(name3), chunkSize, version, flags, callback, nullptr});
  WakeUpKeep();
  return true;
}

void CIOEndPoint::QueueLargeFileMessage(TIOMessage* message) {
  if (message == nullptr) return;
  CHeld held(Lock());
  TLargeFileJob job;
  // The job keeps the pointer without adding a reference; it is handed to PostMessage when the job
  // is taken.
  job.message = message;
  largeFile.jobs.push_back(std::move(job));
  WakeUpKeep();
}

void CIOEndPoint::SendLargeFileClose() {
  // Callers such as SendLargeFile already hold this lock, so it has to allow the same thread to
  // enter again.
  CHeld held(Lock());
  // An empty header is what marks the endpoint idle. The fields go with it, as they point into its
  // bytes.
  largeFile.header.clear();
  largeFile.fields = TLargeFileHeader{};
  Fclose(largeFile.file);
  largeFile.file = nullptr;
  largeFile.callback = nullptr;
  largeFile.deadline = 0;
  // A job queued behind the transfer is due now.
  if (!largeFile.jobs.empty()) WakeUpKeep();
}

namespace {

// Ends the transfer, then tells its caller (who may start the next one).
void EndTransfer(CIOEndPoint& endPoint, TLargeFileSendStatus status, long value) {
  // Copied first because closing clears it. Closing comes before the call, so that a transfer
  // started by the callback is not closed again here.
  const TLargeFileCallback callback = endPoint.largeFile.callback;
  endPoint.SendLargeFileClose();
  if (callback != nullptr) callback(status, value, long(endPoint.id));
}

// The transfer is still open during this call and the callback may close it, so code that goes on
// afterwards has to look at the header again.
void Report(CIOEndPoint& endPoint, TLargeFileSendStatus status, long value) {
  if (endPoint.largeFile.callback != nullptr) endPoint.largeFile.callback(status, value, long(endPoint.id));
}

// The chunk packet of the index, compressed unless the flags say otherwise; null when the file
// cannot be read there.
TIOMessage* ChunkMessage(TLargeFileSend& send) {
  const TLargeFileHeader& h = send.fields;
  // 0 for an index at or past the end of the file, so a receiver asking for such a chunk gets no
  // packet and the transfer fails.
  const uint32_t bytes = h.ChunkBytes(send.next);
  if (bytes == 0 || Fseek(send.file, long(uint64_t(send.next) * h.chunkSize), 0)) return nullptr;
  // The count covers the 12 bytes of fields from the sub-command up to the data (18 - 6), plus the
  // chunk itself.
  TMultiBytePacket* packet = TMultiBytePacket::GetMemoryFor(
      kPacketLargeFile, uint32_t(kLargeFileChunkDataOffset - kPacketHeadBytes) + bytes, 0, nullptr, h.version);
  if (packet == nullptr) return nullptr;
  uint8_t* b = packet->Bytes();
  b[kSubCommandOffset] = kLargeFileChunk;
  b[kStatusOffset] = h.flags;
  WriteLittleEndian16(b + 8, uint16_t(send.next));
  WriteLittleEndian32(b + 10, h.chunkSize);
  WriteLittleEndian32(b + 14, h.id);
  TIOMessage* message = nullptr;
  if (Fread(send.file, b + kLargeFileChunkDataOffset, long(bytes)) == long(bytes)) {
    if (!(h.flags & kLargeFileUncompressed)) packet->Compress();
    // The size is taken after Compress, so the message holds the packet in its final form.
    message = TIOMessage::Copy(packet, long(packet->TotalSize()));
  }
  TMultiBytePacket::Free(packet);
  return message;
}

}  // namespace

// Posts the header or the chunk at next. fresh marks a new step and restores the 5 repeats;
// otherwise one is used up. A step is thus sent at most six times, and the timeout after that ends
// the transfer.
void CIOEndPoint::SendLargeFileSendNextPacket(bool fresh) {
  CHeld held(Lock());
  // No deadline runs while the packet waits to be written; SendLargeFilePacketSent sets it once
  // the last byte is out, so a slow link does not use up the time for the reply.
  largeFile.deadline = 0;
  if (largeFile.header.empty()) return;
  if (fresh) {
    largeFile.retries = kLargeFileRetries;
  } else if (largeFile.retries == 0) {
    // Unanswered after every repeat: the caller hears that the transfer failed.
    EndTransfer(*this, kLargeFileFailed, 0);
    return;
  } else {
    --largeFile.retries;
  }
  if (largeFile.next < 0) {
    PostMessage(TIOMessage::Copy(largeFile.header.data(), long(largeFile.header.size())));
    Report(*this, kLargeFileHeaderPosted, largeFile.fields.chunkCount);
    return;
  }
  Report(*this, kLargeFileChunkSending, largeFile.next);
  // The callback may have closed the transfer, which leaves no file to read from.
  if (largeFile.header.empty()) return;
  TIOMessage* chunk = ChunkMessage(largeFile);
  if (chunk == nullptr) {
    EndTransfer(*this, kLargeFileFailed, 0);
    return;
  }
  PostMessage(chunk);
}

void CIOEndPoint::SendLargeFilePacketSent(TIOMessage* message, bool incoming, long done) {
  if (incoming || message == nullptr || done < message->size || message->Type() != kPacketLargeFile) return;
  CHeld held(Lock());
  const uint32_t now = KeldaGetNow();
  const bool running = !largeFile.header.empty();
  switch (SubCommand(message)) {
    case kLargeFileHeader:
      // The wait grows with the file size: a 1 MiB file gets 2000 + 1048576 / 512 = 4048 ms. A
      // header sent from a ready message, with no transfer running, only holds back the next job
      // for a second.
      largeFile.deadline =
          Deadline(now + (running ? kLargeFileReplyWaitMs + largeFile.fields.fileSize / kLargeFileHeaderBytesPerMs
                                  : kLargeFileIdleWaitMs));
      break;
    case kLargeFileChunk:
      if (running) largeFile.deadline = Deadline(now + kLargeFileReplyWaitMs);
      break;
    default:
      break;
  }
  WakeUpKeep();
}

// Tells when SendLargeTimeProcessTimeout next has work: at the deadline if one is set, at once if
// idle with jobs waiting, otherwise not at all.
std::optional<uint32_t> CIOEndPoint::LargeFileDue(uint32_t now) const {
  CHeld held(Lock());
  if (largeFile.deadline != 0) return largeFile.deadline;
  if (largeFile.header.empty() && !largeFile.jobs.empty()) return now;
  return std::nullopt;
}

void CIOEndPoint::SendLargeTimeProcessTimeout(uint32_t now) {
  CHeld held(Lock());
  if (largeFile.deadline != 0 && !KeldaDeadlineReached(largeFile.deadline, now)) return;
  if (!largeFile.header.empty()) {
    // A running transfer without a deadline is still waiting for its packet to be written, so
    // nothing is repeated.
    if (largeFile.deadline != 0) SendLargeFileSendNextPacket(false);
    return;
  }
  largeFile.deadline = 0;
  if (largeFile.jobs.empty()) return;
  // Taken off the queue before it runs, so the job cannot be started twice if a callback comes
  // back into this code.
  TLargeFileJob job = std::move(largeFile.jobs.front());
  largeFile.jobs.pop_front();
  if (job.message != nullptr) {
    PostMessage(job.message);
    return;
  }
  if (!SendLargeFile(job.path.c_str(), job.name1.c_str(), job.name2.c_str(), job.name3.c_str(), job.chunkSize,
                     job.version, job.flags, job.callback) &&
      job.callback != nullptr)
    job.callback(kLargeFileFailed, 0, long(id));
}

// True means the message was consumed and the caller's reference dropped. On false the message is
// untouched and still the caller's.
bool CIOEndPoint::ProcessLargeFileReceivedMessage(TIOMessage* message) {
  if (message == nullptr || message->Type() != kPacketLargeFile || message->size < long(kLargeFileReplyBytes) ||
      message->data[kSubCommandOffset] != kLargeFileReply)
    return false;
  CHeld held(Lock());
  if (largeFile.header.empty()) return false;
  largeFile.deadline = 0;
  const uint8_t* b = message->data;
  const uint16_t transfer = ReadLittleEndian16(b + 8);
  const long holds = ReadLittleEndian16(b + 10), wanted = ReadLittleEndian16(b + 12);
  const long chunks = largeFile.fields.chunkCount;
  if (transfer != largeFile.fields.id) {
    EndTransfer(*this, kLargeFileFailed, 0);
  } else {
    switch (b[kStatusOffset]) {
      case kLargeFileSendChunk:
        largeFile.next = wanted;
        Report(*this, kLargeFileReplyReceived, holds);
        Report(*this, kLargeFileChunkAsked, wanted);
        // A request for a chunk counts as progress and restores the repeats, even if it names the
        // same chunk again.
        SendLargeFileSendNextPacket(true);
        break;
      case kLargeFileComplete:
        EndTransfer(*this, kLargeFileDone, chunks);
        break;
      case kLargeFileRefused:
        EndTransfer(*this, kLargeFileFailed, 0);
        break;
      case kLargeFileNoTransfer:
        // The receiver knows of no transfer, so it starts over from the header. This uses up a
        // repeat: a receiver that gives only this answer ends the transfer instead of restarting
        // it forever.
        largeFile.next = -1;
        SendLargeFileSendNextPacket(false);
        // Empty if the call above found no repeats left and ended the transfer.
        if (!largeFile.header.empty()) {
          PostMessage(TIOMessage::Copy(largeFile.header.data(), long(largeFile.header.size())));
          Report(*this, kLargeFileHeaderPosted, 0);
        }
        break;
      default:
        break;
    }
  }
  message->Delete();
  return true;
}
