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
  AddOnce(objects, object);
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
