// CAS text from outside as the calculator reads it: the parse with the error's place (command
// line, dialog fields, a program file's CAS section), the bridge's parse and the object layer's
// text form. Reading runs nothing of the text: the CAS variables are the same before and after.
#include <climits>
#include <string>

#include "cas/app_cas.h"
#include "cas/variables.h"
#include "fuzz/support/fuzz_support.h"

namespace {

long VariableCount() {
  long n = 0;
  CasForEachVariable([](const char *, TCasValue *, void *user) { ++*static_cast<long *>(user); }, &n);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::wstring text = fuzz::Utf8Text(data, size);
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  const long before = VariableCount();
  TCasValue value{};
  const wchar_t *error = CasParseString(EngineCasParser, text.c_str(), &value, LONG_MAX);
  if (error != nullptr && (error < text.c_str() || error > text.c_str() + text.size()))
    fuzz::Fail("a CAS syntax error placed outside the text", text.c_str());
  CasValueRelease(&value);
  if (bytes.find('\0') == std::string::npos) {
    CasParseText(bytes.c_str(), &value);
    CasValueRelease(&value);
  }
  CasTextRestore(bytes.data(), bytes.size(), &value);
  CasValueRelease(&value);
  if (VariableCount() != before) fuzz::Fail("reading CAS text changed the CAS variables", text.c_str());
  return 0;
}
