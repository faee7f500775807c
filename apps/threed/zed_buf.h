// The depth buffer of the 3D view: one unsigned 32-bit depth per pixel of the target, smaller
// nearer, 0xFFFFFFFF the farthest and the cleared state. Its storage only grows and is kept from
// frame to frame; while it is disabled triangles are drawn without a depth test.
#pragma once

#include <cstddef>
#include <cstdint>

class Cbitmap;

class CZedBuf {
 public:
  static constexpr uint32_t kFarthest = 0xFFFFFFFFu;

  CZedBuf() = default;
  CZedBuf(const CZedBuf &) = delete;
  CZedBuf &operator=(const CZedBuf &) = delete;
  ~CZedBuf();

  // Room for one entry per pixel of the bitmap (the contents are kept, not cleared), and enabled;
  // false, and disabled, when the room cannot be had.
  bool EnableFor(const Cbitmap &bitmap);
  void Disable() { enabled = false; }
  bool Enabled() const { return enabled; }
  // Every entry of the enabled size to the farthest depth.
  void SetToFarthest();

  long Width() const { return width; }
  long Height() const { return height; }
  uint32_t *Entries() { return entries; }
  uint32_t At(long x, long y) const { return entries[size_t(y) * size_t(width) + size_t(x)]; }

 private:
  uint32_t *entries = nullptr;
  size_t capacity = 0;
  long width = 0, height = 0;
  bool enabled = false;
};
