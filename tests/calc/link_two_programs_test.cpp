// The calculator linked over the network to a second calculator's link in a process of its own
// (tests/support/link_peer_main.cpp), whose tasks ask this calculator's screen and send it a
// large file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "link/app_part_transfer.h"
#include "link/app_transfer.h"
#include "calc/core/calc.h"
#include "link/link_consent.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "objects/core/object.h"
#include "objects/persist/image.h"
#include "tests/support/file_packet.h"
#include "link/screen_transfer.h"
#include "io/io_manager.h"
#include "io/tcp_link.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "tests/support/peer_process.h"
#include "ui/events/key_codes.h"

namespace {

using namespace std::chrono_literals;

// The final OR sets bit 0, so an id is always odd and never zero: a high draw of 2 and a low draw
// of 4 give 0x0000000200000005.
uint64_t RandomId() {
  std::random_device device;
  return (uint64_t(device()) << 32 | device()) | 1;
}

// Upkeep passes every 50 ms until the condition holds or the time is up; no lock is held while
// waiting.
bool Until(std::chrono::milliseconds limit, const std::function<bool()> &condition) {
  // The steady clock keeps the limit true when the system time is changed. Each pass runs upkeep
  // before it asks the condition, so the condition sees what that pass brought in. A limit of zero
  // returns false without asking at all.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    IOManager().UpKeep();
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

bool Lists(uint64_t id) {
  for (const CIOConnectionTarget &t : IOManager().Targets())
    if (t.id == id) return true;
  return false;
}

// An id that is not listed gives a default target, so Pair waits for Lists to hold before it calls
// this.
CIOConnectionTarget Target(uint64_t id) {
  for (const CIOConnectionTarget &t : IOManager().Targets())
    if (t.id == id) return t;
  return {};
}

// Links to the other calculator B for the first time: both users see the same code beside
// "Connect to", and both say OK.
void Pair(CCalcHarness &firmware, CIOObjectTCPServer &link, CPeerProcess &b, uint64_t peer) {
  // A failed ASSERT returns from this function only, which is why the tests call it inside
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(Until(10s, [&] { return Lists(peer); })) << "A lists B";
  link.Connect(Target(peer));
  std::string code;
  // The line is kept in code by the assignment inside the condition. B is asked with a wait of 0
  // ms, so the waiting is done in Until, where upkeep goes on; B's half of the handshake depends
  // on this side being served.
  ASSERT_TRUE(Until(10s, [&] { return !(code = b.LineStarting("code ", 0ms)).empty(); })) << b.Text();
  // Skips the five characters of "code ", so "code 1234" leaves "1234", widened character by
  // character to compare with the screen's text.
  const std::wstring shown(code.begin() + 5, code.end());
  ASSERT_TRUE(Until(10s,
                    [&] {
                      firmware.WaitIdle();
                      const std::wstring text = firmware.KeyTargetText();
                      return text.find(L"Connect to") != std::wstring::npos &&
                             text.find(L"B  " + shown) != std::wstring::npos;
                    }))
      << "the same code on this screen: " << code;
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  ASSERT_TRUE(Until(10s, [&] { return b.Said("linked", 0ms); })) << b.Text();
}

// Two lower-case digits for each byte, the high half first: 0x2A becomes "2a". FromHex reverses
// it.
std::string Hex(const std::vector<uint8_t> &bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const uint8_t b : bytes) out += {digits[b >> 4], digits[b & 15]};
  return out;
}

// Takes whole pairs only, so "2a7" gives the single byte 0x2A. std::stoul throws on a pair that
// does not start with a hex digit.
std::vector<uint8_t> FromHex(const std::string &text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(LinkTwoPrograms, TheOtherCalculatorReadsTheScreenAndSendsAFileIntoTheFolder) {
  CCalcFolder folder;
  CCalcHarness firmware;
  const uint64_t peer = RandomId();
  // 3 << 20 is 3145728 bytes. At 60000 bytes a chunk that is 52 full chunks and one of 25728, the
  // 53 that B reports below.
  constexpr size_t kFileBytes = 3u << 20;
  CIOObjectTCPServer link;
  // The link gets its identity, interface and listener before AddObject, so upkeep never meets it
  // half set up.
  link.SetIdentity(L"A", RandomId());
  link.SetInterface("127.0.0.1");
  link.SetPeerListener(LinkPeerListener());
  link.active = 1;
  // As the emulator's runner does: the calculator hears the link.
  IOManager().AddListener(Link);
  IOManager().AddObject(&link);
  {
    // B lives in a block of its own, so its destructor runs before the link is taken down.
    CPeerProcess b("B", peer, "accept", 90, {"screen", "file:" + std::to_string(kFileBytes)});
    ASSERT_NO_FATAL_FAILURE(Pair(firmware, link, b, peer));

    std::string screen;
    ASSERT_TRUE(Until(20s, [&] { return !(screen = b.LineStarting("screen ", 0ms)).empty(); })) << b.Text();
    std::istringstream fields(screen.substr(7));
    unsigned width = 0, height = 0;
    fields >> width >> height;
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 240u);
    int points = 0;
    // Each field reads "x,y=sample"; the loop ends when the line has no more of them.
    for (std::string point; fields >> point; ++points) {
      unsigned x = 0, y = 0, sample = 0;
      ASSERT_EQ(std::sscanf(point.c_str(), "%u,%u=%u", &x, &y, &sample), 3) << point;
      // B reports the two bytes of a pixel in the opposite order, so they are swapped here before
      // comparing: 0xF81F is expected as 0x1FF8.
      const uint16_t pixel = ScreenPixel(firmware.Pixel(long(x), long(y)));
      EXPECT_EQ(sample, unsigned(pixel >> 8 | (pixel & 0xFF) << 8)) << "at " << x << "," << y;
    }
    // Without this count a line with no points would pass, since the loop would compare nothing.
    EXPECT_EQ(points, 5);

    // The file waits for the user's OK, asked naming it.
    ASSERT_TRUE(Until(30s, [&] { return firmware.KeyTargetText().find(L"Receive fromB.bin") != std::wstring::npos; }))
        << b.Text();
    ASSERT_TRUE(firmware.PostKey(K_Enter));
    // A reported failure also ends the wait, so it does not use up the two minutes; the next check
    // tells the two outcomes apart.
    EXPECT_TRUE(Until(120s, [&] { return b.Said("file done 53", 0ms) || b.Said("file failed", 0ms); })) << b.Text();
    EXPECT_TRUE(b.Said("file done 53", 0ms)) << "3 MiB in chunks of 60000 bytes";
    std::ifstream in(folder.Path("fromB.bin"), std::ios::binary);
    const std::vector<uint8_t> landed{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(landed.size(), kFileBytes);
    size_t wrong = 0;
    // The term i / 251 keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256
    // is 1. The first byte of the second chunk, i = 60000, is 143, so chunks stored in the wrong
    // order show up. Counting the differences gives one failure instead of one for each byte.
    for (size_t i = 0; i < landed.size(); ++i) wrong += landed[i] != uint8_t(i * 7 + i / 251);
    EXPECT_EQ(wrong, 0u);
  }
  IOManager().MoveToSuspendedIfNeeded2(&link);
  link.CloseConnections();
  IOManager().RemoveListener(Link);
}

// An app's variable and an app's file from B are stored into the app they name; sent back, they
// reach B as the same packets.
TEST(LinkTwoPrograms, AnAppVariableAndAnAppFileTravelBothWaysAndAreStored) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // The app has to exist before B's packets arrive, because they are stored by the app name before
  // the first dot.
  firmware.RunOnCalc([](CCalc &) { ASSERT_TRUE(AppCore.appendApp(new CApp(0, L"Trip"))); });
  TZQObj *value = TZQObj::NewReal(42, true);
  std::vector<uint8_t> image(size_t(SaveToMemSize(value)));
  SaveToMemRecurse(value, image.data());
  value->Delete();
  const std::string route = "north,east";
  const std::vector<uint8_t> variable = testpacket::FilePacket(kAppVariableKind, L"Trip.speed", image);
  const std::vector<uint8_t> file =
      testpacket::FilePacket(kAppFileKind, L"Trip.route.txt", std::vector<uint8_t>(route.begin(), route.end()));
  const uint64_t peer = RandomId();
  CIOObjectTCPServer link;
  link.SetIdentity(L"A", RandomId());
  link.SetInterface("127.0.0.1");
  link.SetPeerListener(LinkPeerListener());
  link.active = 1;
  IOManager().AddListener(Link);
  IOManager().AddObject(&link);
  {
    CPeerProcess b("B", peer, "accept", 60, {"send:" + Hex(variable), "send:" + Hex(file)});
    ASSERT_NO_FATAL_FAILURE(Pair(firmware, link, b, peer));
    std::wstring stored;
    ASSERT_TRUE(Until(10s, [&] {
      firmware.RunOnCalc([&](CCalc &) {
        const CApp *app = AppOfName(L"Trip");
        const long index = app->GetVar(L"speed");
        // Returns from the lambda only: stored stays empty and Until tries again.
        if (index < 0) return;
        // The list holds names and values in turn, so the value of variable 0 is item 1 and that
        // of variable 1 is item 3. The printed text is freed here once copied.
        wchar_t *text = app->variables->List()->Item(2 * index + 1)->print();
        stored = text != nullptr ? text : L"";
        std::free(text);
      });
      return !stored.empty();
    }));
    EXPECT_EQ(stored, L"42");
    ASSERT_TRUE(Until(10s, [&] { return std::ifstream(folder.Path("Trip.zqappdir/route.txt")).good(); }));
    std::ifstream in(folder.Path("Trip.zqappdir/route.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), route);

    bool sent = false;
    firmware.RunOnCalc([&](CCalc &) {
      // The variable goes first and the file only if that succeeded, which fixes the order of
      // got[0] and got[1] below.
      sent = IOSendFile(0, L"Trip.speed", kAppVariableKind, false, false) &&
             IOSendFile(0, L"Trip.route.txt", kAppFileKind, false, false);
    });
    ASSERT_TRUE(sent);
    std::vector<std::vector<uint8_t>> got;
    ASSERT_TRUE(Until(10s, [&] {
      // Every pass parses all of B's text again, so the packets of the pass before must go or they
      // would be counted twice.
      got.clear();
      b.LineStarting("got ", 0ms);  // reads what B said so far
      const std::string &said = b.Text();
      // Hex digits contain no "g", so the search cannot stop inside a packet's data.
      for (size_t at = 0; (at = said.find("got ", at)) != std::string::npos; at += 4) {
        const size_t stop = said.find('\n', at);
        if (stop == std::string::npos) break;  // the line is still coming
        got.push_back(FromHex(said.substr(at + 4, stop - at - 4)));
      }
      return got.size() == 2;
    })) << b.Text();
    for (std::vector<uint8_t> &packet : got) {
      const auto *head = reinterpret_cast<const TMultiBytePacket *>(packet.data());
      // The size is checked before the header is read. A compressed packet is replaced by its
      // inflated form, since its data would otherwise differ from what B sent.
      if (packet.size() < 12 || !head->IsCompressed()) continue;
      TMultiBytePacket *inflated = head->Decompress(0, nullptr);
      ASSERT_NE(inflated, nullptr);
      // The bytes are copied before the inflated packet is freed; head points into the old
      // contents and must not be used after this.
      packet.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
      std::free(inflated);
    }
    EXPECT_EQ(testpacket::DataOf(got[0]), testpacket::DataOf(variable));
    EXPECT_EQ(testpacket::DataOf(got[1]), testpacket::DataOf(file));
    EXPECT_EQ(got[1][6], kAppFileKind);
  }
  IOManager().MoveToSuspendedIfNeeded2(&link);
  link.CloseConnections();
  IOManager().RemoveListener(Link);
}

}  // namespace
