// What the running exam allows of the link (the calculator's answer), and the warning of a peer
// that speaks another version of the link protocol.
#include "link/link.h"
#include "link/object_transfer.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

constexpr TStringID kIncompatibleId = 74;

}  // namespace

bool IOLinkBlocked() { return LinkBlocked(); }

void ShowLinkIncompatible() {
  if (Desktop == nullptr) return;
  new CMessageBox(Desktop, CResourceFile::StringFromID(kIncompatibleId, 0), nullptr, &WarningBitmap, nullptr, false,
                  true, 0, 0, nullptr);
}
