// A link object of a chosen kind for the calculator tests, with or without a connected peer,
// recording the targets it was asked to connect to.
#pragma once

#include <cstdint>
#include <vector>

#include "io/io_manager.h"

class CFakeLink : public CIOObject {
 public:
  CFakeLink(long kind, bool peer) : kind(kind), peer(peer) {}
  long Kind() const override { return kind; }
  bool HasPeer() const override { return peer; }
  void Connect(const CIOConnectionTarget &target) override { connected.push_back(target.id); }
  long kind;
  bool peer;
  std::vector<uint64_t> connected;
};
