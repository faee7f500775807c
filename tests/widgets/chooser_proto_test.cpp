// Chooser prototypes: the owner is found again from the tree's menu id; it gives the initial
// selection (an index beyond the entries selects nothing), reading the data its opener stashed on
// the desktop, which the chooser takes over; data nobody reads is dropped when the chooser opens;
// a choice calls the owner's action, the plain callback and the notice once each, after the
// chooser chain has closed; a refused menu beeps and opens nothing.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/widgets/chooser_test_util.h"
#include "widgets/chooser/chooser_proto.h"

namespace {

constexpr long kMenuId = 3;
constexpr long kCentred = 6;

struct TOwner {
  long initial = 0;
  uint8_t flags = 255;
  bool available = true;
  void *seenData = nullptr;
  std::vector<std::string> calls;

  void Act(long item) { Record("action", item); }
  long Initial(TChooserStash &stash) {
    seenData = stash.data;
    stash.flags = flags;
    return initial;
  }
  bool Available(long) { return available; }
  // What ran, and whether a chooser still held the keys then.
  void Record(const char *what, long item) {
    const bool chooserOpen = dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr;
    calls.push_back(std::string(what) + " " + std::to_string(item) + (chooserOpen ? " open" : ""));
  }
};

TOwner *owner = nullptr;

void ActCB(TOwner *o, long item) { o->Record("callback", item); }
void ChosenCB(TOwner *o, long item, bool chosen, void *) {
  if (chosen) o->Record("chosen", item);
}

const TChoose2Container kTree = {{Choose2Header(kChooseContainer), nullptr},
                                 nullptr,
                                 0,
                                 TChoose2Item::ClonesCB<kListItem>,
                                 ListCount,
                                 nullptr,
                                 kMenuId,
                                 nullptr};

const TChooserProto<TOwner> kWithSelection = {&kTree,  nullptr,          nullptr, nullptr, &TOwner::Available,
                                              nullptr, &TOwner::Initial, nullptr, nullptr, nullptr};
const TChooserProto<TOwner> kActing = {&kTree,  &TOwner::Act, ActCB,   ChosenCB, &TOwner::Available,
                                       nullptr, nullptr,      nullptr, nullptr,  nullptr};
const TChooserProto<TOwner> *shown = nullptr;

class ChooserProto : public ChooserFixture {
 protected:
  void SetUp() override {
    ChooserFixture::SetUp();
    Fill(3);
    owner = &own;
  }
  void TearDown() override {
    ChooserFixture::TearDown();
    owner = nullptr;
    shown = nullptr;
  }
  CChoose2 *Show(const TChooserProto<TOwner> &proto) {
    shown = &proto;
    return proto.ShowFor(&own, kCentred);
  }
  // Data an opener leaves for the chooser's callbacks.
  static void *StashOnDesktop() {
    void *data = malloc(8);
    EXPECT_TRUE(Desktop->Stash(kStashInitData, data, Cwindow::TStashed::Free));
    return data;
  }
  TOwner own;
};

}  // namespace

template <>
const TChooserProto<TOwner> *ChooserProtoFor<TOwner>(long menuId, TOwner *&found) {
  found = owner;
  return menuId == kMenuId ? shown : nullptr;
}

namespace {

TEST_F(ChooserProto, TheOwnerGivesTheInitialSelection) {
  const struct {
    long index;
    uint8_t flags;
    long selected, previous;
  } cases[] = {
      {2, 255, 2, 2},  // flag bit 1: also the previous selection
      {1, 0, 1, 0},
      {7, 255, 0, 0},  // beyond the three entries: nothing selected, nothing recorded
      {-1, 255, 0, 0},
  };
  for (const auto &c : cases) {
    own.initial = c.index;
    own.flags = c.flags;
    void *data = StashOnDesktop();
    CChoose2 *chooser = Show(kWithSelection);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(own.seenData, data) << "the opener's data reaches the owner";
    EXPECT_EQ(Desktop->FindStashed(kStashInitData), nullptr) << "the chooser took it over";
    EXPECT_EQ(chooser->Selected(), c.selected) << c.index;
    EXPECT_EQ(chooser->layout.previous, c.previous) << c.index;
    delete chooser;
  }
}

TEST_F(ChooserProto, DataNobodyReadsIsDropped) {
  StashOnDesktop();
  CChoose2 *chooser = Show(kActing);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(Desktop->FindStashed(kStashInitData), nullptr);
  EXPECT_EQ(chooser->FindStashed(kStashInitData), nullptr);
}

TEST_F(ChooserProto, AChoiceCallsEachCallbackOnceAfterTheChainClosed) {
  ASSERT_NE(Show(kActing), nullptr);
  Key(K_Down);
  Key(K_Enter);
  EXPECT_EQ(own.calls, (std::vector<std::string>{"action 1", "callback 1", "chosen 1"}));
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_EQ(sink->typed, L"") << "the choice is the owner's, not typed";
}

TEST_F(ChooserProto, ARefusedMenuBeepsAndOpensNothing) {
  own.available = false;
  const int before = warnings;
  EXPECT_EQ(Show(kActing), nullptr);
  EXPECT_EQ(warnings, before + 1);
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_TRUE(own.calls.empty());
}

}  // namespace
