// Queueing a file for the linked calculators: a file that cannot go whole is refused at once
// (nothing queued, false), one that can goes to every endpoint as a job of the calculator's names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "calc/core/calc.h"
#include "link/large_file_entry.h"
#include "io/io_manager.h"
#include "io/large_file.h"
#include "tests/support/linked_calc.h"

namespace {

// Files are offered to IOSendLargeFile through a linked calculator, and the job queues of its two
// endpoints are then inspected. Send makes the call inside RunOnCalc and passes its result back,
// and Jobs counts an endpoint's queue under the manager's lock. Three unsuitable files come first,
// so the queues are still empty when the good one is sent.
size_t Jobs(CIOEndPoint *endPoint) {
  std::lock_guard<CCriticalSection> held(IOManager().Lock());
  return endPoint->largeFile.jobs.size();
}

bool Send(linkedcalc::CLinkedCalc &linked, const std::string &path) {
  bool sent = false;
  const std::wstring wide(path.begin(), path.end());
  linked.firmware.RunOnCalc([&](CCalc &) { sent = IOSendLargeFile(wide.c_str(), L"Trip.zip", L"Trip", false); });
  return sent;
}

TEST(LargeFileEntry, OnlyAFileThatCanGoWholeIsQueuedAndItIsQueuedForEveryEndpoint) {
  linkedcalc::CLinkedCalc linked;
  const std::string empty = linked.folder.Path("empty.bin"), large = linked.folder.Path("large.bin"),
                    fits = linked.folder.Path("fits.bin");
  // Opening and closing the stream leaves a file of zero bytes.
  std::ofstream(empty, std::ios::binary).close();
  std::ofstream(fits, std::ios::binary) << std::string(1000, 'x');
  std::ofstream(large, std::ios::binary).close();
  // Grows the file to one byte over the limit without writing its contents.
  ASSERT_EQ(truncate(large.c_str(), off_t(kLargeFileMaxSize) + 1), 0);
  for (const std::string &path : {linked.folder.Path("missing.bin"), empty, large}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Send(linked, path));
    EXPECT_EQ(Jobs(linked.first), 0u);
    EXPECT_EQ(Jobs(linked.second), 0u);
  }

  ASSERT_TRUE(Send(linked, fits));
  for (CIOEndPoint *endPoint : {linked.first, linked.second}) {
    // Held to the end of the loop body, because job refers to an element inside the queue.
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    ASSERT_EQ(endPoint->largeFile.jobs.size(), 1u);
    const TLargeFileJob &job = endPoint->largeFile.jobs.front();
    EXPECT_EQ(job.path, std::wstring(fits.begin(), fits.end()));
    // The names given to the call arrive as name2 and name3, and name1 stays empty.
    EXPECT_EQ(job.name1, L"");
    EXPECT_EQ(job.name2, L"Trip.zip");
    EXPECT_EQ(job.name3, L"Trip");
    EXPECT_EQ(job.chunkSize, kSentFileChunkBytes);
    EXPECT_EQ(job.flags, kLargeFileInCalcFolder | kLargeFileProgressBox);
  }
}

}  // namespace
