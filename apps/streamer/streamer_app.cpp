#include "apps/streamer/streamer_app.h"

#include <cstddef>
#include <cwchar>
#include <iterator>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/app_mode_page.h"
#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "io/streamer_port.h"
#include "runtime/resfile.h"
#include "ui/cmdline/command_line.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

using streamer::CStreamer;
using streamer::Streamer;

namespace DataStreamer {

namespace {

constexpr long AppType = 14;
constexpr uint16_t ExamId = 275;
constexpr TStringID NameId = 7788;
constexpr uint32_t Version = 0x11 | 0x11u << 16;
constexpr unsigned TypeId = 0x240E;
constexpr TStringID kStartId = 7753, kStopId = 7754, kNotConnectedId = 7776, kPanId = 7761, kPan1Id = 7762,
                    kZoomId = 7169, kZoom1Id = 7680, kTraceId = 7170, kTrace1Id = 7171, kChanId = 7760;

TDataStreamer MakeDefaults() {
  TDataStreamer d{};
  for (uint8_t c = 0; c < 5; ++c) {
    d.columns[c].column = c;
    d.columns[c].reserved[0] = d.columns[c].reserved[1] = c < 4 ? 0xFF : 0x00;
  }
  d.xMin = ZQ_0;
  d.xMax = zq::FromLong(10);
  d.widthHist = zq::FromLong(10);
  d.experimentLength = zq::FromLong(5);
  d.experimentSamples = zq::FromLong(100);
  d.options = 0x0281;
  return d;
}

#define AT(m) offsetof(TDataStreamer, m)
const TPersistedType<7> BlockType = {
    {TypeId, sizeof(TDataStreamer), Version, 0, &TDataStreamer::defaults, L"TDataStreamer", nullptr, nullptr, 7, 0},
    {PersistMember(PersistKey(PersistU8, PersistInline, 1, AT(columns)), uint32_t(sizeof(TDataStreamer::columns)),
                   L"columns"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(xMin)), 1, L"xMin"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(xMax)), 1, L"xMax"),
     PersistMember(PersistKey(PersistReal, PersistInline, 4, AT(widthHist)), 1, L"widthHist"),
     PersistMember(PersistKey(PersistReal, PersistInline, 5, AT(experimentLength)), 1, L"experimentLength"),
     PersistMember(PersistKey(PersistReal, PersistInline, 6, AT(experimentSamples)), 1, L"experimentSamples"),
     PersistMember(PersistKey(PersistU16, PersistInline, 7, AT(options)), 1 | PersistCountLast, L"options")}};
#undef AT

const wchar_t* Text(TStringID id) {
  const wchar_t* t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

// The key of the desktop's stash entry through which a desktop that goes takes the streamer (and
// its window) with it.
const long StashKey = reinterpret_cast<long>(&streamer::Streamer);

void DeleteWithDesktop(long, void* engine) {
  if (Streamer == engine) Streamer = nullptr;
  delete static_cast<CStreamer*>(engine);
}

void DeleteStreamer() {
  if (Desktop != nullptr && Desktop->FindStashed(StashKey) == Streamer) Desktop->RemoveStashed(StashKey);
  delete Streamer;
  Streamer = nullptr;
}

void MarkChanged() {
  if (CApp* app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

void Repaint() {
  if (Streamer != nullptr && Streamer->plot != nullptr) Streamer->plot->flags |= Cwindow::kRepaint;
}

bool Beep() {
  CalcWarning();
  return true;
}

// ---- Menus

const wchar_t* StartStopText(const TMenuItem*) {
  if (Streamer == nullptr || !Streamer->IsConnected()) return L"";
  return Text(Streamer->collecting ? kStopId : kStartId);
}

bool StartStopClick(const TMenuItem*, long) {
  if (Streamer == nullptr || !Streamer->IsConnected()) {
    if (Desktop != nullptr)
      new CMessageBox(Desktop, Text(kNotConnectedId), nullptr, &WarningBitmap, nullptr, false, false, 0, 0, nullptr);
    return true;
  }
  Streamer->ToggleStreamer(Streamer->IsConnected());
  Repaint();
  if (MenuBar != nullptr) MenuBar->flags |= Cwindow::kRepaint;
  return true;
}

bool SeveralChannels() {
  return Streamer != nullptr && Streamer->driver->ActivePortCount() > 1 && Streamer->driver->ActivePortMapCount() > 1;
}

const wchar_t* ChanText(const TMenuItem*) { return SeveralChannels() ? Text(kChanId) : L""; }

template <long Port>
const wchar_t* ChannelText(const TMenuItem*) {
  static wchar_t label[3];
  if (Streamer == nullptr || !Streamer->driver->IsPortActive(Port) || Streamer->blockOfPortPlusOne[Port] == 0)
    return L"";
  label[0] = wchar_t(L'1' + Port);
  label[1] = Streamer->activePort == Port ? L'\u2022' : 0;
  label[2] = 0;
  return label;
}
template <long Port>
bool ChannelClick(const TMenuItem*, long) {
  if (Streamer != nullptr && Streamer->plot != nullptr) Streamer->plot->ChannelClick(Port);
  if (MenuBar != nullptr) MenuBar->flags |= Cwindow::kRepaint;
  return true;
}
const TMenuItem Channel1 = {ChannelText<0>, 0, ChannelClick<0>, nullptr};
const TMenuItem Channel2 = {ChannelText<1>, 0, ChannelClick<1>, nullptr};
const TMenuItem Channel3 = {ChannelText<2>, 0, ChannelClick<2>, nullptr};
const TMenuItem Channel4 = {ChannelText<3>, 0, ChannelClick<3>, nullptr};
const TMenuItem ChannelOk = {nullptr, 3,
                             [](const TMenuItem*, long) {
                               if (MenuBar != nullptr) StreamerPlotMenu().Set();
                               return true;
                             },
                             nullptr};
const TMenuStructure StreamerChannelMenu = {
    {&Channel1, &Channel2, &Channel3, &Channel4, &MenuItemNull, &ChannelOk}, 0x6000, nullptr};

bool ChanClick(const TMenuItem*, long) {
  if (!SeveralChannels()) return Beep();
  StreamerChannelMenu.Push();
  return true;
}

const wchar_t* PanText(const TMenuItem*) {
  if (Streamer == nullptr) return L"";
  if (Streamer->menuToggle) return Text(Streamer->arrowMode != 0 ? kZoomId : kZoom1Id);
  return Text(Streamer->arrowMode == 1 ? kPan1Id : kPanId);
}

bool PanClick(const TMenuItem*, long) {
  if (Streamer == nullptr) return Beep();
  CStreamer& s = *Streamer;
  if (s.menuToggle && s.arrowMode != 0) {
    s.UpdateArrowKeys(0);
  } else if (s.menuToggle) {
    s.UpdateArrowKeys(1);
    s.menuToggle = 0;
  } else if (s.arrowMode == 1) {
    s.UpdateArrowKeys(0);
    s.menuToggle = 1;
  } else {
    s.UpdateArrowKeys(1);
  }
  if (MenuBar != nullptr) MenuBar->flags |= Cwindow::kRepaint;
  return true;
}

const wchar_t* TraceText(const TMenuItem*) {
  if (Streamer == nullptr || !Streamer->CanTrace()) return L"";
  return Text(Streamer->arrowMode == 2 && Streamer->markMode == 0 ? kTrace1Id : kTraceId);
}

bool TraceClick(const TMenuItem*, long) {
  if (Streamer == nullptr || !Streamer->CanTrace()) return Beep();
  Streamer->markMode = 0;
  Streamer->UpdateArrowKeys(2);
  Repaint();
  if (MenuBar != nullptr) MenuBar->flags |= Cwindow::kRepaint;
  return true;
}

const TMenuItem ChanItem = {ChanText, 0, ChanClick, nullptr};
const TMenuItem PanItem = {PanText, 0, PanClick, nullptr};
const TMenuItem TraceItem = {TraceText, 0, TraceClick, nullptr};
const TMenuItem StartStopItem = {StartStopText, 0, StartStopClick, nullptr};
const TMenuStructure PlotMenu1 = {
    {&ChanItem, &PanItem, &TraceItem, &MenuItemNull, &StartStopItem, &MenuItemNull}, 0, nullptr};

// The meter's running time: 1000 ms becomes 1500, 1500 becomes 500, any other value 1000.
const wchar_t* PeriodText(const TMenuItem*) {
  if (Streamer == nullptr) return L"";
  static wchar_t label[8];
  const wchar_t* base = Streamer->loopPeriod == 1000 ? L"1" : Streamer->loopPeriod == 1500 ? L"1.5" : L"0.5";
  std::swprintf(label, std::size(label), L"%ls%ls", base, Streamer->collecting ? L"s\u2022" : L"s");
  return label;
}

bool PeriodClick(const TMenuItem*, long) {
  if (Streamer == nullptr) return Beep();
  const uint32_t next = Streamer->loopPeriod == 1000 ? 1500 : Streamer->loopPeriod == 1500 ? 500 : 1000;
  Streamer->ChangeRunningTime(next);
  Streamer->meterPeriod = Streamer->loopPeriod = next;
  if (MenuBar != nullptr) MenuBar->flags |= Cwindow::kRepaint;
  return true;
}

const TMenuItem PeriodItem = {PeriodText, 0, PeriodClick, nullptr};
const TMenuStructure NumMenu1 = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &PeriodItem, &StartStopItem, &MenuItemNull}, 0, nullptr};

// ---- Views and type

void PlaceWindow() {
  CStreamerPlot* plot = Streamer->plot;
  if (CCommandLine* line = TheCommandLine()) line->Hide();
  if (Desktop == nullptr || plot == nullptr) return;
  plot->returnFocus = Desktop->keyTarget;
  Desktop->SetTarget(plot, nullptr, nullptr, 0, 0);
  Desktop->SetChildPos(plot, 0);
  if (MenuBar != nullptr) Desktop->SetChildPos(MenuBar, 0);
  plot->flags |= Cwindow::kRepaint;
}

void ViewStart(const TMenuStructure& menu, bool meter) {
  StreamerViewStartCheck();
  menu.Set();
  PlaceWindow();
  Streamer->meterView = meter ? 1 : 0;
  StreamerViewStartCore();
  AppDataToStreamer();
  Streamer->loopPeriod = meter ? Streamer->meterPeriod : 50;
  Streamer->plot->StartMainLoop();
}

void ViewExit() {
  if (Streamer == nullptr || Streamer->plot == nullptr) return;
  Streamer->SetStopped(true);
  Streamer->MainStreamerLoop();
  if (TDataStreamer* r = Current()) {
    const long offset = Streamer->GetWindowOffsetTime();
    r->xMin = streamer::MsToSeconds(offset);
    r->xMax = streamer::MsToSeconds(offset + Streamer->GetWindowTime());
    MarkChanged();
  }
  CStreamerPlot* plot = Streamer->plot;
  Streamer->plot = nullptr;
  if (Desktop != nullptr && Desktop->keyTarget == plot) Desktop->SetTarget(plot->returnFocus, nullptr, nullptr, 0, 0);
  delete plot;
}

bool StartApp(CApp*) {
  if (CalcHooks.setAppView != nullptr) CalcHooks.setAppView(kViewPlot, nullptr, false);
  return false;
}

void LeaveApp(CApp*, CApp*, bool, bool, bool) {
  if (Streamer == nullptr) return;
  if (Streamer->collecting) {
    Streamer->SetStopped(true);
    Streamer->MainStreamerLoop();
  }
  DeleteStreamer();
}

constexpr TView View(void (*start)(const TView*), void (*exit)(const TView*), uint32_t kind, uint32_t title,
                     uint32_t help) {
  return {start, exit, uint32_t(AppType), kind, title, help, 0, ExamId, 0};
}
const TView Views[] = {
    View(nullptr, nullptr, ViewSymb, 48, 1476),
    View(Plot::Start, Plot::Exit, ViewPlot, 49, 425),
    View(Num::Start, Num::Exit, ViewNum, 50, 426),
    View(startStandardSymbSetup, exitStandardSymbSetup, ViewSymbSetup, 51, 1476),
    View(nullptr, nullptr, ViewPlotSetup, 48, 1476),
    View(nullptr, nullptr, ViewNumSetup, 48, 1476),
};

const TVarGroup VarGroups[] = {ModesVarsGroup};
const TAppRowGroup NameVarGroups[] = {ModesVarsGroup.rows};

TBaseApp MakeBase() {
  TBaseApp b{};
  b.id = uint32_t(AppType);
  b.examId = ExamId;
  b.nameId = NameId;
  b.helpId = 424;
  b.OnStart = StartApp;
  b.OnLeave = LeaveApp;
  b.persistedType = &BlockType;
  b.viewCount = int32_t(std::size(Views));
  b.views = Views;
  b.varGroupCount = int32_t(std::size(VarGroups));
  b.varGroups = VarGroups;
  b.dataSize = sizeof(TDataStreamer);
  b.names = {AppType, NameVarGroups, long(std::size(NameVarGroups)), nullptr, 0, nullptr};
  return b;
}
const TBaseApp Base = MakeBase();

}  // namespace

const TDataStreamer TDataStreamer::defaults = MakeDefaults();
const TPersistedTypeBase* const TDataStreamer::persisted_type = &BlockType;

TDataStreamer* Current() {
  CApp* app = CurrentApp();
  if (app == nullptr || app->record.type != AppType || app->record.base != &Base) return nullptr;
  if (app->record.data == nullptr) app->load();
  return static_cast<TDataStreamer*>(app->record.data);
}

const TMenuStructure& StreamerPlotMenu() { return PlotMenu1; }
const TMenuStructure& StreamerNumMenu() { return NumMenu1; }

void StreamerViewStartCheck() {
  if (Streamer == nullptr) {
    Streamer = new CStreamer(false);
    if (Desktop != nullptr) Desktop->Stash(StashKey, Streamer, DeleteWithDesktop);
  }
  if (Streamer->plot == nullptr) Streamer->plot = new CStreamerPlot(*Streamer);
}

void StreamerViewStartCore() {
  Streamer->MainStreamerLoop();
  Streamer->command = streamer::kCommandCheckStart;
  Streamer->MainStreamerLoop();
  Streamer->command = streamer::kCommandRun;
}

void AppDataToStreamer() {
  const TDataStreamer* r = Current();
  if (r == nullptr || Streamer == nullptr) return;
  const long offset = streamer::SecondsToMs(r->xMin);
  const long window = streamer::SecondsToMs(r->xMax) - offset;
  Streamer->SetWindowTime(window, false);
  Streamer->SetWindowOffsetTime(offset);
  Streamer->overlay = uint8_t(r->options >> 2 & 1);
  Streamer->filterMethod = uint8_t(r->options >> 3 & 3);
  Streamer->exportFilter = uint8_t(r->options >> 5 & 7);
  Streamer->noWrap = uint8_t(r->options >> 8 & 1);
  Streamer->triggerMode = uint8_t(r->options >> 9 & 3);
  if (!Streamer->experimentOn) Streamer->experimentExportCount = 0;
}

void Plot::Start(const TView*) { ViewStart(PlotMenu1, false); }
void Plot::Exit(const TView*) { ViewExit(); }
void Num::Start(const TView*) { ViewStart(NumMenu1, true); }
void Num::Exit(const TView*) { ViewExit(); }

}  // namespace DataStreamer

const TApp AppDataStreamer = {14,
                              0x11,
                              0,
                              0,
                              4,
                              0,
                              const_cast<DataStreamer::TDataStreamer*>(&DataStreamer::TDataStreamer::defaults),
                              {0, nullptr, 0},
                              &DataStreamer::Base,
                              {0, 0},
                              0};

void DataStreamerAppInstall() {
  if (BaseApps[AppDataStreamer.type] != AppDataStreamer.base) InstallAppType(&AppDataStreamer);
}
