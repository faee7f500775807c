// The memory-image reader: one object image read from the bytes, as object files and link
// packets hand them over. A tree that reads is printed (every number goes through the formatter),
// each of its numbers goes through a little arithmetic as a user's calculation would take it, the
// tree is written back, and its image must read back to the same image. The engine reads and
// writes the CAS values of images in the calculator's mode, as in the calculator.
#include <cstdlib>
#include <cstring>

#include "cas/cas.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/pending_faults.h"
#include "objects/persist/image.h"
#include "objects/core/object.h"

namespace {

// The engine's start, as the calculator's first use of the engine makes it: its context, in whose
// mode images are written and read from then on, and its calls on the CAS values images hold.
void StartTheEngine() {
  static const bool started = [] {
    TCasValue value{};
    CasParseText("0", &value);
    CasValueRelease(&value);
    return true;
  }();
  (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  StartTheEngine();
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  uint8_t *copy = static_cast<uint8_t *>(malloc(size == 0 ? 1 : size));
  if (size > 0) memcpy(copy, data, size);
  long remaining = long(size);
  const unsigned char *p = copy;
  TZQObj *tree = NewFromMem2(remaining, p);
  if (remaining < 0 || remaining > long(size) || p < copy || p > copy + size)
    fuzz::Fail("the reader moved outside the image");
  free(copy);
  if (tree == nullptr || tree->IsError()) {
    if (tree != nullptr) tree->Delete();
    return 0;
  }
  tree->IncRef();
  const bool pending = fuzz::Pending(fuzz::DecimalRecords);
  if (!pending && fuzz::HoldsMalformedReal(tree, false)) fuzz::Fail("the reader accepted a malformed real");
  // Pending fault guard (DecimalRecords): malformed records are neither printed nor calculated.
  if (!pending || !fuzz::HoldsMalformedReal(tree, true)) {
    free(tree->print());
    fuzz::Calculate(tree);
  }
  const std::vector<uint8_t> image = fuzz::Image(tree);
  TZQObj *back = fuzz::ReadBack(image, "the image of a tree read from an image does not read back");
  if (back == nullptr) fuzz::Fail("the image of a tree read from an image reads back as null");
  if (!fuzz::SameImage(fuzz::Image(back), image))
    fuzz::FailBytes("the image of a tree read from an image reads back as another tree", image, fuzz::Image(back));
  back->Delete();
  TZQObj::Release(tree);
  return 0;
}
