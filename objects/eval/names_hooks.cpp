// The hooks through which the name resolution reaches apps, programs, frames and the CAS.
#include "objects/eval/names_host.h"

const TNameHost *NameHost = nullptr;
TNameRowHandlers NameRowHandlers = {};
TNameFrameReader NameFrameReader = nullptr;
TCasNameBinder CasNameBinder = nullptr;
