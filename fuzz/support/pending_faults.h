// Faults that are known and whose fixes are not merged yet, as regress/pending.txt lists them:
// one line a fault, its name, a colon and its regression inputs ("<target>/<file>").
//
// Each guard keeps a target away from one such fault, so that short runs in CI stay quiet about
// it while still fuzzing everything around it, and the replay skips the fault's inputs. Both hold
// only while the list names the fault: once a fix lands and its line goes, the inputs replay and
// the fuzzers meet the reader unguarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "decimal/zqreal.h"

struct TZQObj;

namespace fuzz {

// Whether the pending list names the fault.
bool Pending(const char *fault);
// Whether the pending list names the input ("<target>/<file>") under some fault.
bool PendingInput(const std::string &input);

// The guards' faults.
inline constexpr char DecimalRecords[] = "decimal-records";
inline constexpr char RepeatedRecords[] = "repeated-struct-records";
inline constexpr char InterruptLeak[] = "interrupt-leak";

// DecimalRecords: the readers of images and struct files copy decimal records as they are; a
// digit above 9, a carry digit, a zero leading digit in a non-zero value, a kind outside the kinds
// or an exponent beyond +-49999 (in a record of any kind, not-a-number included) makes later
// arithmetic and the formatter hang or overflow.
// Once the fix has landed the targets check instead that no reader hands such a record on.
bool MalformedReal(const zqreal *x);
bool MalformedPacked(uint64_t packed);
// Whether some real or complex part of the tree is malformed; with packed also a matrix element.
bool HoldsMalformedReal(const TZQObj *tree, bool packed);

// InterruptLeak: when the ON key interrupts, the evaluator overwrites a fresh object a handler
// just handed back without freeing it. The eval target keeps the leak checker from counting what
// is allocated after the key went down: IgnoreLeaks(true) until IgnoreLeaks(false). In a build
// without the leak checker (the benchmarks' build links the targets too) both do nothing.
void IgnoreLeaks(bool ignore);

// RepeatedRecords: a struct file whose record list (or that of a nested element) has two records
// for one member; the second record of a pointer or object member replaces what the first loaded
// without freeing it. Records of one member may differ in their tags: the reader matches a member
// by its number and descriptor id whatever the stored type code and mode.
bool RepeatsMember(const uint8_t *records, size_t size);

}  // namespace fuzz
