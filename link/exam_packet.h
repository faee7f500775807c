// The exam-configuration packet (type 234): a peer that sets an exam starts or ends exam mode on
// the calculators it sends it to. It carries the running configuration's options, restriction
// set and exit password, the exam's length, the id of the machine that set it and the sender's
// clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/link.h"

struct TPTTPacket {
  uint8_t type;
  uint8_t version;
  uint8_t count[4];  // big-endian kPTTCount
  uint8_t examFlag;  // 1 start (or keep) exam mode, 0 end it
  uint8_t options[2];
  uint8_t unused[5];
  uint8_t seconds[8];        // the exam's length, signed
  uint8_t programmerId[8];   // the machine that set the exam
  uint8_t exitPassword[64];  // at most 31 units and a zero unit
  uint8_t restrictions[1024];
  uint8_t clock[6];  // year - 2000, month, day, hour, minute, second
};
inline constexpr uint32_t kPTTCount = 1118;
static_assert(sizeof(TPTTPacket) == 6 + kPTTCount);
static_assert(offsetof(TPTTPacket, seconds) == 14 && offsetof(TPTTPacket, exitPassword) == 30);
static_assert(offsetof(TPTTPacket, restrictions) == 94 && offsetof(TPTTPacket, clock) == 1118);

// The packet of the running configuration (whose exam has not started here): exam flag 1, the
// duration in seconds, this machine's id, the exit password in its hashed form (its text never
// goes on the link) and the current date and time. The calculator's own exam state is read,
// never changed.
void MakePTTPacket(TPTTPacket &out);
// Who sent a packet from the endpoint, for the exam: a number drawn from the lasting key its
// link proved, 0 when the link proves none.
int64_t LinkStarterOf(uint32_t source);
// A received packet (calculator thread) from the starter (LinkStarterOf): dropped unless its
// count is exactly kPTTCount and, while an exam runs, the starter is the one that started it
// (the id the packet names is not trusted); otherwise the clock is set and the configuration
// started, kept or ended.
void ReceivePTTPacket(const uint8_t *bytes, long size, int64_t starter);
