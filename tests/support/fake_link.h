// A link object of a chosen kind for the calculator tests, with or without a connected peer (and
// its name, let in by the user or not), recording the targets it was asked to connect to and how often it was unlinked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/io_manager.h"

class CFakeLink : public CIOObject {
 public:
  CFakeLink(long kind, bool peer) : kind(kind), peer(peer) {}
  long Kind() const override { return kind; }
  bool HasPeer() const override { return peer; }
  void Connect(const CIOConnectionTarget &target) override { connected.push_back(target.id); }
  void CloseConnections() override { ++closed; }
  bool NetworkName(uint16_t *out, long units) const override {
    if (!peer || peerName.empty() || units <= 0) return false;
    size_t i = 0;
    for (; i + 1 < size_t(units) && i < peerName.size(); ++i) out[i] = uint16_t(peerName[i]);
    out[i] = 0;
    return true;
  }
  bool PeerName(uint32_t, uint16_t *out, long units) const override { return NetworkName(out, units); }
  bool PeerAccepted(uint32_t) const override { return accepted; }
  long kind;
  bool peer;
  bool accepted = true;  // whether the user let the peer in
  std::wstring peerName;
  std::vector<uint64_t> connected;
  long closed = 0;
};
