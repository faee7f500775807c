#include "ui/windows/screen_copy.h"

#include <cstring>

CScreenCopy ScreenCopy;

void CScreenCopy::Present(const unsigned* pixels, long width, long height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  const size_t count = size_t(width) * size_t(height);
  std::lock_guard<std::mutex> guard(lock);
  frame.resize(count);
  std::memcpy(frame.data(), pixels, count * sizeof(unsigned));
  frameWidth = width;
  frameHeight = height;
}

bool CScreenCopy::CopyTo(unsigned* out, long width, long height) const {
  std::lock_guard<std::mutex> guard(lock);
  if (out == nullptr || frameWidth == 0 || width != frameWidth || height != frameHeight) return false;
  std::memcpy(out, frame.data(), frame.size() * sizeof(unsigned));
  return true;
}

long CScreenCopy::Width() const {
  std::lock_guard<std::mutex> guard(lock);
  return frameWidth;
}

long CScreenCopy::Height() const {
  std::lock_guard<std::mutex> guard(lock);
  return frameHeight;
}
