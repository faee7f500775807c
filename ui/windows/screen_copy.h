// The hand-off of the screen between the firmware's drawing and the host's copy: a double buffer.
//
// The firmware draws into the desktop's framebuffer at any moment of its thread (draw passes, the
// cursor's blink, drawing commands). It presents the framebuffer at the end of each draw pass and
// before it sleeps, copying it under a small lock into the presented frame; the host copies the
// presented frame under the same lock and never reads the framebuffer itself. The record outlives
// every desktop, so the host needs no pointer to the firmware's objects.
#pragma once

#include <mutex>
#include <vector>

class CScreenCopy {
 public:
  // On the firmware thread: the framebuffer of width by height pixels becomes the presented frame.
  void Present(const unsigned* pixels, long width, long height);
  // On any thread: copies the presented frame into out; false, with out left as it was, before the
  // first frame or when the sizes differ.
  bool CopyTo(unsigned* out, long width, long height) const;
  // The presented frame's size (0 by 0 before the first frame).
  long Width() const;
  long Height() const;

 private:
  mutable std::mutex lock;
  std::vector<unsigned> frame;
  long frameWidth = 0;
  long frameHeight = 0;
};

extern CScreenCopy ScreenCopy;
