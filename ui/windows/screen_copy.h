// The hand-off of the screen between the firmware's drawing and the host's copy: a double buffer,
// and the firmware's wake-up of the host.
//
// The firmware draws into the desktop's framebuffer at any moment of its thread (draw passes, the
// cursor's blink, drawing commands). It presents the framebuffer at the end of each draw pass and
// before it sleeps, copying it under a small lock into the presented frame; the host copies the
// presented frame under the same lock and never reads the framebuffer itself. The record outlives
// every desktop, so the host needs no pointer to the firmware's objects.
//
// The host does not poll: the firmware wakes it when a presented frame differs from the one before,
// when a message from outside ends the firmware's wait, and when the firmware goes idle while the
// host watches it run (to take the last frame without the busy indicator). Wake-ups fold: after
// one, the next comes only once the host took it, so a firmware that presents fast never floods the
// host's event queue.
//
// The copy also keeps the rectangle that changed since the window last took it, so that the
// window copies, converts and repaints only that part: typing a key changes a few rows. The
// firmware compares its framebuffer with the presented frame outside the small lock (only a
// presenter changes that frame), so the host's copy waits for the changed rows' copy alone.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

// A rectangle of the frame: left and top inclusive, right and bottom exclusive; empty when
// right <= left or bottom <= top.
struct TScreenRect {
  long left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  // The smallest rectangle holding both (an empty one adds nothing).
  void Add(const TScreenRect& other);
};

class CScreenCopy {
 public:
  // On the firmware thread: the framebuffer of width by height pixels becomes the presented frame;
  // a frame that differs from the presented one counts a new version and wakes the host. Only the
  // rows that differ are copied; what differs joins the changed rectangle.
  void Present(const unsigned* pixels, long width, long height);
  // On any thread: copies the presented frame into out; false, with out left as it was, before the
  // first frame or when the sizes differ.
  bool CopyTo(unsigned* out, long width, long height) const;
  // On the window's thread (the one reader of the changes): copies into out, a width by height
  // frame that holds what the last call copied, the rows of the changed rectangle (every row when
  // whole), sets changed to that rectangle (the whole frame when whole) and forgets it. False, with
  // out and the changes left as they were, before the first frame or when the sizes differ.
  bool TakeChanged(unsigned* out, long width, long height, bool whole, TScreenRect& changed);
  // Forgets the presented frame, before a firmware starts: its first frame wakes the host even
  // when it equals the last frame of a firmware before it.
  void Clear();
  // The presented frame's size (0 by 0 before the first frame).
  long Width() const;
  long Height() const;
  // The number of presented frames that differed from the frame before.
  unsigned long Version() const { return version.load(std::memory_order_acquire); }

  // On the firmware thread: its wait ended, by a message posted (posted) or by its timeout.
  void WaitEnded(bool posted);
  // On the firmware thread: it goes idle (waits for a message).
  void WentIdle();

  // The host's wake-up, called on the firmware thread; null for none.
  void SetWake(void (*wake)()) { wakeUp.store(wake, std::memory_order_release); }
  // On the host: takes the pending wake-up, so that the next one reaches it again.
  void TakeWake() { wakePending.store(false, std::memory_order_release); }
  // On the host: it watches a running firmware, and wants the wake-up when it ends a wait or goes
  // idle.
  // Set before the host reads the idle byte, and read by the firmware after it set the byte (both
  // sequentially consistent): either the host sees the firmware idle or the firmware sees the
  // host watching, so no going idle is missed.
  void Watch(bool on) { watching.store(on); }

 private:
  void Wake();

  // Held by the one presenter at a time (and by Clear), then lock for the changes of the frame:
  // a presenter reads the frame without lock.
  std::mutex presentLock;
  mutable std::mutex lock;
  std::vector<unsigned> frame;
  long frameWidth = 0;
  long frameHeight = 0;
  // What changed since the window's last TakeChanged.
  TScreenRect changedSinceTaken;
  // The presenter's: which rows of the frame its framebuffer changes.
  std::vector<unsigned char> rowChanged;
  std::atomic<unsigned long> version{0};
  std::atomic<void (*)()> wakeUp{nullptr};
  std::atomic<bool> wakePending{false};
  std::atomic<bool> watching{false};
};

// The hand-off, made at its first use and kept for the program's life.
CScreenCopy& SharedScreenCopy();
