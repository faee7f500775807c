#include "ui/events/event_host.h"

TEventHost EventHost = {};
