// Blocks given back by objects serve again for later objects: a matrix, whose block the matrix
// routines allocate at exactly its own size, must not come back as a block for a larger object
// of the same size class. The overflow shows where the object free lists keep blocks (the
// release build, and make heapcheck under the sanitizers).
#include <gtest/gtest.h>

#include <string>

#include "tests/builtins/lang_test_util.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using BlockReuse = varstest::WithCalc;

TEST_F(BlockReuse, AComplexAfterAOneElementMatrixStaysInItsBlock) {
  EXPECT_EQ(langtest::Run(L"[[5]]"), L"[[5]]");
  EXPECT_EQ(langtest::Run(L"(1,2)*3"), L"3+6*\uE003");
}

// A vector of n elements (n odd) takes 16 + 8n bytes, half a class step short of its class; a
// list of n + 2 elements fills that class exactly.
TEST_F(BlockReuse, ListsAfterVectorsOfEveryOddLengthStayInTheirBlocks) {
  for (int n = 1; n <= 13; n += 2) {
    std::wstring vector = L"[", list = L"{", sum;
    for (int i = 1; i <= n + 2; ++i) {
      const std::wstring item = std::to_wstring(i);
      if (i <= n) vector += (i > 1 ? L"," : L"") + item;
      list += (i > 1 ? L"," : L"") + item;
      sum += (i > 1 ? L"," : L"") + std::to_wstring(i + 10);
    }
    vector += L"]";
    list += L"}";
    EXPECT_EQ(langtest::Run(vector.c_str()), vector) << n;
    EXPECT_EQ(langtest::Run((list + L"+10").c_str()), L"{" + sum + L"}") << n;
  }
}

}  // namespace
