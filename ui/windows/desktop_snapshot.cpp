// The snapshot: a screen rectangle frozen while the tree under it is drawn.
#include <cstdlib>
#include <cstring>

#include "ui/windows/desktop.h"

void CDesktop::CopySnapshotRect(bool toScreen) {
  // Only the part of the rectangle that lies on the screen is copied.
  long x0 = snapshotRect[0] < 0 ? 0 : snapshotRect[0];
  long y0 = snapshotRect[1] < 0 ? 0 : snapshotRect[1];
  long x1 = snapshotRect[0] + snapshotRect[2];
  long y1 = snapshotRect[1] + snapshotRect[3];
  if (x1 > width) x1 = width;
  if (y1 > height) y1 = height;
  if (!pixels || !snapshotBuffer || x1 <= x0 || y1 <= y0) return;
  for (long y = y0; y < y1; ++y) {
    unsigned* screen = pixels + y * width + x0;
    unsigned* saved = snapshotBuffer + (y - snapshotRect[1]) * snapshotRect[2] + (x0 - snapshotRect[0]);
    if (toScreen)
      std::memcpy(screen, saved, (x1 - x0) * sizeof(unsigned));
    else
      std::memcpy(saved, screen, (x1 - x0) * sizeof(unsigned));
  }
}

bool CDesktop::TakeSnapshot(long x, long y, long w, long h, bool copyOnly) {
  if (w <= 0 || h <= 0) return false;
  if (copyOnly) {
    // Copying into a buffer that was made for a smaller rectangle would overrun it.
    if (w * h > snapshotCapacity) return false;
  } else {
    if (w * h > snapshotCapacity) {
      auto* grown = static_cast<unsigned*>(std::realloc(snapshotBuffer, w * h * sizeof(unsigned)));
      if (!grown) return false;
      snapshotBuffer = grown;
      snapshotCapacity = w * h;
    }
    bool wasActive = snapshotActive;
    snapshotActive = true;
    snapshotRect[0] = x;
    snapshotRect[1] = y;
    snapshotRect[2] = w;
    snapshotRect[3] = h;
    if (drawing) return false;
    if (wasActive) return true;
  }
  long stored[4] = {snapshotRect[0], snapshotRect[1], snapshotRect[2], snapshotRect[3]};
  snapshotRect[0] = x;
  snapshotRect[1] = y;
  snapshotRect[2] = w;
  snapshotRect[3] = h;
  CopySnapshotRect(false);
  if (copyOnly)
    for (int i = 0; i < 4; ++i) snapshotRect[i] = stored[i];
  return true;
}

void CDesktop::RestoreSnapshot() {
  if (!drawing && snapshotActive) CopySnapshotRect(true);
  snapshotActive = false;
}
