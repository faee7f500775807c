// The table of program windows and their tokens: a token names its window only while the window
// is open, and nothing else reads as a token.
#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "builtins/program_windows.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/platform_crc.h"

namespace {

struct TEnded {
  int calls = 0;
};

void Ended(void *window) { ++static_cast<TEnded *>(window)->calls; }

// A window entered in the table for the test's length.
class CWindowRow {
 public:
  explicit CWindowRow(TEvaluationEnvironment *env = nullptr) : handle(UserWindowOpen({env, &ended, Ended})) {}
  ~CWindowRow() { UserWindowClose(handle); }
  TUserWindowHandle handle;
  TEnded ended;
};

// The token's characters as a new string with one of them changed; with crc the last character
// is made to check again.
TZQObj *Altered(const TZQObj *token, long at, wchar_t value, bool crc) {
  TZQObj *copy = TZQObj::NewString(token->String()->Text(), long(token->String()->length));
  wchar_t *c = copy->String()->Text();
  c[at] = value;
  if (crc) c[10] = wchar_t(Crc32RegisterUpdate(reinterpret_cast<const unsigned char *>(c), 40, 0));
  return copy;
}

TEST(ProgramWindows, ATokenNamesItsWindowWhileItIsOpen) {
  CWindowRow first, second;
  ASSERT_NE(first.handle, kNoUserWindow);
  ASSERT_NE(second.handle, first.handle);
  zqObj token(UserWindowToken(first.handle));
  ASSERT_EQ(token->Kind(), ZQObjString);
  EXPECT_EQ(long(token->String()->length), 11);
  EXPECT_STREQ(token->String()->Text(), L"WINDOW") << "it reads as WINDOW up to its terminator";
  TUserWindowHandle named = kNoUserWindow;
  EXPECT_EQ(UserWindowFromToken(token.Get(), &named), ERNone);
  EXPECT_EQ(named, first.handle);
  const TUserWindowOwner *owner = UserWindowFind(named);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->window, &first.ended);
}

TEST(ProgramWindows, ATokenKeptAfterItsWindowClosedIsRefused) {
  TZQObj *kept;
  {
    CWindowRow window;
    kept = UserWindowToken(window.handle);
    kept->IncRef();
  }
  TUserWindowHandle named = 1;
  EXPECT_EQ(UserWindowFromToken(kept, &named), ERInvalidInput);
  EXPECT_EQ(named, kNoUserWindow);
  // A window opened later in the same row of the table is not the closed one.
  CWindowRow later;
  EXPECT_EQ(UserWindowFromToken(kept, &named), ERInvalidInput);
  EXPECT_FALSE(CallUserWindowHandler(kept, L"F", nullptr)) << "no function runs for a closed window";
  EXPECT_EQ(later.ended.calls, 0);
  TZQObj::Release(kept);
  EXPECT_EQ(UserWindowFind(kNoUserWindow), nullptr);
  zqObj none(UserWindowToken(kNoUserWindow));
  EXPECT_TRUE(none->IsError());
}

TEST(ProgramWindows, AForgedTokenIsRefused) {
  CWindowRow window, other;
  zqObj token(UserWindowToken(window.handle));
  const uint32_t low = uint32_t(window.handle);
  const uint32_t high = uint32_t(window.handle >> 32);
  struct TCase {
    const char *what;
    long at;
    wchar_t value;
    bool crc;
  };
  const TCase cases[] = {
      {"the checksum no longer matches", 8, wchar_t(low ^ 0x100), false},
      {"a handle made up, checksum and all", 8, wchar_t(low + (1u << 12)), true},
      {"a row that does not exist", 8, wchar_t((low & ~0xFFu) | 0xFF), true},
      {"a serial of no opening", 9, wchar_t(high + 7), true},
      {"another marker", 7, wchar_t(0x12345678), true},
      {"another name", 0, L'w', true},
  };
  for (const TCase &c : cases) {
    zqObj forged(Altered(token.Get(), c.at, c.value, c.crc));
    TUserWindowHandle named = 1;
    EXPECT_EQ(UserWindowFromToken(forged.Get(), &named), ERInvalidInput) << c.what;
    EXPECT_EQ(named, kNoUserWindow) << c.what;
    EXPECT_FALSE(CallUserWindowHandler(forged.Get(), L"F", nullptr)) << c.what;
  }
  zqObj shorter(TZQObj::NewString(token->String()->Text(), 10));
  zqObj plain(TZQObj::NewString(L"WINDOW", -1));
  zqObj number(TZQObj::NewReal(1));
  TUserWindowHandle named;
  for (const TZQObj *o : {shorter.Get(), plain.Get(), number.Get()})
    EXPECT_EQ(UserWindowFromToken(o, &named), ERInvalidInput);
  EXPECT_EQ(UserWindowFromToken(nullptr, &named), ERInvalidInput);
  EXPECT_EQ(window.ended.calls + other.ended.calls, 0);
}

TEST(ProgramWindows, TheTableHoldsAFixedNumberOfWindows) {
  std::vector<TUserWindowHandle> open;
  for (long i = 0; i < kMostUserWindows; ++i) {
    open.push_back(UserWindowOpen({nullptr, nullptr, nullptr}));
    EXPECT_NE(open.back(), kNoUserWindow);
  }
  EXPECT_EQ(UserWindowOpen({nullptr, nullptr, nullptr}), kNoUserWindow) << "a full table refuses";
  UserWindowClose(open[3]);
  const TUserWindowHandle again = UserWindowOpen({nullptr, nullptr, nullptr});
  EXPECT_NE(again, kNoUserWindow);
  EXPECT_NE(again, open[3]) << "a row used again gets a new handle";
  UserWindowClose(again);
  for (TUserWindowHandle h : open) UserWindowClose(h);
}

TEST(ProgramWindows, AWindowWithoutARunningProgramCallsNothing) {
  TEvaluationEnvironment env{};
  ASSERT_TRUE(env.init());
  CWindowRow window(&env);
  zqObj token(UserWindowToken(window.handle));
  EXPECT_FALSE(CallUserWindowHandler(token.Get(), L"F", nullptr));
  EXPECT_EQ(window.ended.calls, 0);
  env.Delete();
}

}  // namespace
