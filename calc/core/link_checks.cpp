// What the running exam allows of the link, and the warning of a peer that speaks another
// version of the link protocol.
#include <algorithm>
#include <cstring>

#include "calc/core/calc.h"
#include "calc/core/object_transfer.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

constexpr TStringID kIncompatibleId = 74;

}  // namespace

bool IOLinkBlocked() {
  if (Calc == nullptr || !Calc->exam.active) return false;
  const CTestMode::TTestConfig &restricted = Calc->exam.config.config;
  if (restricted.Has(kExamIdLink)) return true;
  uint16_t network[kTestModeNameUnits] = {};
  if (IOManager.WiFissid(network, kTestModeNameUnits)) {
    if (restricted.Has(kExamIdLinkWireless)) return true;
    // Only the network the exam started on.
    return std::memcmp(network, Calc->exam.networkName, sizeof network) != 0;
  }
  return restricted.Has(kExamIdLinkWired);
}

void ShowLinkIncompatible() {
  if (Desktop == nullptr) return;
  new CMessageBox(Desktop, CResourceFile::StringFromID(kIncompatibleId, 0), nullptr, &WarningBitmap, nullptr, false,
                  true, 0, 0, nullptr);
}
