// A CAS value shown in a tree is written with the point as decimal mark whatever the user's
// separators, and the user's setting is back afterwards.
#include <cstdlib>
#include <cwchar>

#include "decimal/realtext.h"
#include "eqw/hooks.h"
#include "objects/eval/calc_state.h"
#include "runtime/calc_services.h"
#include "tests/eqw/eqw_test_util.h"

namespace {

wchar_t markSeen = 0;

TEST(CasValueInATree, ShowsThePointAndPutsTheSeparatorsBack) {
  CCalcState state;
  CCalcState* saved = CalcState;
  CalcState = &state;
  PublishCalcServices(&state.services);
  state.calcData.NumberSeparator = 4;  // the comma as decimal mark
  state.UpdateModes();
  ASSERT_EQ(CurrentNumberModes().decimalSeparator[0], L',');
  const TEqwObjectHooks hooks = EqwHooks.objects;
  EqwHooks.objects.genToZQObj = nullptr;
  EqwHooks.objects.genToString = [](const TCasValue*, bool, long) {
    markSeen = CurrentNumberModes().decimalSeparator[0];
    wchar_t* text = static_cast<wchar_t*>(malloc(4 * sizeof(wchar_t)));
    wcscpy(text, markSeen == L'.' ? L"1.5" : L"1,5");
    return text;
  };
  CEqw5Tree tree(CEqw5Tree::Expression1DEditorDefaultSettings);
  const TCasValue* value = reinterpret_cast<const TCasValue*>(&markSeen);  // never read by the fake
  tree.Set(value);
  EXPECT_EQ(markSeen, L'.');
  EXPECT_EQ(eqwtest::TreeText(tree), L"1.5");
  EXPECT_EQ(state.calcData.NumberSeparator, 4u);
  EXPECT_EQ(CurrentNumberModes().decimalSeparator[0], L',');
  EqwHooks.objects = hooks;
  PublishCalcServices(nullptr);
  CalcState = saved;
}

}  // namespace
