/*
 * Joins the calculator to the link's state and to the transport manager. Upward calls go through
 * the host record in the current CLink, and each wrapper supplies a fallback when the state or the
 * field is absent. Downward calls either reach IOManager directly or read and change the CLink.
 * Transport threads share that state, so it is swapped and its lists are read under the manager's
 * lock, while posted flags travel through an atomic that the calculator's loop empties.
 */
#include "link/link.h"

#include <cwchar>
#include <mutex>
#include <utility>

#include "io/tcp_link.h"
#include "link/link_state.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/wstring2.h"
#include "ui/gfx/bitmap.h"
#include "widgets/dialog/dialog.h"

// Null while no link is open. LinkOpen and LinkClose swap it under the manager's lock and delete
// the old state afterwards, so a thread holding the lock can use what it points to.
CLink *Link = nullptr;

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

// The host record while there is no link state: every call missing.
constexpr TLinkHost kNoHost{};

}  // namespace

// Never yields null, so callers test only the field they need.
const TLinkHost &LinkHost() { return Link != nullptr ? Link->host : kNoHost; }

bool LinkBlocked() { return LinkHost().linkBlocked != nullptr && LinkHost().linkBlocked(); }

uint32_t LinkClock() { return LinkHost().clock != nullptr ? LinkHost().clock() : KeldaGetNow(); }

void LinkWarning() {
  if (LinkHost().warning != nullptr) LinkHost().warning();
}

void LinkSentPicture() {
  if (LinkHost().sentPicture != nullptr) LinkHost().sentPicture();
}

void LinkWake() {
  if (LinkHost().wake != nullptr) LinkHost().wake();
}

// Without a host there are no views to wait for: the operation runs at once, busy1 and busy2 are
// ignored, and its own result is returned.
bool LinkWhenViewsFree(TLinkViewFreeOperation operation, long index, const wchar_t *name, void *data, long busy1,
                       long busy2) {
  if (LinkHost().whenViewsFree == nullptr) return operation(index, name, data);
  return LinkHost().whenViewsFree(operation, index, name, data, busy1, busy2);
}

CLink::CLink(const TLinkHost &calls) : host(calls) {}

CLink::~CLink() {
  // Listening ends before the queues are emptied, so that no report arrives for a state being torn
  // down.
  IOManager().RemoveListener(this);
  {
    CHeld held(IOManager().Lock());
    for (TIOMessage *message : linkQueue) ReleaseMessage(message);
    linkQueue.clear();
    for (TApproval &approval : approvals) ReleaseMessage(approval.message);
    approvals.clear();
  }
  // The state is no longer the link's (LinkClose): the dialog's handlers find no poll view.
  delete std::exchange(pollDialog, nullptr);
}

// The bits are set before the wake, so the woken loop finds them. Posts made between two passes
// add up until LinkTakeFlags swaps them for 0.
void CLink::PostFlags(uint32_t bits) {
  postedFlags.fetch_or(bits);
  if (host.wake != nullptr) host.wake();
}

// The calculator thread alone makes and ends the link's state, so it reads Link without the lock.
uint32_t LinkTakeFlags() { return Link != nullptr ? Link->postedFlags.exchange(0) : 0; }

void LinkExamKeepsClock(bool keeps) {
  if (Link != nullptr) Link->examKeepsClock = keeps;
}

void LinkOpen(const TLinkHost &host) {
  auto *made = new CLink(host);
  CLink *old = nullptr;
  {
    CHeld held(IOManager().Lock());
    old = Link;
    Link = made;
  }
  // Deleted after the lock's scope, once Link no longer points to it; the destructor takes the
  // lock itself.
  delete old;
}

void LinkClose() {
  CLink *old = nullptr;
  {
    CHeld held(IOManager().Lock());
    old = Link;
    Link = nullptr;
  }
  delete old;
}

void LinkListen(bool on) {
  if (Link == nullptr) return;
  if (on)
    IOManager().AddListener(Link);
  else
    IOManager().RemoveListener(Link);
}

bool LinkConnected(bool &pending) { return IOManager().IsConnected(pending); }

bool LinkNetworkName(uint16_t *name, long units) { return IOManager().WiFissid(name, units); }

// Two units are enough here, as only the success of the name query counts, not the name.
long LinkWirelessStatus() {
  uint16_t network[2] = {};
  if (IOManager().WiFissid(network, 2)) return 2;
  return IOManager().AnyActive(kWirelessLinkKind) || IOManager().AnyActive(kTcpLinkKind) ? 1 : 0;
}

bool LinkAdapterText(uint16_t *text, long units) { return IOManager().AdapterText(text, units); }

namespace {

// The pairings of every network link, one after the other.
std::vector<TPairedPeer> PairedPeers() {
  std::vector<TPairedPeer> all;
  for (CIOObject *object : IOManager().ObjectsOfKind(kTcpLinkKind))
    if (auto *network = dynamic_cast<CIOObjectTCPServer *>(object)) {
      const std::vector<TPairedPeer> paired = network->PairedPeers();
      all.insert(all.end(), paired.begin(), paired.end());
    }
  return all;
}

}  // namespace

void LinkNetworkView(TLinkNetworkView &out) {
  constexpr size_t kUnits = 32;
  CHeld held(IOManager().Lock());
  // Cleared before the null check, so a closed link gives an empty view rather than the caller's
  // old content.
  out = {};
  if (Link == nullptr) return;
  out.joined = Link->directLink;
  // The bound covers a name that fills its array with no terminator.
  out.joinedName.assign(Link->joinedName, wcsnlen(Link->joinedName, kUnits));
  if (CalcServices != nullptr)
    out.chosenName.assign(CalcServices->secondName, wcsnlen(CalcServices->secondName, kUnits));
  for (const CIOConnectionTarget &t : Link->targets) out.names.emplace_back(t.name, wcsnlen(t.name, kUnits));
  for (const TPairedPeer &peer : PairedPeers()) out.paired.push_back(peer.name);
}

// Walks the links in the order PairedPeers joins them, so index matches the view's row. With links
// of 2 and 3 pairings, index 3 fails on the first, becomes 1, and picks the second link's pairing
// 1. A negative index matches nothing.
bool LinkForgetPaired(long index) {
  CHeld held(IOManager().Lock());
  for (CIOObject *object : IOManager().ObjectsOfKind(kTcpLinkKind)) {
    auto *network = dynamic_cast<CIOObjectTCPServer *>(object);
    if (network == nullptr) continue;
    const std::vector<TPairedPeer> paired = network->PairedPeers();
    if (index >= 0 && index < long(paired.size())) {
      network->Forget(paired[size_t(index)].key);
      return true;
    }
    index -= long(paired.size());
  }
  return false;
}

bool LinkChooseTarget(long k, wchar_t *chosen, long units) {
  CHeld held(IOManager().Lock());
  if (Link == nullptr) return false;
  if (Link->directLink && k != 0) return false;  // the linked calculator's own row
  // Row 3 picks targets[2]. While unlinked, row 0 or a row past the list picks none, which empties
  // chosen and passes null to ConnectTo.
  const bool picked = !Link->directLink && k >= 1 && k - 1 < long(Link->targets.size());
  const CIOConnectionTarget target = picked ? Link->targets[size_t(k - 1)] : CIOConnectionTarget{};
  wcscpy2(chosen, picked ? target.name : L"", units);
  IOManager().ConnectTo(picked ? &target : nullptr);
  return true;
}

void LinkAddTransport(CIOObject *object) { IOManager().AddObject(object); }

void LinkCloseNetwork() {
  IOManager().CloseConnections(kTcpLinkKind);
  // The communication thread opens or closes the link's sockets at once.
  IOManager().WakeUpKeep();
}

void LinkUpKeep(uint32_t now) { IOManager().UpKeep(now); }

std::optional<uint32_t> LinkNextUpKeepDue(uint32_t now) { return IOManager().NextUpKeepDue(now); }

void LinkSetUpKeepWaker(void (*wake)(void *), void *context) { IOManager().SetUpKeepWaker(wake, context); }

void LinkCloseAll() { IOManager().close(); }
