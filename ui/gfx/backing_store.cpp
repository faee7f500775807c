// Saving and restoring what lies under a transient window.
#include "ui/gfx/backing_store.h"

#include <cstdlib>

#include "ui/gfx/clip_each.h"

namespace {

long Max(long a, long b) { return a > b ? a : b; }
long Min(long a, long b) { return a < b ? a : b; }

constexpr unsigned kRepaintRequested = 0x80;

}  // namespace

Cbitmap::CBackingStore::Traversal::Traversal(Cbitmap& b, long n, TExtent const* e, XferBitTuples<24ul>* p)
    : bitmap(&b), count(n), extents(e), packer(p), level(nullptr), x(0), y(0), width(0), height(0), hid(!b.IsHidden()) {
  // Only the flag: hiding a window through Hide would also move the key focus.
  if (hid) b.flags |= kHidden;
}

Cbitmap::CBackingStore::Traversal::~Traversal() {
  if (hid) bitmap->flags &= ~kHidden;
}

void Cbitmap::CBackingStore::Traversal::Run() {
  if (!extents) return;
  Cbitmap* root;
  Pix origin = bitmap->FBDelta(&root);
  for (long i = count - 1; i >= 0; --i) {
    x = extents[i].x + origin.x;
    y = extents[i].y + origin.y;
    width = extents[i].width;
    height = extents[i].height;
    if (width > 0 && height > 0) Visit(root);
  }
}

void Cbitmap::CBackingStore::Traversal::Visit(Cbitmap* b) {
  level = b;
  Pix d = b->FBDelta(nullptr);
  long x0 = Max(x - d.x, 0), y0 = Max(y - d.y, 0);
  long x1 = Min(x - d.x + width - 1, b->width - 1), y1 = Min(y - d.y + height - 1, b->height - 1);
  if (x0 <= x1 && y0 <= y1) {
    XferBitTuples<24ul>* p = packer;
    ClipEach(b, x0, y0, x1, y1, [b, d, p](long a0, long b0, long a1, long b1, Cbitmap*) {
      b->BackingStorePass(CParcel{a0 - d.x, b0 - d.y, a1 - d.x, b1 - d.y, p});
    });
  }
  for (Cbitmap* c = b->firstChild; c; c = c->nextSibling) Visit(c);
}

void Cbitmap::CBackingStore::Clear() {
  if (buffer && buffer != kMarker) std::free(buffer);
  buffer = nullptr;
}

void Cbitmap::CBackingStore::Save(Cbitmap& b, long count, TExtent const* extents) {
  Clear();
  XferBitTuples<24ul> packer;
  {
    Traversal counting(b, count, extents, &packer);
    counting.Run();
  }
  unsigned char* data = nullptr;
  if (!packer.StartPacking(&data)) {
    buffer = data;
    return;
  }
  buffer = data;
  Traversal packing(b, count, extents, &packer);
  packing.Run();
}

void Cbitmap::CBackingStore::Restore(Cbitmap& b, long count, TExtent const* extents) {
  if (!buffer) return;
  XferBitTuples<24ul> packer(buffer);
  Traversal reading(b, count, extents, &packer);
  reading.Run();
}

Cbitmap::CBackingStore& Cbitmap::CBackingStore::operator<<(Cbitmap& b) {
  TExtent whole{0, 0, b.width, b.height};
  Save(b, 1, &whole);
  return *this;
}

Cbitmap::CBackingStore& Cbitmap::CBackingStore::operator>>(Cbitmap& b) {
  TExtent whole{0, 0, b.width, b.height};
  Restore(b, 1, &whole);
  return *this;
}

void BackingStoreRepaintOnExpose(Cbitmap& window, Cbitmap::CBackingStore::CParcel const& parcel) {
  if (parcel.packer->mode == XferBitTuplesBase::kUnpacking)
    window.flags |= kRepaintRequested;
  else
    parcel.packer->exposeFlag = true;
}

void BackingStoreSavePixels(Cbitmap& window, Cbitmap::CBackingStore::CParcel const& parcel) {
  XferBitTuples<24ul>& packer = *parcel.packer;
  unsigned long tuples =
      static_cast<unsigned long>(parcel.x1 - parcel.x0 + 1) * static_cast<unsigned long>(parcel.y1 - parcel.y0 + 1);
  if (packer.mode == XferBitTuplesBase::kCounting) {
    packer.Tally(tuples);
    return;
  }
  if (packer.count < tuples) {
    packer.Empty();
    return;
  }
  for (long row = parcel.y0; row <= parcel.y1; ++row) {
    for (long col = parcel.x0; col <= parcel.x1; ++col) {
      if (packer.mode == XferBitTuplesBase::kPacking) {
        packer.Put(window.GetPixel(col, row) & 0xFFFFFFu);
      } else {
        unsigned rgb = 0;
        packer.Take(&rgb);
        window.SetPixel(col, row, rgb);
      }
    }
  }
}
