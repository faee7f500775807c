#include "ui/windows/screen_copy.h"

#include <cstring>

CScreenCopy& SharedScreenCopy() {
  static CScreenCopy copy;
  return copy;
}

void CScreenCopy::Present(const unsigned* pixels, long width, long height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  const size_t count = size_t(width) * size_t(height);
  {
    std::lock_guard<std::mutex> guard(lock);
    if (width == frameWidth && height == frameHeight &&
        std::memcmp(frame.data(), pixels, count * sizeof(unsigned)) == 0)
      return;
    frame.resize(count);
    std::memcpy(frame.data(), pixels, count * sizeof(unsigned));
    frameWidth = width;
    frameHeight = height;
    version.fetch_add(1, std::memory_order_acq_rel);
  }
  Wake();
}

bool CScreenCopy::CopyTo(unsigned* out, long width, long height) const {
  std::lock_guard<std::mutex> guard(lock);
  if (out == nullptr || frameWidth == 0 || width != frameWidth || height != frameHeight) return false;
  std::memcpy(out, frame.data(), frame.size() * sizeof(unsigned));
  return true;
}

void CScreenCopy::Clear() {
  std::lock_guard<std::mutex> guard(lock);
  frame.clear();
  frameWidth = 0;
  frameHeight = 0;
}

long CScreenCopy::Width() const {
  std::lock_guard<std::mutex> guard(lock);
  return frameWidth;
}

long CScreenCopy::Height() const {
  std::lock_guard<std::mutex> guard(lock);
  return frameHeight;
}

void CScreenCopy::WaitEnded(bool posted) {
  if (posted || watching.load()) Wake();
}

void CScreenCopy::WentIdle() {
  if (watching.load()) Wake();
}

void CScreenCopy::Wake() {
  void (*wake)() = wakeUp.load(std::memory_order_acquire);
  if (wake != nullptr && !wakePending.exchange(true, std::memory_order_acq_rel)) wake();
}
