/*
 * Provides the streamer app's menu keys, its stored settings block and the start and exit of its
 * plot and meter views. One CStreamer, kept in the desktop's stash, is the state these parts
 * share: menu labels are computed from its fields, and click handlers change those fields and ask
 * for a repaint. Starting a view builds the streamer and its window if needed, runs it through its
 * start commands, then loads the saved window and option bits. Leaving a view stops the run,
 * writes the window back to the block and deletes the plot window but keeps the streamer, which
 * goes when the app is left or the desktop drops its stash. Since the streamer can be absent,
 * handlers test for null before using it.
 */
#include "apps/streamer/streamer_app.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/core_app.h"
#include "kit/form/app_mode_page.h"
#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_export.h"
#include "apps/streamer/trigger_icons.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "io/streamer_port.h"
#include "runtime/resfile.h"
#include "runtime/wstring_convert.h"
#include "widgets/cmdline/command_line.h"
#include "ui/gfx/color.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

using streamer::CStreamer;
using streamer::Streamer;

namespace DataStreamer {

namespace {

constexpr uint32_t Version = 0x11 | 0x11u << 16;
constexpr unsigned TypeId = 0x240E;
constexpr TStringID kStartId = 7753, kStopId = 7754, kNotConnectedId = 7776, kPanId = 7761, kPan1Id = 7762,
                    kZoomId = 7169, kZoom1Id = 7680, kTraceId = 7170, kTrace1Id = 7171, kChanId = 7760,
                    kTriggerId = 7748, kTrigger1Id = 7749, kExportId = 7750, kScopeId = 7751, kScope1Id = 7752,
                    kMarkId = 7755, kMark1Id = 7756, kSwapId = 7757, kGotoId = 1553, kAddId = 7758, kSetupId = 7759,
                    kExportLeftId = 7778, kExportLeft1Id = 7779, kExportRightId = 7780, kExportRight1Id = 7781,
                    kEditId = 5, kCancelId = 2, kOkId = 3, kStatsId = 7681;
constexpr uint32_t kMenuFlags = 0x6000;
constexpr uint32_t kExperimentView = 6;

// Declared ahead because the click handlers switch to these menus, while the menus' items in turn
// point at the handlers.
extern const TMenuStructure PlotMenu1, PlotMenu2, ScopeMenu2, ExportMenu1, ExportMenu2;

// Columns 0 to 4 map to themselves and the window is 0 to 10 seconds. Options 0x0281 sets bits 0,
// 7 and 9: the target app opens after an export, the export filter is 4 and the trigger mode is 1.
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

// The target app's name travels as its 16-bit characters; the block holds it in a buffer of its
// own (none: the default name), which the reader fills and the app frees with the block.
constexpr unsigned kStatAppNameMember = 8;
constexpr uint64_t kSaveFilled = 3, kSaveSkipped = 2;
constexpr long kLoadHandled = 2;

// Steps in for member 8 alone; any other stage or member returns 0. The name is written as two
// bytes a character, so 5 characters make a 10-byte buffer. An empty name is skipped, which keeps
// a block with the default name free of that record, and a failed allocation returns 1 with data
// untouched.
uint64_t SaveBlockCB(int stage, void** object, TPersistedTypeBase::TPersistedObject* member,
                     TPersistedTypeBase::TSaveData* data, void*) {
  if (stage != 1 || member == nullptr || member->member.Number() != kStatAppNameMember) return 0;
  const auto& name = static_cast<const TDataStreamer*>(*object)->statAppName;
  if (name.items == nullptr || name.count <= 0) return kSaveSkipped;
  auto* bytes = static_cast<unsigned char*>(malloc(size_t(name.count) * 2));
  if (bytes == nullptr) return 1;
  wchar_ttozqwchar(bytes, name.items, name.count);
  *data = {bytes, long(name.count) * 2, true};
  return kSaveFilled;
}

// Counterpart of SaveBlockCB for the name member. Its text goes through a temporary wide string,
// because the stored characters are two bytes each and the block's buffer must be one that
// SetRecordStatAppName allocates and can later free.
long LoadBlockCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair& object,
                 TPersistedTypeBase::TPersistedObject* member, const void* data, long size, void*) {
  // A block the reader does not keep gives up the name this callback allocated for it.
  if (stage == TPersistedTypeBase::LStageDrop) {
    if (object.object != nullptr) SetRecordStatAppName(*static_cast<TDataStreamer*>(object.object), L"");
    return 0;
  }
  if (stage != TPersistedTypeBase::LStageMember || member == nullptr || member->member.Number() != kStatAppNameMember)
    return 0;
  // A name of letters as the chooser gives it; an odd or oversized record keeps the default.
  if (size <= 0 || size % 2 != 0 || size / 2 > kStatAppNameLimit) return kLoadHandled;
  const long n = size / 2;
  std::wstring name(size_t(n), L'\0');
  zqwchartowchar_t(name.data(), static_cast<const unsigned char*>(data), n);
  SetRecordStatAppName(*static_cast<TDataStreamer*>(object.object), name);
  return kLoadHandled;
}

// Setting an empty name releases the malloc'ed buffer. The block itself is not freed here, and an
// app whose data was never loaded has nothing to release.
void FreeBlock(CApp* app) {
  if (app->record.data != nullptr) SetRecordStatAppName(*static_cast<TDataStreamer*>(app->record.data), L"");
}

#define AT(m) offsetof(TDataStreamer, m)
// The third argument of each key is the member's number, and SaveBlockCB and LoadBlockCB recognise
// the name by number 8, so renumbering has to keep kStatAppNameMember in step. The columns go out
// as plain bytes: 5 entries of 5 bytes, 25 in all. The name has no fixed count because its length
// varies.
constexpr TPersistedType<8> BlockType = {
    {TypeId, sizeof(TDataStreamer), Version, 0, &TDataStreamer::defaults, L"TDataStreamer", SaveBlockCB, LoadBlockCB, 8,
     0},
    {PersistMember(PersistKey(PersistU8, PersistInline, 1, AT(columns)), uint32_t(sizeof(TDataStreamer::columns)),
                   L"columns"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(xMin)), 1, L"xMin"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(xMax)), 1, L"xMax"),
     PersistMember(PersistKey(PersistReal, PersistInline, 4, AT(widthHist)), 1, L"widthHist"),
     PersistMember(PersistKey(PersistReal, PersistInline, 5, AT(experimentLength)), 1, L"experimentLength"),
     PersistMember(PersistKey(PersistReal, PersistInline, 6, AT(experimentSamples)), 1, L"experimentSamples"),
     PersistMember(PersistKey(PersistU16, PersistInline, 7, AT(options)), 1, L"options"),
     PersistMember(PersistKey(PersistText, PersistInline, kStatAppNameMember, AT(statAppName)), 0 | PersistCountLast,
                   L"statAppName")}};
#undef AT

// Turns a missing resource string into an empty one, so label callbacks can return the result
// without a null test.
const wchar_t* Text(TStringID id) {
  const wchar_t* t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

// Its address is the key of the streamer's entry in the desktop's stash.
constexpr char StashTag = 0;
// The address of a static object is unique within the program, so the key cannot collide with
// another one made the same way. The value of StashTag plays no part.
long StashKey() { return reinterpret_cast<long>(&StashTag); }

// Stored with the stash entry as its destructor. The cast is unchecked, so the pointer stashed
// under this key must be a CStreamer.
void DeleteWithDesktop(long, void* engine) { delete static_cast<CStreamer*>(engine); }

// Takes the entry out of the stash before deleting, so the desktop cannot delete the same streamer
// a second time. With nothing stashed, the delete acts on null and does nothing.
void DeleteStreamer() {
  if (Desktop != nullptr) delete static_cast<CStreamer*>(Desktop->RemoveStashed(StashKey()));
}

// Sets both bits together, as a changed setting has to be saved and also affects the plot.
void MarkChanged() {
  if (CApp* app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

// Flags the plot window for redrawing rather than drawing at once. Between views there is no plot,
// and the call does nothing.
void Repaint() {
  if (Streamer() != nullptr && Streamer()->plot != nullptr) Streamer()->plot->flags |= Cwindow::kRepaint;
}

// Returns true like a successful click, so a handler can refuse a key with "return Beep()" and the
// key still counts as handled.
bool Beep() {
  CalcWarning();
  return true;
}

// ---- Menus

const wchar_t* StartStopText(const TMenuItem*) {
  if (Streamer() == nullptr || !Streamer()->IsConnected()) return L"";
  return Text(Streamer()->collecting ? kStopId : kStartId);
}

// The label is blank while nothing is connected, but the key still answers, with a warning box.
// Past that test the connection is known to exist, and collecting decides whether the label next
// reads start or stop, hence the menu bar's repaint.
bool StartStopClick(const TMenuItem*, long) {
  if (Streamer() == nullptr || !Streamer()->IsConnected()) {
    if (Desktop != nullptr)
      new CMessageBox(Desktop, Text(kNotConnectedId), nullptr, &WarningBitmap, nullptr, false, false, 0, 0, nullptr);
    return true;
  }
  Streamer()->ToggleStreamer(Streamer()->IsConnected());
  Repaint();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}

// Both counts must exceed one. ChanText and ChanClick share this test, so the key is blank exactly
// when pressing it beeps.
bool SeveralChannels() {
  return Streamer() != nullptr && Streamer()->driver->ActivePortCount() > 1 &&
         Streamer()->driver->ActivePortMapCount() > 1;
}

const wchar_t* ChanText(const TMenuItem*) { return SeveralChannels() ? Text(kChanId) : L""; }

// Port counts from 0 and the label from 1: port 2 shows "3", followed by a dot when it is the
// active port. The block table stores the block number plus one, so 0 means the port has no block
// and the label stays empty. Each instantiation has its own static buffer, which lets the four
// labels be held at the same time.
template <long Port>
const wchar_t* ChannelText(const TMenuItem*) {
  static wchar_t label[3];
  if (Streamer() == nullptr || !Streamer()->driver->IsPortActive(Port) || Streamer()->blockOfPortPlusOne[Port] == 0)
    return L"";
  label[0] = wchar_t(L'1' + Port);
  label[1] = Streamer()->activePort == Port ? L'\u2022' : 0;
  label[2] = 0;
  return label;
}
template <long Port>
bool ChannelClick(const TMenuItem*, long) {
  if (Streamer() != nullptr && Streamer()->plot != nullptr) Streamer()->plot->ChannelClick(Port);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}
const TMenuItem Channel1 = {ChannelText<0>, 0, ChannelClick<0>, nullptr};
const TMenuItem Channel2 = {ChannelText<1>, 0, ChannelClick<1>, nullptr};
const TMenuItem Channel3 = {ChannelText<2>, 0, ChannelClick<2>, nullptr};
const TMenuItem Channel4 = {ChannelText<3>, 0, ChannelClick<3>, nullptr};
const TMenuItem ChannelOk = {nullptr, 3,
                             [](const TMenuItem*, long) {
                               if (WindowHooks.menuBar != nullptr) StreamerPlotMenu().Set();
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

// Names the state PanClick has left. With menuToggle set the key speaks of zoom, otherwise of pan,
// and the second text of each pair marks the mode that is now active: arrow mode 0 for zoom, 1 for
// pan.
const wchar_t* PanText(const TMenuItem*) {
  if (Streamer() == nullptr) return L"";
  if (Streamer()->menuToggle) return Text(Streamer()->arrowMode != 0 ? kZoomId : kZoom1Id);
  return Text(Streamer()->arrowMode == 1 ? kPan1Id : kPanId);
}

// From arrow mode 0 with menuToggle clear, repeated presses select pan (mode 1), then zoom (mode
// 0, menuToggle set), then pan again with menuToggle cleared. If zoom was showing but the arrows
// had gone to another use, such as tracing, the first press only gives them back to zoom.
bool PanClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  CStreamer& s = *Streamer();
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
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}

const wchar_t* TraceText(const TMenuItem*) {
  if (Streamer() == nullptr || !Streamer()->CanTrace()) return L"";
  return Text(Streamer()->arrowMode == 2 && Streamer()->markMode == 0 ? kTrace1Id : kTraceId);
}

void RepaintAll() {
  Repaint();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

const wchar_t* ScopeText(const TMenuItem*) {
  if (Streamer() == nullptr) return L"";
  if (Streamer()->collecting) return Text(Streamer()->driver->triggerArmed ? kScope1Id : kScopeId);
  return Streamer()->CanTrace() ? Text(kExportId) : L"";
}

// While collecting, the key toggles the trigger: the arrow mode is picked from the state before
// the toggle, 3 when about to arm and 2 when about to disarm, so UpdateTrigger has to come second.
// On a stopped run that can be traced, it prepares the export, turns exportMode on and pushes the
// export pages, whose exit hook clears the mode again.
bool ScopeClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  CStreamer& s = *Streamer();
  if (s.collecting) {
    s.UpdateArrowKeys(s.driver->triggerArmed ? 2 : 3);
    s.UpdateTrigger();
  } else if (s.CanTrace()) {
    s.InitializeExport();
    s.exportMode = 1;
    StartExportMenu();
  } else {
    return Beep();
  }
  RepaintAll();
  return true;
}

bool TriggerHolds() { return Streamer() != nullptr && Streamer()->driver->triggerArmed && Streamer()->collecting; }

const wchar_t* TraceOrTriggerText(const TMenuItem* item) {
  if (Streamer() == nullptr) return L"";
  if (Streamer()->CanTrace()) return TraceText(item);
  if (TriggerHolds()) return Text(Streamer()->arrowMode == 3 ? kTrigger1Id : kTriggerId);
  return L"";
}

// Tests in the same order as TraceOrTriggerText, tracing before trigger, so the key does what its
// label says. markMode is cleared first, even if the press ends in a beep, because TraceText shows
// its marked form for mark mode 0 alone.
bool TraceOrTriggerClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  CStreamer& s = *Streamer();
  s.markMode = 0;
  if (s.CanTrace())
    s.UpdateArrowKeys(2);
  else if (TriggerHolds())
    s.UpdateArrowKeys(3);
  else
    return Beep();
  RepaintAll();
  return true;
}

const wchar_t* NextPageText(const TMenuItem*) {
  return Streamer() != nullptr && (Streamer()->driver->triggerArmed || Streamer()->CanTrace()) ? L"\u25B6" : L"";
}

// An armed trigger takes precedence: its page opens even if the run can also be traced. PlotMenu2
// needs a traceable run with the trigger off.
bool NextPageClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  if (Streamer()->CanTrace() && !Streamer()->driver->triggerArmed)
    PlotMenu2.Set();
  else if (Streamer()->driver->triggerArmed)
    ScopeMenu2.Set();
  else
    return Beep();
  RepaintAll();
  return true;
}

bool PreviousPageClick(const TMenuItem*, long) {
  PlotMenu1.Set();
  RepaintAll();
  return true;
}

// ---- Plot page 2 (tracing)

const wchar_t* MarkText(const TMenuItem*) {
  return Text(Streamer() != nullptr && Streamer()->markMode != 0 ? kMark1Id : kMarkId);
}
bool MarkClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  Streamer()->UpdateMarkMode(Streamer()->markMode == 0 ? 1 : 0);
  RepaintAll();
  return true;
}
// Exchanges mark modes 1 and 2. From mode 0, where no mark is set, it enters mode 1.
bool SwapClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  Streamer()->UpdateMarkMode(Streamer()->markMode == 1 ? 2 : 1);
  RepaintAll();
  return true;
}
bool GotoClick(const TMenuItem*, long) {
  OpenGotoTimeDialog();
  return true;
}
bool AddClick(const TMenuItem*, long) {
  CaptureCursorValues();
  return true;
}
bool SetupClick(const TMenuItem*, long) {
  OpenExportSetupList();
  return true;
}

// ---- Plot page 2 while the trigger is armed: the trigger's mode, each key with its icon

template <uint8_t Mode>
bool TriggerModeDraw(const TMenuItem*, long, Cbitmap* b, long x, long y, long width, long) {
  // Mode indexes this table directly, so the template may be instantiated for 0, 1 and 2 only, and
  // the order must match the values kept in options bits 9 and 10.
  static constexpr const TBitmap* kIcons[3] = {&TriggerOffIcon, &TriggerRisingIcon, &TriggerFallingIcon};
  Cmenu::DrawGradientRect(b, x, y, width);
  const TBitmap* icon = kIcons[Mode];
  b->Blit(x + 8, y + 4, icon->width, icon->height, icon, 0, 0, icon->width, icon->height, kTransparent, 0, 0);
  // The dot marks the mode in force. It is drawn after the icon, and mode 2 takes the theme's
  // selection colour where the others use white.
  if (Streamer() != nullptr && Streamer()->triggerMode == Mode) {
    const unsigned ink = Mode == 2 ? ThemeColour(kThemeSelection) : 0xFFFFFF;
    b->TextOut(L"\u2022", x + 32, y + 4, CTextOutFlags{LONG_MAX, LONG_MAX, 3, ink, 0}, nullptr, nullptr);
  }
  return true;
}

// Changes the streamer at once and the record for later, since AppDataToStreamer reloads the mode
// from the record at each view start. Clearing triggerFound keeps a hit made under the former mode
// from counting for the new one.
template <uint8_t Mode>
bool TriggerModeClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  Streamer()->triggerMode = Mode;
  Streamer()->driver->triggerFound = 0;
  if (TDataStreamer* r = Current()) {
    // Clears bits 9 and 10 before inserting the mode, leaving the other options alone. Mode 2 put
    // into 0x0281 gives 0x0081 after the mask and 0x0481 at the end.
    r->options = uint16_t((r->options & ~0x0600u) | unsigned(Mode) << 9);
    MarkChanged();
  }
  RepaintAll();
  return true;
}

// ---- The export pages

const wchar_t* ExportBoundText(uint8_t mode, TStringID plain, TStringID marked) {
  if (Streamer() == nullptr || !Streamer()->CanTrace() || Streamer()->arrowMode == 3) return L"";
  return Text(Streamer()->markMode == mode ? marked : plain);
}
// Picks which bound of the export range the arrows move, 1 for left and 2 for right. The mark mode
// is set first so that GetMoverIndex answers for the chosen bound, which is then scrolled into
// view; a negative index is taken as 0. Arrow mode 3 belongs to the trigger, and the key is
// refused there just as its label is blank.
template <uint8_t Mode>
bool ExportBoundClick(const TMenuItem*, long) {
  if (Streamer() == nullptr || !Streamer()->CanTrace() || Streamer()->arrowMode == 3) return Beep();
  Streamer()->markMode = Mode;
  Streamer()->UpdateArrowKeys(2);
  Streamer()->ScrollOnScreen(std::max<long>(Streamer()->GetMoverIndex(), 0));
  RepaintAll();
  return true;
}

// Exit hook of both export pages, undoing what ScopeClick set up. The null test matters because
// the menu may be taken down after the streamer is deleted.
void ExportMenuExit(Cmenu*, bool, bool) {
  if (Streamer() == nullptr) return;
  Streamer()->markMode = 0;
  Streamer()->exportCount = 0;
  Streamer()->exportMode = 0;
  Repaint();
}

bool ExportNextClick(const TMenuItem*, long) {
  ExportMenu2.Set();
  RepaintAll();
  return true;
}
bool ExportPreviousClick(const TMenuItem*, long) {
  ExportMenu1.Set();
  RepaintAll();
  return true;
}
bool ExportEditClick(const TMenuItem*, long) {
  OpenExportSamplingDialog();
  return true;
}
template <long Step>
bool ExportCountClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  Streamer()->ExportCountChanger(Step);
  Repaint();
  return true;
}
// Only takes the menu down; the export fields are reset in ExportMenuExit and not here.
bool ExportCancelClick(const TMenuItem*, long) {
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  RepaintAll();
  return true;
}
bool ExportOkClick(const TMenuItem*, long) {
  OpenExportList();
  return true;
}

const TMenuItem ChanItem = {ChanText, 0, ChanClick, nullptr};
const TMenuItem PanItem = {PanText, 0, PanClick, nullptr};
const TMenuItem TraceItem = {TraceOrTriggerText, 0, TraceOrTriggerClick, nullptr};
const TMenuItem ScopeItem = {ScopeText, 0, ScopeClick, nullptr};
const TMenuItem StartStopItem = {StartStopText, 0, StartStopClick, nullptr};
const TMenuItem NextPageItem = {NextPageText, 0, NextPageClick, nullptr};
const TMenuItem PreviousPageItem = {TMenuItem::LabelCB<L'\u25C0'>, 0, PreviousPageClick, nullptr};
const TMenuItem MarkItem = {MarkText, 0, MarkClick, nullptr};
const TMenuItem SwapItem = {nullptr, kSwapId, SwapClick, nullptr};
const TMenuItem GotoItem = {nullptr, kGotoId, GotoClick, nullptr};
const TMenuItem AddItem = {nullptr, kAddId, AddClick, nullptr};
const TMenuItem SetupItem = {nullptr, kSetupId, SetupClick, nullptr};
// These three keys have a blank as label, since TriggerModeDraw paints their face.
const TMenuItem TriggerOffItem = {TMenuItem::LabelCB<L' '>, 0, TriggerModeClick<0>, TriggerModeDraw<0>};
const TMenuItem TriggerRisingItem = {TMenuItem::LabelCB<L' '>, 0, TriggerModeClick<1>, TriggerModeDraw<1>};
const TMenuItem TriggerFallingItem = {TMenuItem::LabelCB<L' '>, 0, TriggerModeClick<2>, TriggerModeDraw<2>};
// The lambda supplies the mode and the two texts, because an item's label callback receives
// nothing but the item. The mode must equal the ExportBoundClick argument beside it.
const TMenuItem ExportLeftItem = {[](const TMenuItem*) { return ExportBoundText(1, kExportLeftId, kExportLeft1Id); }, 0,
                                  ExportBoundClick<1>, nullptr};
const TMenuItem ExportRightItem = {[](const TMenuItem*) { return ExportBoundText(2, kExportRightId, kExportRight1Id); },
                                   0, ExportBoundClick<2>, nullptr};
const TMenuItem ExportNextItem = {TMenuItem::LabelCB<L'\u25B6'>, 0, ExportNextClick, nullptr};
const TMenuItem ExportPreviousItem = {TMenuItem::LabelCB<L'\u25C0'>, 0, ExportPreviousClick, nullptr};
const TMenuItem ExportEditItem = {nullptr, kEditId, ExportEditClick, nullptr};
const TMenuItem ExportLessItem = {TMenuItem::LabelCB<L'-'>, 0, ExportCountClick<-1>, nullptr};
const TMenuItem ExportMoreItem = {TMenuItem::LabelCB<L'+'>, 0, ExportCountClick<1>, nullptr};
const TMenuItem ExportCancelItem = {nullptr, kCancelId, ExportCancelClick, nullptr};
const TMenuItem ExportOkItem = {nullptr, kOkId, ExportOkClick, nullptr};

const TMenuStructure PlotMenu1 = {
    {&ChanItem, &PanItem, &TraceItem, &ScopeItem, &StartStopItem, &NextPageItem}, 0, nullptr};
const TMenuStructure PlotMenu2 = {
    {&MarkItem, &SwapItem, &GotoItem, &AddItem, &SetupItem, &PreviousPageItem}, 0, nullptr};
// Shares its last key with PlotMenu2; both pages lead back to PlotMenu1.
const TMenuStructure ScopeMenu2 = {
    {&TriggerOffItem, &TriggerRisingItem, &TriggerFallingItem, &MenuItemNull, &MenuItemNull, &PreviousPageItem},
    0,
    nullptr};
const TMenuStructure ExportMenu1 = {
    {&ChanItem, &PanItem, &TraceItem, &ExportLeftItem, &ExportRightItem, &ExportNextItem}, kMenuFlags, ExportMenuExit};
const TMenuStructure ExportMenu2 = {
    {&ExportEditItem, &ExportLessItem, &ExportMoreItem, &ExportCancelItem, &ExportOkItem, &ExportPreviousItem},
    kMenuFlags,
    ExportMenuExit};

// The meter's running time: 1000 ms becomes 1500, 1500 becomes 500, any other value 1000.
const wchar_t* PeriodText(const TMenuItem*) {
  if (Streamer() == nullptr) return L"";
  // Holds the longest label, "1.5s" with the collecting dot: 5 characters and the terminator.
  // Being static, the text stays valid after the return until the next call rewrites it.
  static wchar_t label[8];
  const wchar_t* base = Streamer()->loopPeriod == 1000 ? L"1" : Streamer()->loopPeriod == 1500 ? L"1.5" : L"0.5";
  std::swprintf(label, std::size(label), L"%ls%ls", base, Streamer()->collecting ? L"s\u2022" : L"s");
  return label;
}

// The new period goes to ChangeRunningTime while the old one is still in the fields. It is then
// kept twice: loopPeriod drives the current view, and meterPeriod lets ViewStart restore it after
// the plot view has put 50 into loopPeriod.
bool PeriodClick(const TMenuItem*, long) {
  if (Streamer() == nullptr) return Beep();
  const uint32_t next = Streamer()->loopPeriod == 1000 ? 1500 : Streamer()->loopPeriod == 1500 ? 500 : 1000;
  Streamer()->ChangeRunningTime(next);
  Streamer()->meterPeriod = Streamer()->loopPeriod = next;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}

const wchar_t* NumAddText(const TMenuItem*) {
  return Streamer() != nullptr && Streamer()->collecting ? Text(kAddId) : L"";
}
bool NumAddClick(const TMenuItem*, long) {
  if (Streamer() == nullptr || !Streamer()->collecting) return Beep();
  NumericCapture();
  return true;
}
bool NumSetupClick(const TMenuItem*, long) {
  OpenEntryList();
  return true;
}
bool StatsClick(const TMenuItem*, long) {
  StartTargetApp();
  return true;
}

const TMenuItem PeriodItem = {PeriodText, 0, PeriodClick, nullptr};
const TMenuItem NumAddItem = {NumAddText, 0, NumAddClick, nullptr};
const TMenuItem NumSetupItem = {nullptr, kSetupId, NumSetupClick, nullptr};
const TMenuItem StatsItem = {nullptr, kStatsId, StatsClick, nullptr};
const TMenuStructure NumMenu1 = {
    {&NumAddItem, &NumSetupItem, &MenuItemNull, &PeriodItem, &StartStopItem, &StatsItem}, 0, nullptr};

// ---- Views and type

void PlaceWindow() {
  CStreamerPlot* plot = Streamer()->plot;
  if (CCommandLine* line = TheCommandLine()) line->Hide();
  if (Desktop == nullptr || plot == nullptr) return;
  plot->returnFocus = Desktop->keyTarget;
  Desktop->SetTarget(plot, nullptr, nullptr, 0, 0);
  Desktop->SetChildPos(plot, 0);
  if (WindowHooks.menuBar != nullptr) Desktop->SetChildPos(WindowHooks.menuBar, 0);
  plot->flags |= Cwindow::kRepaint;
}

// Shared start of both views. The streamer is tested again after StreamerViewStartCheck, which can
// fail without a desktop or when the stash refuses the entry. The main loop starts last, once the
// view kind, the record's settings and the loop period are in place.
void ViewStart(const TMenuStructure& menu, bool meter) {
  StreamerViewStartCheck();
  if (Streamer() == nullptr) return;
  menu.Set();
  PlaceWindow();
  Streamer()->meterView = meter ? 1 : 0;
  StreamerViewStartCore();
  AppDataToStreamer();
  Streamer()->loopPeriod = meter ? Streamer()->meterPeriod : 50;
  Streamer()->plot->StartMainLoop();
}

void ViewExit() {
  if (Streamer() == nullptr || Streamer()->plot == nullptr) return;
  // The stop request is followed by one loop pass so that the streamer can act on it while its
  // window still exists.
  Streamer()->SetStopped(true);
  Streamer()->MainStreamerLoop();
  if (TDataStreamer* r = Current()) {
    // Stores start and end, not start and length: an offset of 2000 ms with a window of 8000 ms
    // becomes xMin 2 and xMax 10. AppDataToStreamer subtracts them again.
    const long offset = Streamer()->GetWindowOffsetTime();
    r->xMin = streamer::MsToSeconds(offset);
    r->xMax = streamer::MsToSeconds(offset + Streamer()->GetWindowTime());
    MarkChanged();
  }
  CStreamerPlot* plot = Streamer()->plot;
  // The streamer outlives its window, so its pointer is cleared before the delete; Repaint and the
  // next StreamerViewStartCheck rely on null meaning no window. The focus goes back only if the
  // plot still holds it, which leaves a later choice of target alone.
  Streamer()->plot = nullptr;
  if (Desktop != nullptr && Desktop->keyTarget == plot) Desktop->SetTarget(plot->returnFocus, nullptr, nullptr, 0, 0);
  delete plot;
}

// Unlike ViewExit, this ends the streamer itself, and with it the run. A collecting streamer gets
// one stopped pass first, because it cannot finish anything after the delete.
void LeaveApp(CApp*, CApp*, bool, bool, bool) {
  if (Streamer() == nullptr) return;
  if (Streamer()->collecting) {
    Streamer()->SetStopped(true);
    Streamer()->MainStreamerLoop();
  }
  DeleteStreamer();
}

// The experiment view's title.
constexpr TStringID ExperimentTitle = 0x1E03;
// No Symbolic view and no setups but the Symbolic one; the rows without a view carry the
// Symbolic title.
constexpr std::array<TViewFacts, 7> Views = {{
    {ViewSymb, nullptr, nullptr, PresetViewHelp},
    {ViewPlot, Plot::Start, Plot::Exit, 425},
    {ViewNum, Num::Start, Num::Exit, 426},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, PresetViewHelp},
    {ViewPlotSetup, nullptr, nullptr, PresetViewHelp, ViewTitles::Symbolic},
    {ViewNumSetup, nullptr, nullptr, PresetViewHelp, ViewTitles::Symbolic},
    {TViewKind(kExperimentView), Experiment::Start, Experiment::Exit, PresetViewHelp, ExperimentTitle},
}};
const TVarGroup VarGroups[] = {ModesVarsGroup};
constexpr TCoreFacts<TDataStreamer> Facts = {
    .app = {.type = 14, .nameId = 7788, .helpId = 424},
    .examId = 275,
    .viewExamId = 275,
    .firstView = kViewPlot,
    .record = &BlockType,
    .varGroups = VarGroups,
    .OnFree = FreeBlock,
    .OnLeave = LeaveApp,
};
using App = TCoreApp<TDataStreamer, Facts, Views>;

}  // namespace

// BlockType stores just the address of this object, so it can be a compile-time constant although
// MakeDefaults is an ordinary function.
const TDataStreamer TDataStreamer::defaults = MakeDefaults();
const TPersistedTypeBase* const TDataStreamer::persisted_type = &BlockType;

TDataStreamer* Current() { return App::Current(); }

// Pushes the first page on top of the current menu, where the keys that move between export pages
// replace the page with Set.
void StartExportMenu() {
  ExportMenu1.Push();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

const TMenuStructure& StreamerPlotMenu() { return PlotMenu1; }
const TMenuStructure& StreamerNumMenu() { return NumMenu1; }

// On success the desktop owns the streamer. If the stash refuses it, it is deleted here and
// Streamer() stays null, so callers must test again. The window is checked separately, since a
// view change deletes the window and keeps the streamer.
void StreamerViewStartCheck() {
  if (Streamer() == nullptr && Desktop != nullptr) {
    auto* made = new CStreamer(false);
    if (!Desktop->Stash(StashKey(), made, DeleteWithDesktop)) delete made;
  }
  if (CStreamer* s = Streamer(); s != nullptr && s->plot == nullptr) s->plot = new CStreamerPlot(*s);
}

// The streamer must exist, as nothing is tested here. The run command is only set, and carrying it
// out is left to the loop passes that follow.
void StreamerViewStartCore() {
  Streamer()->MainStreamerLoop();
  Streamer()->command = streamer::kCommandCheckStart;
  Streamer()->MainStreamerLoop();
  Streamer()->command = streamer::kCommandRun;
}

// xMin 2 and xMax 12 give an offset of 2000 ms and a window of 10000 ms. The window has to be set
// before the offset, because SetWindowOffsetTime compares with windowPoints and scales by
// virtualWidth, which SetWindowTime works out.
void AppDataToStreamer() {
  const TDataStreamer* r = Current();
  if (r == nullptr || Streamer() == nullptr) return;
  const long offset = streamer::SecondsToMs(r->xMin);
  const long window = streamer::SecondsToMs(r->xMax) - offset;
  Streamer()->SetWindowTime(window, false);
  Streamer()->SetWindowOffsetTime(offset);
  // The shifts mirror the bit layout of options. For 0x0281 they yield overlay 0, display filter
  // 0, export filter 4, noWrap 0 and trigger mode 1.
  Streamer()->overlay = uint8_t(r->options >> 2 & 1);
  Streamer()->filterMethod = uint8_t(r->options >> 3 & 3);
  Streamer()->exportFilter = uint8_t(r->options >> 5 & 7);
  Streamer()->noWrap = uint8_t(r->options >> 8 & 1);
  Streamer()->triggerMode = uint8_t(r->options >> 9 & 3);
  if (!Streamer()->experimentOn)
    Streamer()->experimentExportCount = 0;
  else
    // An experiment set up shows its own length, not the record's window.
    Streamer()->SetExperimentWindow(long(Streamer()->experimentLength));
}

void Plot::Start(const TView*) { ViewStart(PlotMenu1, false); }
void Plot::Exit(const TView*) { ViewExit(); }
void Num::Start(const TView*) { ViewStart(NumMenu1, true); }
void Num::Exit(const TView*) { ViewExit(); }

}  // namespace DataStreamer

const TApp AppDataStreamer = DataStreamer::App::Record();

void DataStreamerAppInstall() { InstallAppOnce(AppDataStreamer); }

// Looks the streamer up on each call and keeps no pointer of its own, so no stale copy remains
// here after DeleteStreamer. The result is null without a desktop, before the first view start and
// after the app is left.
streamer::CStreamer* streamer::Streamer() {
  return Desktop != nullptr ? static_cast<CStreamer*>(Desktop->FindStashed(DataStreamer::StashKey())) : nullptr;
}
