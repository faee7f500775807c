#include "link/link.h"

#include "runtime/clock.h"

TLinkHost LinkHost;

bool LinkBlocked() { return LinkHost.linkBlocked != nullptr && LinkHost.linkBlocked(); }

uint32_t LinkClock() { return LinkHost.clock != nullptr ? LinkHost.clock() : KeldaGetNow(); }
