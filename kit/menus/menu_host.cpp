/*
 * Defines the single host record, its callbacks null until they are filled.
 */
#include "kit/menus/menu_host.h"

TMenuHost MenuHost = {};
