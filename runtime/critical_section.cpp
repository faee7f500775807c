#include "runtime/critical_section.h"

#include <atomic>

CCriticalSection::CCriticalSection() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection() { pthread_mutex_destroy(&mutex); }

void CCriticalSection::enter() { pthread_mutex_lock(&mutex); }

void CCriticalSection::leave() { pthread_mutex_unlock(&mutex); }

unsigned int lockedExchange(unsigned int* target, unsigned int value) {
  return std::atomic_ref<unsigned int>(*target).exchange(value, std::memory_order_seq_cst);
}

void* lockedExchangeP(void** target, void* value) {
  return std::atomic_ref<void*>(*target).exchange(value, std::memory_order_seq_cst);
}
