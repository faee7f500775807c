// The engine reads its Ans through rpn_ans, which this definition in the program replaces: the
// answer is the CAS view's last result, kept here for the life of the program.
#include "cas/answer.h"

#include "cas/bridge.h"
#include "cas/decimal_entry.h"
#include <giac/rpn.h>

namespace {

giac::gen &Answer() {
  static giac::gen *answer = new giac::gen(0);  // never destroyed: the engine may read it at exit
  return *answer;
}

}  // namespace

namespace giac {

__attribute__((visibility("default"))) gen *rpn_ans() {
  // An entry evaluated with its decimals exact reads the answer's decimals exactly too.
  static gen *exact = new gen(0);  // never destroyed, as the answer
  if (zqcas::ExactEnteringValue(Answer(), *exact)) return exact;
  return &Answer();
}

}  // namespace giac

void CasSetAnswer(const TCasValue *value) { Answer() = zqcas::AsGen(value); }

const TCasValue *CasAnswer() { return reinterpret_cast<const TCasValue *>(&Answer()); }
