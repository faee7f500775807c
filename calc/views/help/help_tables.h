// The help viewer's constant tables, generated from the English help topics at build time: the
// topic tree in preorder (a node is its id, then its children, then a 0), the see-also index
// (sorted by help id, each row naming a run of SeeAlsoIds) and the topic names by id.
#pragma once

#include <cstdint>

#include "runtime/resfile_types.h"

namespace _help {

struct TSeeAlsoRow {
  uint16_t id, first, count;
};
struct THIDName {
  uint16_t id;
  const wchar_t *name;
};

extern const uint16_t HelpTree[];
extern const long HelpTreeLength;
extern const TSeeAlsoRow SeeAlsoIndex[];
extern const long SeeAlsoRowCount;
extern const uint16_t SeeAlsoIds[];
extern const THIDName HIDNameStrings[];
extern const long HIDNameCount;

// Steps over a node of the tree and its whole subtree.
const uint16_t *SkipTree(const uint16_t *p);
// The see-also links of a topic (bisection over the index): their count, and the first of them.
long SeeAlsoCount(THelpID id);
const uint16_t *SeeAlsoLinks(THelpID id);
// The name of a topic; null when it has none.
const wchar_t *HelpIdName(THelpID id);
// The topic of a name; 0 when no topic has it.
THelpID HelpIdOfName(const wchar_t *name);

}  // namespace _help
