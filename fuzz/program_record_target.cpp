// The program-file reader: a program's file (a standalone program's, or the program file of an
// app's folder, which has the same record) as a disk or the link hands it over. A file that loads
// is written again, and the written file must load and write again to the same bytes: no record
// of a variable's value, a source or a resource comes and goes between two saves.
//
// Input: the file's bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/program.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/persist/persist.h"

namespace {

// A program that holds the record the file gives (its destructor frees what the load allocated);
// null when the file does not load.
struct TLoaded {
  CProgram program{static_cast<const unsigned char *>(nullptr), 0};
  bool loaded = false;

  TLoaded(const uint8_t *bytes, size_t size) {
    CPersistenceMemoryStream stream(bytes, long(size));
    void *object = &program.record;
    loaded = LoadStruct(stream, &ProgramFileType, object, nullptr) == 0;
  }
  std::vector<uint8_t> Written() {
    CPersistenceMemoryStream out;
    SaveStruct(out, &ProgramFileType, &program.record, nullptr);
    return std::vector<uint8_t>(out.Bytes(), out.Bytes() + out.Length());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  uint8_t *copy = static_cast<uint8_t *>(malloc(size == 0 ? 1 : size));
  if (size > 0) memcpy(copy, data, size);
  std::vector<uint8_t> first;
  {
    TLoaded read(copy, size);
    free(copy);
    if (!read.loaded) return 0;
    first = read.Written();
  }
  TLoaded again(first.data(), first.size());
  if (!again.loaded) fuzz::Fail("a written program file does not load");
  const std::vector<uint8_t> second = again.Written();
  if (second != first) fuzz::FailBytes("a written program file loads as another program", first, second);
  return 0;
}
