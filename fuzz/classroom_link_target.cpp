// The classroom's packets as a peer sends them: command buffers read command by command and run
// on a calculator without a screen (the queries answered), poll blobs received and loaded with
// the settings (checked, copied, read item by item, laid out as a dialog), exam configurations
// and chat messages. A sound poll reads every item back; the copy keeps the blob's own size.
//
// Input: a mode byte (0 command buffer, 1 received poll packet, 2 poll from the settings, 3 exam
// packet, 4 chat packet, modulo 5), then the bytes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "link/chat.h"
#include "link/exam_packet.h"
#include "link/link_state.h"
#include "link/multi_command.h"
#include "link/poll.h"
#include "fuzz/support/fuzz_support.h"
#include "io/link_packet.h"
#include "runtime/shell_workfolder.h"

namespace {

// A temporary work folder for what a power-off or an exam's backup writes, made once per run.
void UseTemporaryWorkFolder() {
  static const bool made = [] {
    std::string path = "/tmp/classroom_link_XXXXXX";
    if (mkdtemp(path.data()) == nullptr) fuzz::Fail("no temporary folder");
    ShellWorkFolder().init(QString::fromStdString(path), nullptr);
    return true;
  }();
  (void)made;
}

void ReadPoll(const uint8_t *blob, size_t size) {
  if (!TPoolQuizz::Check(blob, size)) {
    if (TPoolQuizz::MakeCopy(blob, size) != nullptr) fuzz::Fail("an unsound poll was copied");
    return;
  }
  uint8_t *copy = TPoolQuizz::MakeCopy(blob, size);
  if (copy == nullptr) fuzz::Fail("a sound poll was not copied");
  if (TPoolQuizz::Id(copy) != 0) {
    const size_t own = TPoolQuizz::Size(copy);
    if (own > size || !TPoolQuizz::Check(copy, own)) fuzz::Fail("the copy is not the blob's own size");
    for (long q = 0; q < TPoolQuizz::Questions(copy); ++q)
      for (long i = 0; i < TPoolQuizz::Items(copy, q); ++i) {
        TPoolQuizz::TQuestion item;
        if (!TPoolQuizz::Question(copy, q, i, item)) fuzz::Fail("an item of a sound poll does not read");
      }
    CreateDialogDefinition(copy, 320);
  }
  std::free(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const long mode = data[0] % 5;
  UseTemporaryWorkFolder();
  CCalc calc;
  switch (mode) {
    case 0: {
      bool first = false;
      Link->multiIn.Append(1, bytes.data(), bytes.size(), first);
      for (long n = 0; n <= long(bytes.size()) && Link->DoMultiIn(); ++n) {
      }
      if (!Link->multiIn.Empty()) fuzz::Fail("a buffer outlived its commands");
      break;
    }
    case 1:
      ReceivePoll(bytes.data(), long(bytes.size()));
      if (const uint8_t *held = HeldPoll()) ReadPoll(held, TPoolQuizz::Size(held));
      if (bytes.size() > 10) ReadPoll(bytes.data() + 10, bytes.size() - 10);
      break;
    case 2: {
      // As the settings loader hands it over: a block of the size its offset 72 gives.
      if (bytes.size() < kPollHeadBytes || ReadLittleEndian32(bytes.data() + 72) != bytes.size()) break;
      calc.polls.pollBlock = std::malloc(bytes.size());
      std::memcpy(calc.polls.pollBlock, bytes.data(), bytes.size());
      CheckLoadedPoll();
      if (const uint8_t *held = HeldPoll()) ReadPoll(held, bytes.size());
      break;
    }
    case 3:
      ReceivePTTPacket(bytes.data(), long(bytes.size()), 5);
      break;
    default:
      ReceiveUserMessage(bytes.data(), long(bytes.size()));
      if (Link->chat.size() > CLink::kChatMessages) fuzz::Fail("more messages than kept");
      break;
  }
  ClearPollData();
  return 0;
}
