// The sensor-box driver: identification, probe changes, the setup frame, the resend rule, the
// answers, and frames that claim more than came.
#include <gtest/gtest.h>

#include "tests/streamer/streamer_fixture.h"

namespace {

using namespace streamer;
using streamertest::CStreamerFixture;
using streamertest::StatusFrame;

TEST(Identification, AutoIdsToProbes) {
  struct {
    uint32_t autoId;
    uint8_t probe;
  } const cases[] = {{0, 255}, {1, 0}, {133, 0}, {134, 34}, {165, 34}, {3826, 33}, {3827, 255}, {4095, 255}};
  for (const auto& c : cases) EXPECT_EQ(Talvo::AutoIdToIndex(c.autoId), c.probe) << c.autoId;
}

using Driver = CStreamerFixture;

TEST_F(Driver, ChangeCodes) {
  Talvo& d = *s->driver;
  EXPECT_EQ(d.StatusHandler(StatusFrame({133}).data(), 53), 2);
  EXPECT_EQ(d.StatusHandler(StatusFrame({133}).data(), 53), 0);
  // Port 1 gains a probe while port 0's changes: the later port's code wins.
  EXPECT_EQ(d.StatusHandler(StatusFrame({195, 133}).data(), 53), 2);
  EXPECT_EQ(d.StatusHandler(StatusFrame({0, 0}).data(), 53), 1);
  EXPECT_EQ(d.StatusHandler(StatusFrame({0, 133}).data(), 53), 2);
  // Reversed: a probe appears in port 0, then port 1's changes.
  EXPECT_EQ(d.StatusHandler(StatusFrame({133, 195}).data(), 53), 3);
  EXPECT_EQ(d.selectedProbe[0], 0u);
  EXPECT_EQ(d.selectedProbe[1], 1u);
}

// A short status reaches only the ports it holds: the others keep their probes.
TEST_F(Driver, ShortStatusLeavesTheRest) {
  Talvo& d = *s->driver;
  d.StatusHandler(StatusFrame({133, 195}).data(), 53);
  const auto f = StatusFrame({133, 0});
  Feed(std::vector<unsigned char>(f.begin(), f.begin() + 7));
  EXPECT_EQ(d.detectedProbe[1], 1);
  EXPECT_EQ(d.statusCopy[8], 0) << "nothing past what came is kept";
}

TEST_F(Driver, SetupOfPortsZeroAndTwo) {
  Talvo& d = *s->driver;
  s->StrmInit();
  d.StatusHandler(StatusFrame({133, 0, 133, 0}).data(), 53);
  d.SendSetupCommand();
  const unsigned char* t = d.transmit;
  EXPECT_EQ(t[3], 0xFA);
  EXPECT_EQ(t[5] >> 4, 1);
  EXPECT_EQ(t[7], 0x0F);
  EXPECT_EQ(t[8], 0xFF);
  EXPECT_EQ(t[11], 0x0F);
  EXPECT_EQ(t[12], 0xFF);
  EXPECT_EQ(t[24] << 8 | t[25], 0x2A54);
  EXPECT_EQ(t[26], 13);
  EXPECT_EQ(d.samplesPerFrame, 14);
  EXPECT_EQ(s->interleave, 2);
}

TEST_F(Driver, LargestRateClassWins) {
  Talvo& d = *s->driver;
  s->StrmInit();
  // Probe 22 (rate class 4) in port 0, probe 26 (class 1) in port 1.
  d.StatusHandler(StatusFrame({1537, 1791}).data(), 53);
  ASSERT_EQ(d.selectedProbe[0], 22u);
  ASSERT_EQ(d.selectedProbe[1], 26u);
  d.SendSetupCommand();
  EXPECT_EQ(d.transmit[21], 5);
  EXPECT_EQ(d.transmit[22] << 8 | d.transmit[23], 1);
  EXPECT_EQ(d.transmit[24] << 8 | d.transmit[25], 0x9280);
  EXPECT_EQ(s->newRateDenominator, 100);
  EXPECT_EQ(s->interleave, 1);
}

TEST_F(Driver, SixthResendFallsBackToHello) {
  Talvo& d = *s->driver;
  d.linkState = SetupPending;
  d.SendCommand(kCmdStatus);
  for (int i = 0; i < 4; ++i) d.ResendCommand();
  EXPECT_EQ(d.pendingCommand, kCmdStatus);
  d.ResendCommand();
  EXPECT_EQ(d.pendingCommand, kCmdHello);
  EXPECT_EQ(d.linkState, LinkLost);
  EXPECT_EQ(d.retryCount, 0);
}

TEST_F(Driver, ResendRuleOnTheLoop) {
  Plug("2128");
  StartLoop();
  Talvo& d = *s->driver;
  d.SendCommand(kCmdStatus);
  box->SetSilent(true);
  const uint8_t tries = d.retryCount;
  Run(2000, 100);
  EXPECT_EQ(d.retryCount, tries) << "no resend within 2000 ms";
  Run(200, 100);
  EXPECT_EQ(d.retryCount, tries + 1);
}

TEST_F(Driver, KeepAliveRefreshesTimersOnly) {
  Talvo& d = *s->driver;
  d.linkState = StartPending;
  d.pendingCommand = kCmdStart;
  streamertest::FakeNowMs = 9000;
  const std::vector<unsigned char> keepAlive = {0xBC, 0x9E, 3, 18};
  Feed(keepAlive);
  EXPECT_EQ(d.commandSentTime, 9000u);
  EXPECT_EQ(d.lastAnswerTime, 9000u);
  EXPECT_EQ(d.linkState, StartPending);
  EXPECT_EQ(d.pendingCommand, kCmdStart);
}

// The whole start-up against the box: 17, 2, hello, status, then setup and start.
TEST_F(Driver, StartUpSequenceAndAValueFrameBeforeTheStartAnswer) {
  Plug("2128");
  StartLoop();
  Run(500);
  EXPECT_TRUE(s->probeConnected);
  EXPECT_EQ(s->driver->selectedProbe[0], 0u);
  s->ToggleStreamer(true);
  Run(500);
  EXPECT_EQ(box->Commands(), (std::vector<uint8_t>{17, 2, 8, 4, 250, 1}));
  EXPECT_EQ(s->driver->linkState, Streaming);
  EXPECT_GT(s->GetCount(), 0);
  // A frame of values while the start is still unanswered starts the run and is stored.
  s->driver->linkState = StartPending;
  s->collecting = 0;
  const long before = s->GetCount();
  std::vector<unsigned char> values(62, 0);
  values[0] = 0xBC;
  values[1] = 0x9E;
  values[2] = 61;
  values[3] = 9;
  for (long k = 0; k < 29; ++k) {
    values[size_t(4 + 2 * k)] = 0x08;
    values[size_t(5 + 2 * k)] = 0x50;
  }
  Feed(values);
  EXPECT_EQ(s->driver->linkState, Streaming);
  EXPECT_EQ(s->GetCount(), before + 29);
}

// The group count is the setup's, and nothing is read past the bytes received; byte 65 of a long
// frame claims nothing.
TEST_F(Driver, ValueFramesReadOnlyWhatCame) {
  Talvo& d = *s->driver;
  s->StrmInit();
  d.StatusHandler(StatusFrame({133}).data(), 53);
  d.SendSetupCommand();
  d.linkState = Streaming;
  s->collecting = 1;
  std::vector<unsigned char> frame(66, 0x11);
  frame[3] = 9;
  frame[65] = 255;
  Feed(frame);
  EXPECT_EQ(s->GetCount(), 29);
  const std::vector<unsigned char> shortFrame = {0xBC, 0x9E, 7, 9, 0x01, 0x02, 0x03};
  Feed(shortFrame);
  EXPECT_EQ(s->GetCount(), 30);
  EXPECT_EQ(s->driver->GetBlockForPort(0)->GetSamplePos(29)[0], 0x102);
}

}  // namespace
