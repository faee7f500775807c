// The swiper's window: its texts and lock, the drag that confirms, the slide back, the keys.
#include "ui/windows/swiper.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "decimal/realtext.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "runtime/wstring2.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/text_wrap.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr TStringID kCancelTextId = 2;
constexpr long kFormattedSize = 200;
// Theme colour indexes.
constexpr int kThemeText = 0;
constexpr int kThemeBackground = 2;

const TMenuItem CancelSwipeItem = {nullptr, kCancelTextId, CSwiper::OnCancel, nullptr};
const TMenuStructure SwiperMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &CancelSwipeItem, &MenuItemNull}, 0, nullptr};

// The keys that would leave for another view or app, swallowed while the swiper is shown.
constexpr long kSwallowedKeys[] = {K_Apps,  K_Symb,  K_Home, K_Plot, K_View,  K_Cas, K_Num, KS_Apps, KS_Symb,
                                   KS_Home, KS_Plot, KS_Cas, KS_Num, KS_Math, KS_7,  KS_4,  KS_1,    KS_0};
static_assert(std::size(kSwallowedKeys) == 18, "the view and app keys of the three planes");

wchar_t* CopyOf(const wchar_t* text) {
  wchar_t* copy = wcsdup2(text != nullptr ? text : L"", text != nullptr ? long(std::wcslen(text)) : 0);
  return copy;
}

wchar_t* StringCopy(TStringID id) { return CopyOf(id != 0 ? CResourceFile::StringFromID(id, 0) : nullptr); }

// A one-finger drag: the first finger drags and the second is not down.
bool OneFingerDrag() {
  return GestureRecognizer().Finger(0).state == kFingerDragging && GestureRecognizer().Finger(1).state == kFingerIdle;
}

}  // namespace

CSwiper::CSwiper(TStringID format, TStringID first, TStringID second, TStringID third, const wchar_t* inserted,
                 THelpID help, TOnSwipe onSwipe)
    : Cwindow(CPlan(on_desktop)), onSwipe(onSwipe) {
  swiperTexts[0] = StringCopy(format);
  swiperTexts[1] = StringCopy(first);
  swiperTexts[2] = StringCopy(second);
  swiperTexts[3] = StringCopy(third);
  swiperTexts[4] = CopyOf(inserted);
  init(help);
}

void CSwiper::init(THelpID help) {
  if (Timerss != nullptr) swipeTimer = Timerss->GetTimer(kTimerPeriod, OnTimer, this);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(SwiperMenu, true);
  FocusAndRaise();
  SetHelpID(help);
}

CSwiper::~CSwiper() {
  for (wchar_t*& text : swiperTexts) std::free(text);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  if (Timerss != nullptr && swipeTimer != 0) Timerss->DeleteTimer(swipeTimer);
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

long CSwiper::LockY() const { return height - lockIcon.height / 2 - 26; }

long CSwiper::LockPadding() { return lockIcon.height / 2 + 5; }

void CSwiper::Finish(bool confirmed) {
  CSwiper* self = this;
  if (onSwipe != nullptr) onSwipe(self, confirmed);
  if (self != nullptr) delete self;
}

bool CSwiper::Draw() {
  SetPixels(0, 0, width, height, ThemeColour(kThemeSelection));
  const CTextOutFlags options = {width - 4, LONG_MAX, unsigned(CurrentNumberModes().font) | kTextDrawOverflow,
                                 ThemeColour(kThemeText), ThemeColour(kThemeBackground)};
  wchar_t formatted[kFormattedSize];
  LimitedwsprintfArguments(formatted, kFormattedSize, swiperTexts[0] != nullptr ? swiperTexts[0] : L"",
                           static_cast<const wchar_t*>(swiperTexts[4] != nullptr ? swiperTexts[4] : L""));
  long y = 10;
  MultiLinePrint(formatted, this, 2, y, options);
  y += 10;
  for (long i = 1; i <= 3; ++i) {
    if (swiperTexts[i] == nullptr || swiperTexts[i][0] == 0) continue;
    MultiLinePrint(swiperTexts[i], this, 2, y, options);
    y += 10;
  }
  Blit(lockX, LockY(), lockIcon.width, lockIcon.height, &lockIcon, 0, 0, lockIcon.width, lockIcon.height, kTransparent,
       0, 0);
  return true;
}

bool CSwiper::MouseEvent(TMouseEvent* event, bool) {
  if (CTitle::MouseHandling(event, 0, 0, 0, 0, width)) return true;
  const long middle = height - lockIcon.height / 2;
  switch (event->type) {
    case msgTouchDown:
      dragging = event->x >= lockX - 16 && event->x <= lockX + 48 && event->y >= middle - 50 && event->y <= middle + 46;
      return false;
    case msgTouchUp:
      dragging = false;
      return false;
    case msgDrag:
      if (!OneFingerDrag()) {
        dragging = false;
        return false;
      }
      if (!dragging) return false;
      lockX = std::max(kRestX + event->extraX, kRestX);
      if (lockX < width - 64) return true;
      Finish(true);
      return true;
    default:
      return false;
  }
}

bool CSwiper::TextEvent(TTextEvent* event) {
  if (!(event->flags & kTextFromTestSystem) || event->text == nullptr || std::wcscmp(event->text, L"SWIPED") != 0)
    return false;
  Finish(true);
  return true;
}

bool CSwiper::KeyEvent(TKeyEvent* event) {
  if (event->key == K_Esc) {
    delete this;
    return true;
  }
  if (std::find(std::begin(kSwallowedKeys), std::end(kSwallowedKeys), event->key) != std::end(kSwallowedKeys))
    return true;
  return Cwindow::KeyEvent(event);
}

bool CSwiper::OnCancel(const TMenuItem*, long) {
  CSwiper* swiper = Desktop != nullptr ? dynamic_cast<CSwiper*>(Desktop->keyTarget) : nullptr;
  if (swiper != nullptr) swiper->Finish(false);
  return true;
}

unsigned CSwiper::OnTimer(long, Cwindow* window) {
  auto* swiper = dynamic_cast<CSwiper*>(window);
  if (swiper != nullptr && !swiper->dragging && swiper->lockX > kRestX) {
    swiper->lockX = std::max(swiper->lockX - kSlideStep, kRestX);
    return kSlidePeriod;
  }
  if (Desktop != nullptr) Desktop->SetDeskFlags(kDeskNothingToRedraw);
  return 1;
}
