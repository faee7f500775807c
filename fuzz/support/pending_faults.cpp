/*
 * Answers which known faults are still pending and recognises the data that sets them off. The
 * list file is parsed once, on the first question, and Pending and PendingInput both look into
 * that map. The detectors work on their own: MalformedReal holds the rules for a decimal record,
 * the packed and tree forms build on it, and RepeatsMember scans raw struct records without
 * loading them.
 */
#include "fuzz/support/pending_faults.h"

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"

// The leak checker comes with the address sanitizer, which clang announces by __has_feature and
// gcc by __SANITIZE_ADDRESS__.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_LEAK_CHECKER 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define FUZZ_LEAK_CHECKER 1
#endif
#if defined(FUZZ_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace fuzz {

namespace {

// The pending list: each fault's name and its inputs, read once.
const std::map<std::string, std::set<std::string>> &PendingList() {
  static const std::map<std::string, std::set<std::string>> list = [] {
    std::map<std::string, std::set<std::string>> faults;
    // A file that cannot be opened yields no lines, so nothing counts as pending.
    std::ifstream in(ZQ_FUZZ_PENDING_LIST);
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      const size_t colon = line.find(':');
      std::istringstream words(line.substr(0, colon));
      std::string name;
      if (!(words >> name)) continue;
      // The entry is made before the colon is looked at, so a name without inputs is pending as
      // well.
      std::set<std::string> &inputs = faults[name];
      if (colon == std::string::npos) continue;
      std::istringstream files(line.substr(colon + 1));
      for (std::string file; files >> file;) inputs.insert(file);
    }
    return faults;
  }();
  return list;
}

}  // namespace

bool Pending(const char *fault) { return PendingList().count(fault) != 0; }

bool PendingInput(const std::string &input) {
  for (const auto &[fault, inputs] : PendingList())
    if (inputs.count(input) != 0) return true;
  return false;
}

bool MalformedReal(const zqreal *x) {
  if (x->kind < ZQKindNInf || x->kind > ZQKindDate) return true;
  // The arithmetic runs its digit loops on the fields whatever the kind, so the rules hold for
  // not-a-number and the infinities too (their constants meet them).
  for (int nibble = 0; nibble < 15; ++nibble)
    if (((x->mant >> (4 * nibble)) & 0xF) > 9) return true;
  // The mantissa is 15 decimal digits in the low 60 bits; the top four bits must be clear.
  if ((x->mant >> 60) != 0) return true;
  const bool finite = x->kind == ZQKindPos || x->kind == ZQKindNeg || x->kind == ZQKindDate;
  // The leading digit sits in bits 56 to 59. Zero is exempt, as it has no non-zero digit to put
  // there.
  if (finite && x->mant != 0 && ((x->mant >> 56) & 0xF) == 0) return true;
  return x->exp > 49999 || x->exp < -49999;
}

bool MalformedPacked(uint64_t packed) {
  zqreal r{};
  fUnpack(packed, &r);
  return MalformedReal(&r);
}

bool HoldsMalformedReal(const TZQObj *tree, bool packed) {
  struct Walk {
    bool packed;
    bool bad;
    static long Visit(int op, const TZQObj *obj, long, void *context, long, const TZQObj *) {
      if (op != 0 || obj == nullptr) return 0;
      Walk *walk = static_cast<Walk *>(context);
      bool bad = false;
      switch (obj->Kind()) {
        case ZQObjReal:
          bad = MalformedReal(obj->Real()->Value());
          break;
        case ZQObjComplex:
          bad = MalformedReal(&obj->Complex()->Value()->re) || MalformedReal(&obj->Complex()->Value()->im);
          break;
        case ZQObjMatrix: {
          // Matrix elements are checked as stored words, and only on request.
          if (!walk->packed) break;
          const TZQMatrice *m = obj->Matrix();
          for (long k = 0; k < m->WordCount() && !bad; ++k) bad = MalformedPacked(m->Words()[k]);
          break;
        }
        default:
          break;
      }
      walk->bad = walk->bad || bad;
      return bad ? 1 : 0;
    }
  };
  Walk walk = {packed, false};
  if (tree != nullptr) tree->DoForAllSubObjects(Walk::Visit, &walk);
  return walk.bad;
}

namespace {

uint32_t U32(const uint8_t *p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

}  // namespace

// A record is a u32 length, a u32 tag and the data, the length counting the tag. Length 12 means 8
// data bytes and a step of 16. A record that does not fit ends the scan, with no repeat found so
// far.
bool RepeatsMember(const uint8_t *records, size_t size) {
  std::set<uint32_t> seen;
  for (size_t pos = 0; size - pos >= 8;) {
    const uint32_t length = U32(records + pos);
    const uint32_t tag = U32(records + pos + 4);
    // Comparing with what is left, instead of adding to pos, keeps a huge length from wrapping
    // round.
    if (length < 4 || length - 4 > size - pos - 8) break;
    // The shift drops the type and mode bits, so records of one member match even when those
    // differ.
    if (!seen.insert(tag >> PersistKeyIdShift).second) return true;
    const uint8_t *data = records + pos + 8;
    const size_t bytes = length - 4;
    if ((tag & PersistKeyType) == PersistStruct) {
      // Nested elements: each a u32 length and its own member records.
      for (size_t at = 0; bytes - at >= 4;) {
        const uint32_t element = U32(data + at);
        at += 4;
        if (element > bytes - at) break;
        // Each element gets a fresh set, so the same member in two elements is no repeat.
        if (RepeatsMember(data + at, element)) return true;
        at += element;
      }
    }
    pos += 8 + bytes;
  }
  return false;
}

// Calls must come in pairs on the same thread: the leak checker counts disables per thread and
// ends the program on an enable without one.
void IgnoreLeaks(bool ignore) {
#if defined(FUZZ_LEAK_CHECKER)
  if (ignore)
    __lsan_disable();
  else
    __lsan_enable();
#else
  (void)ignore;
#endif
}

}  // namespace fuzz
