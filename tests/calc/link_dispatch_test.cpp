// The packets a link delivers to the calculator: the quick answers on the transport's thread, and
// lists, matrices, notes, programs and home variables sent, received, asked for and refused,
// with the running exam's restrictions on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "calc/core/calc.h"
#include "link/link_state.h"
#include "runtime/wstring2.h"
#include "link/exam_packet.h"
#include "calc/core/exam_list.h"
#include "calc/core/calc_info.h"
#include "link/large_file_receive.h"
#include "link/link_consent.h"
#include "link/link_requests.h"
#include "link/object_transfer.h"
#include "calc/core/state_files.h"
#include "io/io_manager.h"
#include "io/large_file.h"
#include "io/link_packet.h"
#include "kit/core/program.h"
#include "calc/core/test_mode.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"
#include "objects/language/eval_text.h"
#include "runtime/clock.h"
#include "tests/support/fake_link.h"
#include "tests/support/file_packet.h"
#include "tests/support/harness_calc.h"
#include "tests/support/known_calc_info.h"
#include "tests/support/linked_calc.h"
#include "ui/events/key_codes.h"

namespace {

// print() hands over heap text that is freed here, while the object stays the caller's. A null
// object or null text gives an empty string, so a failed evaluation shows up as a mismatch in the
// comparison and not as a crash.
std::wstring Printed(TZQObj *o) {
  wchar_t *text = o != nullptr ? o->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

// Runs a command for its effect, such as an assignment, and deletes the result. A failure is not
// reported, so a test notices it only through the value it checks later.
void Calculate(const wchar_t *text) {
  if (TZQObj *result = EvalText(text)) result->Delete();
}

using linkedcalc::CLinkedCalc;
using linkedcalc::Deliver;
using linkedcalc::Sent;
using testpacket::DataOf;
using testpacket::FilePacket;
using testpacket::NameUnits;
using testpacket::Resealed;

// The result is printed before it is deleted, since printing reads the object. An evaluation that
// returns nothing gives an empty string.
std::wstring Evaluated(const wchar_t *text) {
  TZQObj *result = EvalText(text);
  const std::wstring printed = Printed(result);
  if (result != nullptr) result->Delete();
  return printed;
}

TEST(LinkDispatch, PingVersionOfferAndClockAreAnsweredAtOnce) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    // A packet starts with its type, a version byte and the length of the rest as four bytes,
    // highest first. Here the length is 1 and the single byte that follows is the offered version,
    // 3.
    Deliver(calc, linked.first, {kPacketVersion, 1, 0, 0, 0, 1, 3});
    EXPECT_EQ(Link->GetIoProtVersionNum(), 3);
    const std::vector<std::vector<uint8_t>> offer = {{kPacketVersion, 1, 0, 0, 0, 1, 3}};
    EXPECT_EQ(Sent(linked.first), offer);
    Deliver(calc, linked.first, {kPacketVersion, 1, 0, 0, 0, 1, 2});
    EXPECT_TRUE(Sent(linked.first).empty()) << "a lower offer is not answered";
    Deliver(calc, linked.first, {kPacketPing});
    EXPECT_EQ(Sent(linked.first), std::vector<std::vector<uint8_t>>{{0xBD}});
    EXPECT_EQ(Link->GetIoProtVersionNum(), 1) << "a ping starts over at version 1";

    // The bit is cleared first, so finding it set afterwards proves that the clock packet set it.
    Link->postedFlags.fetch_and(~uint32_t(CalcFlagRedrawAll));
    // Length 10: four zero bytes, then year, month, day, hour, minute and second. The year byte
    // counts from 2000, so 17 gives 2017.
    Deliver(calc, linked.first, {kPacketSetClock, 1, 0, 0, 0, 10, 0, 0, 0, 0, 17, 11, 15, 12, 30, 45});
    EXPECT_TRUE(Link->postedFlags.load() & CalcFlagRedrawAll) << "the screen shows the new time";
    EXPECT_EQ(linked.first->clockSet, 1);
    EXPECT_EQ(linked.second->clockSet, 0);
    long y, mo, d, h, mi, s, ms;
    KeldaGetDateTime(&y, &mo, &d, &h, &mi, &s, &ms);
    // The date is packed into one number for a single comparison: 2017 * 10000 + 11 * 100 + 15 =
    // 20171115.
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20171115);
    EXPECT_EQ(h * 100 + mi, 1230);
    // The length says 9 and the seconds are missing. Had the packet been taken, the year would now
    // read 2018.
    Deliver(calc, linked.first, {kPacketSetClock, 1, 0, 0, 0, 9, 0, 0, 0, 0, 18, 1, 1, 1, 1});
    KeldaGetDateTime(&y, &mo, &d, &h, &mi, &s, &ms);
    EXPECT_EQ(y, 2017) << "a short clock packet is dropped";
  });
}

TEST(LinkDispatch, ListsAndMatricesGoOutAsOnePacketAndComeBackUnchanged) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L1:={1,2,3}");
    Calculate(L"M2:=[[1,2],[3,4]]");
    EXPECT_TRUE(IOSendFile(linked.first->id, L"L1", OT_List, false, false));
    EXPECT_TRUE(IOSendFile(linked.first->id, L"M2", OT_Matrix, false, false));
    // There is no list LX, so nothing is queued. The count of two packets below also covers this
    // refused send and the next one.
    EXPECT_FALSE(IOSendFile(linked.first->id, L"LX", OT_List, false, false));
    EXPECT_FALSE(IOSendFile(99999, L"L1", OT_List, false, false)) << "no such endpoint: not sent";
    const std::vector<std::vector<uint8_t>> packets = Sent(linked.first);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0][0], kPacketFile);
    EXPECT_EQ(packets[0][6], OT_List);
    // The name's length is in bytes: two characters of two bytes each.
    EXPECT_EQ(packets[0][7], 4);
    // Both variables are overwritten, so the final checks can pass only if the delivered packets
    // restored them.
    Calculate(L"L1:={9}");
    Calculate(L"M2:=[[0]]");
    for (const auto &p : packets) Deliver(calc, linked.second, p);
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2,3}");
    EXPECT_EQ(Printed(reinterpret_cast<TZQObj *>(*calc.MatriceGetData(2))), L"[[1,2],[3,4]]");
    EXPECT_TRUE(Sent(linked.second).empty()) << "nothing answers an object";
  });
}

// Real variables A-Z and θ and complex variables Z0-Z9 travel as their values' records; a name
// that is no such variable, or a value of the other kind, is refused.
TEST(LinkDispatch, RealAndComplexVariablesGoOutAndComeBackAndOtherKindsAreRefused) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"A:=2.5");
    Calculate(L"\u03B8:=7");
    Calculate(L"Z3:=1+2*i");
    EXPECT_TRUE(IOSendFile(linked.first->id, L"A", OT_RealVar, false, false));
    EXPECT_TRUE(IOSendFile(linked.first->id, L"\u03B8", OT_RealVar, false, false));
    EXPECT_TRUE(IOSendFile(linked.first->id, L"Z3", OT_ComplexVar, false, false));
    // These fail for different reasons: two letters, a lower-case letter and a digit.
    for (const wchar_t *name : {L"AA", L"a", L"1"})
      EXPECT_FALSE(IOSendFile(linked.first->id, name, OT_RealVar, false, false)) << name;
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Q3", OT_ComplexVar, false, false));
    const std::vector<std::vector<uint8_t>> packets = Sent(linked.first);
    ASSERT_EQ(packets.size(), 3u);
    Calculate(L"A:=0");
    Calculate(L"\u03B8:=0");
    Calculate(L"Z3:=0");
    for (const auto &p : packets) Deliver(calc, linked.second, p);
    EXPECT_EQ(Evaluated(L"A"), L"2.5");
    EXPECT_EQ(Evaluated(L"\u03B8"), L"7");
    // Compared with a fresh evaluation of the same number, so the test does not depend on how
    // complex values are printed.
    EXPECT_EQ(Evaluated(L"Z3"), Evaluated(L"1+2*i"));
    // The complex record under a real variable's name, and the real one under a complex name.
    auto renamed = [](std::vector<uint8_t> p, uint8_t type, const wchar_t *name) {
      p[6] = type;
      const size_t oldName = p[7];
      const std::vector<uint8_t> units = NameUnits(name);
      p.erase(p.begin() + 10, p.begin() + 10 + long(oldName));
      p.insert(p.begin() + 10, units.begin(), units.end());
      p[7] = uint8_t(units.size());
      return Resealed(std::move(p));
    };
    Deliver(calc, linked.second, renamed(packets[2], OT_RealVar, L"B"));
    Deliver(calc, linked.second, renamed(packets[0], OT_ComplexVar, L"Z4"));
    // Neither variable was assigned in this test, so 0 means that the packet stored nothing.
    EXPECT_EQ(Evaluated(L"B"), L"0");
    EXPECT_EQ(Evaluated(L"Z4"), L"0");
  });
}

// An exam configuration travels as its file and joins the receiver's list; a record whose
// checksum fails, cut short or stored under another name is refused.
TEST(LinkDispatch, AnExamConfigurationTravelsAsItsFileAndADamagedOneIsRefused) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    // The list's first configuration serves as the template, so the test needs one to be there.
    ASSERT_NE(calc.examList.at(0), nullptr);
    CTestMode quiz = *calc.examList.at(0);
    quiz.SetName(L"Quiz");
    quiz.config.Set(8, true);
    // The checksum is taken after the last change; a later edit would leave the record with one
    // that does not match.
    quiz.set_Checksum();
    ASSERT_TRUE(SaveExamConfiguration(quiz));
    // Saving writes the file, and the list sees it once it is loaded again.
    calc.examList.Load();
    ASSERT_GE(calc.examList.Find(L"Quiz"), 0);
    EXPECT_TRUE(IOSendFile(linked.first->id, L"Quiz", OT_ExamMode, false, false));
    const std::vector<std::vector<uint8_t>> packets = Sent(linked.first);
    ASSERT_EQ(packets.size(), 1u);
    // Removed here, so that finding it again at the end can only come from the delivered packet.
    calc.examList.deleteFile(calc.examList.Find(L"Quiz"));
    ASSERT_LT(calc.examList.Find(L"Quiz"), 0);
    // The record in an uncompressed packet of the same kind and name, damaged two ways.
    auto packetOf = [](const std::vector<uint8_t> &data, const wchar_t *name) {
      return FilePacket(OT_ExamMode, name, data);
    };
    const auto *raw = reinterpret_cast<const uint8_t *>(quiz.bytes());
    const std::vector<uint8_t> whole(raw, raw + kTestModeRecordSize);
    std::vector<uint8_t> flipped = whole, cut = whole;
    // One bit changes and the size stays right, so the checksum has to catch this one. The next
    // copy is one byte short of the record size.
    flipped[200] ^= 0x40;
    cut.pop_back();
    // The third packet holds an intact record, but its packet name is Test while the record calls
    // itself Quiz. Both names are looked up after each delivery, so a record stored under either
    // one would be noticed.
    for (const auto &damaged : {packetOf(flipped, L"Quiz"), packetOf(cut, L"Quiz"), packetOf(whole, L"Test")}) {
      Deliver(calc, linked.second, damaged);
      EXPECT_LT(calc.examList.Find(L"Quiz"), 0);
      EXPECT_LT(calc.examList.Find(L"Test"), 0);
    }
    Deliver(calc, linked.second, packets[0]);
    const long found = calc.examList.Find(L"Quiz");
    ASSERT_GE(found, 0);
    // The flag set on the template before saving has come through, so the record's content arrived
    // and not just its name.
    EXPECT_TRUE(calc.examList.at(found)->config.Has(8));
  });
}

TEST(LinkDispatch, DamagedOrMismatchedObjectsAreRefused) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L4:={5,6}");
    Calculate(L"M4:=[[5]]");
    ASSERT_TRUE(IOSendFile(linked.first->id, L"L4", OT_List, false, false));
    ASSERT_TRUE(IOSendFile(linked.first->id, L"M4", OT_Matrix, false, false));
    const std::vector<std::vector<uint8_t>> sent = Sent(linked.first);
    const std::vector<uint8_t> list = sent[0], matrix = sent[1];
    Calculate(L"L4:={0}");
    Calculate(L"M4:=[[0]]");
    // Each kind of damage gets its own copy of a good packet, so no refusal can hide another.
    std::vector<uint8_t> badCrc = list, stray = list, asMatrix = list, version4 = list, shortName = list;
    // Bytes 8 and 9, between the name's length and the name, hold the checksum. This packet is the
    // one that is not resealed.
    badCrc[8] ^= 1;
    stray.insert(stray.end(), {1, 2, 3});
    // Type and name are both changed to those of a matrix, M4, so that the only thing wrong is the
    // list inside.
    asMatrix[6] = OT_Matrix;
    asMatrix[10] = 'M';
    version4[1] = 4;
    shortName[7] = 200;  // a name longer than the packet
    std::vector<uint8_t> listIntoM = matrix;
    // Keeps the matrix packet's 10 header bytes and its 4 name bytes, then appends the list's
    // data, which starts at the same offset, 14.
    listIntoM.resize(10 + 4);
    listIntoM.insert(listIntoM.end(), list.begin() + 14, list.end());
    const std::vector<std::vector<uint8_t>> refused = {
        badCrc, Resealed(stray), Resealed(asMatrix), Resealed(version4), Resealed(shortName), Resealed(listIntoM)};
    for (const auto &p : refused) Deliver(calc, linked.second, p);
    EXPECT_EQ(Printed(*calc.ListsGetList(4)), L"{0}");
    EXPECT_EQ(Printed(reinterpret_cast<TZQObj *>(*calc.MatriceGetData(4))), L"[[0]]");
  });
}

TEST(LinkDispatch, ARequestIsAnsweredToTheAskerOnly) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L3:={3,3}");
    // The name's length is fixed at 4 bytes, so this helper takes two-character names only. The
    // length field counts what follows the first six bytes: 14 - 6 = 8 for "L3".
    auto request = [](const wchar_t *name) {
      std::vector<uint8_t> p = {kPacketRequestFile, 1, 0, 0, 0, 0, OT_List, 4, 0, 0};
      for (const wchar_t *c = name; *c != 0; ++c) p.insert(p.end(), {uint8_t(*c), 0});
      WriteBigEndian32(p.data() + 2, uint32_t(p.size() - 6));
      return p;
    };
    Deliver(calc, linked.second, request(L"L3"));
    const auto answers = Sent(linked.second);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0], kPacketFile);
    // Characters are stored low byte first, so the letter is at byte 10, its zero high byte at 11
    // and the digit at 12.
    EXPECT_EQ(answers[0][10], 'L');
    EXPECT_EQ(answers[0][12], '3');
    EXPECT_TRUE(Sent(linked.first).empty()) << "the other endpoint gets nothing";
    Deliver(calc, linked.second, request(L"LX"));
    // An unknown name gets silence, not an error packet.
    EXPECT_TRUE(Sent(linked.second).empty());
  });
}

TEST(LinkDispatch, AnInformationRequestIsAnsweredWithTheRecordAndARecordIsNot) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    wcscpy(calc.services.name, L"Bench 7");
    std::strcpy(calc.services.serial, "0123456789ABCDE");
    Deliver(calc, linked.second, {kPacketInformation});  // the short form
    auto answers = Sent(linked.second);
    ASSERT_EQ(answers.size(), 1u);
    const std::vector<uint8_t> &record = answers[0];
    // 6 header bytes and 108 of content. The name starts at byte 6 with two bytes a character, so
    // the seventh character of "Bench 7" is at 6 + 12 = 18 and its terminator at 20. The serial
    // starts at 98: 15 characters and a terminator end exactly at 114.
    ASSERT_EQ(record.size(), 114u);
    EXPECT_EQ(record[0], kPacketInformation);
    EXPECT_EQ(ReadBigEndian32(record.data() + 2), 108u);
    EXPECT_EQ(record[6], 'B');
    EXPECT_EQ(record[18], '7');
    EXPECT_EQ(record[20], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(record.data() + 98)), "0123456789ABCDE");
    // Read as a 16-bit number with the low byte first, unlike the packet's length, which has the
    // high byte first.
    EXPECT_EQ(record[78] | record[79] << 8, 13011);
    EXPECT_TRUE(Sent(linked.first).empty()) << "the asker only";
    // A peer's own record is kept to itself: answering it would start an endless exchange.
    Deliver(calc, linked.second, record);
    EXPECT_TRUE(Sent(linked.second).empty());
  });
}

TEST(CalcInfo, TheVersionWordCarriesTheBuildDateAndWhoAnswers) {
  struct TCase {
    int year, month, day;
    bool calculator;
    long hardware, language;
    // The date's decimal digits are written as hex digits: 2017 goes in as 0x2017 and month 11 as
    // 0x11, not 0xB.
    uint64_t word;
  } const cases[] = {
      // Two-digit month: 11 at bits 52-59, day 15 at 44-51, 2017 at 28-43, bit 0.
      {2017, 11, 15, false, 0, 1,
       0x3000000000000000ull | 0x11ull << 52 | 0x15ull << 44 | 0x2017ull << 28 | 1 | 0x320000},
      // One-digit month: four bits higher, bit 0 clear.
      {2017, 5, 3, false, 0, 1, 0x3000000000000000ull | 0x5ull << 56 | 0x03ull << 48 | 0x2017ull << 32 | 0x320000},
      // A calculator: its hardware revision and language (less one) and 0x300000.
      {2017, 11, 15, true, 2, 3,
       0x3000000000000000ull | 0x11ull << 52 | 0x15ull << 44 | 0x2017ull << 28 | 1 | 2 << 12 | 2 << 17 | 0x300000},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(CalcInfoVersionWord(c.year, c.month, c.day, c.calculator, c.hardware, c.language), c.word)
        << c.month << " " << c.calculator;
  // Without a calculator the record still has a fixed identification, an empty name and the
  // protocol version that was passed in.
  const TCalcInfo none(nullptr, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(none.bytes + 98)), "Kelda_Server");
  EXPECT_EQ(none.bytes[6], 0) << "no name";
  EXPECT_EQ(none.bytes[1], 1);
}

// The bytes a calculator answers with are the ones it answered with before the record's layout
// moved to the transports' part: with a calculator and without one.
TEST(CalcInfo, TheRecordIsTheBytesTheCalculatorAnsweredWithBefore) {
  CCalcFolder folder;
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &calc) {
    // Name and serial must be the ones the known answer holds, since the whole record is compared
    // byte for byte.
    wcscpy(calc.services.name, knowninfo::kName);
    std::strcpy(calc.services.serial, knowninfo::kIdentification);
    const TCalcInfo info(&calc, knowninfo::kProtocol);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(info.bytes), std::end(info.bytes)),
              std::vector<uint8_t>(std::begin(knowninfo::kAnswer), std::end(knowninfo::kAnswer)));
  });
  const TCalcInfo none(nullptr, 1);
  EXPECT_EQ(std::vector<uint8_t>(std::begin(none.bytes), std::end(none.bytes)),
            std::vector<uint8_t>(std::begin(knowninfo::kNoCalcAnswer), std::end(knowninfo::kNoCalcAnswer)));
}

// Two bytes for each character, low byte first, then a zero terminator: "n" becomes 110, 0, 0, 0.
// Higher bits are cut off, so it suits characters up to U+FFFF only.
std::vector<uint8_t> Units(const std::wstring &text) {
  std::vector<uint8_t> bytes;
  for (wchar_t c : text) bytes.insert(bytes.end(), {uint8_t(c), uint8_t(uint32_t(c) >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// Returns -1 when no note has the name, so callers check for at least 0 before using the index.
long NoteIndex(CCalc &calc, const wchar_t *name) {
  for (long i = 0; i < calc.noteCount; ++i)
    if (std::wstring(calc.notes[i].name) == name) return i;
  return -1;
}

// Searches from the end, so if two programs answer to the name, the one added later is found.
CProgram *ProgramOf(CCalc &calc, const wchar_t *name) {
  for (long i = calc.services.programCount - 1; i >= 0; --i)
    if (calc.services.programs[i]->IsNameFor(name)) return calc.services.programs[i];
  return nullptr;
}

TEST(LinkDispatch, NotesProgramsAndHomeVariablesTravelAndReplaceTheirNamesakes) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    // A note as it comes: stored, and sent back as the same disk form.
    const std::vector<uint8_t> note = Units(L"Hello, peer");
    Deliver(calc, linked.second, FilePacket(OT_Note, L"Greeting", note));
    const long n = NoteIndex(calc, L"Greeting");
    ASSERT_GE(n, 0);
    ASSERT_NE(calc.GetNoteObj(n), nullptr);
    EXPECT_STREQ(static_cast<const wchar_t *>(calc.GetNoteObj(n)->data), L"Hello, peer");
    ASSERT_TRUE(IOSendFile(linked.first->id, L"Greeting", OT_Note, false, false));
    auto sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][6], OT_Note);
    // The data sent equals the data received, terminator included, so storing and sending again
    // loses nothing.
    EXPECT_EQ(DataOf(sent[0]), note);

    // A program: its source goes out; coming back it replaces the program of that name.
    auto *program = new CProgram(L"Twice", true);
    ASSERT_GE(calc.AddProgram(program), 0);
    const std::wstring source = L"EXPORT Twice(x)\nBEGIN\n RETURN 2*x;\nEND;";
    ASSERT_TRUE(program->SetSource(wcsdup(source.c_str()), true, false));
    ASSERT_TRUE(IOSendFile(linked.first->id, L"Twice", OT_Program, false, false));
    sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(DataOf(sent[0]), Units(source));
    // The source is changed to return 0, so the later result 42 can only come from the source that
    // was delivered.
    ASSERT_TRUE(program->SetSource(wcsdup(L"EXPORT Twice(x)\nBEGIN\n RETURN 0;\nEND;"), true, false));
    const long programs = calc.services.programCount;
    Deliver(calc, linked.second, sent[0]);
    EXPECT_EQ(calc.services.programCount, programs) << "replaced, not added";
    // Looked up by name again, because the delivery may have put another object in place of the
    // one that program points to.
    CProgram *received = ProgramOf(calc, L"Twice");
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(std::wstring(received->GetSourceInternal(false)), source);
    EXPECT_EQ(Evaluated(L"Twice(21)"), L"42");

    // A home variable: its value's image, back unchanged; a name that is no variable name is refused.
    ASSERT_GE(calc.AddVar(L"Width", EvalText(L"12.5")), 0);
    ASSERT_TRUE(IOSendFile(linked.first->id, L"Width", OT_Var, false, false));
    sent = Sent(linked.first);
    ASSERT_EQ(sent.size(), 1u);
    // AddVar on an existing name gives it a new value. With 1 stored, reading 12.5 afterwards
    // proves that the packet was taken.
    ASSERT_GE(calc.AddVar(L"Width", EvalText(L"1")), 0);
    Deliver(calc, linked.second, sent[0]);
    EXPECT_EQ(Evaluated(L"Width"), L"12.5");
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Nowhere", OT_Var, false, false));
    const long vars = calc.services.homeVarCount;
    // The data is a valid variable image, so the name alone causes the refusal: sin is a function.
    Deliver(calc, linked.second, FilePacket(OT_Var, L"sin", DataOf(sent[0])));
    EXPECT_EQ(calc.services.homeVarCount, vars);
  });
}

// A Home variable sent over the link and received back keeps every character of its string and
// its list, those above U+FFFF too (the image carries their surrogate pairs).
TEST(LinkDispatch, HomeVariablesKeepCharactersAboveTheFirstPlane) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    // The values sit on the edges: U+FFFF is the last character that fits one 16-bit unit, 0x10000
    // the first that needs a pair and 0x10FFFF the last character there is.
    for (const wchar_t c : {L'\uFFFF', wchar_t(0x10000), wchar_t(0x1F600), wchar_t(0x20000), wchar_t(0x10FFFF)}) {
      SCOPED_TRACE(testing::Message() << std::hex << unsigned(c));
      const std::wstring quoted = std::wstring(L"\"a") + c + L"b\"";
      // Each character is tried inside a string, "aXb", and then in a list of two strings,
      // {"aXb","X"}, where it also stands alone.
      for (const std::wstring &value : {quoted, L"{" + quoted + L",\"" + c + L"\"}"}) {
        ASSERT_GE(calc.AddVar(L"Word", EvalText(value.c_str())), 0);
        ASSERT_TRUE(IOSendFile(linked.first->id, L"Word", OT_Var, false, false));
        const auto sent = Sent(linked.first);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_GE(calc.AddVar(L"Word", EvalText(L"0")), 0);
        Deliver(calc, linked.second, sent[0]);
        EXPECT_EQ(Evaluated(L"Word"), value);
      }
    }
  });
}

TEST(LinkDispatch, DamagedNotesAndProgramsAndBadNamesAreRefused) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    const long notes = calc.noteCount, programs = calc.services.programCount;
    // Units gives 8 bytes for "abc" with its terminator. One more byte makes 9, which cannot be
    // split into two-byte characters.
    std::vector<uint8_t> odd = Units(L"abc");
    odd.push_back(7);  // half a unit
    std::vector<uint8_t> past = Units(L"abc");
    past.insert(past.end(), {'x', 0});                // something after the terminator
    std::vector<uint8_t> unended = {'a', 0, 'b', 0};  // no terminator
    // Names are checked as well as contents: two contain path separators, and con is a device name
    // on Windows. The last packet has an object type that is not accepted.
    const std::vector<std::vector<uint8_t>> refused = {
        FilePacket(OT_Program, L"P", odd),          FilePacket(OT_Program, L"P", past),
        FilePacket(OT_Program, L"P", unended),      FilePacket(OT_Note, L"../x", Units(L"n")),
        FilePacket(OT_Note, L"a/b", Units(L"n")),   FilePacket(OT_Program, L"con", Units(L"n")),
        FilePacket(TOType(30), L"Odd", Units(L"n"))};
    for (const auto &p : refused) Deliver(calc, linked.second, p);
    EXPECT_EQ(calc.noteCount, notes);
    EXPECT_EQ(calc.services.programCount, programs);
    // An empty source is a program without source.
    Deliver(calc, linked.second, FilePacket(OT_Program, L"Blank", {}));
    EXPECT_NE(ProgramOf(calc, L"Blank"), nullptr);
  });
}

TEST(LinkDispatch, ProtocolTwoSendsNeitherProgramsNorApps) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    auto *program = new CProgram(L"Kept", true);
    ASSERT_GE(calc.AddProgram(program), 0);
    ASSERT_TRUE(program->SetSource(wcsdup(L"EXPORT Kept()\nBEGIN\nEND;"), true, false));
    Calculate(L"L2:={2}");
    // The version belongs to the link as a whole, not to one endpoint. The list sent next shows
    // that the link itself still works at version 2.
    Link->SetIoProtVersionNum(2);
    EXPECT_FALSE(IOSendFile(linked.first->id, L"Kept", OT_Program, false, false));
    EXPECT_TRUE(IOSendFile(linked.first->id, L"L2", OT_List, false, false));
    EXPECT_EQ(Sent(linked.first).size(), 1u);
    Link->SetIoProtVersionNum(3);
    EXPECT_TRUE(IOSendFile(linked.first->id, L"Kept", OT_Program, false, false));
    // Puts back version 1, the one a ping also returns to.
    Link->SetIoProtVersionNum(1);
  });
}

// The running exam's link restrictions, on sending and on receiving alike.
TEST(LinkDispatch, AnExamThatBlocksTheLinkStopsSendsAndDropsWhatComes) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L5:={5}");
    ASSERT_TRUE(IOSendFile(linked.first->id, L"L5", OT_List, false, false));
    // Taken while no exam runs, so there is a good packet to deliver even in the cases where
    // sending is blocked. With nothing sent, at(0) throws and the test fails here.
    const std::vector<uint8_t> packet = Sent(linked.first).at(0);
    struct TCase {
      const char *what;
      long restriction;            // -1 none
      const wchar_t *network;      // the linked peer's name (null: a wired link)
      const wchar_t *examNetwork;  // the network the exam started on
      bool blocked;
    };
    // With no restriction set, a peer on a network is judged by that network's name: Room during
    // an exam started on Room passes, Hall does not. A wired link has no such name and passes.
    const TCase cases[] = {
        {"the whole link", kExamIdLink, nullptr, L"", true},
        {"wired links", kExamIdLinkWired, nullptr, L"", true},
        {"wireless links, on a wired one", kExamIdLinkWireless, nullptr, L"", false},
        {"wireless links, on a network", kExamIdLinkWireless, L"Room", L"Room", true},
        {"the exam's own network", -1, L"Room", L"Room", false},
        {"another network", -1, L"Hall", L"Room", true},
        {"nothing", -1, nullptr, L"", false},
    };
    for (const TCase &c : cases) {
      SCOPED_TRACE(c.what);
      // Starting from a fresh state keeps the restriction and the network name of one case out of
      // the next.
      calc.exam = TExamState{};
      calc.exam.active = 1;
      if (c.restriction >= 0) calc.exam.config.config.Set(c.restriction, true);
      // Copied one character at a time, because the exam stores 16-bit units and wchar_t may be
      // wider. The fresh state's zeros end the name.
      for (long i = 0; c.examNetwork[i] != 0; ++i) calc.exam.networkName[i] = uint16_t(c.examNetwork[i]);
      linked.link.peerName = c.network != nullptr ? c.network : L"";
      EXPECT_EQ(IOLinkBlocked(), c.blocked);
      EXPECT_EQ(IOSendFile(linked.first->id, L"L5", OT_List, false, false), !c.blocked);
      // Called to empty the record of sent packets, so they do not pile up from case to case.
      Sent(linked.first);
      // Reset before the delivery: {5} afterwards means the packet was taken, {0} that it was
      // dropped.
      Calculate(L"L5:={0}");
      Deliver(calc, linked.second, packet);
      EXPECT_EQ(Printed(*calc.ListsGetList(5)), c.blocked ? L"{0}" : L"{5}");
    }
    calc.exam = TExamState{};
    linked.link.peerName.clear();
    EXPECT_FALSE(IOLinkBlocked()) << "no exam, nothing blocked";
  });
}

// A sent packet as its receiver reads it: inflated when it went compressed.
std::vector<uint8_t> Inflated(const std::vector<uint8_t> &bytes) {
  const auto *packet = reinterpret_cast<const TMultiBytePacket *>(bytes.data());
  // The size is tested first, so IsCompressed never reads the head of a packet too short to have
  // one. Such packets come back unchanged.
  if (bytes.size() < kPacketHeadBytes || !packet->IsCompressed()) return bytes;
  TMultiBytePacket *inflated = packet->Decompress(0, nullptr);
  // A packet that cannot be inflated gives an empty vector, which a caller can tell from its size.
  if (inflated == nullptr) return {};
  std::vector<uint8_t> out(reinterpret_cast<uint8_t *>(inflated),
                           reinterpret_cast<uint8_t *>(inflated) + inflated->TotalSize());
  std::free(inflated);
  return out;
}

// Builds a file packet and then changes its type byte; nothing is resealed afterwards. The tail is
// the data that follows the name.
std::vector<uint8_t> Named(uint8_t packetType, TOType type, const wchar_t *name, const std::vector<uint8_t> &tail) {
  std::vector<uint8_t> p = FilePacket(type, name, tail);
  p[0] = packetType;
  return p;
}

TEST(LinkRequests, TheWholeCalculatorGoesToTheAskerOnlyOnceTheUserSaysOk) {
  CLinkedCalc linked;
  linked.link.peerName = L"Bench B";
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L1:={1,2,3}");
    auto *program = new CProgram(L"Sent", true);
    ASSERT_GE(calc.AddProgram(program), 0);
    ASSERT_TRUE(program->SetSource(wcsdup(L"EXPORT Sent()\nBEGIN\nEND;"), true, false));
    // The request is this one byte. The packet that ends a transfer has the same type but a full
    // six-byte header, which is how the last delivery in this test can be told from a request.
    Deliver(calc, linked.second, {kPacketBackup});
    EXPECT_TRUE(Sent(linked.second).empty()) << "nothing before the answer";
    EXPECT_EQ(Link->approvals.size(), 1u);
  });
  linked.firmware.WaitIdle();
  EXPECT_NE(linked.firmware.KeyTargetText().find(L"Bench B"), std::wstring::npos) << "the asker, by name";
  ASSERT_TRUE(linked.firmware.PostKey(K_Esc));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_TRUE(Sent(linked.second).empty()) << "Cancel sends nothing";
    EXPECT_TRUE(Link->approvals.empty());
    // Cancel used up the first request, so the peer has to ask again to get a second question.
    Deliver(calc, linked.second, {kPacketBackup});
  });
  linked.firmware.WaitIdle();
  ASSERT_TRUE(linked.firmware.PostKey(K_Enter));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    const auto sent = Sent(linked.second);
    ASSERT_FALSE(sent.empty());
    long files = 0, lists = 0, programs = 0;
    for (const auto &raw : sent) {
      const std::vector<uint8_t> p = Inflated(raw);
      // Packets of 10 bytes or fewer have no room for a name, and the closing packet is one of
      // them. The check also protects the read of byte 6 below.
      if (p.size() <= 10 || p[0] != kPacketFile) continue;
      files += p[6] == OT_CalcFile;
      lists += p[6] == OT_List;
      programs += p[6] == OT_Program;
    }
    EXPECT_EQ(files, 4) << "the four settings files";
    // At least one, because lists other than L1 may travel too, whereas exactly one program was
    // added.
    EXPECT_GE(lists, 1);
    EXPECT_EQ(programs, 1);
    // The closing packet comes last and has length 0, so the receiver knows that everything before
    // it has arrived.
    EXPECT_EQ(sent.back(), (std::vector<uint8_t>{kPacketBackup, Link->GetIoProtVersionNum(), 0, 0, 0, 0}));
    EXPECT_TRUE(Sent(linked.first).empty()) << "the other endpoint gets nothing";
    // The end of a transfer from the peer is no request.
    Deliver(calc, linked.second, sent.back());
    EXPECT_TRUE(Link->approvals.empty());
    EXPECT_TRUE(Sent(linked.second).empty());
  });
}

bool HasVar(CCalc &calc, const wchar_t *name) {
  for (long i = 0; i < calc.services.homeVarCount; ++i)
    if (std::wstring(calc.services.homeVars[i].name) == name) return true;
  return false;
}

// GetStruct allocates the buffer, which is freed here after copying. A negative size counts as 0,
// so a file that cannot be read gives an empty vector.
std::vector<uint8_t> FileBytes(const wchar_t *name) {
  unsigned char *data = nullptr;
  const long size = GetStruct(OT_CalcFile, name, data, 0, LONG_MAX);
  std::vector<uint8_t> bytes(data, data + std::max(size, 0L));
  std::free(data);
  return bytes;
}

TEST(LinkExam, OnlyTheStartersKeyEndsTheExamNoClockPacketCountsAndThePasswordNeverTravels) {
  CLinkedCalc linked;
  // The two endpoints get different keys. The exam remembers the key that started it, so a peer's
  // name or the packet's content is not enough to end it.
  TLinkKey teacher{}, classmate{};
  teacher.fill(0x11);
  classmate.fill(0x22);
  linked.link.keys[linked.first->id] = teacher;
  linked.link.keys[linked.second->id] = classmate;
  linked.link.names[linked.first->id] = L"Pupil";
  linked.link.names[linked.second->id] = L"Other";
  const std::wstring password = L"Zq!pass";
  std::vector<uint8_t> sent;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    calc.exam.config = CTestMode(L"Quiz");
    calc.exam.config.duration = 15;
    calc.exam.config.set_exitpassword(password.c_str());
    // The receiver is chosen by name: the first endpoint was named Pupil above, so IOSendPTT sends
    // to that one and not to the second.
    wcscpy2(calc.services.secondName, L"Pupil", 32);
    ASSERT_TRUE(IOSendPTT());
    const auto toChosen = Sent(linked.first);
    EXPECT_TRUE(Sent(linked.second).empty()) << "the configuration goes to the chosen calculator only";
    ASSERT_EQ(toChosen.size(), 1u);
    sent = toChosen[0];
  });
  std::vector<uint8_t> text;
  // The password is written as 16-bit units, low byte first, the form in which text goes into
  // these packets, so that the search would find it if it travelled as plain text.
  for (wchar_t c : password) text.insert(text.end(), {uint8_t(c), uint8_t(c >> 8)});
  EXPECT_EQ(std::search(sent.begin(), sent.end(), text.begin(), text.end()), sent.end())
      << "the password's bytes are not in the packet";

  long year = 0, unused = 0;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    // One calculator plays both parts. Its configuration is emptied first, so what it holds after
    // the delivery came from the packet.
    calc.exam.config = CTestMode();
    Deliver(calc, linked.first, sent);
    ASSERT_EQ(calc.exam.active, 1) << "started by the teacher";
    EXPECT_TRUE(calc.exam.config.IsExitPassword(password.c_str()));
    // Differs from the password only in the case of the last letter.
    EXPECT_FALSE(calc.exam.config.IsExitPassword(L"Zq!pasS"));
    KeldaGetDateTime(&year, &unused, &unused, &unused, &unused, &unused, &unused);
    // A classmate let in forges the end, naming the teacher's machine as the packet does.
    std::vector<uint8_t> forged = sent;
    // Byte 6 tells a start from an end. The rest stays as sent, so the forged packet and the real
    // end further down are the same bytes and differ only in the endpoint that delivers them.
    forged[6] = 0;
    Deliver(calc, linked.second, forged);
    EXPECT_EQ(calc.exam.active, 1) << "the exam goes on";
    // Sent by the classmate and by the teacher alike: while the exam runs, not even its starter
    // may change the clock. The year byte 98 is far from the present, so a packet that was taken
    // would show in the year.
    for (CIOEndPoint *from : {linked.second, linked.first})
      Deliver(calc, from, {kPacketSetClock, 1, 0, 0, 0, 10, 0, 0, 0, 0, 98, 1, 1, 12, 30, 45});
  });
  long now = 0;
  KeldaGetDateTime(&now, &unused, &unused, &unused, &unused, &unused, &unused);
  EXPECT_EQ(now, year) << "no clock packet sets the time during the exam";
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.exam.active, 1);
    std::vector<uint8_t> end = sent;
    end[6] = 0;
    // The same packet as the forged one, now from the endpoint whose key started the exam.
    Deliver(calc, linked.first, end);
    EXPECT_EQ(calc.exam.active, 0) << "the teacher's own end";
  });
}

TEST(LinkRequests, ARenameFromTheNetworkAsksFirst) {
  CLinkedCalc linked;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    calc.SetName(L"Mine");
    // The proposed name travels in the packet's name field, with no data after it.
    Deliver(calc, linked.second, Named(kPacketCalculatorName, OT_CalcFile, L"Theirs", {}));
    EXPECT_EQ(std::wstring(calc.services.name), L"Mine") << "nothing changes before the answer";
  });
  linked.firmware.WaitIdle();
  EXPECT_NE(linked.firmware.KeyTargetText().find(L"Rename this calculator for"), std::wstring::npos);
  ASSERT_TRUE(linked.firmware.PostKey(K_Esc));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(std::wstring(calc.services.name), L"Mine") << "refused";
    // The refusal ended the first request, so the same packet is delivered again to bring up a new
    // question for Enter.
    Deliver(calc, linked.second, Named(kPacketCalculatorName, OT_CalcFile, L"Theirs", {}));
  });
  linked.firmware.WaitIdle();
  ASSERT_TRUE(linked.firmware.PostKey(K_Enter));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) { EXPECT_EQ(std::wstring(calc.services.name), L"Theirs"); });
}

TEST(LinkRequests, DeletionsAndSettingsFilesFromTheNetworkWaitForOkAndCancelKeepsEverything) {
  CLinkedCalc linked;
  std::vector<uint8_t> vars, appsFile;
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L6:={6}");
    ASSERT_GE(calc.AddVar(L"Depth", EvalText(L"3")), 0);
    // The files are saved first, because sending a settings file sends what is on disk, not the
    // variables in memory.
    ASSERT_TRUE(SaveCalcData(calc));
    ASSERT_TRUE(SaveHomeVarsData(calc));
    ASSERT_TRUE(IOSendFile(linked.first->id, L"calc.zqvars", OT_CalcFile, false, false));
    vars = Inflated(Sent(linked.first).at(0));
    // Depth was added last, so it is the last entry. It must be gone from memory before the file
    // comes back.
    calc.DeleteVar(calc.services.homeVarCount - 1);
    Deliver(calc, linked.second, Named(kPacketDelete, OT_List, L"L6", {}));
  });
  // Waits before the key so that the question is on the screen to receive it, and after it so that
  // the approved action has run when the test looks.
  auto answer = [&](long key) {
    linked.firmware.WaitIdle();
    ASSERT_TRUE(linked.firmware.PostKey(key));
    linked.firmware.WaitIdle();
  };
  answer(K_Esc);
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(Printed(*calc.ListsGetList(6)), L"{6}") << "refused: kept";
    Deliver(calc, linked.second, Named(kPacketDelete, OT_List, L"L6", {}));
  });
  answer(K_Enter);
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(Printed(*calc.ListsGetList(6)), L"{}") << "deleted once allowed";
    EXPECT_FALSE(HasVar(calc, L"Depth"));
    Deliver(calc, linked.second, vars);
  });
  answer(K_Enter);
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_TRUE(HasVar(calc, L"Depth")) << "the variables file written and read again";
    EXPECT_EQ(Evaluated(L"Depth"), L"3");
    // Only the settings files travel as plain files, whatever the user answers.
    appsFile = FileBytes(L"calc.zqapps");
    // The data is that of a file accepted a moment ago, so the refusal can only come from the
    // name.
    Deliver(calc, linked.second, FilePacket(OT_CalcFile, L"calc.zqapps", DataOf(vars)));
  });
  // Enter is pressed whether or not a question appeared, and the file must be unchanged in both
  // cases.
  answer(K_Enter);
  linked.firmware.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(FileBytes(L"calc.zqapps"), appsFile);
    EXPECT_FALSE(IOSendFile(linked.first->id, L"calc.zqapps", OT_CalcFile, false, false));
    EXPECT_FALSE(DoResetCalc(5));
  });
}

// A peer on the network that asks for an exam configuration gets nothing (its exit password is
// the teacher's); one over the cable gets the record, whose password is only a salted hash.
TEST(LinkDispatch, AnExamConfigurationIsNotSentToANetworkPeerThatAsksForIt) {
  for (long kind : {kTcpLinkKind, kUsbClientLinkKind}) {
    CLinkedCalc linked(kind);
    linked.firmware.RunOnCalc([&](CCalc &calc) {
      ASSERT_NE(calc.examList.at(0), nullptr);
      CTestMode quiz = *calc.examList.at(0);
      quiz.SetName(L"Quiz");
      // Set before the checksum, which has to cover the stored password as well.
      quiz.set_exitpassword(L"1234");
      quiz.set_Checksum();
      ASSERT_TRUE(SaveExamConfiguration(quiz));
      calc.examList.Load();
      Deliver(calc, linked.second, Named(kPacketRequestFile, OT_ExamMode, L"Quiz", {}));
      EXPECT_TRUE(Link->approvals.empty()) << "refused or answered, not asked";
      const auto answers = Sent(linked.second);
      if (kind == kTcpLinkKind) {
        EXPECT_TRUE(answers.empty()) << "refused over the network";
        // Leaves this job only; the loop goes on with the cable.
        return;
      }
      ASSERT_EQ(answers.size(), 1u) << "answered over the cable";
      const std::vector<uint8_t> &packet = answers[0];
      // Bytes 1088 to 1151 of the record, 64 in all, hold the password in its stored form. Finding
      // them unchanged in the packet shows that this form is what travels.
      const auto found = std::search(packet.begin(), packet.end(), quiz.bytes() + 1088, quiz.bytes() + 1152);
      EXPECT_NE(found, packet.end()) << "the stored form travels, hashed";
      EXPECT_EQ(quiz.bytes()[1088] | quiz.bytes()[1089] << 8, 0xFFFE);
    });
  }
}

// Each question says what it is about: the object to delete, a restart or a reset that erases
// everything, the one file asked for; the wireless link's classmates are asked about as the
// network's are.
TEST(LinkRequests, QuestionsNameWhatTheyAreAbout) {
  struct TCase {
    std::vector<uint8_t> request;
    std::wstring asked, notAsked;
  };
  // For the system command, the data byte picks the action: 0 restarts, while 1 and 2 both erase,
  // so their question must not speak of a mere restart.
  const TCase cases[] = {
      {Named(kPacketDelete, OT_List, L"L6", {}), L"Delete L6 for", L""},
      {Named(kPacketSystemCommand, OT_CalcFile, L"", {0}), L"Restart this calculator for", L"erasing"},
      {Named(kPacketSystemCommand, OT_CalcFile, L"", {1}), L"erasing everything", L"Restart"},
      {Named(kPacketSystemCommand, OT_CalcFile, L"", {2}), L"erasing everything", L"Restart"},
      {Named(kPacketRequestFile, OT_CalcFile, L"settings", {}), L"Send the file settings to", L"whole calculator"},
      {Named(kPacketFile, OT_CalcFile, L"calc.zqvars", {}), L"calc.zqvars", L""},
  };
  for (long kind : {kTcpLinkKind, kWirelessLinkKind}) {
    CLinkedCalc linked(kind);
    linked.link.peerName = L"Bench B";
    for (const TCase &c : cases) {
      linked.firmware.RunOnCalc([&](CCalc &calc) {
        Calculate(L"L6:={6}");
        Deliver(calc, linked.second, c.request);
        // Exactly one, so the Esc that ended the previous case also emptied the queue.
        EXPECT_EQ(Link->approvals.size(), 1u) << "asked first";
      });
      linked.firmware.WaitIdle();
      const std::wstring shown = linked.firmware.KeyTargetText();
      const std::string trace(shown.begin(), shown.end());
      EXPECT_NE(shown.find(c.asked), std::wstring::npos) << trace;
      // An empty text is found at position 0 of any string, so cases without a forbidden wording
      // have to skip this check.
      if (!c.notAsked.empty()) {
        EXPECT_EQ(shown.find(c.notAsked), std::wstring::npos) << trace;
      }
      EXPECT_NE(shown.find(L"Bench B"), std::wstring::npos) << trace;
      ASSERT_TRUE(linked.firmware.PostKey(K_Esc));
      linked.firmware.WaitIdle();
      // Checked after every case, though only the first one asks to delete L6: no refused request
      // may have touched it.
      linked.firmware.RunOnCalc([&](CCalc &calc) { EXPECT_EQ(Printed(*calc.ListsGetList(6)), L"{6}"); });
    }
  }
}

// One peer's requests fill no more than two places of the queue; each question names the asker
// as it was named when it asked; and when its endpoint goes, its questions go with it, the one on
// the screen too, and a late answer runs nothing.
TEST(LinkRequests, QuestionsNameTheirAskerAndGoWithItsEndpoint) {
  CLinkedCalc linked;
  linked.link.peerName = L"Bench B";
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L1:={1}");
    Calculate(L"L2:={2}");
    // Three deletions are asked for and two are kept. The third is dropped when it arrives, before
    // it can become a question.
    for (const wchar_t *name : {L"L1", L"L2", L"L3"})
      Deliver(calc, linked.second, Named(kPacketDelete, OT_List, name, {}));
    EXPECT_EQ(Link->approvals.size(), kApprovalsPerPeer) << "one peer holds a few places at most";
  });
  // Cleared after the requests came in but before the question is read, so the name shown must
  // have been stored with the request.
  linked.link.peerName = L"";  // the link can no longer name it
  linked.firmware.WaitIdle();
  EXPECT_NE(linked.firmware.KeyTargetText().find(L"Bench B"), std::wstring::npos) << "named as when it asked";
  {
    // Endpoints are shared with the link's own thread, so their state is changed under the
    // manager's lock. The lock ends with this block, before the main loop needs it.
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    linked.second->Sleep(KeldaGetNow() + 10000);  // its link went
  }
  // A pass of the main loop (this job's) drains the link after the job.
  linked.firmware.RunOnCalc([](CCalc &) {});
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_TRUE(Link->approvals.empty()) << "its questions went with it";
    EXPECT_FALSE(Link->approvalOpen);
    // Both lists are still there, so neither the open question nor the waiting one was carried out
    // when it was removed.
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1}") << "nothing deleted";
    EXPECT_EQ(Printed(*calc.ListsGetList(2)), L"{2}");
  });
  EXPECT_EQ(linked.firmware.KeyTargetText().find(L"Delete"), std::wstring::npos) << "the question left the screen";
}

// A large file from a peer on the network waits for the user's OK, asked once however often the
// sender repeats its header, naming the file and its size; nothing is written before, a refusal
// writes nothing and tells the sender, and a file of the calculator's objects is refused unasked.
TEST(LinkRequests, ALargeFileIsAskedAboutOnceAndNothingIsWrittenBeforeTheOk) {
  CLinkedCalc linked;
  linked.link.peerName = L"Bench B";
  // The sender gets a manager of its own, apart from the calculator's, so its queue and transfer
  // state do not mix with the receiving side.
  CIOManager senderManager;
  CIOObject senderLink;
  CIOEndPoint *sender = senderManager.GetEndPoint(&senderLink, 0);
  // The source lies outside the calculator's folder, so it cannot be taken for the received file
  // in the checks on that folder.
  const std::string source = linked.folder.Path("../blank_source.bin");
  constexpr size_t kBytes = 4u << 20;
  {
    FILE *out = std::fopen(source.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // Filled with 0xFF, which the sender's map counts as blank. No chunks then have to follow, and
    // the header alone finishes the transfer.
    const std::vector<uint8_t> blank(kBytes, 0xFF);
    std::fwrite(blank.data(), 1, blank.size(), out);
    std::fclose(out);
  }
  const std::wstring path(source.begin(), source.end());
  // The header of a file whose map marks every chunk blank: taken, it completes at once.
  const auto header = [&](const wchar_t *name) {
    // Stays empty if the send fails, which the caller checks. The message's bytes are copied
    // before FinishFront gives the message back, and the transfer is closed so that the next call
    // can start a new one.
    std::vector<uint8_t> bytes;
    std::lock_guard<CCriticalSection> held(senderManager.Lock());
    if (!sender->SendLargeFile(path.c_str(), L"", name, L"", 60000, 3, 0, nullptr)) return bytes;
    TIOMessage *m = sender->TakeFront();
    bytes.assign(m->data, m->data + m->size);
    sender->FinishFront(m);
    sender->SendLargeFileClose();
    return bytes;
  };
  const std::vector<uint8_t> blank = header(L"blank.bin");
  ASSERT_FALSE(blank.empty());
  ASSERT_EQ(blank[6], kLargeFileHeader);
  // The temporary name is checked too, because a transfer that has begun but not finished would
  // show up there.
  const auto written = [&] {
    return access(linked.folder.Path("blank.bin").c_str(), F_OK) == 0 ||
           access(linked.folder.Path("blank.bin.tmp").c_str(), F_OK) == 0;
  };
  // Returns the reply's status byte when exactly one reply of the right size was sent. Otherwise
  // the result is negative and shows the count: -1 for none, -3 for two. It also empties the
  // record of sent packets, so it can be called once per reply.
  const auto replyStatus = [&](CCalc &) {
    const auto sent = Sent(linked.second);
    return sent.size() == 1 && sent[0].size() == kLargeFileReplyBytes ? int(sent[0][7]) : -int(sent.size()) - 1;
  };
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    Deliver(calc, linked.second, blank);
    Deliver(calc, linked.second, blank);  // the sender asks again while the question is up
    EXPECT_EQ(Link->approvals.size(), 1u) << "one question for the file";
    EXPECT_TRUE(Sent(linked.second).empty()) << "no answer before the user's";
  });
  linked.firmware.WaitIdle();
  const std::wstring shown = linked.firmware.KeyTargetText();
  // 4u << 20 is 4194304 bytes, shown as 4.0 MB.
  EXPECT_NE(shown.find(L"Receive blank.bin (4.0 MB) from"), std::wstring::npos)
      << std::string(shown.begin(), shown.end());
  EXPECT_FALSE(written()) << "nothing before the OK";
  ASSERT_TRUE(linked.firmware.PostKey(K_Esc));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(replyStatus(calc), int(kLargeFileRefused)) << "the sender hears of the refusal";
    EXPECT_FALSE(written()) << "a refusal writes nothing";
    // The refusal settled the first request, so the same header brings up a new question.
    Deliver(calc, linked.second, blank);
  });
  linked.firmware.WaitIdle();
  ASSERT_TRUE(linked.firmware.PostKey(K_Enter));
  linked.firmware.WaitIdle();
  linked.firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(replyStatus(calc), int(kLargeFileComplete));
    FILE *in = std::fopen(linked.folder.Path("blank.bin").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::fseek(in, 0, SEEK_END);
    EXPECT_EQ(std::ftell(in), long(kBytes)) << "written once allowed";
    std::fclose(in);
    // A program's file by the large-file path: refused without a question, nothing written.
    Deliver(calc, linked.second, header(L"PROGA.zqprgm"));
    EXPECT_TRUE(Link->approvals.empty());
    EXPECT_EQ(replyStatus(calc), int(kLargeFileRefused));
    EXPECT_NE(access(linked.folder.Path("PROGA.zqprgm").c_str(), F_OK), 0);
  });
  senderManager.close();
  std::remove(source.c_str());
}

// The running calculator's own timer ends a transfer whose sender vanished: its "Receiving" box
// gives way to "Transfer stopped" once the time-out has passed on the calculator's clock.
TEST(LinkRequests, AVanishedSendersTransferStopsOnTheRunningCalculator) {
  // Over the cable the file is taken without a question, so the "Receiving" box comes up straight
  // away.
  CLinkedCalc linked(kUsbClientLinkKind);
  CIOManager senderManager;
  CIOObject senderLink;
  CIOEndPoint *sender = senderManager.GetEndPoint(&senderLink, 0);
  const std::string source = linked.folder.Path("../vanishing_source.bin");
  {
    FILE *out = std::fopen(source.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::vector<uint8_t> bytes(300000);
    // A changing pattern, not 0xFF, so the chunks are not blank and the receiver has to wait for
    // them. Only the header is ever delivered, which leaves the transfer open.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 251);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  const std::wstring path(source.begin(), source.end());
  std::vector<uint8_t> header;
  {
    std::lock_guard<CCriticalSection> held(senderManager.Lock());
    ASSERT_TRUE(
        sender->SendLargeFile(path.c_str(), L"", L"vanished.bin", L"", 60000, 3, kLargeFileProgressBox, nullptr));
    TIOMessage *m = sender->TakeFront();
    header.assign(m->data, m->data + m->size);
    sender->FinishFront(m);
    sender->SendLargeFileClose();
  }
  linked.firmware.RunOnCalc([&](CCalc &calc) { Deliver(calc, linked.first, header); });
  linked.firmware.WaitIdle();
  EXPECT_NE(linked.firmware.KeyTargetText().find(L"Receiving"), std::wstring::npos);
  // The calculator's clock is moved on by the test, so the time-out needs no real waiting. Half of
  // it must change nothing.
  linked.firmware.Advance(kLargeFileStallMs / 2);
  EXPECT_NE(linked.firmware.KeyTargetText().find(L"Receiving"), std::wstring::npos) << "not before the time-out";
  // The other half and 1.5 seconds more, which gives the timer time to run after the limit has
  // passed.
  linked.firmware.Advance(kLargeFileStallMs / 2 + 1500);
  const bool stopped = linked.firmware.KeyTargetText().find(L"Transfer stopped") != std::wstring::npos;
  EXPECT_TRUE(stopped) << "the box goes within the time-out";
  linked.firmware.RunOnCalc([&](CCalc &) { EXPECT_EQ(LargeFileReceiving(), nullptr); });
  // The notice waits for a key; Enter closes it before the test ends.
  ASSERT_TRUE(linked.firmware.PostKey(K_Enter));
  linked.firmware.WaitIdle();
  senderManager.close();
  std::remove(source.c_str());
}

TEST(LinkRequests, OverOtherLinksRequestsRunAtOnceAndANameIsTaken) {
  CCalcFolder folder;
  CCalcHarness firmware;
  CFakeLink usb{kUsbClientLinkKind, true};
  IOManager().AddObject(&usb);
  CIOEndPoint *cable = IOManager().GetEndPoint(&usb, 0);
  firmware.RunOnCalc([&](CCalc &calc) {
    Calculate(L"L7:={7}");
    Deliver(calc, cable, Named(kPacketDelete, OT_List, L"L7", {}));
    // Checked in the same job as the delivery, so the deletion ran during the call and was not
    // left for later.
    EXPECT_EQ(Printed(*calc.ListsGetList(7)), L"{}");
    EXPECT_TRUE(Link->approvals.empty());
    // Longer than a name may be. The name is cut to 31 characters, not refused.
    const std::wstring forty(40, L'n');
    Deliver(calc, cable, Named(kPacketCalculatorName, OT_CalcFile, forty.c_str(), {}));
    EXPECT_EQ(std::wstring(calc.services.name), std::wstring(31, L'n')) << "the first 31 characters";
  });
  // The link is a local object that the shared manager points to, so it has to be taken out before
  // this function returns.
  IOManager().MoveToSuspendedIfNeeded2(&usb);
}

}  // namespace

namespace {

TEST(LinkConsent, EachAskingPeerIsNamedWithItsCodeAndAGoneAskersQuestionIsTakenAway) {
  CCalcFolder folder;
  CCalcHarness firmware;
  CIOObjectTCPServer link;
  {
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    // The first number identifies the asker; IOPeerWithdrawn below uses the same 42 and 43. The
    // texts are the name and the code to compare, and the extra true for the second asker brings
    // the warning about another key.
    LinkPeerListener()->IOPeerAsking(&link, {41, 7, L"Bench B", L"123 456"});
    LinkPeerListener()->IOPeerAsking(&link, {42, 8, L"Bench C", L"654 321", true});
    LinkPeerListener()->IOPeerAsking(&link, {43, 9, L"Bench D", L"111 222"});
  }
  firmware.WaitIdle();
  const std::wstring first = firmware.KeyTargetText();
  EXPECT_NE(first.find(L"Connect to"), std::wstring::npos) << "the first asker";
  EXPECT_NE(first.find(L"Bench B  123 456"), std::wstring::npos) << "by name, with the code both screens show";
  EXPECT_NE(first.find(L"Compare this code with the code on the other screen"), std::wstring::npos);
  EXPECT_EQ(first.find(L"another key"), std::wstring::npos) << "a name never paired: no warning";
  // The questions come one at a time: answering the first lets the second one open.
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  const std::wstring second = firmware.KeyTargetText();
  EXPECT_NE(second.find(L"Bench C  654 321"), std::wstring::npos) << "then the next";
  EXPECT_NE(second.find(L"paired before with another key"), std::wstring::npos)
      << "its name stood for another key: " << std::string(second.begin(), second.end());
  {
    // C hangs up while asked, D while waiting: both questions go.
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    // The waiting asker leaves first and the one on the screen second, so both ways of removing a
    // question are exercised before the calculator handles either.
    LinkPeerListener()->IOPeerWithdrawn(&link, 43);
    LinkPeerListener()->IOPeerWithdrawn(&link, 42);
  }
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_FALSE(Link->peerQuestionOpen) << "the gone asker's question is closed";
    EXPECT_TRUE(Link->peerRequests.empty()) << "the waiting one is dropped";
  });
  EXPECT_EQ(firmware.KeyTargetText().find(L"Bench"), std::wstring::npos);
  // A calculator linked to that refused: the user is told, by its name.
  {
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    LinkPeerListener()->IOPeerRefused(&link, 44, L"Bench E");
  }
  firmware.WaitIdle();
  const std::wstring shown = firmware.KeyTargetText();
  EXPECT_NE(shown.find(L"refused"), std::wstring::npos) << std::string(shown.begin(), shown.end());
  EXPECT_NE(shown.find(L"Bench E"), std::wstring::npos);
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_FALSE(Link->peerQuestionOpen) << "the notice closes"; });
}

// Every beacon carries the calculator's name as it is at that moment: a link serving the
// calculator and a second calculator's link, both on the loopback address, list each other under
// their own names, and a new name is heard without restarting the link.
TEST(LinkNames, TwoDifferentlyNamedCalculatorsHearEachOthersNames) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { calc.SetName(L"Bench Alpha"); });
  std::random_device device;
  // Random, so that runs at the same time do not take each other's beacons for their own, and
  // never 0 because the lowest bit is set.
  const uint64_t otherId = (uint64_t(device()) << 32 | device()) | 1;
  CIOManager otherManager;
  // The second link gets its own manager, so each manager lists the other calculator as it would
  // on a separate machine.
  CIOObjectTCPServer own, other{&otherManager};
  own.SetPeerListener(LinkPeerListener());
  other.SetIdentity(L"Bench Beta", otherId);
  for (CIOObjectTCPServer *link : {&own, &other}) {
    link->SetInterface("127.0.0.1");
    link->active = 1;
  }
  IOManager().AddObject(&own);
  otherManager.AddObject(&other);
  // An empty result means that the peer is not listed, or is listed without a name.
  const auto named = [](CIOManager &manager, uint64_t id) {
    for (const CIOConnectionTarget &t : manager.Targets())
      if (t.id == id) return std::wstring(t.name);
    return std::wstring();
  };
  // Upkeep passes every 50 ms for at most 10 s; no lock is held while waiting.
  const auto until = [&](const std::function<bool()> &condition) {
    for (int pass = 0; pass < 200; ++pass) {
      IOManager().UpKeep();
      otherManager.UpKeep();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  const uint64_t ownId = own.PeerId();
  // Waits for both directions, as either side may be heard first. The second part asks for any
  // name at all, so a wrong one fails at the next check, which shows it, and not by running out of
  // time.
  EXPECT_TRUE(
      until([&] { return named(IOManager(), otherId) == L"Bench Beta" && !named(otherManager, ownId).empty(); }));
  EXPECT_EQ(named(otherManager, ownId), L"Bench Alpha") << "the calculator's name, not a fixed one";
  firmware.RunOnCalc([](CCalc &calc) { calc.SetName(L"Bench Gamma"); });
  EXPECT_TRUE(until([&] { return named(otherManager, ownId) == L"Bench Gamma"; })) << named(otherManager, ownId);
  // A calculator without a name (a fresh one) announces the link's default name, not an empty one.
  firmware.RunOnCalc([](CCalc &calc) { calc.SetName(L""); });
  // Waits for the old name to go and not for the expected one, so the next line can show what was
  // announced instead.
  EXPECT_TRUE(until([&] { return named(otherManager, ownId) != L"Bench Gamma"; }));
  EXPECT_EQ(named(otherManager, ownId), L"Kelda");
  // Both links are local objects, so their managers let go of them before the function ends.
  IOManager().MoveToSuspendedIfNeeded2(&own);
  otherManager.close();
}

}  // namespace
