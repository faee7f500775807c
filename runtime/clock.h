// The platform clock in whole seconds.
#pragma once

#include <cstdint>

// Seconds since 1970-01-01 00:00:00 of the local calendar clock.
int64_t KeldaGetSeconds();
