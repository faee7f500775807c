// Apps over the link: an app's record, note, program and further files in one packet, stored back
// as an app of the packet's name; damaged app data and further files named outside the folder
// refused; and the whole calculator, apps included, sent to the asker only.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "link/app_transfer.h"
#include "calc/core/calc.h"
#include "link/link_requests.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "tests/support/fake_link.h"
#include "tests/support/file_packet.h"
#include "tests/support/harness_calc.h"
#include "tests/support/linked_calc.h"

namespace {

namespace fs = std::filesystem;
using testpacket::DataOf;
using testpacket::FilePacket;
using testpacket::TBytes;

// Searches by the stored name, not the display name. Null means no such app, which is what the
// refusal test looks for.
CApp *AppNamed(CCalc &calc, const wchar_t *name) {
  for (long i = 0; i < calc.services.appCount; ++i)
    if (std::wstring(calc.services.apps[i]->name) == name) return calc.services.apps[i];
  return nullptr;
}

using linkedcalc::Deliver;

// The packets queued for the endpoint, inflated where they were compressed.
std::vector<TBytes> Sent(CIOEndPoint *endPoint) { return linkedcalc::SentInflated(endPoint); }

// Appends four bytes, the most significant first: 1000 becomes 00 00 03 E8. Each block of app data
// starts with its size in this form.
void PutBig(TBytes &out, uint32_t value) {
  uint8_t b[4];
  WriteBigEndian32(b, value);
  out.insert(out.end(), b, b + 4);
}

// App data of a record, no note, no program and the further files given as (name units, bytes).
TBytes AppData(const TBytes &record, const std::vector<std::pair<std::wstring, TBytes>> &files) {
  // The blocks stand in a fixed order: record, note, program, then the further files. An absent
  // note or program still takes its four-byte zero size, since blocks are told apart by position.
  TBytes d;
  PutBig(d, uint32_t(record.size()));
  d.insert(d.end(), record.begin(), record.end());
  PutBig(d, 0);
  PutBig(d, 0);
  for (const auto &[name, bytes] : files) {
    // The size covers the name, its zero unit and the contents, but not the size field itself:
    // "ok.txt" with two bytes gives 2 + 12 + 2 = 16.
    PutBig(d, uint32_t(bytes.size() + 2 * name.size() + 2));
    // Name units go low byte first, unlike the sizes.
    for (wchar_t c : name) d.insert(d.end(), {uint8_t(c), uint8_t(uint32_t(c) >> 8)});
    d.insert(d.end(), {0, 0});
    d.insert(d.end(), bytes.begin(), bytes.end());
  }
  return d;
}

// The app packets travel over a cable link.
struct CLinkedCalc : linkedcalc::CLinkedCalc {
  CLinkedCalc() : linkedcalc::CLinkedCalc(kUsbClientLinkKind) {}
};

TEST(AppTransfer, AnAppTravelsWithItsNoteProgramAndFilesAndIsStoredUnderThePacketsName) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    auto *app = new CApp(0, L"Trip");
    ASSERT_TRUE(AppCore.appendApp(app));
    ASSERT_TRUE(app->GetNote().SetText(L"pack light"));
    app->state |= AppStateSave;
    ASSERT_TRUE(app->Save());
    ASSERT_TRUE(app->program->SetSource(wcsdup(L"EXPORT Miles()\nBEGIN\n RETURN 42;\nEND;"), true, false));
    app->program->save();
    std::ofstream(linked.folder.Path("Trip.zqappdir/data.txt"), std::ios::binary) << "12,13,14";
    ASSERT_TRUE(IOSendFile(linked.first->id, L"Trip", OT_App, false, false));
    const std::vector<TBytes> sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0][6], OT_App);
    const TBytes data = DataOf(sent[0]);
    // Splits the data with the program's own reader rather than by offsets. Blocks 0 to 2 are the
    // record, note and program, so further files start at index 3.
    std::vector<TAppFile> blocks;
    ASSERT_TRUE(AppFilesPacketToFiles(long(data.size()), data.data(), blocks));
    ASSERT_GE(blocks.size(), 4u);
    bool file = false;
    // The folder may hold other files as well, so data.txt is searched for and not expected at a
    // fixed index. The size is compared before memcmp, which keeps it from reading past a shorter
    // block.
    for (size_t i = 3; i < blocks.size(); ++i)
      file = file ||
             (blocks[i].name == L"data.txt" && blocks[i].size == 8 && std::memcmp(blocks[i].data, "12,13,14", 8) == 0);
    EXPECT_TRUE(file) << "the further file travels";

    // Both endpoints belong to the same calculator, where "Trip" already exists. The new name
    // shows that the app is named by the packet and not by the data inside it.
    Deliver(calc, linked.second, FilePacket(OT_App, L"Trip2", data));
    CApp *copy = AppNamed(calc, L"Trip2");
    ASSERT_NE(copy, nullptr) << "a new app of the packet's name";
    EXPECT_EQ(copy->record.type, app->record.type);
    ASSERT_NE(copy->GetNote().text, nullptr);
    EXPECT_EQ(std::wstring(copy->GetNote().text), L"pack light");
    const wchar_t *source = copy->program->GetSourceInternal(false);
    ASSERT_NE(source, nullptr);
    EXPECT_NE(std::wstring(source).find(L"RETURN 42"), std::wstring::npos);
    std::ifstream stored(linked.folder.Path("Trip2.zqappdir/data.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), "12,13,14");
    // Sent again, the same name replaces the app's files rather than adding an app.
    const long apps = calc.services.appCount;
    // The count is taken after the first delivery, so an app added by the second one would show.
    Deliver(calc, linked.second, FilePacket(OT_App, L"Trip2", data));
    EXPECT_EQ(calc.services.appCount, apps);
    EXPECT_TRUE(Sent(linked.second).empty()) << "nothing answers an app";
    // Protocol version 2 takes no apps.
    Link->SetIoProtVersionNum(2);
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Trip", OT_App, false, false));
    // Back to the version that carries apps, so the next refusal is due to the unknown name alone.
    Link->SetIoProtVersionNum(1);
    EXPECT_FALSE(IOSendFile(linked.first->id, L"NoSuchApp", OT_App, false, false));
  });
}

TEST(AppTransfer, DamagedAppDataAndFilesNamedOutsideTheFolderAreRefused) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    auto *app = new CApp(0, L"Model");
    ASSERT_TRUE(AppCore.appendApp(app));
    app->state |= AppStateSave;
    ASSERT_TRUE(app->Save());
    // The app is sent only to obtain a valid record, which the damaged cases below are built
    // around.
    ASSERT_TRUE(IOSendFile(linked.first->id, L"Model", OT_App, false, false));
    const std::vector<TBytes> sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 1u);
    const TBytes good = DataOf(sent[0]);
    std::vector<TAppFile> blocks;
    ASSERT_TRUE(AppFilesPacketToFiles(long(good.size()), good.data(), blocks));
    const TBytes record(blocks[0].data, blocks[0].data + blocks[0].size);
    ASSERT_FALSE(record.empty());

    TBytes stray = AppData(record, {{L"ok.txt", {1, 2}}});
    // Three bytes are too few even for the size of another block.
    stray.insert(stray.end(), {7, 7, 7});
    TBytes longF = AppData(record, {{L"ok.txt", {1, 2}}});
    // Skips the record's size (4), the record, and the two zero sizes of note and program (8) to
    // reach the file's own size, changing its 16 to 1000.
    WriteBigEndian32(longF.data() + 4 + record.size() + 8, 1000);
    TBytes unterminated = AppData(record, {});
    // The size 4 is right for the two units that follow, so the only damage is that no zero unit
    // ends the name.
    PutBig(unterminated, 4);
    unterminated.insert(unterminated.end(), {'a', 0, 'b', 0});
    TBytes noRecord = AppData({}, {});
    // The rows with a bad file name carry a valid record and well-formed sizes, so the name alone
    // can be the reason for refusal. "Bad.zqapp" is the record's name because the packets below
    // are addressed to the app "Bad".
    const struct {
      const char *what;
      TBytes data;
    } cases[] = {
        {"3 stray bytes", stray},
        {"a size past the end", longF},
        {"a name without its terminator", unterminated},
        {"an empty record", noRecord},
        {"../x", AppData(record, {{L"../x", {1}}})},
        {"a/b", AppData(record, {{L"a/b", {1}}})},
        {"a\\b", AppData(record, {{L"a\\b", {1}}})},
        {"C:x", AppData(record, {{L"C:x", {1}}})},
        {"x..y", AppData(record, {{L"x..y", {1}}})},
        {"a control character", AppData(record, {{std::wstring(L"x") + wchar_t(1), {1}}})},
        {"an empty name", AppData(record, {{L"", {1}}})},
        {"the record's own name", AppData(record, {{L"Bad.zqapp", {1}}})},
        {"96 units", AppData(record, {{std::wstring(96, L'n'), {1}}})},
    };
    for (const auto &c : cases) {
      SCOPED_TRACE(c.what);
      const TBytes packet = FilePacket(OT_App, L"Bad", c.data);
      EXPECT_FALSE(DoRecvFile(reinterpret_cast<const TMultiBytePacket *>(packet.data())));
      // Runs the pending link events until none is left, so that anything stored late would be
      // there for the checks below.
      while (Link->IOEvent()) {
      }
      EXPECT_EQ(AppNamed(calc, L"Bad"), nullptr);
      EXPECT_FALSE(fs::exists(linked.folder.Path("Bad.zqappdir")));
      // From inside Bad.zqappdir, "../x" would land here, beside the app's folder.
      EXPECT_FALSE(fs::exists(linked.folder.Path("x")));
    }
    // The same builder with a plain file name is accepted, which shows that the refusals do not
    // come from the data being made by hand.
    const TBytes accepted = FilePacket(OT_App, L"Good", AppData(record, {{L"ok.txt", {1, 2}}}));
    EXPECT_TRUE(DoRecvFile(reinterpret_cast<const TMultiBytePacket *>(accepted.data())));
    EXPECT_NE(AppNamed(calc, L"Good"), nullptr);
  });
}

TEST(AppTransfer, TheWholeCalculatorIsItsSettingsListsMatricesAndAppsThenTheEndToTheAskerOnly) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    // The request is a single byte, delivered as if it came from the second endpoint; the replies
    // are queued on that endpoint.
    Deliver(calc, linked.second, {kPacketBackup});
    const std::vector<TBytes> sent = Sent(linked.second);
    ASSERT_FALSE(sent.empty());
    long files = 0, lists = 0, matrices = 0, apps = 0, other = 0;
    // Stops one short of the end, because the last packet is the closing one and is compared whole
    // further down.
    for (size_t i = 0; i + 1 < sent.size(); ++i) {
      const TBytes &p = sent[i];
      // Makes sure the kind byte at index 6 is there before it is read.
      ASSERT_GT(p.size(), 10u);
      ASSERT_EQ(p[0], kPacketFile);
      // Each comparison adds 0 or 1, and a kind outside the four named ones counts as other.
      files += p[6] == OT_CalcFile;
      lists += p[6] == OT_List;
      matrices += p[6] == OT_Matrix;
      apps += p[6] == OT_App;
      other += p[6] != OT_CalcFile && p[6] != OT_List && p[6] != OT_Matrix && p[6] != OT_App;
    }
    EXPECT_EQ(files, 4);
    EXPECT_EQ(lists, 10);
    EXPECT_EQ(matrices, 10);
    EXPECT_EQ(apps, calc.services.appCount);
    // Without this, an empty app list would satisfy the comparison above with no app sent.
    EXPECT_GT(apps, 0);
    EXPECT_EQ(other, 0) << "no programs or notes on a fresh calculator";
    EXPECT_EQ(sent.back(), (TBytes{kPacketBackup, Link->GetIoProtVersionNum(), 0, 0, 0, 0}));
    EXPECT_TRUE(Sent(linked.first).empty()) << "the other endpoint gets nothing";
  });
}

}  // namespace
