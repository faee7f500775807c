// The network link of a peer program for the two-program tests: announced on the loopback address
// (::1 when the environment's KELDA_NET_INTERFACE names it, else 127.0.0.1) under its name and id,
// its peers and packets going to the program's listener. Each step keeps
// the link up and reports "listening <discovery port>" on the standard output once it listens.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/io_manager.h"
#include "io/tcp_link.h"

class CLoopbackPeerLink {
 public:
  template <typename TListener>
  CLoopbackPeerLink(const char* name, const char* peerId, TListener* listener) : listener(listener) {
    const std::wstring wide(name, name + std::strlen(name));
    link.SetIdentity(wide.c_str(), std::strtoull(peerId, nullptr, 10));
    const char* named = std::getenv("KELDA_NET_INTERFACE");
    link.SetInterface(named != nullptr && std::strcmp(named, "::1") == 0 ? "::1" : "127.0.0.1");
    link.SetPeerListener(listener);
    link.active = 1;
    IOManager().AddListener(listener);
    IOManager().AddObject(&link);
  }
  ~CLoopbackPeerLink() {
    IOManager().MoveToSuspendedIfNeeded2(&link);
    IOManager().RemoveListener(listener);
  }
  CLoopbackPeerLink(const CLoopbackPeerLink&) = delete;
  CLoopbackPeerLink& operator=(const CLoopbackPeerLink&) = delete;

  void Step() {
    IOManager().UpKeep();
    if (announced || link.DiscoveryPort() == 0) return;
    std::printf("listening %u\n", unsigned(link.DiscoveryPort()));
    std::fflush(stdout);
    announced = true;
  }

  CIOObjectTCPServer link;

 private:
  CIOListener* listener;
  bool announced = false;
};
