// The wireless link's frames between this side and a scripted calculator: the calculator side is a
// second link state fed with the frames this side sends (renumbered as the calculator receives
// them), whose statuses drive the sending.
#include "io/wireless_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"

namespace {

using TFrame = std::vector<uint8_t>;
constexpr uint8_t kPeer = 5;

struct CQuietLink : CIOObject {};

// Takes every packet, keeping its bytes and the endpoint it came to; records the progress reports.
struct CPacketListener : CIOListener {
  std::vector<std::vector<uint8_t>> packets;
  std::vector<uint32_t> from;
  std::vector<long> sentProgress;
  bool IOEvent(CIOEndPoint* endPoint, TIOMessage*& message) override {
    packets.emplace_back(message->data, message->data + message->size);
    from.push_back(endPoint->id);
    return true;
  }
  long IOMessageProgress(CIOEndPoint*, TIOMessage*, bool receiving, long done) override {
    if (!receiving) sentProgress.push_back(done);
    return 0;
  }
};

// A packet of the file type whose payload makes size bytes in all.
std::vector<uint8_t> Packet(long size, uint8_t seed = 1) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  bytes[0] = kPacketFile;
  bytes[1] = 3;
  WriteBigEndian32(bytes.data() + 2, uint32_t(size - long(kPacketHeadBytes)));
  for (size_t i = kPacketHeadBytes; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + seed);
  return bytes;
}

TFrame Status(uint64_t burst, uint64_t count, uint8_t byte6 = 0) {
  TFrame f(kRFFrameBytes, 0);
  f[0] = kPeer;
  f[1] = kRFStatusType;
  f[3] = uint8_t(burst >> 16);
  f[4] = uint8_t(burst >> 8);
  f[5] = uint8_t(burst);
  f[6] = byte6;
  f[7] = uint8_t(count >> 16);
  f[8] = uint8_t(count >> 8);
  f[9] = uint8_t(count);
  f[2] = crc8(f.data() + 3, size_t(kRFFrameBytes - 3));
  return f;
}

// A frame this side sent as the calculator receives it: (source, number), then the same bytes.
TFrame AsReceived(const TFrame& sent) {
  TFrame f = sent;
  f[0] = kPeer;
  f[1] = sent[0];
  return f;
}

class WirelessFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.AddListener(&listener);
    host.endPoint = manager.GetEndPoint(&hostObject, 0);
    calc.endPoint = manager.GetEndPoint(&calcObject, 0);
    ResetRFLink(host, kPeer);
    ResetRFLink(calc, 0);
  }
  void TearDown() override {
    ResetRFLink(host, kPeer);
    manager.RemoveListener(&listener);
  }

  void Post(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(host.endPoint->PostMessage(TIOMessage::Copy(bytes.data(), long(bytes.size()))));
  }

  int Step(TFrame& frame, long length) {
    frame.resize(kRFFrameBytes);
    return LinkStep(host, frame.data(), length, now);
  }

  // Gives this side the frame and collects what it sends in answer (running again while asked).
  std::vector<TFrame> Answer(TFrame frame) {
    std::vector<TFrame> sent;
    int r = Step(frame, kRFFrameBytes);
    while (r == kRFSend || r == kRFSendAndAgain) {
      sent.push_back(frame);
      if (r == kRFSend) break;
      r = Step(frame, 0);
    }
    last = r;
    return sent;
  }

  // The calculator's status of what it received.
  TFrame CalcStatus() const { return Status(calc.expectedBurst, calc.framesReceived); }

  // Feeds a frame this side sent to the calculator, counting the bursts it starts and their frames.
  void Deliver(const TFrame& sent) {
    TFrame f = AsReceived(sent);
    if (calc.framesReceived == 0 && (f[1] & 15) == ((calc.frameBase) & 15)) {
      burstFrames.push_back(0);
      burstLengths.push_back(long(f[3] & 0x7F) << 8 | f[4]);
    }
    if (!burstFrames.empty()) ++burstFrames.back();
    LinkStep(calc, f.data(), kRFFrameBytes, now);
  }

  // Runs the exchange until this side has nothing more to send, at most rounds statuses.
  void RunUntilSent(int rounds = 64) {
    for (int i = 0; i < rounds && host.endPoint->SendQueueCount() > 0; ++i) {
      for (const TFrame& f : Answer(CalcStatus()))
        if (f[0] != kRFStatusType) Deliver(f);
      now += 50;
    }
  }

  CIOManager manager;
  CPacketListener listener;
  CQuietLink hostObject, calcObject;
  TRFLink host, calc;
  uint32_t now = 1000;
  int last = 0;
  std::vector<long> burstFrames, burstLengths;
};

TEST(WirelessFrameCount, BurstsTakeOneFrameUpTo56BytesThenOnePer62) {
  const struct {
    long bytes, frames;
  } cases[] = {{0, 1}, {1, 1}, {56, 1}, {57, 2}, {118, 2}, {119, 3}, {76, 2}, {924, 15}};
  for (const auto& c : cases) EXPECT_EQ(RFFramesOfBurst(c.bytes), c.frames) << c.bytes;
}

// Messages are cut into bursts of at most 924 bytes, each sent whole, and arrive intact.
TEST_F(WirelessFrames, MessagesTravelInBurstsOfAt924Bytes) {
  const struct {
    long size;
    std::vector<long> frames, lengths;
  } cases[] = {{56, {1}, {56}}, {57, {2}, {57}}, {1000, {15, 2}, {924, 76}}, {1848, {15, 15}, {924, 924}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    burstFrames.clear();
    burstLengths.clear();
    listener.packets.clear();
    listener.sentProgress.clear();
    Post(Packet(c.size));
    RunUntilSent();
    EXPECT_EQ(host.endPoint->SendQueueCount(), 0);
    EXPECT_EQ(burstFrames, c.frames);
    EXPECT_EQ(burstLengths, c.lengths);
    ASSERT_EQ(listener.packets.size(), 1u);
    EXPECT_EQ(listener.packets[0], Packet(c.size));
    EXPECT_EQ(listener.from[0], calc.endPoint->id);
    ASSERT_FALSE(listener.sentProgress.empty());
    EXPECT_EQ(listener.sentProgress.front(), 0);
    EXPECT_EQ(listener.sentProgress.back(), c.size);
  }
}

// At most 7 frames go out unacknowledged; an acknowledgement lets the next one go, a resend
// request sends that frame again, and with nothing to send this side answers with its status.
TEST_F(WirelessFrames, WindowOfSevenAcknowledgementsAndResendRequests) {
  Post(Packet(1000));
  const std::vector<TFrame> first = Answer(Status(0, 0));
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(last, kRFNothing);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i][0], i) << "frame number";
    EXPECT_EQ(first[i][1], kPeer);
  }
  TFrame resend(kRFFrameBytes, 0);
  resend[0] = kRFAcknowledgement;
  resend[1] = uint8_t(kRFResendBit | 2);
  const std::vector<TFrame> again = Answer(resend);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], first[2]);
  TFrame ack(kRFFrameBytes, 0);
  ack[0] = kRFAcknowledgement;
  ack[1] = 0;
  const std::vector<TFrame> more = Answer(ack);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0][0], 7);
  // Once the window has closed nothing more goes out.
  now += kRFWindowMs;
  ack[1] = 1;
  EXPECT_TRUE(Answer(ack).empty());
}

TEST_F(WirelessFrames, IdleSideAnswersAStatusOrAPollWithItsOwn) {
  const std::vector<TFrame> answer = Answer(Status(0, 0, 0x13));
  ASSERT_EQ(answer.size(), 1u);
  const TFrame& s = answer[0];
  EXPECT_EQ(s[0], kRFStatusType);
  EXPECT_EQ(s[1], kPeer);
  EXPECT_EQ(s[2], crc8(s.data() + 3, size_t(kRFFrameBytes - 3)));
  EXPECT_EQ(s[6], 1) << "the peer's flag is echoed";
  EXPECT_EQ(s[10], kPeer);
  EXPECT_EQ(host.extraSeconds, 3u);
  // One status per window; a poll inside the window asks for another.
  TFrame nothing(kRFFrameBytes, 0);
  nothing[0] = 0x90;
  EXPECT_TRUE(Answer(nothing).empty());
  TFrame poll(kRFFrameBytes, 0);
  poll[0] = kRFPoll;
  EXPECT_EQ(Answer(poll).size(), 1u);
  now += kRFWindowMs;
  EXPECT_TRUE(Answer(poll).empty()) << "a poll outside the window";
}

TEST_F(WirelessFrames, StatusWithBadCheckIsIgnored) {
  Post(Packet(200));
  TFrame bad = Status(0, 0);
  bad[2] ^= 1;
  EXPECT_TRUE(Answer(bad).empty());
  EXPECT_EQ(last, kRFNothing);
  EXPECT_EQ(host.message, nullptr) << "nothing was taken to send";
}

// Frames that arrive early wait for the ones before them.
TEST_F(WirelessFrames, FramesArrivingOutOfOrderAreDeliveredInOrder) {
  const std::vector<uint8_t> packet = Packet(kRFHeaderDataBytes + 3 * kRFContinuationDataBytes);
  Post(packet);
  const std::vector<TFrame> frames = Answer(Status(0, 0));
  ASSERT_EQ(frames.size(), 4u);
  for (size_t k : {0, 2, 3}) Deliver(frames[k]);
  EXPECT_TRUE(listener.packets.empty());
  EXPECT_EQ(calc.framesReceived, 1u) << "frames 2 and 3 wait";
  Deliver(frames[1]);
  ASSERT_EQ(listener.packets.size(), 1u);
  EXPECT_EQ(listener.packets[0], packet);
  // A frame that came twice is dropped.
  Deliver(frames[3]);
  EXPECT_EQ(calc.framesReceived, 0u);
  EXPECT_EQ(listener.packets.size(), 1u);
}

// A burst whose CRC-16 fails never reaches the endpoint: its packet stays where the burst found
// it, and the whole burst comes again.
TEST_F(WirelessFrames, DamagedBurstLeavesThePacketAsItWasAndComesAgain) {
  const std::vector<uint8_t> packet = Packet(1000);
  Post(packet);
  RunUntilSent(3);  // the first burst: 7 + 7 + 1 frames
  ASSERT_EQ(calc.expectedBurst, 1u);
  EXPECT_EQ(calc.endPoint->PacketProgress(), kRFBurstBytes);
  std::vector<TFrame> second = Answer(CalcStatus());
  ASSERT_EQ(second.size(), 2u);
  second[1][20] ^= 0x40;
  for (const TFrame& f : second) Deliver(f);
  EXPECT_EQ(calc.endPoint->PacketProgress(), kRFBurstBytes);
  EXPECT_EQ(calc.framesReceived, 0u);
  EXPECT_EQ(calc.expectedBurst, 1u);
  EXPECT_TRUE(listener.packets.empty()) << "no damaged packet delivered";
  RunUntilSent();
  ASSERT_EQ(listener.packets.size(), 1u);
  EXPECT_EQ(listener.packets[0], packet);
}

// A header frame whose CRC-8 fails is not taken.
TEST_F(WirelessFrames, DamagedHeaderIsNotTaken) {
  Post(Packet(40));
  std::vector<TFrame> frames = Answer(Status(0, 0));
  ASSERT_EQ(frames.size(), 1u);
  frames[0][30] ^= 1;
  Deliver(frames[0]);
  EXPECT_EQ(calc.framesReceived, 0u);
  EXPECT_EQ(calc.expectedBurst, 0u);
  RunUntilSent();
  EXPECT_EQ(listener.packets.size(), 1u);
}

// The calculator keeps asking for the same position: the eleventh identical status breaks the
// link, and so does a status that contradicts this side's position.
TEST_F(WirelessFrames, RepeatedOrContradictingStatusesBreakTheLink) {
  Post(Packet(1000));
  for (int i = 1; i <= 10; ++i) {
    Answer(Status(0, 3));
    EXPECT_NE(last, kRFBroken) << i;
    now += 50;
  }
  Answer(Status(0, 3));
  EXPECT_EQ(last, kRFBroken);

  const struct { uint64_t burst, count; } contradicting[] = {{0, 15}, {1, 2}, {2, 0}, {7, 0}};
  for (const auto& c : contradicting) {
    ResetRFLink(host, kPeer);
    Answer(Status(0, 0));
    ASSERT_NE(last, kRFBroken);
    Answer(Status(c.burst, c.count));
    EXPECT_EQ(last, kRFBroken) << c.burst << " " << c.count;
  }
}

// Without a message being sent, statuses that repeat are no fault.
TEST_F(WirelessFrames, IdleRepeatedStatusesKeepTheLink) {
  for (int i = 0; i < 30; ++i) {
    Answer(Status(0, 0));
    ASSERT_NE(last, kRFBroken) << i;
    now += 50;
  }
}

// A resent burst completed by frames the calculator held early: the next burst is numbered after
// every frame of the completed one, as the calculator counts them.
TEST_F(WirelessFrames, BurstCompletedAfterARewindKeepsTheFrameNumbering) {
  const std::vector<uint8_t> first = Packet(kRFHeaderDataBytes + 4 * kRFContinuationDataBytes, 1);
  const std::vector<uint8_t> second = Packet(300, 2);
  Post(first);
  Post(second);
  const std::vector<TFrame> frames = Answer(Status(0, 0));
  ASSERT_EQ(frames.size(), 5u);
  for (size_t k : {0, 2, 3, 4}) Deliver(frames[k]);  // frame 1 lost
  ASSERT_EQ(calc.framesReceived, 1u);
  // The calculator asks again from frame 1; a frame of its own closes the window after one.
  TFrame rewind = CalcStatus();
  TFrame one = rewind;
  ASSERT_EQ(Step(one, kRFFrameBytes), kRFSendAndAgain);
  EXPECT_EQ(one[0], 1);
  Deliver(one);
  TFrame own(kRFFrameBytes, 0);
  own[0] = kPeer;
  own[1] = 9;
  Step(own, kRFFrameBytes);
  ASSERT_EQ(listener.packets.size(), 1u);
  EXPECT_EQ(listener.packets[0], first);
  RunUntilSent();
  ASSERT_EQ(listener.packets.size(), 2u);
  EXPECT_EQ(listener.packets[1], second);
}

// A new join starts over: the message under way goes back to the queue and is sent again whole.
TEST_F(WirelessFrames, ResetGivesTheMessageBackAndDropsThePartialPacket) {
  const std::vector<uint8_t> packet = Packet(1000);
  Post(packet);
  RunUntilSent(3);
  ASSERT_EQ(calc.endPoint->PacketProgress(), kRFBurstBytes);
  ResetRFLink(host, kPeer);
  ResetRFLink(calc, 0);
  EXPECT_EQ(calc.endPoint->PacketProgress(), 0);
  EXPECT_EQ(host.endPoint->SendQueueCount(), 1);
  RunUntilSent();
  ASSERT_EQ(listener.packets.size(), 1u);
  EXPECT_EQ(listener.packets[0], packet);
}

}  // namespace
