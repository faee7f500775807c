// Reading memory images: lists and statement blocks.
#include <cstdlib>

#include "objects/persist/image_internal.h"

TZQObj *ImageReadList(long &remaining, const unsigned char *&p, TImageLevel level) {
  if (remaining < 8) return ImageInvalid();
  const unsigned marker = ImageU16(p);
  const uint8_t type = p[2];
  long n = 0;
  long head = 8;
  if (marker == ImageMarkerCurrent) {
    n = long(ImageU16(p + 4));
  } else if (marker == ImageMarkerWide) {
    n = long(ImageU32(p + 4));
  } else {
    // The earliest layout: 4 further bytes an element after the head, skipped.
    n = long(ImageU16(p + 4));
    head += 4 * n;
  }
  if (n > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  if (remaining < head) return ImageInvalid();
  p += head;
  remaining -= head;

  TZQObj **items = static_cast<TZQObj **>(malloc(sizeof(TZQObj *) * size_t(n > 0 ? n : 1)));
  if (items == nullptr) return ZQStaticError(ERInsufisantMemory);
  TZQObj *result = nullptr;
  long read = 0;
  for (; read < n; ++read) {
    TZQObj *child = ImageRead(remaining, p, level.Child());
    if (ImageStops(child)) {
      result = child;
      break;
    }
    items[n - 1 - read] = child;
  }
  if (read == n) {
    result = TZQObj::NewList(items, n, n);
    if (!result->IsError()) {
      result->type = uint8_t(type | ZQObjHeap);
      if (result->Kind() == ZQObjBlock) result->type &= uint8_t(~ZQObjOwnedBuffer);
    }
  }
  // The new list holds its own references; children read but not kept are freed here.
  for (long i = 0; i < read; ++i) items[n - 1 - i]->Delete();
  free(items);
  return result;
}
