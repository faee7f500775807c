// The Implicit app's compiler of relations: UTF-8 text parsed as one expression, checked and
// compiled into an interval program (degrees honoured when the first byte is odd), and the program
// run over cells around the origin, at a point, far out and over the whole plane. Every program
// must end with exit within its length, name registers below its count, and every result must be
// one of the three truth answers; the node pool must hold nothing afterwards.
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "apps/implicit/interval/raw_pool.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/object.h"

namespace {

// Walks the program: every instruction within the words, every register below the count.
bool WellFormed(const CCompiled &c) {
  for (uint32_t pc = 0; pc < c.programLength;) {
    const uint16_t op = c.program[pc];
    if (op == OpExit) return pc + 1 == c.programLength;
    const uint16_t props = TINF_Prop::Of(op);
    const uint16_t cls = props & TINF_Prop::ClassMask;
    if (cls == 0 || cls == TINF_Prop::Counted) return false;
    const uint32_t at = pc + 1 + ((props & TINF_Prop::CircMask) != 0);
    for (uint32_t i = 0; i <= cls; ++i)
      if (at + i >= c.programLength || c.program[at + i] >= c.registerCount) return false;
    pc = at + cls + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const bool degrees = data[0] & 1;
  const std::wstring text = fuzz::Utf8Text(data + 1, size - 1);
  TZQObj *object = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
  if (object == nullptr) return 0;
  object->IncRef();
  {
    CCompiled compiled(object, degrees);
    if (compiled.HasProgram()) {
      if (!WellFormed(compiled)) fuzz::Fail("the program is malformed", text.c_str());
      if (CCompiled::PreventsUse(object) != nullptr) fuzz::Fail("a refused formula compiled", text.c_str());
      CCrest crest(compiled);
      const TInterval cells[][2] = {
          {{-1, 1}, {-1, 1}},
          {{0.5, 0.5}, {-0.25, -0.25}},
          {{1e300, 1e308}, {-1e308, -1e300}},
          {{N_NegInfinity, N_Infinity}, {N_NegInfinity, N_Infinity}},
          {{0, 0}, {0, 0}},
      };
      for (const auto &cell : cells) {
        crest.SetX(cell[0]);
        crest.SetY(cell[1]);
        const int r = crest.Evaluate();
        if (r < 0 || r > 2) fuzz::Fail("an answer out of range", text.c_str());
        for (uint16_t reg = 0; reg < compiled.registerCount; ++reg)
          if (crest.Register(reg).size() > CCrest::kMaxPieces) fuzz::Fail("a register past the cap", text.c_str());
      }
    }
  }
  TZQObj::Release(object);
  if (TInternalNode::Pool().LiveCount() != 0) fuzz::Fail("a tree was not freed", text.c_str());
  return 0;
}
