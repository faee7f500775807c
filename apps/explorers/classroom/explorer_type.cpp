/*
 * Brings a stored test word into range and supplies the modes row and the empty leave step.
 */
#include "apps/explorers/classroom/explorer_type.h"

#include "kit/form/app_mode_page.h"

namespace classroom {

const TAppRowGroup ModesNames[1] = {ModesVarsGroup.rows};

void LeaveNothing(CApp *, CApp *, bool, bool, bool) {}

int32_t SanitizedTest(int32_t test, int32_t kept) {
  int32_t state = test & TestWordStateMask;
  if (state == 2) state = TestWordRunning;
  // 0x302 holds 3 checks in state 2 and becomes 0x301.
  const int32_t checks = (test >> 8) & 0xFFFFF;
  return state == TestWordNone ? 0 : (checks << 8 | (test & kept) | state);
}

}  // namespace classroom
