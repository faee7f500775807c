#include <gtest/gtest.h>

#include <memory>

#include "io/io_manager.h"
#include "io/tcp_link.h"

namespace {

struct CCountingLink : CIOObject {
  int upKeeps = 0, closes = 0;
  void UpKeep() override { ++upKeeps; }
  void Close() override { ++closes; }
};

TEST(IOManager, UpKeepServesEachLinkOnceAndCloseShutsThemAllDown) {
  CIOManager manager;
  CCountingLink a, b;
  manager.AddObject(&a);
  manager.AddObject(&b);
  manager.AddObject(&a);  // listed once
  manager.AddObject(nullptr);
  EXPECT_EQ(manager.ObjectCount(), 2);
  manager.UpKeep();
  manager.UpKeep();
  EXPECT_EQ(a.upKeeps, 2);
  EXPECT_EQ(b.upKeeps, 2);
  EXPECT_EQ(manager.UpKeepCount(), 2);
  manager.close();
  EXPECT_EQ(a.closes + b.closes, 2);
  EXPECT_EQ(manager.ObjectCount(), 0);
  manager.UpKeep();
  EXPECT_EQ(a.upKeeps, 2);
}

TEST(IOManager, ListenersAreAddedOnceAndRemoved) {
  CIOManager manager;
  CIOListener first, second;
  manager.AddListener(&first);
  manager.AddListener(&first);
  manager.AddListener(&second);
  EXPECT_EQ(manager.ListenerCount(), 2);
  manager.RemoveListener(&first);
  manager.RemoveListener(&first);
  EXPECT_EQ(manager.ListenerCount(), 1);
}

// Closing the connections of a kind reaches the links of that kind only.
TEST(IOManager, ClosingConnectionsReachesTheLinksOfThatKind) {
  CIOManager manager;
  std::unique_ptr<CIOObjectTCPServer> network(CIOObjectTCPServer_Create());
  CIOObject other;
  manager.AddObject(network.get());
  manager.AddObject(&other);
  manager.CloseConnections(kTcpLinkKind);
  EXPECT_EQ(network->Closings(), 1);
  manager.CloseConnections(kTcpLinkKind + 1);
  EXPECT_EQ(network->Closings(), 1);
  EXPECT_EQ(manager.ObjectCount(), 2);
}

}  // namespace
