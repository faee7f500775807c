// The network link to other calculators (discovery and TCP connections). Until the link is built
// it is a stand-in that only records how often its connections were closed, so that the shell's
// switch of IP networking can be wired and checked.
#pragma once

#include <atomic>

#include "io/io_manager.h"

class CIOObjectTCPServer : public CIOObject {
 public:
  long Kind() const override { return kTcpLinkKind; }
  void CloseConnections() override { ++closings; }
  long Closings() const { return closings.load(); }

 private:
  std::atomic<long> closings{0};
};

// A new network link, owned by the caller.
CIOObjectTCPServer* CIOObjectTCPServer_Create();
