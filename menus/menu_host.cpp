#include "menus/menu_host.h"

TMenuHost MenuHost = {};
