// The desktop's back buffer and the double buffer built on it.
//
// The back buffer is an off-screen copy of the framebuffer, allocated on first use. It is free,
// lent as scratch (BorrowBackBuffer) or redirecting (CreateBackBuffer, CDoubleBuffer): then the
// desktop's pixel pointer names the back buffer, every drawing call lands there, and the front
// buffer, which the host keeps showing, is left alone until KillBackBuffer copies a finished
// window across in one step. One user holds it at a time. These work on the desktop's back-buffer
// fields (backBufferInUse, backBuffer, savedFront).
#pragma once

class Cbitmap;
class Cwindow;
class CDesktop;

// Lends the back buffer as scratch; false when it is in use or cannot be allocated.
bool BorrowBackBuffer(CDesktop& desktop);
void ReturnBackBuffer(CDesktop& desktop);
// Redirects drawing into the back buffer; false when it is in use or cannot be allocated.
bool CreateBackBuffer(CDesktop& desktop);
// Ends a redirection, copying w's rectangle (clipped by the tree) to the screen when w is on the
// desktop, and frees the back buffer when it is not in use and freeBuffer is set. True when
// drawing had been redirected.
bool KillBackBuffer(CDesktop& desktop, Cbitmap* w, bool freeBuffer);
// While drawing is redirected, copies b's rectangle from the front buffer into the back buffer
// (for a window that redraws only part of itself); false when drawing is not redirected.
bool CopyFromVisibleBufferTo(CDesktop& desktop, Cbitmap* b);
// Copies the desktop's current pixels into the back buffer when it is in use; whether it was.
bool CopyToBackBuffer(CDesktop& desktop);

// A double-buffered draw of one window on the global desktop: drawing goes to the back buffer
// for the life of the object and the window's rectangle is shown at its end. Inert when the back
// buffer is already in use or cannot be allocated (drawing then goes straight to the screen).
class CDoubleBuffer {
 public:
  explicit CDoubleBuffer(Cwindow* w);
  ~CDoubleBuffer();
  CDoubleBuffer(CDoubleBuffer const&) = delete;
  CDoubleBuffer& operator=(CDoubleBuffer const&) = delete;

  Cwindow* drawnWindow;
};
