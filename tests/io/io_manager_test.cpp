/*
 * Checks how the manager keeps its lists of links and listeners and how it passes calls and news
 * along them. Links enter by AddObject and leave by MoveToSuspendedIfNeeded2 or close; listeners
 * are told of arrivals in the order they were added until one refuses, and of departures without
 * such a stop. Questions about peers, pending work, network names and activity are answered from
 * the state of the listed links, so the tests change a link's fields and ask again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "io/io_manager.h"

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
  // A null link is ignored and does not count.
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
  // close has emptied the list, so this upkeep must no longer reach a link that was shut down.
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
  // Removing a listener that is no longer listed does nothing; the second one stays.
  manager.RemoveListener(&first);
  EXPECT_EQ(manager.ListenerCount(), 1);
}

// Closing the connections of a kind reaches the links of that kind only.
struct CClosingLink : CIOObject {
  long Kind() const override { return kTcpLinkKind; }
  void CloseConnections() override { ++closings; }
  int closings = 0;
};

TEST(IOManager, ClosingConnectionsReachesTheLinksOfThatKind) {
  CIOManager manager;
  CClosingLink network;
  CIOObject other;
  manager.AddObject(&network);
  manager.AddObject(&other);
  manager.CloseConnections(kTcpLinkKind);
  EXPECT_EQ(network.closings, 1);
  // A kind that the network link does not have leaves its count at 1. Closing connections also
  // keeps both links listed, unlike close.
  manager.CloseConnections(kTcpLinkKind + 1);
  EXPECT_EQ(network.closings, 1);
  EXPECT_EQ(manager.ObjectCount(), 2);
}

}  // namespace

namespace {

// A link of a kind, with or without a peer, pending work or a network name.
struct CStateLink : CIOObject {
  CStateLink(long kind, bool peer, bool pending, const wchar_t *network)
      : kind(kind), peer(peer), pending(pending), network(network) {}
  long Kind() const override { return kind; }
  bool HasPeer() const override { return peer; }
  bool HasPendingWork() const override { return pending; }
  // The size counts 16-bit units with the closing zero, so 8 units hold 7 characters. It has to be
  // at least 1, because the zero is written even when no character fits.
  bool NetworkName(uint16_t *out, long units) const override {
    if (network == nullptr) return false;
    long i = 0;
    for (; i + 1 < units && network[i] != 0; ++i) out[i] = uint16_t(network[i]);
    out[i] = 0;
    return true;
  }
  // The fields stay open to change, so a test can alter a link that the manager already lists.
  long kind;
  bool peer, pending;
  const wchar_t *network;
};

// Records what the manager reported, in order.
struct CRecordingListener : CIOListener {
  // The kind follows the sign, so a USB client link arrives as "+4" and departs as "-4". Returning
  // true lets the listeners after this one hear of it too.
  bool IOObjectArrived(CIOObject *object) override {
    events.push_back(L"+" + std::to_wstring(object->Kind()));
    return true;
  }
  void IOObjectDeparting(CIOObject *object) override { events.push_back(L"-" + std::to_wstring(object->Kind())); }
  bool IOEndPointArrived(CIOEndPoint *) override {
    events.push_back(L"endpoint");
    return true;
  }
  void IOConnectionTargetChanged(const CIOConnectionTarget *, long count) override {
    events.push_back(L"targets " + std::to_wstring(count));
  }
  std::vector<std::wstring> events;
};

TEST(IOManager, ListenersHearLinksComeAndGoOnceEach) {
  CIOManager manager;
  CRecordingListener listener;
  manager.AddListener(&listener);
  CStateLink usb(kUsbClientLinkKind, false, false, nullptr);
  manager.AddObject(&usb);
  manager.AddObject(&usb);
  CIOEndPoint endPoint;
  manager.OnIOEndPointArrived(&endPoint);
  manager.ConnectionTargetsChanged(nullptr, 0);
  EXPECT_EQ(manager.targetListChanged.load(), 1);
  manager.MoveToSuspendedIfNeeded2(&usb);
  // The link is no longer listed, so the second call reports nothing; the expected list would
  // otherwise end in two departures.
  manager.MoveToSuspendedIfNeeded2(&usb);
  const std::vector<std::wstring> expected = {L"+4", L"endpoint", L"targets 0", L"-4"};
  EXPECT_EQ(listener.events, expected);
}

// A listener that answers an arrival with false keeps it from the listeners after it.
struct CRefusingListener : CIOListener {
  bool IOObjectArrived(CIOObject *) override { return false; }
  bool IOEndPointArrived(CIOEndPoint *) override { return false; }
};

TEST(IOManager, AnArrivalRefusedByAListenerStopsThere) {
  CIOManager manager;
  CRecordingListener before, after;
  CRefusingListener refusing;
  manager.AddListener(&before);
  manager.AddListener(&refusing);
  manager.AddListener(&after);
  CStateLink usb(kUsbClientLinkKind, false, false, nullptr);
  manager.AddObject(&usb);
  // A new endpoint is announced along the same chain, so the refusing listener keeps this arrival
  // from the last one as well.
  manager.GetEndPoint(&usb, 0);
  manager.MoveToSuspendedIfNeeded2(&usb);
  const std::vector<std::wstring> heard = {L"+4", L"endpoint", L"-4"};
  EXPECT_EQ(before.events, heard);
  const std::vector<std::wstring> departureOnly = {L"-4"};
  EXPECT_EQ(after.events, departureOnly) << "a departure reaches every listener";
}

TEST(IOManager, ConnectionPendingWorkNetworkNameAndActiveLinks) {
  CIOManager manager;
  CStateLink usb(kUsbClientLinkKind, false, true, nullptr), tcp(kTcpLinkKind, false, false, L"Classroom");
  manager.AddObject(&usb);
  manager.AddObject(&tcp);
  bool pending = false;
  // The answer tells whether a link has a peer, and the argument whether one has work pending.
  // Here only the USB link's pending work is found.
  EXPECT_FALSE(manager.IsConnected(pending));
  EXPECT_TRUE(pending);
  tcp.peer = true;
  usb.pending = false;
  // The argument still holds true from the call before, so the false that follows shows it is
  // written each time.
  EXPECT_TRUE(manager.IsConnected(pending));
  EXPECT_FALSE(pending);

  uint16_t name[8];
  EXPECT_TRUE(manager.WiFissid(name, 8));
  const uint16_t cut[] = {'C', 'l', 'a', 's', 's', 'r', 'o', 0};
  EXPECT_EQ(std::memcmp(name, cut, sizeof cut), 0) << "cut to the buffer";
  // With two joined networks, the one joined last names it.
  CStateLink second(kWirelessLinkKind, false, true, L"Lab");
  manager.AddObject(&second);
  EXPECT_TRUE(manager.WiFissid(name, 8));
  const uint16_t lab[] = {'L', 'a', 'b', 0};
  EXPECT_EQ(std::memcmp(name, lab, sizeof lab), 0);
  // With this link gone and the other's name taken away, no link has a name. The buffer still
  // holds "Lab" and must come back empty.
  manager.MoveToSuspendedIfNeeded2(&second);
  tcp.network = nullptr;
  EXPECT_FALSE(manager.WiFissid(name, 8));
  EXPECT_EQ(name[0], 0);

  EXPECT_FALSE(manager.AnyActive(kTcpLinkKind));
  tcp.active = 1;
  EXPECT_TRUE(manager.AnyActive(kTcpLinkKind));
  // The wireless link has left the list, and the active TCP link does not answer for another kind.
  EXPECT_FALSE(manager.AnyActive(kWirelessLinkKind));
}

}  // namespace
