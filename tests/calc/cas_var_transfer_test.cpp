// CAS variables over the link: a variable goes out as its value's archive and comes back the same;
// an archive cut short, followed by stray bytes or not an archive at all is refused and the
// variable keeps its value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "link/object_transfer.h"
#include "cas/value/casvalue.h"
#include "cas/variables.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "tests/support/file_packet.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The value's CAS text.
std::string Text(const TCasValue *value) {
  // The string gets its full length first, because the callback writes through the cursor without
  // a bounds check. CasTextSave must therefore write no more than CasTextCount reported.
  std::string text(CasTextCount(value), '\0');
  char *cursor = text.data();
  // The callback follows fwrite's convention and returns the number of items. The stream is the
  // cursor's address, so its advance carries over from one call to the next and the pieces join
  // up.
  CasTextSave(
      value,
      [](const void *data, unsigned long size, unsigned long count, void *stream) -> unsigned long {
        auto **at = static_cast<char **>(stream);
        std::memcpy(*at, data, size * count);
        *at += size * count;
        return count;
      },
      &cursor);
  return text;
}

// A missing variable gives "(none)", so callers can compare without a separate existence check.
// The text is taken before the value is released.
std::string VarText(const wchar_t *name) {
  TCasValue value{};
  if (!IsCasVar(name, &value)) return "(none)";
  const std::string text = Text(&value);
  CasValueRelease(&value);
  return text;
}

void Store(const wchar_t *name, const char *text) {
  TCasValue value{};
  ASSERT_TRUE(CasTextRestore(text, std::strlen(text), &value));
  ASSERT_TRUE(SetCasVar(name, &value));
  CasValueRelease(&value);
}

// Keeps the packet's head, 10 bytes plus the count in byte 7 (16 bytes when that is 6), and puts
// other data behind it. The data's length may change, so the result goes through Resealed.
TBytes Repacked(const TBytes &packet, const TBytes &data) {
  TBytes p(packet.begin(), packet.begin() + 10 + packet[7]);
  p.insert(p.end(), data.begin(), data.end());
  return testpacket::Resealed(std::move(p));
}

TEST(CasVarTransfer, AVariableGoesOutAsItsArchiveAndComesBackAndDamageIsRefused) {
  CCalcFolder folder;
  CCalcHarness firmware;
  CFakeLink link{kUsbClientLinkKind, true};
  IOManager().AddObject(&link);
  CIOEndPoint *endPoint = IOManager().GetEndPoint(&link, 0);
  firmware.RunOnCalc([&](CCalc &) {
    Store(L"tcv", "x^2+3*x-1");
    // The expected text is read back from the engine, which need not print the expression as it
    // was typed.
    const std::string sentText = VarText(L"tcv");
    ASSERT_TRUE(IOSendFile(endPoint->id, L"tcv", OT_CasVar, false, false));
    EXPECT_FALSE(IOSendFile(endPoint->id, L"nosuchvar", OT_CasVar, false, false));
    TIOMessage *m = endPoint->TakeFront();
    ASSERT_NE(m, nullptr);
    // The bytes are copied out before FinishFront gives the message back.
    TBytes packet(m->data, m->data + m->size);
    endPoint->FinishFront(m);
    const auto *head = reinterpret_cast<const TMultiBytePacket *>(packet.data());
    // The offsets used below apply to the plain packet, so a compressed one is inflated first. The
    // assign can move the storage that head points into; head is not used after it.
    if (head->IsCompressed()) {
      TMultiBytePacket *inflated = head->Decompress(0, nullptr);
      ASSERT_NE(inflated, nullptr);
      packet.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
      std::free(inflated);
    }
    ASSERT_EQ(packet[6], OT_CasVar);
    const TBytes archive(packet.begin() + 10 + packet[7], packet.end());
    ASSERT_FALSE(archive.empty());

    // A different value now tells a refused packet, which leaves 7, from one that was stored.
    Store(L"tcv", "7");
    // Dropping the last byte needs a non-empty archive, which the assertion above ensures.
    TBytes cut(archive.begin(), archive.end() - 1), stray = archive;
    stray.insert(stray.end(), {1, 2, 3});
    for (const TBytes &bad : {cut, stray, TBytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, TBytes{}}) {
      const TBytes p = Repacked(packet, bad);
      EXPECT_FALSE(DoRecvFile(reinterpret_cast<const TMultiBytePacket *>(p.data())));
      EXPECT_EQ(VarText(L"tcv"), "7");
    }
    // The undamaged packet is accepted over the same existing variable, so the refusals above come
    // from the replaced data.
    EXPECT_TRUE(DoRecvFile(reinterpret_cast<const TMultiBytePacket *>(packet.data())));
    EXPECT_EQ(VarText(L"tcv"), sentText);
    PurgeCasVar(L"tcv");
  });
  // The link is a local whose address was given to AddObject, so this call comes before it goes
  // out of scope.
  IOManager().MoveToSuspendedIfNeeded2(&link);
}

}  // namespace
