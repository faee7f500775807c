/*
 * Decides what happens to a request a link peer sends: it is looked up by packet type in a table,
 * then run at once or put to the user first. A request whose question function returns a string
 * id, and whose peer is on the network or wireless link, is copied into the approvals queue. The
 * front of that queue belongs to the question on the screen, and the box's callback removes it,
 * runs or refuses it and opens the next. Requests of peers that have gone are withdrawn from the
 * queue without being run or refused. The senders and the receivers of names, deletions, resets
 * and whole-calculator transfers are here too.
 */
#include "link/link_requests.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "link/file_packet.h"
#include "link/large_file_receive.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "runtime/calc_services.h"
#include "runtime/platform_hooks.h"
#include "runtime/resfile.h"
#include "runtime/retained_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

// Units in a name buffer with its closing zero, so a name has at most 31 characters.
constexpr long kNameUnits = 32;
// The questions, each followed by the asking peer's name; those with a mark name what they are
// about there.
constexpr TStringID kAskWholeCalc = 3066, kAskRestart = 3067, kAskDelete = 3068, kAskSettings = 3069,
                    kAskLargeFile = 3058, kAskFullReset = 3059, kAskSendFile = 3060, kAskUpdater = 3061,
                    kAskRename = 3064;
constexpr wchar_t kSubjectMark = 0x25C7;
// The system commands: a restart keeps everything, a reset erases the calculator's content.
constexpr uint8_t kRestartCommand = 0, kUpdaterCommand = 3;
// The settings files of a whole-calculator transfer, the only plain files the link reads or writes.
constexpr const wchar_t *kSettingsFiles[] = {L"calc.zqsettings", L"settings", L"cas.zqsettings", L"calc.zqvars"};

// The name of a named-object layout (L / 2 units at offset 10) into out; false when it does not
// fit the packet or out, or holds a zero unit.
bool NameOf(const uint8_t *bytes, long size, wchar_t (&out)[kNameUnits]) {
  if (size < long(kFileNameOffset)) return false;
  // The length byte counts bytes, two to a unit: 8 means four characters, 62 is the longest
  // accepted, and an odd count is refused. A length of 0 succeeds with an empty name.
  const long nameBytes = bytes[kFileNameLengthOffset];
  if (nameBytes % 2 != 0 || long(kFileNameOffset) + nameBytes > size || nameBytes / 2 >= kNameUnits) return false;
  std::wmemset(out, 0, kNameUnits);
  for (long i = 0; i < nameBytes / 2; ++i) {
    // Units are sent low byte first: 0x41 0x00 gives L'A'.
    out[i] = wchar_t(bytes[kFileNameOffset + 2 * i] | bytes[kFileNameOffset + 2 * i + 1] << 8);
    if (out[i] == 0) return false;
  }
  return true;
}

bool IsPlainFile(const uint8_t *bytes, long size) {
  return size > long(kFileTypeOffset) && bytes[kFileTypeOffset] == 0;
}

// ---- The requests, by packet type ------------------------------------------------------------

TStringID AskSettings(const uint8_t *bytes, long size) { return IsPlainFile(bytes, size) ? kAskSettings : 0; }
TStringID AskSendPlainFile(const uint8_t *bytes, long size) { return IsPlainFile(bytes, size) ? kAskSendFile : 0; }
// The one-byte form asks for everything and needs consent. The longer form only marks the end of a
// transfer, so it passes without a question and SendWholeCalcTo ignores it.
TStringID AskWholeCalc(const uint8_t *, long size) { return size == 1 ? kAskWholeCalc : 0; }
// The command byte follows the name (RunSystemCommand).
TStringID AskReset(const uint8_t *bytes, long size) {
  // The command sits right behind the name: with a name of 4 bytes at offset 10 it is byte 14. The
  // length byte can be read because RequestOf accepts this type only from kFileNameOffset bytes
  // up.
  const long at = long(kFileNameOffset) + bytes[kFileNameLengthOffset];
  const uint8_t command = at < size ? bytes[at] : kRestartCommand;
  // Any command other than restart and updater gets the full-reset question, the gravest of the
  // three; of those, DoResetCalc acts on 1 and 2 only.
  return command == kRestartCommand ? kAskRestart : command == kUpdaterCommand ? kAskUpdater : kAskFullReset;
}
TStringID AskDelete(const uint8_t *, long) { return kAskDelete; }
TStringID AskRename(const uint8_t *, long) { return kAskRename; }
TStringID AskLargeFile(const uint8_t *bytes, long size) {
  return LargeFileNeedsAsking(bytes, size) ? kAskLargeFile : 0;
}

// The object a named-object layout names (empty when it names none).
std::wstring NamedObject(const uint8_t *bytes, long size) {
  wchar_t name[kNameUnits];
  return NameOf(bytes, size, name) ? std::wstring(name) : std::wstring();
}

void StoreObject(const uint8_t *bytes, long size, uint32_t) {
  DoRecvFile(reinterpret_cast<const TMultiBytePacket *>(bytes));
}

bool FromNetwork(uint32_t endPointId);

void SendRequested(const uint8_t *bytes, long size, uint32_t source) {
  wchar_t name[kNameUnits];
  const TOType type = TOType(bytes[kFileTypeOffset]);
  // A kind a network peer may not ask for is not sent to one; the answer goes to the asker only.
  if (FromNetwork(source) && !NetworkMayAskFor(type)) return;
  // A name that does not fit, or that the name rules reject, gets no answer.
  if (NameOf(bytes, size, name) && !IsFileNameInvalid(name)) IOSendFile(source, name, type, false, false);
}

// The exam's block is tested here, when the request runs, so an exam that began while the question
// was up still stops the transfer.
void SendWholeCalcTo(const uint8_t *, long size, uint32_t source) {
  // Only the request: the end of a transfer from the peer has the same type.
  if (size == 1 && Link != nullptr && !IOLinkBlocked()) Link->SendWholeCalc(source);
}

void RunSystemCommand(const uint8_t *bytes, long size, uint32_t) {
  const long at = long(kFileNameOffset) + bytes[kFileNameLengthOffset];
  if (at < size) DoResetCalc(bytes[at]);
}

void DeleteNamed(const uint8_t *bytes, long size, uint32_t) {
  wchar_t name[kNameUnits];
  if (NameOf(bytes, size, name) && !IsFileNameInvalid(name) && LinkHost().deleteObject != nullptr)
    LinkHost().deleteObject(name, TOType(bytes[kFileTypeOffset]));
}

// Unlike NameOf, this shortens a name instead of refusing it: the byte count is cut to what the
// packet holds and rounded down to whole units. A length of 80 in a long enough packet is 40
// units, of which the loop copies 31; the cleared buffer supplies the closing zero.
void TakeName(const uint8_t *bytes, long size, uint32_t) {
  wchar_t name[kNameUnits];
  if (CalcServices == nullptr || size < long(kFileNameOffset)) return;
  // A longer name keeps its first 31 characters.
  const long nameBytes = std::min<long>(bytes[kFileNameLengthOffset], size - long(kFileNameOffset)) & ~1L;
  std::wmemset(name, 0, kNameUnits);
  for (long i = 0; i < nameBytes / 2 && i < kNameUnits - 1; ++i)
    name[i] = wchar_t(bytes[kFileNameOffset + 2 * i] | bytes[kFileNameOffset + 2 * i + 1] << 8);
  // LinkSetName changes the calculator's name and the one announced to peers together under the
  // lock; the settings are saved after it so that they hold the new name.
  LinkSetName(CalcServices->name, long(std::size(CalcServices->name)), name);
  SaveRetainedSettingsFile();
  if (LinkHost().renamed != nullptr) LinkHost().renamed();
}

// Each row gives the packet type, the fewest bytes its functions may rely on, the question, the
// action and, where needed, the subject and the refusal. The whole-calculator row asks for only 1
// byte because its request is the type byte alone.
const TLinkRequest kLinkRequests[] = {
    {kPacketFile, kFileNameOffset, AskSettings, StoreObject},
    {kPacketRequestFile, kFileNameOffset, AskSendPlainFile, SendRequested},
    {kPacketBackup, 1, AskWholeCalc, SendWholeCalcTo},
    {kPacketSystemCommand, kFileNameOffset, AskReset, RunSystemCommand},
    {kPacketDelete, kFileNameOffset, AskDelete, DeleteNamed},
    {kPacketCalculatorName, kFileNameOffset, AskRename, TakeName},
    {kPacketLargeFile, 7, AskLargeFile, LargeFileReceive, LargeFileSubject, LargeFileRefuse},
};

// Needs at least one byte. A type found in the table but too short gives null at once; the
// classroom requests are searched only for types the table lacks.
const TLinkRequest *RequestOf(const uint8_t *bytes, long size) {
  for (const TLinkRequest &request : kLinkRequests)
    if (request.type == bytes[0]) return size >= request.headBytes ? &request : nullptr;
  const TLinkRequest *classroom = ClassroomRequestOf(bytes[0]);
  return classroom != nullptr && size >= classroom->headBytes ? classroom : nullptr;
}

// Whether the endpoint reaches its peer over the network link or the wireless link, whose
// classmates the user is asked about.
bool FromNetwork(uint32_t endPointId) {
  // Endpoints come and go on the transports' threads under this lock, so the pointer found is used
  // only while it is held.
  CHeld held(IOManager().Lock());
  const CIOEndPoint *endPoint = IOManager().FindEndPoint(endPointId);
  if (endPoint == nullptr || endPoint->object == nullptr) return false;
  const long kind = endPoint->object->Kind();
  return kind == kTcpLinkKind || kind == kWirelessLinkKind;
}

std::wstring PeerName(uint32_t endPointId) {
  CHeld held(IOManager().Lock());
  const CIOEndPoint *endPoint = IOManager().FindEndPoint(endPointId);
  uint16_t name[kNameUnits] = {};
  std::wstring out;
  if (endPoint != nullptr && endPoint->object != nullptr && endPoint->object->PeerName(endPointId, name, kNameUnits))
    for (long i = 0; i < kNameUnits && name[i] != 0; ++i) out += wchar_t(name[i]);
  // A peer that announced no name is named as its endpoint names it.
  if (out.empty() && endPoint != nullptr) out = endPoint->GetCalcName();
  return out;
}

}  // namespace

// Puts the subject in place of the first mark. A question without a mark drops the subject, and a
// null question gives an empty text. The inserted subject is not searched again, so a mark inside
// a name stays as it is.
std::wstring LinkQuestionText(const wchar_t *question, const std::wstring &subject) {
  std::wstring text = question != nullptr ? question : L"";
  const size_t mark = text.find(kSubjectMark);
  if (mark != std::wstring::npos) text.replace(mark, 1, subject);
  return text;
}

// Returns false when nothing was done. Both host hooks must be set before any command is taken,
// the updater included. Commands 1 and 2 share one hook and differ in its argument, which is true
// for 2.
bool DoResetCalc(long command) {
  if (LinkHost().softReboot == nullptr || LinkHost().factoryReset == nullptr) return false;
  switch (command) {
    case 0:
      LinkHost().softReboot();
      return true;
    case 1:
    case 2:
      LinkHost().factoryReset(command == 2);
      return true;
    case 3:
      start_updater();
      return true;
    default:
      return false;
  }
}

void CLink::AnswerInformation(uint32_t source) {
  if (LinkHost().information == nullptr) return;
  std::vector<uint8_t> info;
  LinkHost().information(GetIoProtVersionNum(), info);
  if (TIOMessage *answer = TIOMessage::Copy(info.data(), long(info.size()))) IOManager().PostTo(source, answer);
}

void CLink::HandleLinkRequest(const uint8_t *bytes, long size, uint32_t source) {
  const TLinkRequest *request = RequestOf(bytes, size);
  if (request == nullptr) return;
  const TStringID question = request->question != nullptr ? request->question(bytes, size) : 0;
  // A question id of 0 means the request needs no consent.
  if (question == 0 || !FromNetwork(source)) {
    request->run(bytes, size, source);
    return;
  }
  // A request asked again while its question is up (a sender repeating itself) is asked once.
  for (const TApproval &waiting : approvals)
    if (waiting.message->sourceEndPoint == source && waiting.message->size == size &&
        std::memcmp(waiting.message->data, bytes, size_t(size)) == 0)
      return;
  // The count per peer keeps one peer from filling the queue that all peers share.
  const auto fromSource = std::count_if(approvals.begin(), approvals.end(), [&](const TApproval &waiting) {
    return waiting.message->sourceEndPoint == source;
  });
  if (approvals.size() >= kApprovalCap || size_t(fromSource) >= kApprovalsPerPeer) {
    if (request->refused != nullptr) request->refused(bytes, size, source);
    return;
  }
  // The bytes must be copied: the caller frees the inflated packet and releases its message as
  // soon as this returns, while the answer may come much later.
  TIOMessage *copy = TIOMessage::Copy(bytes, size);
  if (copy == nullptr) return;
  // The source goes with the copy, since the duplicate test, the withdrawal and the final run all
  // read it from there.
  copy->sourceEndPoint = source;
  approvals.push_back({copy, question, PeerName(source)});
  AskNextApproval();
}

void CLink::WithdrawGoneApprovals() {
  std::vector<uint32_t> gone;
  {
    // The lock covers only the collecting of ids; it is released before the question box is
    // clicked, as that runs the callback and may open another box.
    CHeld held(IOManager().Lock());
    for (const TApproval &waiting : approvals) {
      const CIOEndPoint *endPoint = IOManager().FindEndPoint(waiting.message->sourceEndPoint);
      if (endPoint == nullptr || endPoint->object == nullptr) gone.push_back(waiting.message->sourceEndPoint);
    }
  }
  if (gone.empty()) return;
  const auto went = [&](const TApproval &a) {
    return std::find(gone.begin(), gone.end(), a.message->sourceEndPoint) != gone.end();
  };
  // The question on the screen goes first (its callback takes the front); then the waiting ones.
  if (approvalOpen && approvalBox != nullptr && !approvals.empty() && went(approvals.front())) {
    // Tells the callback that this is no answer of the user, so it neither runs nor refuses the
    // request.
    approvalWithdrawn = true;
    approvalBox->Click(false);
    approvalWithdrawn = false;
  }
  // While a question is open the front entry is left to its callback, so the sweep starts behind
  // it. With A, B, A waiting and A gone, the click removes the first A and opens B's question; the
  // sweep then starts at the second A and releases it.
  for (auto it = approvals.begin() + (approvalOpen ? 1 : 0); it < approvals.end();) {
    if (went(*it)) {
      ReleaseMessage(it->message);
      it = approvals.erase(it);
    } else {
      ++it;
    }
  }
}

void CLink::AskNextApproval() {
  // One question at a time; with no desktop the requests stay queued.
  if (approvalOpen || approvals.empty() || Desktop == nullptr) return;
  approvalOpen = true;
  const TApproval &asked = approvals.front();
  // The asker as named when it asked (its name goes with its link).
  const std::wstring peer = asked.peer;
  // The queue keeps only the packet, so its table row is looked up again from the bytes.
  const TLinkRequest *request = RequestOf(asked.message->data, asked.message->size);
  const std::wstring subject = request != nullptr && request->subject != nullptr
                                   ? request->subject(asked.message->data, asked.message->size)
                                   : NamedObject(asked.message->data, asked.message->size);
  const std::wstring question = LinkQuestionText(CResourceFile::StringFromID(asked.question, 0), subject);
  approvalBox = new CMessageBox(
      Desktop, question.c_str(), peer.c_str(), &QuestionBitmap,
      [](Cwindow *, bool ok, void *) {
        if (Link == nullptr || Link->approvals.empty()) return;
        CLink::TApproval answered = Link->approvals.front();
        // The entry leaves the queue and the open state is cleared before the request runs, so the
        // queue is already consistent for whatever the request does, and AskNextApproval below can
        // open the next box.
        Link->approvals.erase(Link->approvals.begin());
        Link->approvalOpen = false;
        Link->approvalBox = nullptr;
        const bool withdrawn = Link->approvalWithdrawn;
        const TLinkRequest *request = RequestOf(answered.message->data, answered.message->size);
        if (ok && !withdrawn && request != nullptr)
          request->run(answered.message->data, answered.message->size, answered.message->sourceEndPoint);
        if (!ok && !withdrawn && request != nullptr && request->refused != nullptr)
          request->refused(answered.message->data, answered.message->size, answered.message->sourceEndPoint);
        // Released only now, because the run and refuse functions read the message's bytes.
        ReleaseMessage(answered.message);
        if (Link != nullptr) Link->AskNextApproval();
      },
      true, false, 0, 0, nullptr);
}

// Sends the state in a fixed order: settings files, lists, matrices, programs, notes, apps, then
// the end marker. The state is saved first so that the settings files sent are current.
bool CLink::SendWholeCalc(uint32_t endPoint) {
  if (LinkHost().saveState != nullptr) LinkHost().saveState();
  for (const wchar_t *file : kSettingsFiles) IOSendFile(endPoint, file, OT_CalcFile, false, false);
  wchar_t name[3] = {0, 0, 0};
  for (wchar_t letter : {L'L', L'M'})
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
      // The names run from L0 to L9 and then M0 to M9, twenty in all.
      name[0] = letter;
      name[1] = digit;
      IOSendFile(endPoint, name, letter == L'L' ? OT_List : OT_Matrix, false, false);
    }
  const TCalcServices *services = CalcServices;
  for (long i = 0; services != nullptr && i < services->programCount; ++i)
    IOSendFile(endPoint, services->programs[i]->GetFileName(), OT_Program, false, false);
  // The host's note names are read by index until it returns null.
  for (long i = 0; LinkHost().noteName != nullptr && LinkHost().noteName(i) != nullptr; ++i)
    IOSendFile(endPoint, LinkHost().noteName(i), OT_Note, false, false);
  for (long i = 0; services != nullptr && i < services->appCount; ++i)
    IOSendFile(endPoint, services->apps[i]->name, OT_App, false, false);
  // The marker has the type of the request but is longer than one byte, which is how a receiver
  // tells the two apart.
  const uint8_t end[kWholeCalcEndBytes] = {kPacketBackup, GetIoProtVersionNum(), 0, 0, 0, 0};
  if (TIOMessage *marker = TIOMessage::Copy(end, sizeof end)) IOManager().PostTo(endPoint, marker);
  return true;
}
