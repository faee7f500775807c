// The struct-file reader over a structure with a member of every stored type code (CAS values
// aside: their archives are the engine's own format) in every storage mode, nested structures
// among them. A file that loads has every number printed and taken through a little arithmetic,
// every object printed, is written back, and the written file must load and write again to the
// same bytes.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/pending_faults.h"
#include "tests/support/struct_sample.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"

namespace {

using namespace structsample;

void PrintReal(const zqreal *x, bool packed) {
  if (fuzz::MalformedReal(x)) {
    if (fuzz::Pending(fuzz::DecimalRecords)) return;
    if (!packed) fuzz::Fail("the reader accepted a malformed real");
  }
  CZQPrintData settings;
  wchar_t text[DisplayTextCapacity];
  RealToDisplayText(x, text, DisplayTextCapacity, &settings);
  fuzz::Calculate(x);
}

void PrintPacked(uint64_t packed) {
  zqreal r{};
  fUnpack(packed, &r);
  PrintReal(&r, true);
}

void PrintObject(const TZQObj *obj) {
  if (obj == nullptr) return;
  if (fuzz::Pending(fuzz::DecimalRecords) && fuzz::HoldsMalformedReal(obj, true)) return;
  free(obj->print());
  fuzz::Calculate(obj);
}

void PrintEveryNumber(const All *all) {
  PrintPacked(all->packed);
  PrintReal(&all->real, false);
  PrintReal(&all->realPacked, true);
  PrintObject(all->object);
  for (long i = 0; i < all->objectCount; ++i) PrintObject(all->objects[i]);
}

// The file of a loaded structure, as the writer makes it.
std::vector<uint8_t> Write(All *all, Context *context) {
  CPersistenceMemoryStream stream;
  SaveStruct(stream, &AllWithoutCasDesc, all, context);
  return std::vector<uint8_t>(stream.Bytes(), stream.Bytes() + stream.Length());
}

All *Load(const uint8_t *bytes, size_t size, Context *context, long *status) {
  CPersistenceMemoryStream stream(bytes, long(size));
  void *object = nullptr;
  *status = LoadStruct(stream, &AllWithoutCasDesc, object, context);
  return static_cast<All *>(object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (fuzz::Pending(fuzz::RepeatedRecords) && size >= PersistHeaderBytes &&
      fuzz::RepeatsMember(data + PersistHeaderBytes, size - PersistHeaderBytes))
    return 0;
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  uint8_t *copy = static_cast<uint8_t *>(malloc(size == 0 ? 1 : size));
  if (size > 0) memcpy(copy, data, size);
  Context context = {};
  long status = 0;
  All *all = Load(copy, size, &context, &status);
  free(copy);
  if (all == nullptr) return 0;
  if (status == 0) {
    PrintEveryNumber(all);
    const std::vector<uint8_t> first = Write(all, &context);
    Context again = {};
    All *reloaded = Load(first.data(), first.size(), &again, &status);
    if (status != 0 || reloaded == nullptr) fuzz::Fail("a written struct file does not load");
    const std::vector<uint8_t> second = Write(reloaded, &again);
    if (second != first) fuzz::FailBytes("a written struct file loads as another structure", first, second);
    Dispose(reloaded);
  }
  Dispose(all);
  return 0;
}
