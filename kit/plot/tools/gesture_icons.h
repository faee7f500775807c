// The touch-gesture cursor of sculpting: a hand on a plate at rest, and once a drag is recognised
// as one of the four conducts, a hand with arrows for the conduct and its direction. Earlier
// conducts leave their trailing arrows in a row to the left (at most four icons, the oldest
// dropped first); a new icon glides in from the right of the row while the older ones close up,
// and the row is composed into one picture whose hot spot stays on the touch point.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/plot/duotone.h"

namespace Gesture {

// The icons of one conduct: the main icon for directions -1, 0 and +1, then the trailing icon for
// each (none for 0).
struct TDirectionalIcons {
  const TDuotoneCursor *main[3];
  const TDuotoneCursor *trailing[3];
};

extern const TDuotoneCursor restCursor;
// The sets of conducts 1 to 4: horizontal arrows, vertical arrows, arrows spreading about an axis
// sideways and up and down.
extern const TDirectionalIcons conductIcons[4];

// A two-tone plane with a buffer of its own that only grows.
class CDuotoneCursor : public TDuotoneCursor {
 public:
  CDuotoneCursor() : TDuotoneCursor{{0, 0, nullptr}, 0, 0} {}
  // Sets the size and clears every pixel to 0.
  void SetSize(long width, long height);
  uint8_t *Pixels() { return buffer.data(); }
  // Writes picture's rows from (x, y): plate scaled by plateFactor / 16, glyph by glyphFactor.
  void Paint(long x, long y, const TDuotone &picture, unsigned glyphFactor, unsigned plateFactor);
  std::size_t Capacity() const { return buffer.size(); }

 private:
  std::vector<uint8_t> buffer;
};

class CButleredIcons {
 public:
  struct TItem {
    long kind;
    long x;  // the icon's left edge relative to the hot spot
    const TDuotoneCursor *icon;
  };
  static constexpr long kMaxItems = 4;
  static constexpr long kGap = 4;
  static constexpr unsigned kTickMs = 50;

  CButleredIcons();
  void Reset();
  void RenderSingle(const TDuotoneCursor *picture);
  void Push(long kind, const TDirectionalIcons &set, long direction);
  // One animation tick.
  void Butler();
  void RemoveItem(long index);
  void RemoveKind(long kind);
  long RenderWidth() const;
  long RenderHeight() const;
  void RenderStack();

  long Count() const { return count; }
  const TItem &Item(long i) const { return items[i]; }
  int Phase() const { return phase; }
  // How many times a picture was composed (a push that changes nothing composes none).
  long Compositions() const { return compositions; }
  const TDuotoneCursor *Current() const { return current; }

 private:
  long count = 0;
  TItem items[kMaxItems] = {};
  const TDuotoneCursor *pending = nullptr;
  CDuotoneCursor composed;
  int phase = 0;
  long step = 0;
  long startX = 0, targetX = 0;
  long packedX = 0;
  const TDuotoneCursor *current = nullptr;
  long compositions = 0;
};

}  // namespace Gesture
