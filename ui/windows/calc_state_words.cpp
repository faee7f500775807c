#include "ui/windows/calc_state_words.h"

#include "decimal/realtext.h"
#include "ui/windows/key_text_buffer.h"

wchar_t* KeyTextBuffer() {
  static wchar_t buffer[kKeyTextBufferSize] = {};
  return buffer;
}

const wchar_t* CurrentArgSeparator() {
  return (CalcEvalState.stateWord & kCalcCasMode) != 0 ? L"," : CurrentNumberModes().argumentSeparator;
}
