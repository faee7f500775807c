// The engine's calls on its value words, which objects reach through the record the engine fills
// when it starts: from then on an object holds, stores and reads back the values the engine makes.
// The case runs in a child process, a program whose engine has not started yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objects/persist/image.h"
#include "tests/support/cas_values.h"

namespace {

// 0 when the values the engine makes after its start are held and stored by objects.
int StartTheEngineThenStoreAValue() {
  if (CasValueCalls != nullptr) return 2;
  CasVal v;  // the bridge's first parse starts the engine
  if (CasValueCalls == nullptr) return 3;
  Parsed("[1,x,\"s\"]", v);
  TZQObj *held = TZQObj::NewGen(v.Get());
  long size = 0;
  void *buffer = nullptr;
  const Errors saved = SaveToMem(held, &size, &buffer);
  held->Delete();
  if (saved != ERNone) return 4;
  long remaining = size;
  const unsigned char *p = static_cast<const unsigned char *>(buffer);
  TZQObj *back = NewFromMem2(remaining, p);
  free(buffer);
  if (back == nullptr || back->Kind() != ZQObjGen) return 5;
  char *text = CasValueText(back->Gen()->Gen());
  const bool same = text != nullptr && std::string(text) == EngineText(v);
  free(text);
  back->Delete();
  return same ? 0 : 6;
}

TEST(CasValueCallsDeathTest, TheEnginesStartPutsThemInPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(StartTheEngineThenStoreAValue()), testing::ExitedWithCode(0), "");
}

}  // namespace
