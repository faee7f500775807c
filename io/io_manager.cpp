#include "io/io_manager.h"

#include <algorithm>

CIOManager IOManager;

namespace {

using CHeld = std::lock_guard<std::recursive_mutex>;

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

void CIOManager::AddObject(CIOObject* object) {
  CHeld held(lock);
  if (object == nullptr || std::find(objects.begin(), objects.end(), object) != objects.end()) return;
  objects.push_back(object);
  for (CIOListener* listener : listeners) listener->IOObjectArrived(object);
}

void CIOManager::RemoveObject(CIOObject* object) {
  CHeld held(lock);
  auto found = std::find(objects.begin(), objects.end(), object);
  if (found == objects.end()) return;
  objects.erase(found);
  for (CIOListener* listener : listeners) listener->IOObjectDeparting(object);
}

void CIOManager::EndPointArrived(CIOEndPoint* endPoint) {
  CHeld held(lock);
  for (CIOListener* listener : listeners) listener->IOEndPointArrived(endPoint);
}

void CIOManager::ConnectionTargetsChanged(const CIOConnectionTarget* targets, long count) {
  CHeld held(lock);
  targetListChanged = 1;
  for (CIOListener* listener : listeners) listener->IOConnectionTargetChanged(targets, count);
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
  for (CIOObject* object : objects)
    if ((object->Kind() == kWirelessLinkKind || object->Kind() == kTcpLinkKind) && object->NetworkName(out, units))
      return true;
  if (units > 0) out[0] = 0;
  return false;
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

void CIOManager::UpKeep() {
  CHeld held(lock);
  for (CIOObject* object : objects) object->UpKeep();
  ++upKeeps;
}

void CIOManager::CloseConnections(long kind) {
  CHeld held(lock);
  for (CIOObject* object : objects)
    if (object->Kind() == kind) object->CloseConnections();
}

void CIOManager::close() {
  CHeld held(lock);
  for (CIOObject* object : objects) object->Close();
  objects.clear();
}

long CIOManager::ObjectCount() {
  CHeld held(lock);
  return long(objects.size());
}

long CIOManager::ListenerCount() {
  CHeld held(lock);
  return long(listeners.size());
}
