// The backups screen's Send on a calculator linked over the network to a second whole calculator
// in a process of its own (tests/support/calc_peer_main.cpp): the chosen backup, a few MiB, lands
// among the other calculator's backups with the same bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "link/link_consent.h"
#include "calc/views/memory/memory_view.h"
#include "io/io_manager.h"
#include "io/tcp_link.h"
#include "link/link_state.h"
#include "runtime/shell_workfolder.h"
#include "tests/calc/memory/memory_test_util.h"
#include "tests/support/harness_calc.h"
#include "tests/support/peer_process.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

using namespace std::chrono_literals;

// Drives a whole backup transfer between two processes and judges it by what the receiver reports.
// The test makes a backup out of noise, opens a TCP link on the loopback interface, finds the peer
// process by its random id, accepts the connection on the calculator's screen and taps Send.
// Waiting goes through Until, which also runs the link manager's upkeep, so the link moves on only
// while the test polls. Each stage needs the one before it, and the peer is gone before the link
// is taken down.
uint64_t RandomId() {
  std::random_device device;
  return (uint64_t(device()) << 32 | device()) | 1;
}

// Upkeep passes every 50 ms until the condition holds or the time is up.
bool Until(std::chrono::milliseconds limit, const std::function<bool()> &condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // Upkeep comes before the test of the condition, so the condition sees the state this pass has
    // just produced.
    IOManager().UpKeep();
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

bool Target(uint64_t id, CIOConnectionTarget &out) {
  for (const CIOConnectionTarget &t : IOManager().Targets())
    if (t.id == id) {
      out = t;
      return true;
    }
  return false;
}

std::vector<char> Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The 64-bit FNV-1a of the bytes in hex, as the other calculator reports it.
std::string Fnv1a(const std::vector<char> &bytes) {
  uint64_t hash = 14695981039346656037ull;
  // The cast to uint8_t matters where char is signed: byte 0xFF would widen to 64 one bits and
  // flip the upper 56 bits of the hash too.
  for (const char c : bytes) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::wstring SoftKeyLabel(CCalcHarness &firmware, long slot) {
  std::wstring label;
  firmware.RunOnCalc([&](CCalc &) {
    const wchar_t *text = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->GetMenuItemText(slot) : nullptr;
    if (text != nullptr) label = text;
  });
  return label;
}

TEST(BackupSend, SendOnTheBackupsScreenStoresTheChosenBackupInTheLinkedCalculatorsFolder) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Bytes that do not compress, so that the backup holds a few MiB.
  {
    std::mt19937 random(7);
    std::vector<char> noise(3u << 20);
    for (char &c : noise) c = char(random());
    // The stream lives only in this block, so it is flushed and closed before Backup reads the
    // folder.
    std::ofstream out(folder.Path("noise.bin"), std::ios::binary);
    out.write(noise.data(), std::streamsize(noise.size()));
  }
  bool made = false;
  firmware.RunOnCalc([&](CCalc &) { made = Backup(L"Trip", false); });
  ASSERT_TRUE(made);
  const std::vector<char> archive = Read(ShellWorkFolder().backupsFolder.toStdString() + "/Trip.zip");
  // More than 3,145,728 bytes shows that the noise went in; it also catches an unreadable archive,
  // which Read returns as empty.
  ASSERT_GT(archive.size(), size_t(3u << 20));

  const uint64_t peer = RandomId();
  CIOObjectTCPServer link;
  link.SetIdentity(L"A", RandomId());
  link.SetInterface("127.0.0.1");
  link.SetPeerListener(LinkPeerListener());
  link.active = 1;
  IOManager().AddListener(Link);
  IOManager().AddObject(&link);
  {
    CPeerProcess b(buildpaths::kCalcPeer, {"B", std::to_string(peer), "150", "Trip.zip"});
    CIOConnectionTarget target;
    ASSERT_TRUE(Until(20s, [&] { return Target(peer, target); })) << "A lists B";
    link.Connect(target);
    ASSERT_TRUE(Until(20s, [&] {
      firmware.WaitIdle();
      return firmware.KeyTargetText().find(L"Connect to") != std::wstring::npos;
    }));
    ASSERT_TRUE(firmware.PostKey(K_Enter));
    ASSERT_TRUE(Until(20s, [&] { return b.Said("linked", 0ms); })) << b.Text();

    firmware.RunOnCalc([](CCalc &calc) { calc.SetView(&MemoryView::ViewMemoryBackups, false); });
    ASSERT_TRUE(memtest::Settle(firmware, &MemoryView::ViewMemoryBackups));
    // The same key is slot 3 for GetMenuItemText and 4 for Tap. An empty label, from a missing
    // menu bar or text, just means another pass.
    ASSERT_TRUE(Until(10s, [&] { return SoftKeyLabel(firmware, 3) == L"Send"; })) << "Send while linked";
    softkeys::Tap(firmware, 4);

    std::string stored;
    // The 0ms keeps the wait inside Until, so upkeep goes on during the transfer; stored keeps the
    // matching line for the comparison below.
    EXPECT_TRUE(Until(150s, [&] { return !(stored = b.LineStarting("stored ", 0ms)).empty(); })) << b.Text();
    EXPECT_EQ(stored, "stored " + std::to_string(archive.size()) + " " + Fnv1a(archive) + " listed")
        << "among the other calculator's backups, where it can be restored";
  }
  IOManager().MoveToSuspendedIfNeeded2(&link);
  link.CloseConnections();
  IOManager().RemoveListener(Link);
}

}  // namespace
