/*
 * Defines the global MenuHost object, its members starting at their defaults.
 */
#include "apps/menus/menu_host.h"

TMenuHost MenuHost = {};
