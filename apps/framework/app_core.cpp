/*
 * Defines the one shared hook table, which starts out value-initialised.
 */
#include "apps/framework/app_core.h"

TAppCoreHooks AppCore = {};
