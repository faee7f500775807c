// An app's single variables and files over the link: each sent as one named-object packet named
// "app.part" and stored into the app of the packet's name, names outside the app's folder and
// damaged values refused; and an object whose editor is open is sent once the editor is left.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "link/app_part_transfer.h"
#include "calc/core/calc.h"
#include "link/object_transfer.h"
#include "calc/core/views.h"
#include "calc/views/catalogs/notes_views.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "objects/core/object.h"
#include "objects/persist/image.h"
#include "tests/support/file_packet.h"
#include "tests/support/linked_calc.h"

namespace {

using linkedcalc::Deliver;
using testpacket::DataOf;
using testpacket::FilePacket;
using testpacket::TBytes;

// The packets queued for the endpoint, inflated where they were compressed.
std::vector<TBytes> Sent(CIOEndPoint *endPoint) {
  // Reading takes the packets off the endpoint's queue, so a second call returns only what was
  // queued since. The loop works on copies, which lets an inflated packet take the place of its
  // compressed bytes.
  std::vector<TBytes> packets;
  for (TBytes bytes : linkedcalc::Sent(endPoint)) {
    const auto *packet = reinterpret_cast<const TMultiBytePacket *>(bytes.data());
    // The length is tested first, so the header is not read from a packet too short to hold one.
    if (bytes.size() >= 12 && packet->IsCompressed()) {
      TMultiBytePacket *inflated = packet->Decompress(0, nullptr);
      // A packet that fails to inflate is kept as it was queued; the free below accepts null.
      if (inflated != nullptr) bytes.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
      std::free(inflated);
    }
    packets.push_back(std::move(bytes));
  }
  return packets;
}

// Makes an app of type 0 and appends it to the calculator's list. Tests keep the pointer for later
// checks and do not delete it.
CApp *NewApp(const wchar_t *name) {
  auto *app = new CApp(0, name);
  EXPECT_TRUE(AppCore.appendApp(app));
  return app;
}

// The variables lie in one flat list of name and value pairs, so the value of variable index sits
// at 2 * index + 1: variable 0 has its value in item 1. A missing variable gives "(none)", which
// no expected value equals. The printed text belongs to the caller and is freed here.
std::wstring VarText(const CApp *app, const wchar_t *name) {
  const long index = app->GetVar(name);
  if (index < 0) return L"(none)";
  wchar_t *text = app->variables->List()->Item(2 * index + 1)->print();
  std::wstring out = text != nullptr ? text : L"";
  std::free(text);
  return out;
}

// Measures the value, saves it into a buffer of that size, then deletes it. The value is used up,
// so callers pass a freshly made object.
TBytes ImageOf(TZQObj *value) {
  TBytes out(size_t(SaveToMemSize(value)));
  SaveToMemRecurse(value, out.data());
  value->Delete();
  return out;
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppPartTransfer, AnAppVariableAndAnAppFileTravelAndAreStoredIntoTheNamedApp) {
  linkedcalc::CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    CApp *trip = NewApp(L"Trip");
    CApp *copy = NewApp(L"Copy");
    ASSERT_TRUE(trip->AddVar(TZQObj::NewString(L"speed", 5), TZQObj::NewReal(42, true)));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is sent.
    std::ofstream(linked.folder.Path("Trip.zqappdir/route.txt"), std::ios::binary) << "north,east";

    ASSERT_TRUE(IOSendFile(linked.first->id, L"Trip.speed", kAppVariableKind, false, false));
    // The first dot parts the app from its file: "Trip" and "route.txt". Later dots belong to the
    // file's name.
    ASSERT_TRUE(IOSendFile(linked.first->id, L"Trip.route.txt", kAppFileKind, false, false));
    const std::vector<TBytes> sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][6], kAppVariableKind);
    EXPECT_EQ(sent[1][6], kAppFileKind);
    const TBytes file = DataOf(sent[1]);
    EXPECT_EQ(std::string(file.begin(), file.end()), "north,east");

    // Stored into the app the packet names.
    Deliver(calc, linked.second, FilePacket(kAppVariableKind, L"Copy.speed", DataOf(sent[0])));
    EXPECT_EQ(VarText(copy, L"speed"), L"42") << "a new variable of the app";
    // The variable exists by now, so this takes the replacing path, and the pair count must stay
    // 1.
    Deliver(calc, linked.second, FilePacket(kAppVariableKind, L"Copy.speed", ImageOf(TZQObj::NewReal(7, true))));
    EXPECT_EQ(VarText(copy, L"speed"), L"7") << "its value replaced";
    EXPECT_EQ(copy->VarPairs(), 1);
    Deliver(calc, linked.second, FilePacket(kAppFileKind, L"Copy.route.txt", file));
    EXPECT_EQ(FileText(linked.folder.Path("Copy.zqappdir/route.txt")), "north,east");

    // What could not be stored, or is not there, goes nowhere.
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Trip.none", kAppVariableKind, false, false));
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Gone.speed", kAppVariableKind, false, false));
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Trip.missing.txt", kAppFileKind, false, false));
    // The earlier read emptied the queue, so anything found here would come from the three failed
    // sends.
    EXPECT_TRUE(Sent(linked.first).empty());
    struct TRefused {
      TOType kind;
      const wchar_t *name;
      TBytes data;
    };
    // The rows in order: an app that does not exist, a variable name starting with a digit, three
    // bytes that are no saved value, a file that would overwrite the app's own record, the part
    // ".." left after the first dot, and a file for an app that does not exist.
    const TRefused refused[] = {
        {kAppVariableKind, L"Gone.speed", DataOf(sent[0])},
        {kAppVariableKind, L"Copy.1st", DataOf(sent[0])},
        {kAppVariableKind, L"Copy.odd", {1, 2, 3}},
        {kAppFileKind, L"Copy.Copy.zqapp", file},
        {kAppFileKind, L"Copy...", file},
        {kAppFileKind, L"Gone.route.txt", file},
    };
    // Taken before the refusals, so that a record overwritten by "Copy.Copy.zqapp" would differ at
    // the end.
    const std::string record = FileText(linked.folder.Path("Copy.zqappdir/Copy.zqapp"));
    for (const TRefused &r : refused) {
      // Kept in a local because DoRecvFile gets a pointer into these bytes. It is called directly
      // here for its result.
      const TBytes bytes = FilePacket(r.kind, r.name, r.data);
      EXPECT_FALSE(DoRecvFile(reinterpret_cast<const TMultiBytePacket *>(bytes.data())))
          << std::string(r.name, r.name + std::wcslen(r.name));
    }
    EXPECT_EQ(copy->VarPairs(), 1);
    EXPECT_EQ(FileText(linked.folder.Path("Copy.zqappdir/Copy.zqapp")), record) << "the app's own record is untouched";
  });
}

TEST(AppPartTransfer, ANoteBeingEditedIsSentWithItsEditsOnceTheEditorIsLeft) {
  linkedcalc::CLinkedCalc linked;
  linked.firmware.RunOnCalc([](CCalc &) { ASSERT_EQ(notes::CreateNote(L"trip"), 0); });
  bool editing = false;
  // The editor may open in a later pass of the loop, so the view is polled, up to 200 times.
  // Typing before it is open would not reach the note.
  for (long tries = 0; tries < 200 && !editing; ++tries)
    linked.firmware.RunOnCalc([&](CCalc &calc) { editing = calc.currentView == &SystemViews.rows[ViewNoteEditor]; });
  ASSERT_TRUE(editing);
  ASSERT_TRUE(linked.firmware.PostText(L"pack light"));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews.rows[ViewNoteEditor]);
    // Sent while the editor is still open and the typed text has not been saved by the test: the
    // send itself has to leave the editor for the edits to be in the packet.
    ASSERT_TRUE(IOSendFile(linked.first->id, L"trip", OT_Note, false, false));
    EXPECT_NE(calc.currentView, &SystemViews.rows[ViewNoteEditor]) << "the editor was left";
    const std::vector<TBytes> sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 1u);
    const TBytes data = DataOf(sent[0]);
    std::wstring text;
    // Joins 16-bit units, low byte first, up to the zero unit: bytes 0x70 0x00 give "p". The i + 1
    // bound keeps an odd last byte from being read as half a unit.
    for (size_t i = 0; i + 1 < data.size() && (data[i] | data[i + 1]) != 0; i += 2)
      text += wchar_t(data[i] | data[i + 1] << 8);
    EXPECT_EQ(text, L"pack light") << "the edits travel";
  });
}

}  // namespace
