// An exam started or ended by a configuration received over the link.
#include <cstring>

#include "calc/core/calc.h"
#include "runtime/clock.h"

bool CCalc::AcceptsLinkExam(int64_t starterId) const {
  // A running exam hears only the calculator that started it, known by the key its link proved
  // (0: none proved). One started on this calculator hears no peer: only its password ends it.
  return !exam.active || (starterId != 0 && exam.starterId == starterId);
}

void CCalc::ApplyLinkExam(const TLinkExam &packet) {
  if (!AcceptsLinkExam(packet.starterId)) return;
  const bool wasActive = exam.active != 0;
  // The configuration is stored whether it starts, keeps or ends the exam.
  std::memset(exam.config.name, 0, sizeof(exam.config.name));
  exam.active = packet.active ? 1 : 0;
  exam.config.options = packet.options;
  exam.starterId = packet.starterId;
  exam.config.set_exitpassword(packet.exitPassword);
  static_assert(sizeof(packet.restrictions) == offsetof(CTestMode, exitPassword) - offsetof(CTestMode, config));
  std::memcpy(exam.config.bytes() + offsetof(CTestMode, config), packet.restrictions, sizeof(packet.restrictions));
  // A duration of 0 seconds is an exam without a time limit, not one that ends at once.
  if (packet.seconds > 0) {
    exam.config.duration = 1;
    exam.endTime = packet.seconds + KeldaGetHostSeconds();
  } else {
    exam.config.duration = 0;
    exam.endTime = 0;
  }
  if (packet.active) {
    StartPTTMode(true, nullptr);
  } else if (wasActive) {
    exam.active = 1;
    EndPTTMode(true);
  }
}
