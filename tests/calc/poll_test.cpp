// Classroom polls as they arrive: the blob checked against the bytes received and within itself
// (sizes, offsets, terminated texts, at most 31 choices), copied with its own size, kept,
// replaced and withdrawn, answers of others ignored, and a damaged poll in the settings dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "link/link_state.h"
#include "link/poll.h"
#include "calc/core/state_files.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "objects/core/exam_restrict.h"
#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "tests/support/linked_calc.h"
#include "tests/support/poll_blob.h"
#include "ui/windows/window_hooks.h"

namespace {

// Builds poll blobs and packets, feeds them to the checker, the receiver and the poll dialog, and
// compares what is held, shown and sent. ThreeQuestions is the shared sample: three pages with 2,
// 1 and 2 items, whose positions the later tests index directly. The first tests call the blob
// functions alone; the others deliver packets through CPolledCalc's fake link and work inside
// RunOnCalc. A poll has to be delivered before its view is started, and its answer is then read
// from the packets sent to the peer.
std::vector<TPollQuestionShape> ThreeQuestions() {
  TPollItemShape intro{kPollText, {L"Pick"}};
  TPollItemShape colours{kPollDropDown, {L"red", L"green", L"blue"}, L"Colour"};
  TPollItemShape single{kPollSingleChoice, {L"yes", L"no"}};
  TPollItemShape many{kPollMultipleChoice, {L"a", L"b", L"c"}};
  TPollItemShape name{kPollTwoFields, {}, L"First", L"Last"};
  return {{intro, colours}, {many}, {single, name}};
}

// Overwrites four bytes in place, low byte first, so 79 becomes 4F 00 00 00. The vector is not
// grown: the caller must make sure that at + 4 is within its size.
void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Questions counts the pages, 3, while NbQuestions counts the items on them, 2 + 1 + 2 = 5.
// Question takes a page and an item index, both from zero, so (2, 1) is the last item and (2, 2)
// must fail.
TEST(PollBlob, ASoundPollReadsBackItemByItem) {
  const std::vector<uint8_t> blob = PollBlob(0x10, L"Quiz", kPollShowAtOnce, ThreeQuestions());
  ASSERT_TRUE(TPoolQuizz::Check(blob.data(), blob.size()));
  EXPECT_EQ(TPoolQuizz::Questions(blob.data()), 3);
  EXPECT_EQ(TPoolQuizz::NbQuestions(blob.data()), 5);
  TPoolQuizz::TQuestion item;
  ASSERT_TRUE(TPoolQuizz::Question(blob.data(), 0, 1, item));
  EXPECT_EQ(item.kind, kPollDropDown);
  EXPECT_EQ(item.label1, L"Colour");
  EXPECT_EQ(item.texts, (std::vector<std::wstring>{L"red", L"green", L"blue"}));
  ASSERT_TRUE(TPoolQuizz::Question(blob.data(), 2, 1, item));
  EXPECT_EQ(item.kind, kPollTwoFields);
  EXPECT_EQ(item.label2, L"Last");
  EXPECT_FALSE(TPoolQuizz::Question(blob.data(), 2, 2, item));
  EXPECT_TRUE(TPoolQuizz::Check(blob.data(), blob.size() + 100)) << "more bytes received than the blob needs";
}

// Each damaged case starts again from the sound blob and changes as little as it can, so that a
// refusal points at one check. MakeCopy must refuse whatever Check refuses.
TEST(PollBlob, AnUnsoundBlobIsRefused) {
  const std::vector<uint8_t> sound = PollBlob(0x10, L"Quiz", 0, ThreeQuestions());
  // The head is 80 bytes and each question has a 4-byte record after it, so with three questions
  // the first item starts at byte 92.
  const size_t firstItem = 80 + 4 * 3;
  struct TCase {
    const char *what;
    std::vector<uint8_t> blob;
    size_t received;  // bytes available; 0 for the blob's size
  };
  std::vector<TCase> cases;
  cases.push_back({"a size larger than the bytes received", sound, sound.size() - 1});
  std::vector<uint8_t> b = sound;
  // Bytes 72 to 75 hold the blob's own size; 79 is one less than the 80-byte head.
  Put32(b, 72, 79);
  cases.push_back({"a size below the head", b, 0});
  b = sound;
  // Adding 16 or more to this size in 32 bits wraps round to a small number, which a check done by
  // addition would accept.
  Put32(b, 72, 0xFFFFFFF0u);
  cases.push_back({"a size that wraps", b, 0});
  b = sound;
  // The first item's text offset is 8 bytes into the item. An offset equal to the blob's size is
  // the smallest that is already outside it.
  Put32(b, firstItem + 8, uint32_t(sound.size()));
  cases.push_back({"a text offset past the end", b, 0});
  b = sound;
  Put32(b, firstItem + 8, 0xFFFFFFFFu);
  cases.push_back({"a text offset that wraps", b, 0});
  b = sound;
  // Drops one two-byte unit, the terminator of the last text. The size field is lowered to match,
  // so the size check passes and only the search for the terminator can refuse the blob.
  b.resize(b.size() - 2);
  Put32(b, 72, uint32_t(b.size()));
  cases.push_back({"the last text without its terminator", b, 0});
  b = sound;
  // The kind is in the upper four bits of the item's first byte.
  b[firstItem] = uint8_t(6 << 4);
  cases.push_back({"an unknown kind", b, 0});
  b = sound;
  // Byte 68 is the number of questions: 200 records of 4 bytes would need 800 bytes after the
  // head.
  b[68] = 200;
  cases.push_back({"question records past the end", b, 0});
  b = sound;
  // The first byte of a question's record is its number of items.
  b[80] = 60;
  cases.push_back({"items past the end", b, 0});
  TPollItemShape many{kPollMultipleChoice, std::vector<std::wstring>(32, L"x")};
  cases.push_back({"32 choices", PollBlob(2, L"", 0, {{many}}), 0});
  // 31 choices are allowed for one item, but two such items on one page make 62 check boxes. The
  // last check of this test shows that one of them alone is accepted.
  TPollItemShape most{kPollMultipleChoice, std::vector<std::wstring>(31, L"x")};
  cases.push_back({"more check boxes on a page than a dialog page holds", PollBlob(2, L"", 0, {{most, most}}), 0});
  // With 40 bytes the size field at byte 72 was not received either, so the length has to be
  // checked before any field is read.
  cases.push_back({"fewer bytes than the head", std::vector<uint8_t>(sound.begin(), sound.begin() + 40), 0});
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    const size_t received = c.received != 0 ? c.received : c.blob.size();
    // Only the bytes received exist: a reader past them is caught by the address checker.
    std::vector<uint8_t> exact(c.blob.begin(), c.blob.begin() + long(std::min(received, c.blob.size())));
    EXPECT_FALSE(TPoolQuizz::Check(exact.data(), exact.size()));
    EXPECT_EQ(TPoolQuizz::MakeCopy(exact.data(), exact.size()), nullptr);
  }
  EXPECT_TRUE(TPoolQuizz::Check(PollBlob(2, L"", 0, {{most}}).data(), PollBlob(2, L"", 0, {{most}}).size()))
      << "31 choices are fine";
}

// MakeCopy goes by the size written in the blob, not by the bytes received, so the 64 bytes of
// 0xEE stay out. It clears the answered flag and bytes 76 to 79 and keeps the other flag and
// everything from byte 80 on. The caller owns the copy and frees it.
TEST(PollBlob, TheCopyHasTheBlobsOwnSizeAndForgetsItsAnsweredMark) {
  std::vector<uint8_t> blob = PollBlob(0x10, L"Quiz", kPollAnswered | kPollSingleSubmission, ThreeQuestions());
  Put32(blob, 76, 0xAAAAAAAAu);
  const size_t size = blob.size();
  blob.resize(size + 64, 0xEE);  // bytes after the blob in its packet
  uint8_t *copy = TPoolQuizz::MakeCopy(blob.data(), blob.size());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TPoolQuizz::Size(copy), size);
  EXPECT_EQ(TPoolQuizz::Flags(copy), kPollSingleSubmission);
  EXPECT_EQ(ReadLittleEndian32(copy + 76), 0u);
  EXPECT_EQ(std::memcmp(copy + 80, blob.data() + 80, size - 80), 0);
  std::free(copy);
  // A withdrawal is four zero bytes and has no head. MakeCopy accepts it although it is shorter
  // than 80 bytes, and only its id may be read.
  const uint8_t withdrawal[4] = {};
  copy = TPoolQuizz::MakeCopy(withdrawal, 4);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TPoolQuizz::Id(copy), 0u);
  std::free(copy);
}

TEST(PollAnswers, TheAnswerBlobReadsBack) {
  TPollAnswers answers;
  answers.id = 0x11;
  answers.integers = {2, 0x5};
  answers.texts = {L"Ada", L""};
  const std::vector<uint8_t> blob = answers.Blob();
  // 30 bytes: three 4-byte fields, two 4-byte integers, and the texts in two-byte units with their
  // terminators, four units for Ada and one for the empty text.
  EXPECT_EQ(blob.size(), 4 + 4 + 8 + 4 + 8 + 2u);
  TPollAnswers back;
  ASSERT_TRUE(TPollAnswers::FromBlob(blob.data(), blob.size(), back));
  EXPECT_EQ(back.id, 0x11u);
  EXPECT_EQ(back.integers, answers.integers);
  EXPECT_EQ(back.texts, answers.texts);
  EXPECT_FALSE(TPollAnswers::FromBlob(blob.data(), blob.size() - 1, back)) << "the last text cut";
}

// Members are built in this order and destroyed in reverse, so the folder is there before the
// first harness and outlasts each one, even when a test replaces the harness. The peer belongs to
// the link and can be looked up only once the link has been added to the manager.
struct CPolledCalc {
  CCalcFolder folder;
  std::unique_ptr<CCalcHarness> firmware = std::make_unique<CCalcHarness>();
  CFakeLink link{kTcpLinkKind, true};
  CIOEndPoint *peer = nullptr;
  CPolledCalc() {
    IOManager().AddObject(&link);
    peer = IOManager().GetEndPoint(&link, 0);
  }
  // A destructor's body runs before the members are destroyed, so the link and the harness still
  // exist during this call.
  ~CPolledCalc() { IOManager().MoveToSuspendedIfNeeded2(&link); }
  void Deliver(CCalc &calc, const std::vector<uint8_t> &bytes) { linkedcalc::Deliver(calc, peer, bytes); }
};

// The title may fill its field without a terminator, hence the limit of kPollTitleUnits. No poll
// and an empty title both give an empty string, so tests for a missing poll look at HeldPoll
// instead.
std::wstring HeldTitle() {
  const uint16_t *title = HeldPollTitle();
  std::wstring s;
  for (size_t i = 0; title != nullptr && i < kPollTitleUnits && title[i] != 0; ++i) s += wchar_t(title[i]);
  return s;
}

TEST(PollReceive, APollIsKeptReplacedAndWithdrawnAndOthersAnswersIgnored) {
  CPolledCalc polled;
  polled.firmware->RunOnCalc([&](CCalc &calc) {
    polled.Deliver(calc, PollPacket(PollBlob(0x10, L"First", 0, ThreeQuestions())));
    EXPECT_EQ(HeldTitle(), L"First");
    polled.Deliver(calc, PollPacket(PollBlob(0x21, L"Answer", 0, ThreeQuestions())));
    EXPECT_EQ(HeldTitle(), L"First") << "an answer blob (bit 0) is not a poll";
    std::vector<uint8_t> larger = PollPacket(PollBlob(0x30, L"Larger", 0, ThreeQuestions()));
    // Cuts the blob's end and then corrects the packet's own length, which is big-endian at byte 2
    // and leaves out the 6 header bytes. The packet is sound in itself; only the size inside the
    // blob is now too large.
    larger.resize(larger.size() - 2);
    WriteBigEndian32(larger.data() + 2, uint32_t(larger.size() - 6));
    polled.Deliver(calc, larger);
    EXPECT_EQ(HeldTitle(), L"First") << "a blob larger than its packet is dropped";
    polled.Deliver(calc, PollPacket(PollBlob(0x40, L"Second", 0, ThreeQuestions())));
    EXPECT_EQ(HeldTitle(), L"Second");
    polled.Deliver(calc, PollPacket(std::vector<uint8_t>(4, 0)));
    EXPECT_EQ(HeldPoll(), nullptr) << "an all-zero id withdraws the poll";
    polled.link.accepted = false;
    polled.Deliver(calc, PollPacket(PollBlob(0x50, L"Stranger", 0, ThreeQuestions())));
    EXPECT_EQ(HeldPoll(), nullptr) << "a peer the user did not let in";
  });
}

TEST(PollReceive, APollStoredWithTheSettingsIsCheckedWhenLoaded) {
  CPolledCalc polled;
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "sound");
    polled.firmware->RunOnCalc([&](CCalc &calc) {
      std::vector<uint8_t> blob = PollBlob(0x10, L"Kept", 0, ThreeQuestions());
      // Byte 100 is the first item's text offset, 80 + 12 + 8.
      if (damaged) Put32(blob, 80 + 4 * 3 + 8, 0x7FFFFFF0u);
      // Lets go of the poll held from the previous pass before pollBlock is overwritten. Writing
      // pollBlock directly goes round MakeCopy, so the damaged blob does reach the settings.
      ClearPollData();
      calc.polls.pollBlock = std::malloc(blob.size());
      std::memcpy(calc.polls.pollBlock, blob.data(), blob.size());
      ASSERT_TRUE(SaveCalcData(calc));
    });
    // The old harness must be gone before the next is built; assigning alone would construct the
    // new one while the old still existed.
    polled.firmware.reset();
    polled.firmware = std::make_unique<CCalcHarness>();
    polled.firmware->RunOnCalc([&](CCalc &) {
      if (damaged)
        EXPECT_EQ(HeldPoll(), nullptr);
      else
        EXPECT_EQ(HeldTitle(), L"Kept");
    });
  }
}

}  // namespace

namespace {

CMessageBox *OpenBox() { return Desktop != nullptr ? dynamic_cast<CMessageBox *>(Desktop->keyTarget) : nullptr; }

// The sixth menu item, or null without a menu bar. The item can exist with an empty label, which
// is how a poll already sent shows it.
const TMenuItem *SendKey() { return WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->current.items[5] : nullptr; }

std::wstring SendLabel() {
  const TMenuItem *key = SendKey();
  const wchar_t *text = key != nullptr ? key->GetText() : nullptr;
  return text != nullptr ? text : L"";
}

// Calls the item's callback directly, so it works even when the label is empty. A failed ASSERT
// leaves only this helper, not the test that called it.
void PressSend() {
  const TMenuItem *key = SendKey();
  ASSERT_NE(key, nullptr);
  key->clickCB(key, -6);
}

using linkedcalc::Sent;

// The answer blob starts 10 bytes into the packet. A packet shorter than that would make the
// length wrap, so pass only whole poll packets.
TPollAnswers AnswerIn(const std::vector<uint8_t> &packet) {
  TPollAnswers answers;
  EXPECT_EQ(packet[0], kPacketPoll);
  EXPECT_TRUE(TPollAnswers::FromBlob(packet.data() + 10, packet.size() - 10, answers));
  return answers;
}

TEST(PollView, APollThatAsksOpensAtOnceAndAnIncompleteSendNamesTheQuestion) {
  CPolledCalc polled;
  polled.firmware->RunOnCalc([&](CCalc &) {
    polled.Deliver(*Calc, PollPacket(PollBlob(0x10, L"Quiz", kPollShowAtOnce, ThreeQuestions())));
    ASSERT_TRUE(PollViewOpen());
    Cdialog *dialog = PollViewDialog();
    ASSERT_EQ(dialog->PageCount(), 3);
    EXPECT_EQ(SendLabel(), CResourceFile::StringFromID(19, 0));
    dialog->Page(0)->chooseValues[0] = 2;  // blue
    dialog->Page(2)->checks |= 0x2;        // no
    PressSend();
    CMessageBox *box = OpenBox();
    ASSERT_NE(box, nullptr);
    const std::wstring expected = std::wstring(CResourceFile::StringFromID(1626, 0)) + L"\n1";
    // The box's text is a fixed array of 4-byte characters, so the expected text is cut to what
    // fits before the terminator.
    EXPECT_EQ(std::wstring(box->text).substr(0, expected.size()), expected.substr(0, sizeof box->text / 4 - 1));
    EXPECT_TRUE(Sent(polled.peer).empty()) << "nothing before the answer";
    box->Click(true);
    const auto sent = Sent(polled.peer);
    ASSERT_EQ(sent.size(), 1u);
    const TPollAnswers answers = AnswerIn(sent[0]);
    // The answer carries the poll's id with bit 0 set, 0x10 becoming 0x11; the receiver tells
    // answers from polls by that bit.
    EXPECT_EQ(answers.id, 0x11u);
    // One integer for each choice item in page order: 2 for blue, 0 for the untouched check boxes,
    // 0x2 for bit 1, "no". The plain text item adds nothing.
    EXPECT_EQ(answers.integers, (std::vector<uint32_t>{2, 0, 0x2}));
    EXPECT_EQ(answers.texts, (std::vector<std::wstring>{L"", L""})) << "two empty fields";
    EXPECT_FALSE(PollViewOpen()) << "the dialog closes once sent";
  });
}

TEST(PollView, ASingleSubmissionIsConfirmedSentOnceAndThenRefused) {
  CPolledCalc polled;
  polled.firmware->RunOnCalc([&](CCalc &calc) {
    TPollItemShape single{kPollSingleChoice, {L"yes", L"no"}};
    polled.Deliver(calc, PollPacket(PollBlob(0x20, L"Once", kPollSingleSubmission, {{single}})));
    EXPECT_FALSE(PollViewOpen());
    PollViewStart();
    ASSERT_TRUE(PollViewOpen());
    PollViewDialog()->Page(0)->checks = 0x1;
    // Refused by an exam that blocks the link: not answered, the key stays.
    calc.exam.active = 1;
    calc.exam.config.config.Set(kExamIdLink, true);
    PressSend();
    ASSERT_NE(OpenBox(), nullptr);
    EXPECT_EQ(std::wstring(OpenBox()->text), CResourceFile::StringFromID(1627, 0));
    // Closes the refusal, so that the next OpenBox finds the confirmation and not this box.
    OpenBox()->Click(true);
    EXPECT_TRUE(Sent(polled.peer).empty());
    EXPECT_FALSE(TPoolQuizz::Flags(HeldPoll()) & kPollAnswered) << "a refused send does not answer the poll";
    calc.exam = TExamState{};
    PressSend();
    ASSERT_NE(OpenBox(), nullptr);
    OpenBox()->Click(true);
    // Sent hands over the packets and forgets them, so the later empty result speaks for the
    // second press alone.
    ASSERT_EQ(Sent(polled.peer).size(), 1u);
    EXPECT_TRUE(TPoolQuizz::Flags(HeldPoll()) & kPollAnswered);
    PollViewStart();
    ASSERT_TRUE(PollViewOpen());
    EXPECT_EQ(SendLabel(), L"") << "no key once sent";
    PressSend();
    EXPECT_EQ(OpenBox(), nullptr) << "a second send is refused";
    EXPECT_TRUE(Sent(polled.peer).empty());
    EXPECT_EQ(PollViewDialog()->Page(0)->checks, 0x1u) << "the answers came back with the dialog";
    PollViewExit();
  });
}

TEST(PollView, AnswersSurviveClosingAndANewPollClosesTheOldOnesView) {
  CPolledCalc polled;
  polled.firmware->RunOnCalc([&](CCalc &calc) {
    polled.Deliver(calc, PollPacket(PollBlob(0x10, L"Quiz", 0, ThreeQuestions())));
    PollViewStart();
    Cdialog *dialog = PollViewDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Page(1)->checks = 0x5;
    dialog->Page(2)->editTexts[1] = L"Lovelace";
    // Leaves the dialog on its last page, to see that the page is kept along with the answers.
    dialog->PageUpDownTo(2, false);
    PollViewExit();
    PollViewStart();
    // The earlier pointer belonged to the view just closed, so the dialog is fetched again.
    dialog = PollViewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Page(1)->checks, 0x5u);
    EXPECT_EQ(dialog->Page(2)->editTexts[1], L"Lovelace");
    EXPECT_EQ(dialog->live->page, 2) << "the page last shown";
    polled.Deliver(calc, PollPacket(PollBlob(0x30, L"Next", 0, ThreeQuestions())));
    EXPECT_FALSE(PollViewOpen());
    PollViewStart();
    ASSERT_TRUE(PollViewOpen());
    EXPECT_EQ(PollViewDialog()->Page(1)->checks, 0u) << "another poll's answers are not put back";
    PollViewExit();
  });
}

// A choice is answered by one tap on it, as its row shows; a label the teacher wrote with its own
// colon shows one colon (the field's label is drawn with one).
TEST(PollView, ATapAnswersAChoiceAndALabelKeepsOneColon) {
  CPolledCalc polled;
  TPollItemShape single{kPollSingleChoice, {L"yes", L"no"}};
  TPollItemShape name{kPollField, {}, L"Your name:"};
  long x = 0, y = 0;
  polled.firmware->RunOnCalc([&](CCalc &calc) {
    polled.Deliver(calc, PollPacket(PollBlob(0x10, L"Quiz", 0, {{single, name}})));
    PollViewStart();
    Cdialog *dialog = PollViewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::wstring(dialog->def->edits[0].label.literal), L"Your name");
    const TDialogCheck &no = dialog->def->checks[1];
    // Check positions are relative to the dialog. Adding its origin gives screen coordinates, and
    // 6 more pixels each way put the tap inside the row, not on its edge.
    x = dialog->x + no.x + 6;
    y = dialog->y + no.y + 6;
  });
  // Touches are sent from outside RunOnCalc, with a wait after each step so that the dialog is up
  // before the tap and the tap is handled before the checks are read.
  polled.firmware->WaitIdle();
  polled.firmware->Touch(x, y, 0);
  polled.firmware->WaitIdle();
  polled.firmware->Release(0);
  polled.firmware->WaitIdle();
  polled.firmware->RunOnCalc([&](CCalc &) {
    ASSERT_TRUE(PollViewOpen());
    EXPECT_EQ(PollViewDialog()->Page(0)->checks, 0x2u) << "the tapped choice is chosen";
    PollViewExit();
  });
}

// A field's label, however long the teacher wrote it, is drawn within the screen left of its field,
// and the field ends within the 320 columns.
TEST(PollView, ALongFieldLabelStaysLeftOfItsFieldWithinTheScreen) {
  // Declared outside the loop because the loop keeps only a pointer to its characters.
  const std::wstring wide(200, L'W');
  for (const wchar_t *label : {L"Your full name as written on your card:", wide.c_str()}) {
    SCOPED_TRACE(std::wstring(label).size());
    CPolledCalc polled;
    TPollItemShape name{kPollField, {}, label};
    long top = 0, bottom = 0, fieldLeft = 0, fieldRight = 0, labelRight = 0;
    polled.firmware->RunOnCalc([&](CCalc &calc) {
      polled.Deliver(calc, PollPacket(PollBlob(0x10, L"Quiz", 0, {{name}})));
      PollViewStart();
    });
    polled.firmware->WaitIdle();
    polled.firmware->RunOnCalc([&](CCalc &) {
      Cdialog *dialog = PollViewDialog();
      ASSERT_NE(dialog, nullptr);
      const TDialogEdit &e = dialog->def->edits[0];
      top = dialog->y + e.y;
      bottom = top + FontGetHeight(4);
      fieldLeft = dialog->x + e.x;
      fieldRight = fieldLeft + e.width;
      labelRight = dialog->x + dialog->live->editLeft[0];
    });
    EXPECT_LE(fieldRight, 320) << "the field ends within the screen";
    EXPECT_LE(labelRight, fieldLeft) << "the label ends before its field";
    // The label's ink, in the columns left of the field, ends before the field.
    const unsigned background = polled.firmware->Pixel(1, top - 2) & 0xFFFFFF;
    // -1 means that no ink was found, so a label that is not drawn at all fails the check for 0 or
    // more.
    long rightmost = -1;
    for (long y = top; y < bottom; ++y)
      for (long x = 0; x < fieldLeft - 1; ++x)
        if ((polled.firmware->Pixel(x, y) & 0xFFFFFF) != background) rightmost = std::max(rightmost, x);
    EXPECT_GE(rightmost, 0) << "the label is drawn";
    EXPECT_LT(rightmost, fieldLeft);
    polled.firmware->RunOnCalc([&](CCalc &) { PollViewExit(); });
  }
}

}  // namespace
