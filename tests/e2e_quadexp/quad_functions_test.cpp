// SOLVE and DELTA from an entry of the quadratic explorer, the number texts in tenths and the
// expanded form, discriminant and roots the window writes.
#include "tests/e2e_quadexp/quad_session.h"

namespace {

using namespace quadsession;

TEST_F(QuadExplorer, SolveAndDeltaGiveRootsDiscriminantTextsAndErrors) {
  // A zero first coefficient leaves a linear equation, so SOLVE(0,2,4) solves 2x+4=0 and gives -2.
  // A double root comes back as a bare number, not a list, and -x²+3x-2 still lists its roots in
  // ascending order.
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {
      {L"SOLVE(1,-3,2)", L"{1,2}"},
      {L"SOLVE(-1,3,-2)", L"{1,2}"},
      {L"SOLVE(1,2,1)", L"-1"},
      {L"SOLVE(0,2,4)", L"-2"},
      {L"SOLVE(0,2,0)", L"0"},
      {L"DELTA(1,2,3)", L"-8"},
      {L"DELTA(\"a\",2,3)", L"error 24"},
      {L"SOLVE(1,\"b\",3)", L"error 24"},
  };
  h.RunOnCalc([&](CCalc &) {
    for (const auto &[entry, expected] : cases) {
      EXPECT_EQ(Value(entry), expected) << entry;
    }
    // With a and b both zero no x is left to solve for: 0=0 and 5=0 each answer with a text of
    // their own, which Value returns in quotes.
    EXPECT_EQ(Value(L"SOLVE(0,0,0)"), L"\"" + std::wstring(classroom::Text(4116)) + L"\"");
    EXPECT_EQ(Value(L"SOLVE(0,0,5)"), L"\"" + std::wstring(classroom::Text(4117)) + L"\"");
    // If the two texts were equal, the checks above could not tell the two cases apart.
    EXPECT_NE(classroom::Text(4116), std::wstring(classroom::Text(4117)));
  });
}

TEST_F(QuadExplorer, SolveOfANegativeDiscriminantIsComplexOnlyWhenAllowed) {
  h.RunOnCalc([&](CCalc &) {
    Value(L"HComplex:=0");
    EXPECT_EQ(Value(L"SOLVE(1,0,1)").rfind(L"error", 0), 0u) << Value(L"SOLVE(1,0,1)");
    Value(L"HComplex:=1");
    const std::wstring complexRoots = Value(L"SOLVE(1,0,1)");
    EXPECT_EQ(complexRoots.rfind(L"error", 0), std::wstring::npos) << complexRoots;
    // The expected list is built from the calculator's own output for i and -i, so the check does
    // not depend on how i is written.
    EXPECT_EQ(complexRoots, L"{" + Value(L"i") + L"," + Value(L"-i") + L"}");
    Value(L"HComplex:=0");
  });
}

TEST_F(QuadExplorer, TenthsTextsFollowTheDecimalSeparator) {
  h.RunOnCalc([&](CCalc &) {
    const std::pair<int64_t, const wchar_t *> cases[] = {{10, L"1"}, {5, L"0.5"},  {-25, L"-2.5"},
                                                         {0, L"0"},  {120, L"12"}, {-505, L"-50.5"}};
    for (const auto &[t, text] : cases) EXPECT_EQ(classroom::TenthsText(t), text) << t;
    // The second argument asks for an explicit sign, which zero gets as well.
    EXPECT_EQ(classroom::TenthsText(0, true), L"+0");
    EXPECT_EQ(classroom::TenthsText(-5, true), L"-0.5");
    Value(L"HSeparator:=4");
    EXPECT_EQ(classroom::TenthsText(5), L"0,5");
    Value(L"HSeparator:=0");
  });
}

TEST_F(QuadExplorer, ExpandedFormDiscriminantAndRoots) {
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(CQuadExp::ExpandedText(10, 0, 0), L"Y=X²");
    EXPECT_EQ(CQuadExp::DiscriminantText(10, 0, 0), L"b²-4ac: 0");
    EXPECT_EQ(CQuadExp::RootLines(10, 0, 0), std::vector<std::wstring>{L"X=0"});
    // The arguments are a, h and v in tenths of Y=a(X+h)²+v, so the X coefficient is 2ah =
    // 2·0.1·0.5 = 0.1.
    EXPECT_NE(CQuadExp::ExpandedText(1, 5, 0).find(L"+0.1X"), std::wstring::npos) << CQuadExp::ExpandedText(1, 5, 0);
    // Here 2ah is 1 and is left out before X; the constant 0.25 is not compared.
    EXPECT_EQ(CQuadExp::ExpandedText(10, 5, 0).substr(0, 7), L"Y=X²+X+") << CQuadExp::ExpandedText(10, 5, 0);
    EXPECT_EQ(CQuadExp::ExpandedText(0, 0, 0), L"Y=0");
    EXPECT_EQ(CQuadExp::RootLines(0, 0, 0), std::vector<std::wstring>{classroom::Text(4119)});
    EXPECT_EQ(CQuadExp::RootLines(0, 0, 20), std::vector<std::wstring>{classroom::Text(4096)});
    EXPECT_EQ(CQuadExp::RootLines(10, 0, 10), std::vector<std::wstring>{classroom::Text(4096)});
    // Y=(X-1)²-4 = X²-2X-3: roots -1 and 3.
    EXPECT_EQ(CQuadExp::ExpandedText(10, -10, -40), L"Y=X²-2X\u22123");
    // From b=-2 and c=-3: 4+12=16.
    EXPECT_EQ(CQuadExp::DiscriminantText(10, -10, -40), L"b²-4ac: 16");
    EXPECT_EQ(CQuadExp::RootLines(10, -10, -40), (std::vector<std::wstring>{L"X1=\u22121", L"X2=3"}));
    // A negative a gives the roots in ascending order too.
    EXPECT_EQ(CQuadExp::RootLines(-10, -10, 40), (std::vector<std::wstring>{L"X1=\u22121", L"X2=3"}));
  });
}

}  // namespace
