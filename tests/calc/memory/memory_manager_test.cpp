// The memory manager on the running calculator: opened by Shift+Math, one row per kind with the
// CAS variables' row only while there are some, rows that open their kind's view, Del that asks
// before emptying one kind (the two histories apart), Clear that empties all but the backups, and
// deleteType as exam mode calls it, and Send and Send All with a calculator linked.
#include <gtest/gtest.h>

#include "kit/core/app.h"
#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/views.h"
#include "cas/cas.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/object_transfer.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "tests/calc/memory/memory_test_util.h"
#include "tests/support/calc_programs.h"
#include "tests/support/linked_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "widgets/chooser/choose2.h"

namespace {

using memtest::BoxText;
using memtest::Settle;

// The manager is identified by the address of its row in SystemViews, which Settle compares with
// and SetView accepts.
const TView *Manager() { return &SystemViews.rows[ViewMemoryManager]; }

// Parses, stores and then releases its own hold on the value. It works on the calculator's CAS
// state, so it is called inside RunOnCalc.
void SetCas(const char *name, const char *text) {
  TCasValue value{};
  ASSERT_TRUE(CasParseText(text, &value));
  ASSERT_TRUE(SetCasVar(name, &value));
  CasValueRelease(&value);
}

// The rows' kinds as the open memory manager maps them.
std::vector<long> RowKinds(CCalcHarness &firmware) {
  // Stays empty if the manager is not open: the ASSERT leaves only the lambda, and the empty list
  // then fails the caller's comparison.
  std::vector<long> kinds;
  firmware.RunOnCalc([&](CCalc &) {
    CChoose2 *chooser = MemoryView::Chooser();
    ASSERT_NE(chooser, nullptr);
    auto *lists = static_cast<MemoryView::TLists *>(chooser->userData);
    ASSERT_NE(lists, nullptr);
    // The chooser's count and the mapping must agree, since the loop below asks KindOfRow about
    // each row the chooser shows.
    EXPECT_EQ(chooser->GetNbObjs(), MemoryView::RowCount(*lists));
    for (long row = 0; row < chooser->GetNbObjs(); ++row) kinds.push_back(MemoryView::KindOfRow(*lists, row));
  });
  return kinds;
}

TEST(MemoryManager, ShiftMathOpensItWithTheCasVariablesRowOnlyWhileThereAreSome) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Starts without CAS variables, so kind 8 has no row. From there on row and kind differ: row 8
  // is kind 9, the backups.
  firmware.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  EXPECT_EQ(RowKinds(firmware), (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_STREQ(MemoryView::Chooser()->GetNthItemText(8), CResourceFile::StringFromID(117, 0)) << "Backups last";
  });

  // The variable is added while the manager is closed, and opening it again must pick up the new
  // row.
  firmware.PostKey(K_Esc);
  ASSERT_TRUE(Settle(firmware, &SystemViews.rows[ViewHome]));
  firmware.RunOnCalc([](CCalc &) { SetCas("memtestv", "x^2+1"); });
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  EXPECT_EQ(RowKinds(firmware), (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // Deleting every CAS variable takes its row away.
  firmware.RunOnCalc([](CCalc &) { MemoryView::Chooser()->SetSelected(8); });
  firmware.PostKey(K_Bksp);
  firmware.WaitIdle();
  EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(1590, 0));
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  // The row goes while the manager stays open, so the list is rebuilt after the deletion and not
  // just on opening.
  EXPECT_EQ(RowKinds(firmware), (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
  firmware.RunOnCalc([](CCalc &) { EXPECT_FALSE(IsCasVar("memtestv", nullptr)); });
}

TEST(MemoryManager, RowsOpenTheirViewsAndTheHistoryRowsChooseTheHomeView) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Rows are given as shown without CAS variables, so 8 is the backups. The CAS history row comes
  // before the Home one on purpose: it leaves HomeScreenCas at 1, so the last case passes only if
  // opening row 5 sets it back to 0.
  const struct {
    long row;
    const TView *view;
    uint8_t cas;  // HomeScreenCas after opening, for the Home rows
  } cases[] = {
      {4, &SystemViews.rows[ViewListCatalog], 0}, {3, &SystemViews.rows[ViewMatrixCatalog], 0},
      {7, &MemoryView::ViewMemoryVars, 0},        {8, &MemoryView::ViewMemoryBackups, 0},
      {6, &SystemViews.rows[ViewHome], 1},        {5, &SystemViews.rows[ViewHome], 0},
  };
  firmware.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
  for (const auto &c : cases) {
    SCOPED_TRACE(c.row);
    // The previous case left the manager for another view, so each round opens it again before
    // selecting a row.
    firmware.RunOnCalc([](CCalc &calc) { calc.SetView(Manager(), false); });
    ASSERT_TRUE(Settle(firmware, Manager()));
    firmware.RunOnCalc([&](CCalc &) { MemoryView::Chooser()->SetSelected(c.row); });
    firmware.PostKey(K_Enter);
    ASSERT_TRUE(Settle(firmware, c.view));
    if (c.view == &SystemViews.rows[ViewHome])
      firmware.RunOnCalc([&](CCalc &calc) { EXPECT_EQ(calc.more.HomeScreenCas, c.cas); });
  }
}

TEST(MemoryManager, DelOnHistoryClearsHomeAndRpnAndOnCasOnlyTheCasHistoryAfterTheSameQuestion) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Adds one entry to each of three histories: the last argument of AddToStack picks Home with
  // false and RPN with true, and the CAS entry is pushed separately. The later counts of 1 rest on
  // this.
  auto fill = [&] {
    firmware.RunOnCalc([](CCalc &calc) {
      calc.AddToStack(TZQObj::NewReal(7), {}, false);
      calc.AddToStack(TZQObj::NewReal(8), {}, true);
      TCasValue value{};
      ASSERT_TRUE(CasParseText("y+2", &value));
      CasHistoryPush(&value, 0);
      CasValueRelease(&value);
    });
  };
  // Loads the CAS state and empties its history first, so that the entry from fill is the only one
  // and the count of 1 below is exact.
  firmware.RunOnCalc([](CCalc &) {
    CasStateLoad();
    CasHistoryClear();
  });
  fill();
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  firmware.RunOnCalc([](CCalc &) { MemoryView::Chooser()->SetSelected(MemoryKindHistory); });
  firmware.PostKey(K_Bksp);
  firmware.WaitIdle();
  const std::wstring question = CResourceFile::StringFromID(1588, 0);
  EXPECT_EQ(BoxText(firmware), question);
  firmware.PostKey(K_Esc);  // Cancel deletes nothing
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.stackSize, 1); });

  // The question was cancelled, so Bksp raises it again and the queued Enter answers it.
  firmware.PostKey(K_Bksp);
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.calcData.stackSize, 0);
    EXPECT_EQ(calc.calcData.RPNstackSize, 0);
    EXPECT_EQ(calc.stacko[0], nullptr);
    EXPECT_EQ(CasHistoryCount(), 1) << "the CAS history stays";
  });

  // The Home and RPN histories were emptied, so they need new entries to show that clearing the
  // CAS history spares them.
  fill();
  firmware.RunOnCalc([](CCalc &) { MemoryView::Chooser()->SetSelected(MemoryKindCas); });
  // The shifted Bksp is used here, and it too asks about the highlighted kind and empties just
  // that one.
  firmware.PostKey(KS_Bksp);
  firmware.WaitIdle();
  EXPECT_EQ(BoxText(firmware), question);
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(CasHistoryCount(), 0);
    EXPECT_EQ(calc.calcData.stackSize, 1) << "the Home history stays";
    EXPECT_EQ(calc.calcData.RPNstackSize, 1);
  });
}

TEST(MemoryManager, ClearKeepsTheBackupsResetsTheBuiltInAppsAndLeavesEmptySlotsAtZero) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // The count before clearing, compared afterwards: a reset app keeps its place, while a removed
  // one would lower the number.
  long apps = 0;
  firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_TRUE(Backup(L"kept", true));
    ASSERT_TRUE(calc.ListsGetList(1) != nullptr);
    TZQObj *list = TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2));
    // The slot will own the new list, so a reference is taken for it. The old list is released
    // before the pointer is overwritten, since the slot is the last place to find it.
    list->IncRef();
    TZQObj::Release(*calc.ListsGetList(1));
    *calc.ListsGetList(1) = list;
    calc.AddVar(L"uservar", TZQObj::NewReal(3));
    calc.AddNote(L"anote");
    apps = calc.services.appCount;
  });
  // With no apps at all, an unchanged count would prove nothing.
  ASSERT_GT(apps, 0);
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  firmware.RunOnCalc([](CCalc &) {
    auto *lists = static_cast<MemoryView::TLists *>(MemoryView::Chooser()->userData);
    // The lists must take up space before the clearing, or the 0 expected afterwards would hold
    // without any work done.
    EXPECT_GT(MemoryView::KindBytes(*lists, MemoryKindLists), 0u);
    EXPECT_GT(MemoryView::KindBytes(*lists, MemoryKindBackups), 0u);
  });
  firmware.PostKey(KS_Esc);
  firmware.WaitIdle();
  EXPECT_EQ(BoxText(firmware), CResourceFile::StringFromID(1586, 0));
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.services.appCount, apps) << "built-in apps are reset, not removed";
    EXPECT_EQ(calc.services.homeVarCount, 0);
    EXPECT_EQ(calc.noteCount, 0);
    // The lists are fetched from the chooser again and not kept from before the clearing, so the
    // sizes are those the manager shows now.
    auto *lists = static_cast<MemoryView::TLists *>(MemoryView::Chooser()->userData);
    EXPECT_EQ(MemoryView::KindBytes(*lists, MemoryKindLists), 0u);
    EXPECT_EQ(MemoryView::KindBytes(*lists, MemoryKindMatrices), 0u);
    EXPECT_GT(MemoryView::KindBytes(*lists, MemoryKindBackups), 0u) << "backups stay";
    // The list of names comes without an owner. Taking a reference and releasing it at the end
    // frees it after its length, 1 for the backup kept, has been read.
    TZQObj *names = ListBackups(false);
    names->IncRef();
    EXPECT_EQ(names->List()->Length(), 1);
    TZQObj::Release(names);
  });
}

TEST(MemoryManager, DeleteTypeOfUserVariablesResetsTheBuiltInOnesAndIgnoresOtherKinds) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    calc.AddVar(L"uservar", TZQObj::NewReal(3));
    // Puts a 5 into a built-in variable, so that the reset to 0 can be seen.
    TZQObj *five = TZQObj::NewReal(5);
    five->IncRef();
    TZQObj::Release(calc.RARZT[0]);
    calc.RARZT[0] = five;
    // Kinds run from 0 to 9, so these lie just below, just above and far outside the range. The
    // user variable must survive all three calls.
    for (int64_t outside : {-1, 10, 1000}) deleteType(outside);
    EXPECT_EQ(calc.services.homeVarCount, 1);
    deleteType(MemoryKindHomeVars);
    EXPECT_EQ(calc.services.homeVarCount, 0);
    // Starts at 1, so the 0 expected below has to come from GetReal and not from the initial
    // value.
    unsigned long long packed = 1;
    ASSERT_TRUE(calc.RARZT[0]->GetReal(&packed));
    EXPECT_EQ(packed, 0u);
    // A reset puts a zero of the variable's own type in place and does not leave the slot empty:
    // real here, complex for the Z variables.
    EXPECT_EQ(calc.RARZT[0]->Kind(), ZQObjReal);
    EXPECT_EQ(calc.Z0Z9[1]->Kind(), ZQObjComplex);
  });
}

TEST(MemoryManager, InfoShowsTheFreeMemoryAndStorageAndViewOpensTheHighlightedRow) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  softkeys::Tap(firmware, 2);
  const std::wstring info = BoxText(firmware);
  // The labels come from the resources and the amounts are not checked, since free memory and
  // storage differ from one run to the next.
  const std::wstring memory = std::wstring(CResourceFile::StringFromID(1624, 0)) + L": ";
  const std::wstring storage = std::wstring(L"\n") + CResourceFile::StringFromID(1625, 0) + L": ";
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // text begins with the memory line.
  EXPECT_EQ(info.rfind(memory, 0), 0u) << testing::PrintToString(info);
  EXPECT_NE(info.find(storage), std::wstring::npos);
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) { MemoryView::Chooser()->SetSelected(MemoryKindLists); });
  softkeys::Tap(firmware, 6);
  EXPECT_TRUE(Settle(firmware, &SystemViews.rows[ViewListCatalog]));
}

// The kind and name of every packet queued for the endpoint, inflated where compressed.
std::vector<std::pair<long, std::wstring>> SentObjects(CIOEndPoint *endPoint) {
  // Reads the packets that SentInflated returns and keeps those that start with kPacketFile and
  // have the full ten bytes before the name. Byte 6 is the object's type and byte 7 the length of
  // its name in bytes.
  std::vector<std::pair<long, std::wstring>> objects;
  for (const std::vector<uint8_t> &bytes : linkedcalc::SentInflated(endPoint)) {
    if (bytes.size() < 10 || bytes[0] != kPacketFile) continue;
    std::wstring name;
    // The name is in two-byte characters, low byte first. For M1, byte 7 is 4 and the bytes 4D 00
    // 31 00 follow: i takes 10 and 12 and then stops. The second condition keeps a length that is
    // too large from reading past the packet.
    for (size_t i = 10; i + 1 < 10 + size_t(bytes[7]) && i + 1 < bytes.size(); i += 2)
      name += wchar_t(bytes[i] | (bytes[i + 1] << 8));
    objects.emplace_back(long(bytes[6]), name);
  }
  return objects;
}

// The ten slots in the order they are sent, from 0 to 9, so M0 comes first here, although the
// matrix catalog lists it after M9.
std::vector<std::pair<long, std::wstring>> Slots(long type, wchar_t letter) {
  std::vector<std::pair<long, std::wstring>> slots;
  for (wchar_t digit = L'0'; digit <= L'9'; ++digit) slots.emplace_back(type, std::wstring{letter, digit});
  return slots;
}

// With a calculator linked, Send (soft key 4) sends every object of the highlighted kind and is
// blank on the rows whose kind does not travel; Send All (soft key 3) sends the lists, the
// matrices, the notes, the programs and the apps, in this order.
TEST(MemoryManager, SendAndSendAllSendTheObjectsOfTheirKinds) {
  linkedcalc::CLinkedCalc linked;
  CCalcHarness &firmware = linked.firmware;
  std::vector<std::pair<long, std::wstring>> apps;
  firmware.RunOnCalc([&](CCalc &calc) {
    AddProgram(calc, L"PRSENT", L"EXPORT PRSENT()\nBEGIN\n RETURN 1;\nEND;");
    const long note = calc.AddNote(L"nsent");
    ASSERT_GE(note, 0);
    // The names of the apps are read from the calculator, so the expected list follows the apps it
    // has, in its own order.
    for (long i = 0; i < calc.services.appCount; ++i) apps.emplace_back(long(OT_App), calc.services.apps[i]->name);
  });
  ASSERT_FALSE(apps.empty());
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  const std::wstring send = CResourceFile::StringFromID(19, 0);
  // Matrices and lists send all ten slots, although the test stored nothing in them. An empty list
  // of objects stands for a kind that does not travel.
  const struct {
    long row;
    std::vector<std::pair<long, std::wstring>> sent;
  } rows[] = {
      {MemoryKindApps, apps},
      {MemoryKindPrograms, {{long(OT_Program), L"PRSENT"}}},
      {MemoryKindNotes, {{long(OT_Note), L"nsent"}}},
      {MemoryKindMatrices, Slots(OT_Matrix, L'M')},
      {MemoryKindLists, Slots(OT_List, L'L')},
      {MemoryKindHistory, {}},
      {MemoryKindCas, {}},
      {MemoryKindHomeVars, {}},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.row);
    firmware.RunOnCalc([&](CCalc &) { MemoryView::Chooser()->SetSelected(r.row); });
    EXPECT_EQ(softkeys::Label(firmware, 4), r.sent.empty() ? L"" : send);
    // The key is also pressed where its label is blank, to show that nothing is sent there.
    softkeys::Tap(firmware, 4);
    firmware.WaitIdle();
    // Compared with this row's objects alone, so a read of the endpoint has to cover just what was
    // sent since the previous one.
    EXPECT_EQ(SentObjects(linked.first), r.sent);
    EXPECT_TRUE(Settle(firmware, Manager())) << "the manager stays";
  }
  EXPECT_EQ(softkeys::Label(firmware, 3), CResourceFile::StringFromID(1587, 0));
  softkeys::Tap(firmware, 3);
  firmware.WaitIdle();
  // Built in the order Send All must follow. Comparing whole vectors makes a missing, an extra and
  // a misplaced object fail alike.
  std::vector<std::pair<long, std::wstring>> all = Slots(OT_List, L'L');
  for (const auto &kind : {Slots(OT_Matrix, L'M'), {{long(OT_Note), L"nsent"}}, {{long(OT_Program), L"PRSENT"}}, apps})
    all.insert(all.end(), kind.begin(), kind.end());
  EXPECT_EQ(SentObjects(linked.first), all);
}

// Without a linked calculator neither key shows.
TEST(MemoryManager, NoSendKeysWithoutALinkedCalculator) {
  // The plain harness is used here in place of CLinkedCalc, so no calculator is connected when the
  // manager opens.
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_Math));
  ASSERT_TRUE(Settle(firmware, Manager()));
  EXPECT_EQ(softkeys::Label(firmware, 3), L"");
  EXPECT_EQ(softkeys::Label(firmware, 4), L"");
}

}  // namespace
