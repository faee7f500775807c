#include "kit/core/app_core.h"

TAppCoreHooks AppCore = {};
