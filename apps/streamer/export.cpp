// The export of runs into a statistics app's columns and the capture of single rows. The target
// is named by text that arrives with app files and over the link, so a column is only ever used
// as a qualified name of letters, digits and "_": it is stored into as a name and its size read
// as a name, and no text is ever evaluated.
#include "apps/streamer/streamer_export.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/streamer/probes.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

using streamer::Streamer;

namespace DataStreamer {

namespace {

constexpr TStringID kUniqueColumnId = 7786, kStoreFailedId = 7682;
constexpr long kOneVarType = 2, kTwoVarType = 3;

const wchar_t* Text(TStringID id) {
  const wchar_t* t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

void ShowError(TStringID id) {
  if (Desktop != nullptr)
    new CMessageBox(Desktop, Text(id), nullptr, &ErrorBitmap, nullptr, false, false, 0, 0, nullptr);
}

bool Excluded(const TDataStreamer& r, long entry) { return (r.columns[entry].flags & 2) != 0; }

// A list of the values, element k from value(k) for k = 1 to n.
template <class F>
TZQObj* NewRealList(long n, F value) {
  TZQObj* list = TZQObj::NewList(n);
  if (list == nullptr || list->IsError()) return list;
  for (long k = 1; k <= n; ++k) {
    zqreal v{};
    value(k, v);
    list->List()->setVerify(k - 1, TZQObj::NewReal(&v));
  }
  return list;
}

bool StoreList(TZQObj* list, long entry) {
  zqObj held(list);
  const std::wstring name = ColumnName(entry);
  return !held.IsDefault() && !held->IsError() && IsColumnName(name) && UserStore(held.Get(), name.c_str());
}

// The column's list, the column resolved as a name; null when the name is not a column name, an
// empty list when it holds no list.
TZQObj* ColumnList(long entry) {
  const std::wstring name = ColumnName(entry);
  if (!IsColumnName(name)) return nullptr;
  // The name alone, as a store would read it: a qualified identifier, recalled.
  zqObj parsed(TZQObj::Parse(name.c_str(), nullptr, nullptr, nullptr, nullptr, false, true));
  if (parsed->IsError() || parsed->Kind() != ZQObjCall) return nullptr;
  zqObj value(EvalObject(parsed.Get()));
  if (value->Kind() != ZQObjList) return TZQObj::NewList();
  return value.HandOver();
}

// Appends the value to the column: the list with one element more stored whole.
bool AppendToColumn(long entry, const zqreal& value) {
  zqObj list(ColumnList(entry));
  if (list.IsDefault()) return false;
  const long n = list->List()->Length();
  TZQObj* longer = TZQObj::NewList(list->List()->Items(), n + 1, n);
  if (longer == nullptr || longer->IsError()) return false;
  longer->List()->setVerify(n, TZQObj::NewReal(&value));
  return StoreList(longer, entry);
}

}  // namespace

void SetRecordStatAppName(TDataStreamer& block, const std::wstring& name) {
  auto& target = block.statAppName;
  free(target.items);
  target = {nullptr, 0, 0};
  const long n = std::min<long>(long(name.size()), kStatAppNameLimit);
  if (n == 0 || name == kDefaultStatApp) return;
  target.items = static_cast<wchar_t*>(malloc(sizeof(wchar_t) * size_t(n)));
  if (target.items == nullptr) return;
  std::wmemcpy(target.items, name.data(), size_t(n));
  target.capacity = target.count = int32_t(n);
}

std::wstring StatAppName() {
  const TDataStreamer* r = Current();
  if (r == nullptr || r->statAppName.items == nullptr || r->statAppName.count <= 0) return kDefaultStatApp;
  return std::wstring(r->statAppName.items, size_t(r->statAppName.count));
}

void SetStatAppName(const std::wstring& name) {
  TDataStreamer* r = Current();
  if (r == nullptr || name == StatAppName()) return;
  SetRecordStatAppName(*r, name);
  if (CApp* app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

CApp* FindAppNamed(const std::wstring& name) {
  for (long i = AppCount() - 1; i >= 0; --i)
    if (AppAt(i) != nullptr && AppAt(i)->IsNameFor(name.c_str())) return AppAt(i);
  return nullptr;
}

std::wstring ColumnName(long entry) {
  const TDataStreamer* r = Current();
  const TDataStreamer& record = r != nullptr ? *r : TDataStreamer::defaults;
  std::wstring name = StatAppName();
  for (wchar_t& c : name)
    if (c == L' ') c = L'_';
  const CApp* app = FindAppNamed(StatAppName());
  const wchar_t letter = app != nullptr && app->record.type == kOneVarType ? L'D' : L'C';
  const long column = entry >= 0 && entry < 5 ? record.columns[entry].column : 0;
  name += L'.';
  name += letter;
  name += wchar_t(L'0' + (column + 1) % 10);
  return name;
}

bool IsColumnName(const std::wstring& name) {
  const size_t dot = name.find(L'.');
  if (dot == 0 || dot == std::wstring::npos || dot + 1 >= name.size() || name.find(L'.', dot + 1) != name.npos)
    return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (i != dot && !std::iswalnum(wint_t(name[i])) && name[i] != L'_') return false;
  return !std::iswdigit(wint_t(name[0])) && !std::iswdigit(wint_t(name[dot + 1]));
}

long ColumnSize(long entry) {
  zqObj list(ColumnList(entry));
  return !list.IsDefault() ? list->List()->Length() : -1;
}

bool CheckColumns() {
  const TDataStreamer* r = Current();
  const TDataStreamer& record = r != nullptr ? *r : TDataStreamer::defaults;
  for (long a = 0; a < 5; ++a)
    for (long b = a + 1; b < 5; ++b)
      if (record.columns[a].column == record.columns[b].column) {
        ShowError(kUniqueColumnId);
        return false;
      }
  return true;
}

bool StreamerExportOn(long column) {
  const TDataStreamer* r = Current();
  const TDataStreamer& record = r != nullptr ? *r : TDataStreamer::defaults;
  if (column < 0 || column > 4 || Excluded(record, column)) return false;
  if (column == 0) return true;
  return Streamer() != nullptr && Streamer()->blockOfPort[column - 1] != streamer::kNoProbe;
}

bool ExportToColumns() {
  const TDataStreamer* r = Current();
  if (Streamer() == nullptr || r == nullptr) return false;
  if (!CheckColumns()) return false;
  streamer::CStreamer& s = *Streamer();
  // The lists hold the n export points and nothing more.
  const long n = s.exportCount != 0 ? s.GetExportCount() : 0;
  if (!Excluded(*r, 0) && !StoreList(NewRealList(n, [&](long k, zqreal& v) { s.GetNthExportTime(k, v); }), 0)) {
    ShowError(kStoreFailedId);
    return false;
  }
  for (long port = 0; port < streamer::kPorts; ++port) {
    if (!s.driver->IsPortActive(port) || Excluded(*r, port + 1)) continue;
    if (!StoreList(NewRealList(n, [&](long k, zqreal& v) { s.GetNthExportValue(port, k, v); }), port + 1)) {
      ShowError(kStoreFailedId);
      return false;
    }
  }
  return true;
}

void CaptureValues(const zqreal& x) {
  const TDataStreamer* r = Current();
  if (Streamer() == nullptr || r == nullptr) return;
  streamer::CStreamer& s = *Streamer();
  // A row is captured whole or not at all: a channel still without a reading (its average the
  // no-value marker) would store a made-up value and leave the columns of unequal length.
  for (long port = 0; port < streamer::kPorts; ++port)
    if (!Excluded(*r, port + 1) && s.blockOfPort[port] != streamer::kNoProbe &&
        s.portAverage[port] >= streamer::kNoReading) {
      CalcWarning();
      return;
    }
  for (long e = 0; e < 5; ++e) {
    if (Excluded(*r, e)) continue;
    if (e == 0) {
      AppendToColumn(0, x);
      continue;
    }
    const long port = e - 1;
    if (s.blockOfPort[port] == streamer::kNoProbe) continue;
    AppendToColumn(e, streamer::SampleToValue(
                          s.probePerPort[port] != streamer::kNoProbe ? s.probePerPort[port] : s.SelectedProbe(port),
                          long(s.portAverage[port])));
  }
}

void CaptureCursorValues() {
  if (Streamer() == nullptr) return;
  CaptureValues(Streamer()->PointToTimeRealValueRPL(Streamer()->GetMoverIndex()));
}

long NextCaptureIndex() { return std::max<long>(ColumnSize(0), 0) + 1; }

void NumericCapture() {
  const TDataStreamer* r = Current();
  if (Streamer() == nullptr || r == nullptr || !Streamer()->collecting) {
    CalcWarning();
    return;
  }
  if (!Excluded(*r, 0) && (r->options & 2) != 0) {
    OpenCaptureValueDialog();
    return;
  }
  zqreal x{};
  fi64ToZQ(NextCaptureIndex(), &x);
  CaptureValues(x);
}

std::vector<long> ExportAppList() {
  std::vector<long> positions;
  for (long i = 1; i < AppCount(); ++i) {
    const CApp* app = AppAt(i);
    if (app != nullptr && (app->record.type == kOneVarType || app->record.type == kTwoVarType)) positions.push_back(i);
  }
  return positions;
}

long TargetAppPosition() {
  if (FindAppNamed(StatAppName()) == nullptr) SetStatAppName(kDefaultStatApp);
  const std::vector<long> positions = ExportAppList();
  for (size_t k = 0; k < positions.size(); ++k)
    if (AppAt(positions[k])->IsNameFor(StatAppName().c_str())) return long(k);
  return -1;
}

void StartTargetApp() {
  TargetAppPosition();
  if (AppCore.startApp != nullptr) AppCore.startApp(FindAppNamed(StatAppName()), true, true, false);
}

}  // namespace DataStreamer
