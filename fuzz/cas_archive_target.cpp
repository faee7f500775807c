// CAS archives from outside, as older app files hold them: the archive is checked and, when it is
// well formed, read by the engine, printed and written again. The length read stays within the
// input, and what the checked reader refuses leaves the engine's integer 0.
#include <cstdlib>
#include <string>

#include "cas/caseval.h"
#include "cas/value/archive_check.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  TCasValue value{};
  unsigned long used = 0;
  const bool restored = CasArchiveRestoreChecked(data, static_cast<unsigned long>(size), &value, &used);
  if (restored && used > size) fuzz::Fail("the checked archive reader read past its input", L"");
  char *text = CasValueText(&value);
  if (!restored && (text == nullptr || std::string(text) != "0"))
    fuzz::Fail("a refused archive left a value other than 0", L"");
  free(text);
  if (restored) {
    CasArchiveSave(
        &value, [](const void *, unsigned long, unsigned long count, void *) { return count; }, nullptr);
  }
  CasValueRelease(&value);
  return 0;
}
