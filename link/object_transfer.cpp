#include "link/object_transfer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <vector>

#include "kit/core/app_types.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/app_part_transfer.h"
#include "link/app_transfer.h"
#include "link/cas_var_transfer.h"
#include "link/file_packet.h"
#include "link/link.h"
#include "link/link_state.h"
#include "objects/eval/calc_state.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"
#include "objects/persist/persist.h"
#include "runtime/filestore_safe.h"
#include "runtime/retained_settings.h"

namespace {

constexpr long kMaxNameUnits = 127;
// The protocol version that takes neither apps nor programs.
constexpr uint8_t kNoProgramsVersion = 2;

using TBytes = std::vector<uint8_t>;

long SlotOf(const wchar_t* name, wchar_t letter) {
  return LinkHost().slotOfName != nullptr ? LinkHost().slotOfName(name, letter) : -1;
}

void PutUnits(TBytes& out, const wchar_t* text, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    out.push_back(uint8_t(text[i]));
    out.push_back(uint8_t(uint32_t(text[i]) >> 8));
  }
}

// ---- Lists and matrices: the ten slots of each, the object's memory image --------------------------

bool SlotKind(TOType type, wchar_t& letter, uint8_t& kind) {
  if (type == OT_List) {
    letter = L'L';
    kind = ZQObjList;
    return true;
  }
  if (type == OT_Matrix) {
    letter = L'M';
    kind = ZQObjMatrix;
    return true;
  }
  return false;
}

bool ImageOf(const TZQObj* object, TBytes& out) {
  if (object == nullptr) return false;
  out.resize(size_t(SaveToMemSize(object)));
  SaveToMemRecurse(object, out.data());
  return true;
}

bool SlotData(TOType type, const wchar_t* name, TBytes& out) {
  wchar_t letter = 0;
  uint8_t kind = 0;
  const long n = SlotKind(type, letter, kind) ? SlotOf(name, letter) : -1;
  if (n < 0 || CalcState == nullptr) return false;
  TZQObj** list = type == OT_List ? CalcState->ListsGetList(n) : nullptr;
  TZQMatrice** matrix = type == OT_Matrix ? CalcState->MatriceGetData(n) : nullptr;
  return ImageOf(list != nullptr ? *list : matrix != nullptr ? reinterpret_cast<const TZQObj*>(*matrix) : nullptr, out);
}

// The object of a whole image (nothing after it), or null.
TZQObj* WholeImage(const uint8_t* data, size_t size) {
  long remaining = long(size);
  const unsigned char* image = data;
  TZQObj* object = NewFromMem2(remaining, image);
  if (object != nullptr && (object->IsError() || remaining != 0)) {
    zqObj::Discard(object);
    return nullptr;
  }
  return object;
}

// Stores a received list (index n) or matrix (index n + 10): the data is the object.
bool StoreSlot(long index, const wchar_t*, void* data) {
  auto* object = static_cast<TZQObj*>(data);
  if (CalcState == nullptr) {
    zqObj::Discard(object);
    return false;
  }
  if (index >= CalcSlotVarCount)
    zqObj::Store(CalcState->matrices[index - CalcSlotVarCount], object);
  else
    zqObj::Store(CalcState->lists[index], object);
  return true;
}

// The index of a real variable's name: A to Z (0 to 25) or θ (26); -1 for another name.
long RealVarOfName(const wchar_t* name) {
  if (name == nullptr || name[0] == 0 || name[1] != 0) return -1;
  if (name[0] >= L'A' && name[0] <= L'Z') return long(name[0] - L'A');
  return name[0] == L'\u03B8' ? CalcRealVarCount - 1 : -1;
}

// The slot of a real (A-Z, θ) or complex (Z0-Z9) variable of that name, or null.
TZQObj** ValueSlot(TOType type, const wchar_t* name) {
  const long n = type == OT_RealVar ? RealVarOfName(name) : SlotOf(name, L'Z');
  if (n < 0 || CalcState == nullptr) return nullptr;
  return type == OT_RealVar ? &CalcState->RARZT[n] : &CalcState->Z0Z9[n];
}

// A real or complex variable travels as its value's memory record.
bool ValueVarData(TOType type, const wchar_t* name, TBytes& out) {
  TZQObj** slot = ValueSlot(type, name);
  return slot != nullptr && ImageOf(*slot, out);
}

bool ReceiveValueVar(TOType type, const wchar_t* name, const uint8_t* data, size_t size) {
  TZQObj** slot = ValueSlot(type, name);
  if (slot == nullptr) return false;
  TZQObj* object = WholeImage(data, size);
  const uint8_t kind = type == OT_RealVar ? ZQObjReal : ZQObjComplex;
  if (object == nullptr || object->Kind() != kind) {
    zqObj::Discard(object);
    return false;
  }
  zqObj::Store(*slot, object);
  return true;
}

// An exam configuration travels as its file's bytes; a missing file goes out without data.
bool ExamConfigData(TOType, const wchar_t* name, TBytes& out) {
  if (name == nullptr || std::wcslen(name) >= size_t(kLinkExamNameUnits)) return false;
  unsigned char* data = nullptr;
  const long size = GetStruct(OT_ExamMode, name, data, 0, kLinkExamRecordBytes + 1);
  if (size > 0 && data != nullptr) out.assign(data, data + size);
  std::free(data);
  return true;
}

// Writes a received configuration (its checked bytes, owned) and reads the list again.
bool StoreExamConfig(long, const wchar_t* name, void* data) {
  std::unique_ptr<TBytes> bytes(static_cast<TBytes*>(data));
  return LinkHost().storeExamConfig != nullptr && LinkHost().storeExamConfig(bytes->data(), bytes->size(), name);
}

// A configuration is kept only when its record is whole, its checksum holds and it names itself.
bool ReceiveExamConfig(TOType, const wchar_t* name, const uint8_t* data, size_t size) {
  if (size > size_t(kLinkExamRecordBytes) || LinkHost().examConfigSound == nullptr ||
      !LinkHost().examConfigSound(data, size, name))
    return false;
  LinkWhenViewsFree(StoreExamConfig, 0, name, new TBytes(data, data + size), kLinkHomeSettingsView,
                    kLinkHomeSettingsView);
  return true;
}

bool ReceiveSlot(TOType type, const wchar_t* name, const uint8_t* data, size_t size) {
  wchar_t letter = 0;
  uint8_t kind = 0;
  const long n = SlotKind(type, letter, kind) ? SlotOf(name, letter) : -1;
  if (n < 0) return false;
  TZQObj* object = WholeImage(data, size);
  if (object == nullptr || object->Kind() != kind) {
    zqObj::Discard(object);
    return false;
  }
  const bool list = type == OT_List;
  LinkWhenViewsFree(StoreSlot, list ? n : n + CalcSlotVarCount, name, object,
                    list ? kLinkListEditorView : kLinkMatrixEditorView,
                    list ? kLinkListCatalogView : kLinkMatrixCatalogView);
  return true;
}

// ---- Notes: the disk form, which is also the note's file ---------------------------------------

bool NoteData(TOType, const wchar_t* name, TBytes& out) {
  return LinkHost().noteData != nullptr && LinkHost().noteData(name, out);
}

// A received note replaces the note's file; the note is read from it again when next needed.
bool StoreNote(long, const wchar_t* name, void* data) {
  std::unique_ptr<TBytes> bytes(static_cast<TBytes*>(data));
  return LinkHost().storeNote != nullptr && LinkHost().storeNote(name, bytes->data(), bytes->size());
}

bool ReceiveNote(TOType, const wchar_t* name, const uint8_t* data, size_t size) {
  LinkWhenViewsFree(StoreNote, 0, name, new TBytes(data, data + size), kLinkNoteEditorView, kLinkNotesCatalogView);
  return true;
}

// ---- Programs: the source in 16-bit units with a terminator ------------------------------------

long ProgramNamed(const wchar_t* name) {
  if (CalcServices == nullptr) return -1;
  const TCalcServices& s = *CalcServices;
  for (long i = s.programCount - 1; i >= 0; --i)
    if (s.programs[i]->IsNameFor(name)) return i;
  return -1;
}

bool ProgramData(TOType, const wchar_t* name, TBytes& out) {
  const long n = ProgramNamed(name);
  if (n < 0) return false;
  const wchar_t* source = CalcServices->programs[n]->GetSourceInternal(false);
  if (source == nullptr || source[0] == 0) return true;
  PutUnits(out, source, std::wcslen(source) + 1);
  return true;
}

// A received program replaces the one of that name: a new program with the source.
bool StoreProgram(long, const wchar_t* name, void* data) {
  auto* source = static_cast<wchar_t*>(data);
  if (LinkHost().addProgram == nullptr || LinkHost().deleteProgramAt == nullptr) {
    std::free(source);
    return false;
  }
  const long old = ProgramNamed(name);
  if (old >= 0) LinkHost().deleteProgramAt(old);
  auto* program = new CProgram(name, true);
  if (LinkHost().addProgram(program) < 0) {
    delete program;
    std::free(source);
    return false;
  }
  program->SetSource(source, true, false);
  program->save();
  return true;
}

bool ReceiveProgram(TOType, const wchar_t* name, const uint8_t* data, size_t size) {
  if (size % 2 != 0) return false;
  const size_t units = size / 2;
  auto* source = static_cast<wchar_t*>(std::calloc(units + 1, sizeof(wchar_t)));
  if (source == nullptr) return false;
  for (size_t i = 0; i < units; ++i) source[i] = wchar_t(data[2 * i] | data[2 * i + 1] << 8);
  // The terminator ends the source; nothing may follow it.
  const size_t length = std::wcslen(source);
  if (length + 1 < units || (units > 0 && length == units)) {
    std::free(source);
    return false;
  }
  LinkWhenViewsFree(StoreProgram, 0, name, source, kLinkProgramEditorView, kLinkProgramCatalogView);
  return true;
}

// ---- Home variables: the value's memory image --------------------------------------------------

bool HomeVarData(TOType, const wchar_t* name, TBytes& out) {
  if (CalcServices == nullptr) return false;
  const TCalcServices& s = *CalcServices;
  for (long i = s.homeVarCount - 1; i >= 0; --i)
    if (std::wcscmp(s.homeVars[i].name, name) == 0) return ImageOf(s.homeVars[i].value, out);
  return false;
}

bool ReceiveHomeVar(TOType, const wchar_t* name, const uint8_t* data, size_t size) {
  if (!IsValidIdentifier(name)) return false;
  TZQObj* object = WholeImage(data, size);
  if (object == nullptr) return false;
  const bool stored = LinkHost().addVar != nullptr && LinkHost().addVar(name, object) >= 0;  // takes its own reference
  if (!stored) zqObj::Discard(object);
  return stored;
}

// ---- The settings files of a whole-calculator transfer: the file's bytes ----------------------

// The settings file of that name (any case), which loads it again once received; null for others.
struct TSettingsFile {
  const wchar_t* name;
  bool (*reload)();
};
bool ReloadCalcSettings() { return LinkHost().reloadSettings != nullptr && LinkHost().reloadSettings(); }
bool ReloadHomeVars() { return LinkHost().reloadHomeVars != nullptr && LinkHost().reloadHomeVars(); }
// The CAS settings are read at the next start.
bool ReloadLater() { return true; }
const TSettingsFile kSettingsFiles[] = {{L"calc.zqsettings", ReloadCalcSettings},
                                        {L"settings", LoadRetainedSettingsFile},
                                        {L"cas.zqsettings", ReloadLater},
                                        {L"calc.zqvars", ReloadHomeVars}};
const TSettingsFile* SettingsFileNamed(const wchar_t* name) {
  for (const TSettingsFile& file : kSettingsFiles)
    if (std::wcslen(name) == std::wcslen(file.name) &&
        std::equal(name, name + std::wcslen(name), file.name,
                   [](wchar_t a, wchar_t b) { return std::towlower(wint_t(a)) == std::towlower(wint_t(b)); }))
      return &file;
  return nullptr;
}

bool SettingsFileData(TOType, const wchar_t* name, TBytes& out) {
  const TSettingsFile* file = SettingsFileNamed(name);
  if (file == nullptr) return false;
  unsigned char* data = nullptr;
  const long size = GetStruct(OT_CalcFile, file->name, data, 0, LONG_MAX);
  // A missing file goes out without data.
  if (size > 0 && data != nullptr) out.assign(data, data + size);
  std::free(data);
  return true;
}

bool ReceiveSettingsFile(TOType, const wchar_t* name, const uint8_t* data, size_t size) {
  const TSettingsFile* file = SettingsFileNamed(name);
  // An empty file would delete the calculator's own.
  if (file == nullptr || size == 0) return false;
  if (SaveStruct(OT_CalcFile, file->name, data, long(size)) != 0) return false;
  file->reload();
  return true;
}

// ---- Editors: an object whose editor is open goes once the editor is left ---------------------

// The two kinds of view that edit an object of the name (kLinkNoView when none does).
struct TEditors {
  long first = kLinkNoView, second = kLinkNoView;
};
TEditors NoteEditors(const wchar_t*) { return {kLinkNoteEditorView, kLinkNoView}; }
TEditors ProgramEditors(const wchar_t*) { return {kLinkProgramEditorView, kLinkNoView}; }
// An app is edited by its own views while it is the current app, by its information and by its
// program's editor.
TEditors AppEditors(const wchar_t* name) {
  const CApp* app = AppOfName(name);
  const bool shown = app != nullptr && LinkHost().appShown != nullptr && LinkHost().appShown(app);
  if (shown) return {kLinkAnyView, kLinkNoView};
  const bool current = app != nullptr && CalcServices != nullptr && CalcServices->currentApp == app;
  return current ? TEditors{kLinkAppInfoView, kLinkProgramEditorView} : TEditors{};
}

// A send waiting for its object's editor: the endpoint in the index, the kind and whether the
// user asked in the data.
constexpr uintptr_t kInteractiveSend = 0x100;
bool SendOnceLeft(long endPoint, const wchar_t* name, void* data) {
  const auto packed = reinterpret_cast<uintptr_t>(data);
  return IOSendFile(uint32_t(endPoint), name, TOType(packed & 0xFF), true, (packed & kInteractiveSend) != 0);
}

// The kinds that travel: where the data of an object of the name comes from (false: no such
// object), where a received one goes (false: refused), and the views that edit one (none: null).
struct TTransferKind {
  TOType type;
  bool program;  // an app or a program, which protocol version 2 does not take
  // Whether a peer on the network gets one when it asks: an exam configuration is the teacher's
  // own (its exit password among it) and goes only when the user sends it.
  bool networkMayAsk;
  bool (*data)(TOType type, const wchar_t* name, TBytes& out);
  bool (*receive)(TOType type, const wchar_t* name, const uint8_t* data, size_t size);
  TEditors (*editors)(const wchar_t* name);
};
const TTransferKind kTransferKinds[] = {
    {OT_CalcFile, false, true, SettingsFileData, ReceiveSettingsFile, nullptr},
    {OT_List, false, true, SlotData, ReceiveSlot, nullptr},
    {OT_Matrix, false, true, SlotData, ReceiveSlot, nullptr},
    {OT_Note, false, true, NoteData, ReceiveNote, NoteEditors},
    {OT_Program, true, true, ProgramData, ReceiveProgram, ProgramEditors},
    {OT_Var, false, true, HomeVarData, ReceiveHomeVar, nullptr},
    {OT_ComplexVar, false, true, ValueVarData, ReceiveValueVar, nullptr},
    {OT_RealVar, false, true, ValueVarData, ReceiveValueVar, nullptr},
    {OT_ExamMode, false, false, ExamConfigData, ReceiveExamConfig, nullptr},
    {OT_App, true, true, AppTransferData, ReceiveAppTransfer, AppEditors},
    {OT_CasVar, false, true, CasVarTransferData, ReceiveCasVarTransfer, nullptr},
    {kAppVariableKind, false, true, AppVarTransferData, ReceiveAppVarTransfer, nullptr},
    {kAppFileKind, false, true, AppFileTransferData, ReceiveAppFileTransfer, nullptr},
};

const TTransferKind* KindOf(TOType type) {
  for (const TTransferKind& kind : kTransferKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

}  // namespace

bool NetworkMayAskFor(TOType type) {
  const TTransferKind* kind = KindOf(type);
  return kind != nullptr && kind->networkMayAsk;
}

uint16_t FilePacketCrc(const TMultiBytePacket* packet) {
  const uint8_t* bytes = packet->Bytes();
  const size_t covered = packet->version == 1 ? packet->Count() : packet->TotalSize();
  static constexpr uint8_t kZeros[2] = {0, 0};
  uint16_t crc = crc16Update(0, bytes, std::min(covered, kFileCrcOffset));
  if (covered <= kFileCrcOffset) return crc;
  crc = crc16Update(crc, kZeros, std::min<size_t>(2, covered - kFileCrcOffset));
  if (covered <= kFileNameOffset) return crc;
  return crc16Update(crc, bytes + kFileNameOffset, covered - kFileNameOffset);
}

bool IOSendFile(uint32_t endPoint, const wchar_t* name, TOType type, bool prepared, bool interactive) {
  const TTransferKind* kind = KindOf(type);
  if (Link == nullptr || name == nullptr || kind == nullptr) return false;
  if (IOLinkBlocked()) {
    if (interactive) LinkWarning();
    return false;
  }
  // An open editor holds changes not yet in the object: it is left first (which keeps them), or
  // the send waits until it can be left.
  if (!prepared && kind->editors != nullptr) {
    const TEditors editors = kind->editors(name);
    if (editors.first != kLinkNoView || editors.second != kLinkNoView) {
      void* packed = reinterpret_cast<void*>(uintptr_t(type) | (interactive ? kInteractiveSend : 0));
      return LinkWhenViewsFree(SendOnceLeft, long(endPoint), name, packed, editors.first, editors.second);
    }
  }
  TBytes data;
  if (!kind->data(type, name, data)) return false;
  if (kind->program && Link->GetIoProtVersionNum() == kNoProgramsVersion) {
    if (interactive) ShowLinkIncompatible();
    return false;
  }
  const long units = long(std::min<size_t>(std::wcslen(name), kMaxNameUnits));
  const uint32_t count = uint32_t(kFileHeadCount + 2 * units + data.size());
  TMultiBytePacket* packet =
      TMultiBytePacket::GetMemoryFor(kPacketFile, count, 0, nullptr, Link->GetIoProtVersionNum());
  if (packet == nullptr) return false;
  auto* file = reinterpret_cast<TFilePacket*>(packet);
  file->objectType = uint8_t(type);
  file->nameBytes = uint8_t(2 * units);
  uint8_t* named = file->Name();
  for (long i = 0; i < units; ++i) {
    named[2 * i] = uint8_t(name[i]);
    named[2 * i + 1] = uint8_t(uint32_t(name[i]) >> 8);
  }
  if (!data.empty()) std::memcpy(named + 2 * units, data.data(), data.size());
  file->SetCrc(FilePacketCrc(packet));
  packet->Compress();
  TIOMessage* message = TIOMessage::Copy(packet, long(packet->TotalSize()));
  TMultiBytePacket::Free(packet);
  if (message == nullptr) return false;
  const bool sent = endPoint != 0 ? IOManager().PostTo(endPoint, message) : IOManager().IOPostToAll(message);
  if (interactive) sent ? LinkSentPicture() : LinkWarning();
  return sent;
}

bool DoRecvFile(const TMultiBytePacket* packet) {
  if (CalcState == nullptr || packet->Count() < kFileHeadCount) return false;
  // An exam that blocks the link drops what comes in.
  if (IOLinkBlocked()) return true;
  const auto* file = reinterpret_cast<const TFilePacket*>(packet);
  const uint32_t nameBytes = file->nameBytes;
  if (nameBytes % 2 != 0 || kFileHeadCount + nameBytes > packet->Count()) return false;
  if (FilePacketCrc(packet) != file->Crc()) return false;
  const uint8_t* named = file->Name();
  wchar_t name[kMaxNameUnits + 1] = {};
  for (uint32_t i = 0; i < nameBytes / 2; ++i) {
    name[i] = wchar_t(named[2 * i] | named[2 * i + 1] << 8);
    if (name[i] == 0) return false;
  }
  if (IsFileNameInvalid(name)) return false;
  const TOType type = TOType(file->objectType);
  const TTransferKind* kind = KindOf(type);
  if (kind == nullptr) return false;
  const size_t size = packet->Count() - kFileHeadCount - nameBytes;
  return kind->receive(type, name, named + nameBytes, size);
}
