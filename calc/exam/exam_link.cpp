// An exam started or ended by a configuration received over the link.
#include <cstring>

#include "calc/core/calc.h"
#include "runtime/clock.h"

void CCalc::ApplyLinkExam(const TLinkExam &packet) {
  // A running exam hears only the machine that started it.
  if (exam.active && packet.starterId != exam.starterId) return;
  if (!packet.active) {
    if (exam.active) EndPTTMode(true);
    return;
  }
  std::memset(exam.config.name, 0, sizeof(exam.config.name));
  exam.active = 1;
  exam.config.options = packet.options;
  exam.starterId = packet.starterId;
  exam.config.set_exitpassword(packet.exitPassword);
  static_assert(sizeof(packet.restrictions) == offsetof(CTestMode, exitPassword) - offsetof(CTestMode, config));
  std::memcpy(exam.config.bytes() + offsetof(CTestMode, config), packet.restrictions, sizeof(packet.restrictions));
  // A duration of 0 seconds is an exam without a time limit, not one that ends at once.
  if (packet.seconds > 0) {
    exam.config.duration = 1;
    exam.endTime = packet.seconds + KeldaGetSeconds();
  } else {
    exam.config.duration = 0;
    exam.endTime = 0;
  }
  StartPTTMode(true, nullptr);
}
