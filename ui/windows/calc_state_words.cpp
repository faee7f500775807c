#include "ui/windows/calc_state_words.h"

#include "decimal/realtext.h"
#include "ui/windows/key_text_buffer.h"

TCalcStateWords CalcStateWords = {};

wchar_t* KeyTextBuffer() {
  static wchar_t buffer[kKeyTextBufferSize] = {};
  return buffer;
}

const wchar_t* CurrentArgSeparator() {
  return (CalcStateWords.state & kCalcCasMode) != 0 ? L"," : CurrentNumberModes().argumentSeparator;
}
