#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "io/io_manager.h"
#include "io/tcp_link.h"
#include "io/usb_hid.h"
#include "runtime/clock.h"
#include "shell/communication.h"

namespace {

void WaitForUpKeeps(long count) {
  for (int waited = 0; IOManager().UpKeepCount() < count && waited < 10000; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(CommunicationThread, RunsAtOnceThenWhenTheManagerWakesIt) {
  const long before = IOManager().UpKeepCount();
  {
    CCommunicationThread communication;
    WaitForUpKeeps(before + 1);
    ASSERT_GE(IOManager().UpKeepCount(), before + 1);
    const long first = IOManager().UpKeepCount();
    IOManager().WakeUpKeep();
    WaitForUpKeeps(first + 1);
    EXPECT_GE(IOManager().UpKeepCount(), first + 1);
    communication.Stop();
  }
  // Stopped and joined: the waker is withdrawn, so a wake-up reaches no one.
  const long stopped = IOManager().UpKeepCount();
  IOManager().WakeUpKeep();
  EXPECT_EQ(IOManager().UpKeepCount(), stopped);
}

// A link whose endpoints sleep two seconds after it lost them, as the cable's do.
class CSleepyLink : public CIOObject {
 public:
  uint32_t TimeOut() const override { return 2000; }
};

// The communication thread's loop over a minute of the clock, each wait as long as the work says:
// how often it woke (the first work at the start not counted), and how many expiry times the
// targets a link heard had. A switched-on link hears the beacons of whatever else runs on the
// loopback (other test programs), and each target heard that way may add one wake at its expiry.
struct TWakes {
  long wakes = 0;
  long heardExpiries = 0;
};

TWakes WakesInAMinute(uint32_t start) {
  constexpr uint32_t kMinuteMs = 60000;
  constexpr long kBound = 100000;
  std::set<uint32_t> heard;
  const auto noteHeard = [&heard] {
    for (const CIOConnectionTarget& target : IOManager().Targets())
      if (target.owner != nullptr) heard.insert(target.expiry);
  };
  ioupkeep(start);
  noteHeard();
  long wakes = 0;
  uint32_t now = start;
  for (std::optional<uint32_t> due = ioupkeepdue(now); due && *due <= kMinuteMs - (now - start) && wakes < kBound;
       due = ioupkeepdue(now)) {
    now += *due;
    ioupkeep(now);
    noteHeard();
    ++wakes;
  }
  return {wakes, long(heard.size())};
}

struct TIdleCase {
  const char* what;
  std::function<void(CIOObjectTCPServer& network, CSleepyLink& cable)> set;
  // Whether the set-up woke the upkeep's runner, and how often it woke after its first run.
  bool woken;
  long wakes;
};

long wakerCalls = 0;
void CountingWaker(void*) { ++wakerCalls; }

TEST(CommunicationThread, WakesOnlyWhenSomethingIsDue) {
  usbhid::WatchHostDevices(true);
  const TIdleCase cases[] = {
      {"network off", [](CIOObjectTCPServer&, CSleepyLink&) {}, false, 0},
      // A switched-on link looks for beacons and connections every 200 ms, as before.
      {"network on", [](CIOObjectTCPServer& network, CSleepyLink&) { network.active = 1; }, false,
       long(60000 / CIOObjectTCPServer::kPollMs)},
      // The endpoint of a cable pulled out sleeps; it is deleted at its expiry, then nothing is due.
      {"an endpoint asleep",
       [](CIOObjectTCPServer&, CSleepyLink& cable) {
         IOManager().AddObject(&cable);
         IOManager().GetEndPoint(&cable, 0);
         IOManager().MoveToSuspendedIfNeeded2(&cable);
       },
       true, 1},
      // A message queued behind large files wakes the runner and goes at its next upkeep, after
      // which nothing is due.
      {"a large-file job queued",
       [](CIOObjectTCPServer&, CSleepyLink& cable) {
         IOManager().AddObject(&cable);
         CIOEndPoint* endPoint = IOManager().GetEndPoint(&cable, 0);
         const uint8_t ping = 0xBD;
         endPoint->QueueLargeFileMessage(TIOMessage::Copy(&ping, 1));
       },
       true, 0},
      // A target heard of expires once.
      {"a target heard",
       [](CIOObjectTCPServer&, CSleepyLink&) {
         CIOConnectionTarget target{kNetworkTargetKind, L"Peer", 7, nullptr};
         target.expiry = KeldaGetNow() + CIOObjectTCPServer::kTargetMs;
         IOManager().UpdateConnectionTargets(target);
       },
       true, 1},
  };
  for (const TIdleCase& c : cases) {
    SCOPED_TRACE(c.what);
    CIOObjectTCPServer network;
    CSleepyLink cable;
    IOManager().AddObject(&network);
    wakerCalls = 0;
    IOManager().SetUpKeepWaker(CountingWaker, nullptr);
    c.set(network, cable);
    EXPECT_EQ(wakerCalls > 0, c.woken);
    const TWakes woke = WakesInAMinute(KeldaGetNow());
    EXPECT_GE(woke.wakes, c.wakes);
    EXPECT_LE(woke.wakes, c.wakes + woke.heardExpiries);
    IOManager().SetUpKeepWaker(nullptr, nullptr);
    network.active = 0;
    IOManager().UpKeep();
    IOManager().MoveToSuspendedIfNeeded2(&cable);
    IOManager().MoveToSuspendedIfNeeded2(&network);
    IOManager().UpKeep(KeldaGetNow() + 60000);
  }
  usbhid::WatchHostDevices(false);
}

}  // namespace
