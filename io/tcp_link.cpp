#include "io/tcp_link.h"

CIOObjectTCPServer* CIOObjectTCPServer_Create() { return new CIOObjectTCPServer; }
