// The backing store: how a transient window asks the windows it covers to save what they need,
// and tells them when their area is exposed again.
//
// Save and restore walk the whole tree from the root, a parent before its children and siblings
// from the bottom of the stack up. Every bitmap gets, through its virtual BackingStorePass, the
// pieces of the saved rectangles that are visible on it (with the saving bitmap hidden), each
// with the tuple packer. Most windows only want a repaint (BackingStoreRepaintOnExpose); windows
// that draw incrementally save their pixels (BackingStoreSavePixels).
#pragma once

#include "ui/gfx/bitmap.h"
#include "ui/gfx/tuplepack.h"

// A rectangle in the coordinates of the bitmap being saved.
struct TExtent {
  long x, y, width, height;
};

// One visible piece handed to BackingStorePass: inclusive corners in the receiving bitmap's
// coordinates, and the packer of the pass.
struct Cbitmap::CBackingStore::CParcel {
  long x0, y0, x1, y1;
  XferBitTuples<24ul>* packer;
};

// One walk over the tree for one save or restore pass.
struct Cbitmap::CBackingStore::Traversal {
  Cbitmap* bitmap;
  long count;
  TExtent const* extents;
  XferBitTuples<24ul>* packer;
  Cbitmap* level;
  long x, y, width, height;  // the current extent in root coordinates
  bool hid;

  // Hides the bitmap (so that it covers nothing) until the traversal ends.
  Traversal(Cbitmap& b, long n, TExtent const* e, XferBitTuples<24ul>* p);
  ~Traversal();
  Traversal(Traversal const&) = delete;
  Traversal& operator=(Traversal const&) = delete;

  // Visits the tree once per extent, from the last extent to the first.
  void Run();

 private:
  void Visit(Cbitmap* b);
};

// The pass of windows that only need repainting: counting or packing sets the packer's
// exposeFlag, unpacking asks the window for a repaint (flag 0x80).
void BackingStoreRepaintOnExpose(Cbitmap& window, Cbitmap::CBackingStore::CParcel const& parcel);

// The pass of windows that keep their own pixels: each piece counts width x height tuples, packs
// its pixels row by row as red, green and blue bytes and unpacks them as opaque pixels. When fewer
// tuples remain than a piece needs, the packer is emptied and nothing more is stored or restored.
void BackingStoreSavePixels(Cbitmap& window, Cbitmap::CBackingStore::CParcel const& parcel);
