// The reader of the help's plain-text copy (the texts edited outside and read back): the copy is
// read into a model whose every item takes its texts; a copy that is taken is written again and
// must give the same bytes, a copy that is refused must leave the model as it was.
#include <cstring>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/help_text_model.h"

namespace {

std::vector<uint8_t> Copy(CResourceFile &file, bool selected) {
  CZQListBinaryBlob out;
  if (!BuildPlainText(file, nullptr, selected, nullptr, out)) fuzz::Fail("the copy could not be written");
  return std::vector<uint8_t>(out.Bytes(), out.Bytes() + out.Size());
}

}  // namespace

// The first byte: bit 0 reads the copy as a selected one. The rest: the copy's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const bool selected = (data[0] & 1) != 0;
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  std::vector<uint8_t> bytes(data + 1, data + size);
  auto file = fuzz::HelpTextModel();
  const std::vector<uint8_t> before = Copy(*file, false);
  if (ReadPlainText(*file, nullptr, selected, bytes.data(), long(bytes.size()), nullptr)) {
    if (Copy(*file, selected) != bytes)
      fuzz::FailBytes("a copy read back is written otherwise", bytes, Copy(*file, selected));
  } else if (Copy(*file, false) != before) {
    fuzz::FailBytes("a refused copy changed the model", before, Copy(*file, false));
  }
  return 0;
}
