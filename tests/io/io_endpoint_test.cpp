/*
 * Drives endpoints through a real CIOManager, with links and listeners that count or record what
 * reaches them. Incoming bytes enter by DataPresent and end with a listener, in the received queue
 * or in an acknowledgement; outgoing messages enter by PostMessage and leave by TakeFront, then
 * FinishFront. A post uses up the caller's reference whether it succeeds or not, so a test that
 * looks at a posted message afterwards adds its own first. Times are plain numbers handed to
 * Sleep, SleepEndPointsOf and UpKeep, so nothing here waits for a clock.
 */
#include "io/io_endpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "io/io_manager.h"
#include "io/link_packet.h"

namespace {

// The time-out of 10000 sets how long a sleeping endpoint is kept: asleep at 1000, it expires at
// 11000. The counter rises each time an endpoint tells its link that the peer should go.
struct CTimedLink : CIOObject {
  uint32_t TimeOut() const override { return 10000; }
  int gone = 0;
  void EndPointGone(CIOEndPoint*) override { ++gone; }
};

// Takes the packets of the types it is told to, keeping a reference to each.
struct CTakingListener : CIOListener {
  std::vector<uint8_t> takes;
  std::vector<TIOMessage*> taken;
  std::vector<uint32_t> departed;
  // Starts at -1 so that a reported count of 0 differs from no report.
  long targetCount = -1;
  ~CTakingListener() override {
    for (TIOMessage* m : taken) m->Delete();
  }
  bool IOEvent(CIOEndPoint*, TIOMessage*& message) override {
    if (std::find(takes.begin(), takes.end(), message->Type()) == takes.end()) return false;
    // The reference is added before returning true, because the endpoint drops its own once a
    // listener has taken the message. The destructor gives this one back.
    message->AddReference();
    taken.push_back(message);
    return true;
  }
  void IOEndPointDeparting(CIOEndPoint* endPoint) override { departed.push_back(endPoint->id); }
  void IOConnectionTargetChanged(const CIOConnectionTarget*, long count) override { targetCount = count; }
};

// Builds a bare six-byte head: type, version 3 and a payload count of 0. In these tests a screen
// packet at priority 0 plays the replaceable message, a file or chat packet at priority 1 the one
// that has to arrive.
TIOMessage* Message(uint8_t type, uint8_t priority) {
  const uint8_t bytes[] = {type, 3, 0, 0, 0, 0};
  TIOMessage* message = TIOMessage::Copy(bytes, sizeof bytes);
  message->priority = priority;
  return message;
}

// The count of 10 is the 16 bytes less the six-byte head. The request goes in at offset 12 before
// Seal runs, since a change after sealing makes the packet fail its check.
std::vector<uint8_t> SealedWithRequest(uint32_t request) {
  std::vector<uint8_t> bytes = {kPacketSealed, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  WriteLittleEndian32(bytes.data() + 12, request);
  reinterpret_cast<TIOPacket*>(bytes.data())->Seal();
  return bytes;
}

TEST(IOEndPoint, PacketsGoToTheListenerThatTakesThemOthersWait) {
  CIOManager manager;
  CTakingListener listener;
  listener.takes = {kPacketFile};
  manager.AddListener(&listener);
  CTimedLink link;
  CIOEndPoint* endPoint = manager.GetEndPoint(&link, 0);
  // Three packets in one call: a file with one payload byte (9), then an empty chat and an empty
  // clock packet, 7 + 6 + 6 bytes.
  const uint8_t stream[] = {kPacketFile, 3, 0, 0, 0, 1, 9, kPacketChat, 3, 0, 0, 0, 0, kPacketSetClock, 3, 0, 0, 0, 0};
  EXPECT_TRUE(endPoint->DataPresent(stream, sizeof stream, false));
  ASSERT_EQ(listener.taken.size(), 1u);
  EXPECT_EQ(listener.taken[0]->References(), 1) << "the endpoint dropped its own reference";
  EXPECT_EQ(listener.taken[0]->sourceEndPoint, endPoint->id);
  // The clock packet is acted on and still waits with the chat, so two are left after the listener
  // took the file.
  EXPECT_EQ(endPoint->ReceivedCount(), 2);
  EXPECT_EQ(endPoint->clockSet, 1);
  TIOMessage* waiting = endPoint->TakeReceived();
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->Type(), kPacketChat);
  waiting->Delete();
  const uint8_t foreign[] = {0x10};
  EXPECT_FALSE(endPoint->DataPresent(foreign, 1, true));
}

TEST(IOEndPoint, SealedPacketsAreAcknowledgedAndNeverDelivered) {
  CIOManager manager;
  CTakingListener listener;
  // The listener asks for sealed packets, so an empty list at the end shows they were not offered
  // to it, not that it declined them.
  listener.takes = {kPacketSealed};
  manager.AddListener(&listener);
  CTimedLink link;
  CIOEndPoint* endPoint = manager.GetEndPoint(&link, 0);
  std::vector<uint8_t> asking = SealedWithRequest(77), bad = SealedWithRequest(78), silent = SealedWithRequest(0);
  // Damaged after sealing, so request 78 must get no answer. The third packet is intact but
  // carries 0, which asks for none.
  bad[7] ^= 0x40;
  for (const auto* bytes : {&asking, &bad, &silent}) endPoint->DataPresent(bytes->data(), bytes->size(), false);
  EXPECT_TRUE(listener.taken.empty());
  EXPECT_EQ(endPoint->ReceivedCount(), 0);
  ASSERT_EQ(endPoint->SendQueueCount(), 1) << "one acknowledgement, for the good packet that asked";
  TIOMessage* ack = endPoint->TakeFront();
  ASSERT_EQ(ack->size, long(kAcknowledgementBytes));
  EXPECT_EQ(ReadLittleEndian32(ack->data + 16), 77u);
  endPoint->FinishFront(ack);
  EXPECT_EQ(endPoint->SendQueueCount(), 0);
}

TEST(IOEndPoint, ReplaceableMessagesAreDroppedWithoutALinkOrWhenOneWaits) {
  CIOManager manager;
  CTimedLink link;
  CIOEndPoint* endPoint = manager.GetEndPoint(&link, 0);
  EXPECT_TRUE(endPoint->PostMessage(Message(kPacketScreen, 0)));
  EXPECT_FALSE(endPoint->PostMessage(Message(kPacketScreen, 0))) << "one of its type waits";
  EXPECT_TRUE(endPoint->PostMessage(Message(kPacketFile, 1)));
  EXPECT_EQ(endPoint->SendQueueCount(), 2);
  TIOMessage* front = endPoint->TakeFront();
  EXPECT_EQ(front->Type(), kPacketFile) << "the higher priority first";
  EXPECT_TRUE(front->flags & kIOMessageBeingWritten);
  endPoint->FinishFront(front);

  // Sleeping takes the link away. From here a replaceable message is refused, while one that has
  // to arrive is queued for the peer's return.
  endPoint->Sleep(5000);
  EXPECT_EQ(endPoint->SendQueueCount(), 0) << "the replaceable message went with the link";
  EXPECT_FALSE(endPoint->PostMessage(Message(kPacketScreen, 0)));
  EXPECT_TRUE(endPoint->PostMessage(Message(kPacketFile, 1)));
  EXPECT_EQ(endPoint->SendQueueCount(), 1);
}

TEST(IOEndPoint, AQueueThatIsNotReadIsBoundedAndItsPeerLetGo) {
  CIOManager manager;
  CTimedLink link;
  CIOEndPoint* endPoint = manager.GetEndPoint(&link, 0);
  // A written replaceable message does not keep the next of its type out.
  EXPECT_TRUE(endPoint->PostMessage(Message(kPacketScreen, 0)));
  TIOMessage* writing = endPoint->TakeFront();
  EXPECT_TRUE(endPoint->PostMessage(Message(kPacketScreen, 0))) << "the other one is being written";
  EXPECT_FALSE(endPoint->PostMessage(Message(kPacketScreen, 0)));
  endPoint->FinishFront(writing);
  EXPECT_EQ(endPoint->SendQueueCount(), 1);
  // Counts from 1 because the second screen message already fills one place, so the loop ends with
  // the queue exactly full.
  for (size_t i = 1; i < kSendQueueCap; ++i) ASSERT_TRUE(endPoint->PostMessage(Message(kPacketFile, 1)));
  EXPECT_EQ(link.gone, 0);
  EXPECT_FALSE(endPoint->PostMessage(Message(kPacketFile, 1))) << "past the bound";
  EXPECT_EQ(endPoint->SendQueueCount(), long(kSendQueueCap));
  EXPECT_EQ(link.gone, 1) << "the transport lets the peer go";
  // The order holds: the urgent messages first, then the replaceable one.
  std::vector<uint8_t> order;
  // TakeFront answers null on an empty queue, which ends the loop.
  while (TIOMessage* front = endPoint->TakeFront()) {
    order.push_back(front->Type());
    endPoint->FinishFront(front);
  }
  ASSERT_EQ(order.size(), kSendQueueCap);
  EXPECT_EQ(std::count(order.begin(), order.end() - 1, kPacketFile), long(kSendQueueCap) - 1);
  EXPECT_EQ(order.back(), kPacketScreen);
  // The queue is empty by now, so only the size of this message can cause the refusal. The bytes
  // have a bound of their own beside the number of messages.
  TIOMessage* big = TIOMessage::Create(kSendQueueBytesCap + 1);
  ASSERT_NE(big, nullptr);
  std::memset(big->Bytes(), 0, 6);
  big->Bytes()[0] = kPacketFile;
  EXPECT_FALSE(endPoint->PostMessage(big)) << "past the bytes' bound";
  EXPECT_EQ(link.gone, 2);
}

TEST(IOEndPoint, ASleepingPeerComesBackToItsQueueByPeerIdAndExpiresOtherwise) {
  CIOManager manager;
  CTakingListener listener;
  manager.AddListener(&listener);
  CTimedLink link;
  // A peer id other than 0 lets the endpoint be found again. With 0 a new endpoint is made at each
  // call, as the later request shows.
  CIOEndPoint* first = manager.GetEndPoint(&link, 0x1234);
  // Copied while the endpoint lives, for the post after it has expired.
  const uint32_t id = first->id;
  EXPECT_TRUE(first->PostMessage(Message(kPacketFile, 1)));
  manager.SleepEndPointsOf(&link, 1000);
  EXPECT_EQ(first->object, nullptr);
  EXPECT_EQ(first->expiry, 11000u);
  CIOEndPoint* again = manager.GetEndPoint(&link, 0x1234);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->id, id);
  EXPECT_EQ(again->SendQueueCount(), 1) << "its message waited";
  CIOEndPoint* other = manager.GetEndPoint(&link, 0);
  EXPECT_NE(other, first);
  EXPECT_GT(other->id, id);
  EXPECT_EQ(manager.FindEndPoint(other->id), other);

  manager.SleepEndPointsOf(&link, 1000);
  // One tick before 11000 both sleepers are kept; at 11000 itself they go, so the expiry time is
  // the first moment at which an endpoint is gone.
  manager.UpKeep(10999);
  EXPECT_EQ(manager.EndPointCount(), 2);
  manager.UpKeep(11000);
  EXPECT_EQ(manager.EndPointCount(), 0);
  EXPECT_EQ(listener.departed.size(), 2u);
  EXPECT_FALSE(manager.PostTo(id, Message(kPacketFile, 1))) << "a vanished endpoint is a failed send";
}

// Posting keeps one reference per queue that holds the message: the sender's own is dropped,
// whether the message went to one endpoint, to every one or to none.
TEST(IOEndPoint, PostsToOneOrEveryEndPointLeaveOneReferencePerQueue) {
  CIOManager manager;
  CTimedLink link;
  CIOEndPoint* first = manager.GetEndPoint(&link, 0);
  CIOEndPoint* excluded = manager.GetEndPoint(&link, 0);
  CIOEndPoint* third = manager.GetEndPoint(&link, 0);
  excluded->excludedFromBroadcast = 1;

  TIOMessage* everyone = Message(kPacketChat, 1);
  everyone->AddReference();  // the test's own, to look at the count afterwards
  EXPECT_TRUE(manager.IOPostToAll(everyone));
  EXPECT_EQ(first->SendQueueCount(), 1);
  EXPECT_EQ(excluded->SendQueueCount(), 0) << "skipped by posts to every endpoint";
  EXPECT_EQ(third->SendQueueCount(), 1);
  EXPECT_EQ(everyone->References(), 3) << "two queues and the test";

  TIOMessage* one = Message(kPacketFile, 1);
  one->AddReference();
  EXPECT_TRUE(manager.PostTo(excluded->id, one)) << "a post to one endpoint reaches an excluded one";
  EXPECT_EQ(excluded->SendQueueCount(), 1);
  EXPECT_EQ(one->References(), 2) << "the queue and the test";

  TIOMessage* replaceable = Message(kPacketScreen, 0);
  replaceable->AddReference();
  // Without a link no queue accepts the replaceable message, and IOPostToAll must still drop the
  // reference it was given.
  manager.SleepEndPointsOf(&link, 0);
  EXPECT_FALSE(manager.IOPostToAll(replaceable)) << "no endpoint has a transport for a replaceable message";
  EXPECT_EQ(replaceable->References(), 1) << "only the test's";
  EXPECT_FALSE(manager.IOPostToAll(nullptr));

  everyone->Delete();
  one->Delete();
  replaceable->Delete();
}

TEST(IOEndPoint, TargetsAreRefreshedByPeerIdAndExpire) {
  CIOManager manager;
  CTakingListener listener;
  manager.AddListener(&listener);
  CTimedLink link;
  CIOConnectionTarget target{kNetworkTargetKind, {L'B'}, 99, &link};
  target.expiry = 10000;
  EXPECT_TRUE(manager.UpdateConnectionTargets(target));
  EXPECT_EQ(manager.targetListChanged.load(), 1);
  // Cleared by hand, so that the next check sees only what the next update does.
  manager.targetListChanged = 0;
  target.expiry = 20000;
  target.port = 5;  // same peer id: the same target
  EXPECT_FALSE(manager.UpdateConnectionTargets(target));
  EXPECT_EQ(manager.targetListChanged.load(), 0);
  // A beacon under a new name renames the peer: one target, the list to be shown again.
  target.name[0] = L'C';
  EXPECT_FALSE(manager.UpdateConnectionTargets(target));
  EXPECT_EQ(manager.targetListChanged.load(), 1);
  ASSERT_EQ(manager.Targets().size(), 1u);
  EXPECT_EQ(manager.Targets()[0].name[0], L'C');
  manager.targetListChanged = 0;
  // 15000 lies past the first expiry of 10000 and before the refreshed 20000, so the target
  // survives only if the second update moved its expiry.
  manager.UpKeep(15000);
  EXPECT_EQ(listener.targetCount, 1) << "its expiry moved forward";
  manager.UpKeep(20000);
  EXPECT_EQ(listener.targetCount, 0);
  EXPECT_EQ(manager.targetListChanged.load(), 1);
}

}  // namespace
