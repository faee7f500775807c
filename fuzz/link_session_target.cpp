// The secured link's readers as a peer reaches them: the pairing frames (commitment, hello,
// confirmation, consent) and the stream of sealed packets an endpoint with the link's keys opens.
// A frame read has exactly its kind's body; a hello is read whole and written back the same; a
// commitment holds only for the hello committed to; a proof is taken only when it is the genuine
// one; every packet the endpoint hands on is exactly one packet of an accepted type within its cap,
// and nothing is handed on after a packet out of sequence.
//
// Input: a mode byte (bit 0 clear: the rest is one pairing frame; set: the rest is the stream, cut
// into pieces of the size bits 1-3 choose).
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/link_session_keys.h"
#include "io/io_manager.h"
#include "io/link_packet.h"

namespace {

void ReadFrames(const uint8_t* data, size_t size) {
  CLinkSession opener, answerer;
  fuzz::FixedSessions(opener, answerer);
  uint8_t confirm[kPairProofBytes], consent[kPairProofBytes];
  opener.Confirmation(confirm);
  opener.Consent(consent);
  const TPairHello answererHello = fuzz::FixedOwn(false).Hello();
  for (uint8_t kind : {kPairCommitKind, kPairHelloKind, kPairConfirmKind, kPairConsentKind}) {
    std::vector<uint8_t> body;
    if (!ReadPairFrame(data, size, kind, body)) continue;
    if (body.size() != PairBodyBytes(kind)) fuzz::Fail("a pairing frame's body of another length");
    if (kind == kPairHelloKind) {
      const TPairHello hello = TPairHello::Read(body.data());
      uint8_t back[kPairHelloBytes];
      hello.Write(back);
      if (std::memcmp(back, body.data(), sizeof back) != 0) fuzz::Fail("a hello written back otherwise");
      uint8_t genuine[kPairHelloBytes];
      answererHello.Write(genuine);
      uint8_t commitment[kPairCommitBytes];
      PairCommitment(answererHello, commitment);
      if (PairCommits(hello, commitment) && std::memcmp(genuine, back, sizeof back) != 0)
        fuzz::Fail("a commitment held for another hello");
    }
    if (kind == kPairCommitKind && PairCommits(fuzz::FixedOwn(true).Hello(), body.data())) {
      uint8_t commitment[kPairCommitBytes];
      PairCommitment(fuzz::FixedOwn(true).Hello(), commitment);
      if (std::memcmp(commitment, body.data(), sizeof commitment) != 0)
        fuzz::Fail("a commitment other than the genuine one held");
    }
    if (kind == kPairConfirmKind && answerer.PeerConfirmed(body.data()) &&
        std::memcmp(body.data(), confirm, sizeof confirm) != 0)
      fuzz::Fail("a confirmation other than the genuine one was taken");
    if (kind == kPairConsentKind && answerer.PeerConsented(body.data()) &&
        std::memcmp(body.data(), consent, sizeof consent) != 0)
      fuzz::Fail("a consent other than the genuine one was taken");
  }
}

void CheckCarried(const TIOMessage* message) {
  const uint8_t type = message->data[0];
  if (type == kPacketSealed || !IsAcceptedPacketType(type)) fuzz::Fail("a carried packet of a refused type");
  if (message->size < long(kPacketHeadBytes)) {
    if (size_t(message->size) != ShortFormSize(type, true)) fuzz::Fail("a short form of another size");
    return;
  }
  const uint32_t count = ReadBigEndian32(message->data + 2);
  if (count > PacketCountCap(type) || size_t(message->size) != kPacketHeadBytes + count)
    fuzz::Fail("a carried packet of another size than its head says");
}

void ReadStream(uint8_t mode, const uint8_t* data, size_t size) {
  static constexpr size_t kPieces[8] = {1, 2, 3, 7, 64, 1000, 57344, SIZE_MAX};
  const size_t piece = kPieces[(mode >> 1) & 7];
  CIOManager manager;
  CIOEndPoint endPoint(&manager);
  CLinkSession opener;
  endPoint.session = std::make_shared<CLinkSession>();
  fuzz::FixedSessions(opener, *endPoint.session);
  for (size_t at = 0; at < size; at += piece) {
    const long before = endPoint.ReceivedCount();
    const bool broken = endPoint.session->Broken();
    endPoint.DataPresent(data + at, std::min(piece, size - at), true);
    if (broken && endPoint.ReceivedCount() != before) fuzz::Fail("a packet handed on after the session broke");
  }
  while (TIOMessage* message = endPoint.TakeReceived()) {
    CheckCarried(message);
    message->Delete();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1)
    ReadStream(data[0], data + 1, size - 1);
  else
    ReadFrames(data + 1, size - 1);
  return 0;
}
