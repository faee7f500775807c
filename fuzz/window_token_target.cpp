// Window tokens as programs made elsewhere may carry them: the bytes, four to a character, are read
// as a token while two program windows are open. A token names a window only when it is exactly
// the token of that open window, and no token runs a function of a window without a program.
#include <cstring>

#include "builtins/program_windows.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/object.h"

namespace {

// The windows stay open for the whole run, so that their handles, and the seeds' token of the
// first, stay the same.
struct TOpenWindows {
  TUserWindowHandle handles[2] = {UserWindowOpen({nullptr, nullptr, nullptr}),
                                  UserWindowOpen({nullptr, nullptr, nullptr})};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const TOpenWindows open;
  TZQObj *s = TZQObj::NewString(long((size + 3) / 4));
  if (s->IsError()) return 0;
  memset(s->String()->Text(), 0, sizeof(wchar_t) * ((size + 3) / 4));
  if (size > 0) memcpy(s->String()->Text(), data, size);
  TUserWindowHandle named = 1;
  const Errors read = UserWindowFromToken(s, &named);
  if (read != ERNone && (read != ERInvalidInput || named != kNoUserWindow))
    fuzz::Fail("a refused token gave another error or left a handle");
  if (read == ERNone) {
    if (named != open.handles[0] && named != open.handles[1]) fuzz::Fail("a token named a window that is not open");
    TZQObj *token = UserWindowToken(named);
    if (token->IsError() || token->String()->length != s->String()->length ||
        wmemcmp(token->String()->Text(), s->String()->Text(), s->String()->length) != 0)
      fuzz::Fail("a window was named by a token other than its own", s->String()->Text(), token->String()->Text());
    token->Delete();
  }
  if (CallUserWindowHandler(s, L"F", nullptr)) fuzz::Fail("a window without a program ran a function");
  s->Delete();
  return 0;
}
