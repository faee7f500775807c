// The network link's lasting key and its pairings, kept in the shell's settings store (outside the
// work folder and its backups, as the state seal's key is): "LinkIdentityKey" holds the private
// key in hexadecimal, "LinkPairedPeers" one entry per paired calculator, its public key in
// hexadecimal and its last name. A further running instance n (calculator "Kelda_n") keeps its
// own under "LinkIdentityKey_n" and "LinkPairedPeers_n".
#pragma once

#include <vector>

#include "io/tcp_link.h"

class CLinkKeyStore : public CIOLinkKeyStore {
 public:
  bool LoadIdentity(TLinkKey& secret) override;
  void SaveIdentity(const TLinkKey& secret) override;
  std::vector<TPairedPeer> LoadPaired() override;
  void SavePaired(const std::vector<TPairedPeer>& paired) override;
};
