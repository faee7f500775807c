#include "ui/windows/screen_copy.h"

#include <algorithm>
#include <cstring>

void TScreenRect::Add(const TScreenRect& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

CScreenCopy& SharedScreenCopy() {
  static CScreenCopy copy;
  return copy;
}

void CScreenCopy::Present(const unsigned* pixels, long width, long height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  {
    std::lock_guard<std::mutex> presenting(presentLock);
    if (width == frameWidth && height == frameHeight) {
      // Which rows differ, and where: the frame is read without the lock.
      TScreenRect changed;
      rowChanged.assign(size_t(height), 0);
      const size_t rowBytes = size_t(width) * sizeof(unsigned);
      for (long y = 0; y < height; ++y) {
        const unsigned* shown = frame.data() + size_t(y) * size_t(width);
        const unsigned* drawn = pixels + size_t(y) * size_t(width);
        if (std::memcmp(shown, drawn, rowBytes) == 0) continue;
        long left = 0, right = width;
        while (shown[left] == drawn[left]) ++left;
        while (shown[right - 1] == drawn[right - 1]) --right;
        changed.Add({left, y, right, y + 1});
        rowChanged[size_t(y)] = 1;
      }
      if (changed.Empty()) return;
      std::lock_guard<std::mutex> guard(lock);
      for (long y = changed.top; y < changed.bottom; ++y)
        if (rowChanged[size_t(y)] != 0)
          std::memcpy(frame.data() + size_t(y) * size_t(width), pixels + size_t(y) * size_t(width), rowBytes);
      changedSinceTaken.Add(changed);
    } else {
      std::lock_guard<std::mutex> guard(lock);
      frame.assign(pixels, pixels + size_t(width) * size_t(height));
      frameWidth = width;
      frameHeight = height;
      changedSinceTaken = {0, 0, width, height};
    }
    version.fetch_add(1, std::memory_order_acq_rel);
  }
  Wake();
}

bool CScreenCopy::TakeChanged(unsigned* out, long width, long height, bool whole, TScreenRect& changed) {
  std::lock_guard<std::mutex> guard(lock);
  if (out == nullptr || frameWidth == 0 || width != frameWidth || height != frameHeight) return false;
  changed = whole ? TScreenRect{0, 0, width, height} : changedSinceTaken;
  changedSinceTaken = {};
  if (changed.Empty()) return true;
  const size_t first = size_t(changed.top) * size_t(width);
  const size_t count = size_t(changed.bottom - changed.top) * size_t(width);
  std::memcpy(out + first, frame.data() + first, count * sizeof(unsigned));
  return true;
}

bool CScreenCopy::CopyTo(unsigned* out, long width, long height) const {
  std::lock_guard<std::mutex> guard(lock);
  if (out == nullptr || frameWidth == 0 || width != frameWidth || height != frameHeight) return false;
  std::memcpy(out, frame.data(), frame.size() * sizeof(unsigned));
  return true;
}

void CScreenCopy::Clear() {
  std::lock_guard<std::mutex> presenting(presentLock);
  std::lock_guard<std::mutex> guard(lock);
  frame.clear();
  frameWidth = 0;
  frameHeight = 0;
  changedSinceTaken = {};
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
