/*
 * Creates the notifier on first use and shares it afterwards.
 */
#include "runtime/platform_signals.h"

CPlatformSignals& PlatformSignals() {
  static CPlatformSignals notifier;
  return notifier;
}
