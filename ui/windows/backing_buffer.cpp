// The desktop's back buffer: lending, redirection and the copy to the screen.
#include "ui/windows/backing_buffer.h"

#include <cstdlib>
#include <cstring>

#include "ui/windows/desktop.h"

namespace {

// Allocates the back buffer at the desktop's size when there is none; false when impossible.
bool EnsureBackBuffer(CDesktop& d) {
  if (d.backBuffer) return true;
  if (d.width <= 0 || d.height <= 0) return false;
  d.backBuffer = static_cast<unsigned*>(std::malloc(d.width * d.height * sizeof(unsigned)));
  return d.backBuffer != nullptr;
}

// FBDelta reports the root of b's tree; only a bitmap under this desktop has a position that
// matches its buffers.
bool OnDesktop(CDesktop& d, Cbitmap* b) {
  Cbitmap* root = nullptr;
  b->FBDelta(&root);
  return root == &d;
}

// The back buffer as a bitmap record of the desktop's size.
TBitmap BackView(CDesktop& d) {
  // The view borrows the pixels and must not outlive the back buffer; the remaining fields are
  // zero.
  TBitmap view{};
  view.width = d.width;
  view.height = d.height;
  view.pixels = d.backBuffer;
  return view;
}

}  // namespace

bool BorrowBackBuffer(CDesktop& d) {
  // The in-use test comes first, so a refused loan allocates nothing.
  if (d.backBufferInUse || !EnsureBackBuffer(d)) return false;
  d.backBufferInUse = true;
  return true;
}

// Only the loan ends: the memory stays allocated for the next user.
void ReturnBackBuffer(CDesktop& d) { d.backBufferInUse = false; }

bool CreateBackBuffer(CDesktop& d) {
  if (!BorrowBackBuffer(d)) return false;
  // The front pointer has to be saved before pixels is replaced, and a non-null savedFront is what
  // marks a redirection. The screen's contents are not copied, so a partial redraw needs
  // CopyFromVisibleBufferTo first.
  d.savedFront = d.pixels;
  d.pixels = d.backBuffer;
  return true;
}

bool KillBackBuffer(CDesktop& d, Cbitmap* w, bool freeBuffer) {
  bool redirected = d.savedFront != nullptr;
  if (redirected) {
    // Drawing must point at the front buffer again before the Blit, or the window would be copied
    // onto the back buffer itself.
    d.pixels = d.savedFront;
    d.savedFront = nullptr;
    if (w && OnDesktop(d, w)) {
      Pix at = w->FBDelta(nullptr);
      TBitmap back = BackView(d);
      // The window's place on the desktop serves as the source corner, since both buffers share
      // the desktop's layout.
      w->Blit(0, 0, w->width, w->height, &back, at.x, at.y, w->width, w->height, 0, 0, 0);
    }
    d.backBufferInUse = false;
  }
  // A scratch loan leaves the flag set when nothing was redirected, so a borrowed buffer is not
  // freed under its user.
  if (!d.backBufferInUse && freeBuffer) {
    std::free(d.backBuffer);
    d.backBuffer = nullptr;
  }
  return redirected;
}

bool CopyFromVisibleBufferTo(CDesktop& d, Cbitmap* b) {
  if (!d.savedFront) return false;
  if (b && OnDesktop(d, b)) {
    Pix at = b->FBDelta(nullptr);
    TBitmap front{};
    front.width = d.width;
    front.height = d.height;
    front.pixels = d.savedFront;
    b->Blit(0, 0, b->width, b->height, &front, at.x, at.y, b->width, b->height, 0, 0, 0);
  }
  return true;
}

bool CopyToBackBuffer(CDesktop& d) {
  if (!d.backBufferInUse) return false;
  if (d.backBuffer != d.pixels) std::memcpy(d.backBuffer, d.pixels, d.width * d.height * sizeof(unsigned));
  return true;
}

CDoubleBuffer::CDoubleBuffer(Cwindow* w) : drawnWindow(nullptr) {
  // The window is recorded only if this object started the redirection. A second one created
  // meanwhile stays null, and its destructor leaves the first one's redirection running.
  if (Desktop && CreateBackBuffer(*Desktop)) drawnWindow = w;
}

CDoubleBuffer::~CDoubleBuffer() {
  if (drawnWindow && Desktop) KillBackBuffer(*Desktop, drawnWindow, true);
}
