#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "io/io_manager.h"
#include "shell/communication.h"

namespace {

TEST(CommunicationThread, RunsTheIOUpkeepRepeatedlyUntilStopped) {
  const long before = IOManager.UpKeepCount();
  {
    CCommunicationThread communication;
    // The first upkeep runs at once, the next 200 ms later; wait for two, within a generous bound.
    for (int waited = 0; IOManager.UpKeepCount() < before + 2 && waited < 10000; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(IOManager.UpKeepCount(), before + 2);
    communication.Stop();
  }
  const long stopped = IOManager.UpKeepCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(IOManager.UpKeepCount(), stopped);
}

}  // namespace
