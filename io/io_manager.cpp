/*
 * Joins two directions of traffic through shared lists. A link is added and bound to an endpoint
 * by one of the GetEndPoint overloads; packets from the endpoint go to the listeners until one
 * takes them, and posts go by id or broadcast into an endpoint's send queue. Losing a link puts
 * its endpoints to sleep, and a later UpKeep deletes those still without a link at their expiry.
 * NextUpKeepDue weighs the same times that UpKeep acts on, so a new timed step belongs in both.
 */
#include "io/io_manager.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <vector>

#include "io/screen_count.h"
#include "runtime/clock.h"

namespace {

// Made before main and ended after it, as the links and listeners registered with it expect.
CIOManager Manager;

using CHeld = std::lock_guard<CCriticalSection>;

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

CIOManager& IOManager() { return Manager; }

void CIOManager::AddObject(CIOObject* object) {
  CHeld held(lock);
  if (object == nullptr || std::find(objects.begin(), objects.end(), object) != objects.end()) return;
  objects.push_back(object);
  // The link is already listed here, so a listener that calls back into the manager finds it. The
  // wake follows because the new link may be due earlier than the time last asked for.
  OnIOObjectArrived(object);
  WakeUpKeep();
}

std::vector<CIOObject*> CIOManager::ObjectsOfKind(long kind) {
  CHeld held(lock);
  std::vector<CIOObject*> found;
  for (CIOObject* object : objects)
    if (object->Kind() == kind) found.push_back(object);
  return found;
}

// A link that is not listed is left alone, so a second call has no effect. The object must still
// be alive: its TimeOut sets the expiry of its endpoints, and the listeners receive its pointer.
void CIOManager::MoveToSuspendedIfNeeded2(CIOObject* object) {
  CHeld held(lock);
  auto found = std::find(objects.begin(), objects.end(), object);
  if (found == objects.end()) return;
  objects.erase(found);
  SleepEndPointsOf(object, KeldaGetNow());
  RemoveTargetsOf(object);
  OnIOObjectDeparting(object);
}

void CIOManager::OnIOObjectArrived(CIOObject* object) {
  CHeld held(lock);
  for (CIOListener* listener : listeners)
    if (!listener->IOObjectArrived(object)) break;
}

void CIOManager::OnIOObjectDeparting(CIOObject* object) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) listener->IOObjectDeparting(object);
}

void CIOManager::OnIOEndPointArrived(CIOEndPoint* endPoint) {
  CHeld held(lock);
  for (CIOListener* listener : listeners)
    if (!listener->IOEndPointArrived(endPoint)) break;
}

void CIOManager::OnIOEndPointDeparting(CIOEndPoint* endPoint) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) listener->IOEndPointDeparting(endPoint);
}

void CIOManager::OnIOConnectionTargetChanged(const CIOConnectionTarget* targets, long count) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) listener->IOConnectionTargetChanged(targets, count);
}

void CIOManager::ConnectionTargetsChanged(const CIOConnectionTarget* targets, long count) {
  CHeld held(lock);
  targetListChanged = 1;
  OnIOConnectionTargetChanged(targets, count);
}

bool CIOManager::IsConnected(bool& pending) {
  CHeld held(lock);
  bool connected = false;
  pending = false;
  for (CIOObject* object : objects) {
    connected = connected || object->HasPeer();
    pending = pending || object->HasPendingWork();
  }
  return connected;
}

bool CIOManager::WiFissid(uint16_t* out, long units) {
  CHeld held(lock);
  if (units > 0) out[0] = 0;
  // The last joined network's name: each link writes into the scratch, which a later one
  // overwrites.
  std::vector<uint16_t> name(size_t(std::max(units, 0L)));
  // The search goes on after a success, so with two links on a network the later one in the list
  // wins. A link that answers false leaves out as it was.
  bool found = false;
  for (CIOObject* object : objects)
    if ((object->Kind() == kWirelessLinkKind || object->Kind() == kTcpLinkKind) &&
        object->NetworkName(name.data(), units)) {
      std::copy(name.begin(), name.end(), out);
      found = true;
    }
  return found;
}

bool CIOManager::AnyActive(long kind) {
  CHeld held(lock);
  for (CIOObject* object : objects)
    if (object->Kind() == kind && object->active.load() != 0) return true;
  return false;
}

void CIOManager::AddListener(CIOListener* listener) {
  CHeld held(lock);
  AddOnce(listeners, listener);
}

void CIOManager::RemoveListener(CIOListener* listener) {
  CHeld held(lock);
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void CIOManager::UpKeep() { UpKeep(KeldaGetNow()); }

void CIOManager::UpKeep(uint32_t now) {
  CHeld held(lock);
  for (CIOObject* object : objects) object->UpKeep();
  for (auto it = endPoints.begin(); it != endPoints.end();) {
    CIOEndPoint* endPoint = *it;
    endPoint->SendLargeTimeProcessTimeout(now);
    if (endPoint->object != nullptr || !KeldaDeadlineReached(endPoint->expiry, now)) {
      ++it;
      continue;
    }
    // Listeners hear of the departure while the endpoint is still valid and must drop their
    // pointers to it, as it is deleted right after.
    OnIOEndPointDeparting(endPoint);
    it = endPoints.erase(it);
    delete endPoint;
  }
  const size_t before = targets.size();
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [now](const CIOConnectionTarget& t) { return KeldaDeadlineReached(t.expiry, now); }),
                targets.end());
  if (targets.size() != before) targetListChanged = 1;
  // Called at every upkeep, changed or not; targetListChanged tells the two apart. The pointer
  // leads into the live list and holds only for the call.
  OnIOConnectionTargetChanged(targets.data(), long(targets.size()));
  ++upKeeps;
}

std::optional<uint32_t> CIOManager::NextUpKeepDue(uint32_t now) {
  CHeld held(lock);
  std::optional<uint32_t> due;
  // Times are compared by what is left until them, not by clock value. With now 1000, a link due
  // at 1500 and a target expiring at 1200, the 200 left beats the 500, so 200 is returned; a time
  // already past gives 0.
  const auto consider = [&due, now](std::optional<uint32_t> at) {
    if (at && (!due || KeldaMsUntil(*at, now) < KeldaMsUntil(*due, now))) due = at;
  };
  for (const CIOObject* object : objects) consider(object->UpKeepDue(now));
  for (const CIOEndPoint* endPoint : endPoints) {
    consider(endPoint->LargeFileDue(now));
    if (endPoint->object == nullptr) consider(endPoint->expiry);
  }
  for (const CIOConnectionTarget& target : targets) consider(target.expiry);
  if (!due) return std::nullopt;
  return uint32_t(std::max<int32_t>(KeldaMsUntil(*due, now), 0));
}

void CIOManager::SetUpKeepWaker(TUpKeepWaker waker, void* context) {
  CHeld held(lock);
  upKeepWaker = waker;
  upKeepContext = context;
}

void CIOManager::WakeUpKeep() {
  CHeld held(lock);
  if (upKeepWaker != nullptr) upKeepWaker(upKeepContext);
}

bool SameTarget(const CIOConnectionTarget& a, const CIOConnectionTarget& b) {
  if (a.kind != b.kind || a.owner != b.owner) return false;
  // A network peer is known by its id: a beacon under a new name renames it.
  if (a.kind == kNetworkTargetKind && a.id == b.id) return true;
  // Network targets with different ids get here too, and still match when name, port and address
  // agree. All 128 address bytes are compared, so the unused tail has to be filled alike in both
  // records.
  return std::wcsncmp(a.name, b.name, std::size(a.name)) == 0 && a.port == b.port &&
         std::memcmp(a.address, b.address, sizeof a.address) == 0;
}

CIOEndPoint* CIOManager::GetEndPoint(CIOObject* object, uint64_t peerId) {
  CHeld held(lock);
  // The peer's first screen image is a whole one.
  Resetdifpngcount();
  if (peerId != 0) {
    for (CIOEndPoint* endPoint : endPoints) {
      if (endPoint->peerId != peerId) continue;
      if (endPoint->object != nullptr && endPoint->object != object) endPoint->object->EndPointGone(endPoint);
      // Sleep drops the half-assembled packet and the replaceable messages of the old connection
      // and leaves the others for the new link. The expiry of 0 does no harm, as the link is set
      // under the same lock and UpKeep ignores the expiry of a linked endpoint.
      endPoint->Sleep(0);
      endPoint->object = object;
      endPoint->lastActivity = KeldaGetNow();
      return endPoint;
    }
  }
  auto* endPoint = new CIOEndPoint(this);
  endPoint->object = object;
  endPoint->peerId = peerId;
  endPoint->lastActivity = KeldaGetNow();
  // Made and appended under one hold of the lock, so the list stays sorted by id, which
  // FindEndPoint relies on.
  endPoints.push_back(endPoint);
  OnIOEndPointArrived(endPoint);
  return endPoint;
}

// On a match the endpoint keeps the record it has and the one passed in is discarded. Endpoints
// made here start with peer id 0, so the other overload does not find them by it.
CIOEndPoint* CIOManager::GetEndPoint(std::unique_ptr<TCalcInfoExtended> info, CIOObject* object) {
  CHeld held(lock);
  for (CIOEndPoint* endPoint : endPoints) {
    if (!endPoint->IsCalc(info.get())) continue;
    if (endPoint->object != nullptr && endPoint->object != object) endPoint->object->EndPointGone(endPoint);
    endPoint->Sleep(0);
    endPoint->object = object;
    endPoint->lastActivity = KeldaGetNow();
    return endPoint;
  }
  auto* endPoint = new CIOEndPoint(this);
  endPoint->object = object;
  endPoint->info = std::move(info);
  endPoint->lastActivity = KeldaGetNow();
  endPoints.push_back(endPoint);
  OnIOEndPointArrived(endPoint);
  return endPoint;
}

CIOEndPoint* CIOManager::FindEndPoint(uint32_t id) {
  CHeld held(lock);
  // With ids 6000, 6002 and 6003, a search for 6001 stops at 6002, and the id check turns that
  // into null. The result is good only while the caller holds the lock, since UpKeep may delete
  // the endpoint.
  auto found = std::lower_bound(endPoints.begin(), endPoints.end(), id,
                                [](const CIOEndPoint* e, uint32_t key) { return e->id < key; });
  return found != endPoints.end() && (*found)->id == id ? *found : nullptr;
}

bool CIOManager::SubPost2(CIOEndPoint* endPoint, TIOMessage* message) {
  // PostMessage takes over one reference whether it queues or drops the message, so one is added
  // for it and the caller's stays intact.
  message->AddReference();
  return endPoint->PostMessage(message);
}

bool CIOManager::PostTo(uint32_t id, TIOMessage* message) {
  CHeld held(lock);
  CIOEndPoint* endPoint = FindEndPoint(id);
  const bool queued = endPoint != nullptr && message != nullptr && SubPost2(endPoint, message);
  ReleaseMessage(message);
  return queued;
}

bool CIOManager::IOPostToAll(TIOMessage* message) {
  if (message == nullptr) return false;
  CHeld held(lock);
  bool queued = false;
  // SubPost2 stands on the left of the or, so it runs for each endpoint; with queued first,
  // posting would stop after the first success.
  for (CIOEndPoint* endPoint : endPoints)
    if (!endPoint->excludedFromBroadcast) queued = SubPost2(endPoint, message) || queued;
  ReleaseMessage(message);
  return queued;
}

long CIOManager::EndPointCount() {
  CHeld held(lock);
  return long(endPoints.size());
}

std::vector<uint32_t> CIOManager::EndPointIds() {
  CHeld held(lock);
  std::vector<uint32_t> ids;
  for (const CIOEndPoint* endPoint : endPoints) ids.push_back(endPoint->id);
  return ids;
}

void CIOManager::SleepEndPointsOf(CIOObject* object, uint32_t now) {
  CHeld held(lock);
  for (CIOEndPoint* endPoint : endPoints)
    if (endPoint->object == object) endPoint->Sleep(now + object->TimeOut());
}

bool CIOManager::UpdateConnectionTargets(const CIOConnectionTarget& target) {
  CHeld held(lock);
  for (CIOConnectionTarget& stored : targets) {
    if (!SameTarget(stored, target)) continue;
    // A renamed peer changes the list that shows it.
    if (std::wcsncmp(stored.name, target.name, std::size(stored.name)) != 0) targetListChanged = 1;
    // The whole record is replaced, expiry included, so hearing of a target again prolongs its
    // life. The upkeep is not woken: if it runs at the old expiry, it finds the later one and
    // keeps the target.
    stored = target;
    return false;
  }
  targets.push_back(target);
  targetListChanged = 1;
  WakeUpKeep();
  return true;
}

void CIOManager::RemoveTargetsOf(CIOObject* object) {
  CHeld held(lock);
  const size_t before = targets.size();
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [object](const CIOConnectionTarget& t) { return t.owner == object; }),
                targets.end());
  if (targets.size() != before) targetListChanged = 1;
}

std::vector<CIOConnectionTarget> CIOManager::Targets() {
  CHeld held(lock);
  return targets;
}

bool CIOManager::OnIOEndPointMessage(CIOEndPoint* endPoint, TIOMessage*& message) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) {
    if (!listener->IOEvent(endPoint, message)) continue;
    // The caller's reference ends here, so it must not release the message again; when no listener
    // takes the message, the caller still holds it.
    ReleaseMessage(message);
    return true;
  }
  return false;
}

void CIOManager::OnIORFEvent(CIOObject* object, long state) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) listener->IORFEvent(object, state);
}

void CIOManager::OnIOMessageProgress(CIOEndPoint* endPoint, TIOMessage* message, bool receiving, long done) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) listener->IOMessageProgress(endPoint, message, receiving, done);
}

bool CIOManager::AdapterText(uint16_t* out, long units) {
  CHeld held(lock);
  for (CIOObject* object : objects)
    if (object->Kind() == kWirelessLinkKind && object->StateText(out, units)) return true;
  if (units > 0) out[0] = 0;
  return false;
}

void CIOManager::CloseConnections(long kind) {
  CHeld held(lock);
  for (CIOObject* object : objects)
    if (object->Kind() == kind) object->CloseConnections();
}

void CIOManager::ConnectTo(const CIOConnectionTarget* target) {
  CHeld held(lock);
  for (CIOObject* object : objects) {
    if (object->Kind() != kWirelessLinkKind && object->Kind() != kTcpLinkKind) continue;
    // The owner is only compared with listed links, so a target whose link has left the list
    // connects nothing, while the other links still close.
    if (target != nullptr && object == target->owner)
      object->Connect(*target);
    else
      object->CloseConnections();
  }
}

void CIOManager::close() {
  CHeld held(lock);
  // The links close first, while the endpoints they serve still exist. Listeners stay registered
  // and hear of the endpoints' departure, but get no IOObjectDeparting for the links.
  for (CIOObject* object : objects) object->Close();
  objects.clear();
  for (CIOEndPoint* endPoint : endPoints) {
    OnIOEndPointDeparting(endPoint);
    delete endPoint;
  }
  endPoints.clear();
  targets.clear();
}

// Deletes the endpoints still listed without telling the listeners; after close the list is empty
// and nothing is left to do.
CIOManager::~CIOManager() {
  for (CIOEndPoint* endPoint : endPoints) delete endPoint;
}

long CIOManager::ObjectCount() {
  CHeld held(lock);
  return long(objects.size());
}

long CIOManager::ListenerCount() {
  CHeld held(lock);
  return long(listeners.size());
}
