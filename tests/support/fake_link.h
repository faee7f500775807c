// A link object of a chosen kind for the calculator tests, with or without a connected peer (and
// its name, let in by the user or not), recording the targets it was asked to connect to and how often it was unlinked.
#pragma once

#include <cstdint>
#include <map>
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
  bool PeerName(uint32_t endPointId, uint16_t *out, long units) const override {
    const auto found = names.find(endPointId);
    if (found == names.end() || units <= 0) return NetworkName(out, units);
    size_t i = 0;
    for (; i + 1 < size_t(units) && i < found->second.size(); ++i) out[i] = uint16_t(found->second[i]);
    out[i] = 0;
    return true;
  }
  bool PeerAccepted(uint32_t) const override { return accepted; }
  bool PeerKey(uint32_t endPointId, TLinkKey &out) const override {
    const auto found = keys.find(endPointId);
    if (found == keys.end()) return false;
    out = found->second;
    return true;
  }
  long kind;
  bool peer;
  bool accepted = true;  // whether the user let the peer in
  std::wstring peerName;
  // The name of each endpoint's peer (none: peerName), and the lasting key it proved (none: the
  // link proves none).
  std::map<uint32_t, std::wstring> names;
  std::map<uint32_t, TLinkKey> keys;
  std::vector<uint64_t> connected;
  long closed = 0;
};
