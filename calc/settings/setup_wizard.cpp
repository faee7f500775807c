// The first-start wizard's lock screen and its language list.
#include "calc/settings/setup_wizard.h"

#include <climits>

#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "runtime/retained_settings.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/swiper.h"
#include "widgets/chooser/choose2_place.h"

namespace SetupWizard {

namespace {

// The one wizard screen, which sets and clears it itself.
CWizardScreen *currentWizard = nullptr;

constexpr long kScreenWidth = 320, kScreenHeight = 240;
// Height in pixels that RunLanguage takes off the wizard, so that the list's soft keys have the
// bottom rows to themselves.
constexpr long kListSoftKeys = 21;
constexpr long kTextFont = 7;
constexpr TStringID kHeader = 0xCB2, kFooter = 0xCAC;
constexpr unsigned kArrowColour = 0x0099D7;
// One cycle shows the left arrow and then the right one. Each half is the delay plus the run, 250
// + 2750 = 3000 ms, so these values must change together.
constexpr uint32_t kHintCycle = 6000, kHintHalf = 3000, kHintDelay = 250, kHintRun = 2750;
constexpr uint32_t kLanguageCycle = 5000;

// Without a calculator the time stands at 0, so the differences taken from it stay 0 too.
uint32_t Now() { return Calc != nullptr ? Calc->clock() : 0; }

unsigned ThemeColour(long index) { return Calc != nullptr ? Calc->services.themeColors[index] : 0; }

// Measures the glyph first and makes a bitmap of just that size, at least 1 by 1. The ground is
// white like the middle of the screen that the arrow crosses. The caller owns the result; the
// wizard's destructor deletes its two.
Cbitmap *ArrowPicture(const wchar_t *glyph) {
  long w = 0, h = 0;
  Desktop->TextSize(glyph, &w, &h, kTextFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  auto *b = new Cbitmap(nullptr, 0, 0, w > 0 ? w : 1, h > 0 ? h : 1);
  b->SetPixels(0, 0, b->width, b->height, 0xFFFFFF);
  b->TextOut(glyph, 0, 0, CTextOutFlags{LONG_MAX, LONG_MAX, 0x807, kArrowColour, ThemeColour(2)}, nullptr, nullptr);
  return b;
}

// The chooser's language list: the language names, shown in the current language.
const TChoose2Obj *LanguageList() { return modes::SettingsOptions().languages; }

// A refusal ends here with nothing saved or deleted. After a yes the wizard goes before the pages
// open, which clears currentWizard and gives back the usual power-off time. The number page is
// opened last so that it comes up over the date and time page and is met first.
void ConfirmLanguage(Cwindow *previous, bool ok, void *) {
  if (!ok) return;
  SaveRetainedSettingsFile();
  delete previous;
  if (currentWizard != nullptr) delete currentWizard;
  CWizardScreen::RunDialog2();
  CWizardScreen::RunDialog1();
}

long LanguageEvent(CChoose2 *chooser, long event, void *param) {
  switch (event) {
    case kChooseEvKey:
      CWizardScreen::Touched();
      // The hook that RunLanguage installs deletes the chooser, so after a successful EscCancel
      // the chooser must not be used again.
      if (static_cast<TKeyEvent *>(param)->key == K_On && chooser->EscCancel(chooser)) return 0;
      return event;
    case kChooseEvDrawing:
      // The language follows the selection at each drawing, so the list already shows itself in
      // the language being looked at.
      SetCurrentLanguage(TLanguageId(modes::LanguageOfItem(chooser->Selected())));
      return 0;
    case kChooseEvChoose: {
      // For this event param carries the item number itself, while for a key it points to the
      // event. The language is set before the box is made, so that the box comes up in the picked
      // language.
      const long item = reinterpret_cast<long>(param);
      SetCurrentLanguage(TLanguageId(modes::LanguageOfItem(item)));
      new CMessageBox(Desktop, chooser->GetNthItemText(item), nullptr, &QuestionBitmap, ConfirmLanguage, true, true, 0,
                      0, nullptr);
      return 0;
    }
    default:
      return event;
  }
}

}  // namespace

// The constructor records the new screen in currentWizard, so the result of new needs no keeping
// and a second call opens nothing. The notice is cleared even when no screen was opened.
void DoWizard() {
  if (currentWizard == nullptr && Desktop != nullptr) new CWizardScreen(Desktop);
  if (CalcServices != nullptr) CalcServices->pendingNotice = nullptr;
}

// Restarts more than the idle count: Draw measures the arrows and the language rotation from the
// same moment, so they begin again as well.
void CWizardScreen::Touched() {
  if (currentWizard != nullptr) currentWizard->lastActivity = Now();
}

CWizardScreen *CWizardScreen::Current() { return currentWizard; }

CWizardScreen::CWizardScreen(Cbitmap *parent) : Cwindow(parent, 0, 0, kScreenWidth, kScreenHeight) {
  if (Timerss != nullptr) timer = Timerss->GetTimer(kFocusedPeriod, OnTimer, this);
  CentreIcon();
  currentWizard = this;
  lastActivity = Now();
  // Made once and kept, since Draw may need them at every 22 ms tick.
  leftArrow = ArrowPicture(L"\u25C0");
  rightArrow = ArrowPicture(L"\u25B6");
  FocusAndRaise();
  backingStore << *this;
  if (Calc != nullptr) {
    Calc->calcData.AutoPowerOffTime = int32_t(kIdlePowerOff);
    Calc->flags |= CalcFlagRestartAutoOff;
  }
}

// The timer goes first, and the keys return to the earlier window only if this screen still holds
// them. currentWizard is cleared only when it means this object; static functions such as OnTimer
// and Touched rely on it being null once the screen is gone.
CWizardScreen::~CWizardScreen() {
  if (Timerss != nullptr && timer != 0) Timerss->DeleteTimer(timer);
  timer = 0;
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  delete leftArrow;
  delete rightArrow;
  if (Calc != nullptr) {
    Calc->calcData.AutoPowerOffTime = kUsualAutoOff;
    Calc->flags |= CalcFlagRestartAutoOff;
  }
  if (currentWizard == this) currentWizard = nullptr;
  if (Desktop != nullptr) RepaintClanOf(Desktop);
}

// Computed from the full screen and not from the current height, which RunLanguage reduces: the
// icon lands at (142, 102) in either state.
void CWizardScreen::CentreIcon() {
  iconX = (kScreenWidth - kIconSide) / 2;
  iconY = (kScreenHeight - kIconSide) / 2;
  flags |= kRepaint;
}

bool CWizardScreen::SetFocused(bool focused) {
  if (focused) {
    CentreIcon();
    if (Timerss != nullptr) {
      if (timer == 0) {
        timer = Timerss->GetTimer(kFocusedPeriod, OnTimer, this);
      } else {
        // Timer ids count from 1, with 0 for none, hence the slot at timer - 1. In the background
        // the period is 5000 ms; pulling the due time in makes the animation resume at once
        // instead of up to five seconds later.
        TTimerSlot &slot = Timerss->slots[timer - 1];
        slot.period = kFocusedPeriod;
        slot.due = Now() + kFocusedPeriod;
      }
    }
    lastActivity = Now();
  }
  return true;
}

bool CWizardScreen::Draw() {
  const long w = width, h = height;
  SetPixels(0, 0, w, h, 0xFFFFFF);
  Rect(0, 0, kScreenWidth, 40, 0xF2F2F2, 0xF2F2F2);
  LowLevelHLine(0, w, 40, 0x363636);
  SetPixels(0, 200, kScreenWidth, 40, 0xEBEBEB);
  LowLevelHLine(0, w, 199, 0x252525);
  // Time since the last activity drives both the arrows and the language of the texts.
  const uint32_t t = Now() - lastActivity;
  if (!dragging && leftArrow != nullptr && rightArrow != nullptr) {
    const uint32_t p = t % kHintCycle;
    const bool left = p < kHintHalf;
    // Negative or 0 during the first 250 ms of a half, when no arrow shows. For t = 7625, p is
    // 1625 and d is 1375, half the run: transparency is 128 and the left arrow is halfway from the
    // icon to the left edge. It starts at the icon with 255 and nears 0, the value the icon is
    // drawn with, at the edge.
    const long d = long(p) - long(left ? kHintDelay : kHintHalf + kHintDelay);
    const long aw = leftArrow->width, ah = leftArrow->height;
    const long edge = (w - kIconSide) / 2;
    if (d > 0) {
      const long transparency = 255 - d * 255 / long(kHintRun);
      const long s = d * (edge - aw) / long(kHintRun);
      const long x = left ? edge - s - aw : (w + kIconSide) / 2 + s;
      Cbitmap *arrow = left ? leftArrow : rightArrow;
      Blit(x, (h - ah) / 2, aw, ah, arrow, 0, 0, aw, ah, 0, 1, transparency);
    }
  }
  // Steps through languages 1 to 8, five seconds each, whatever the current language is: t = 12000
  // gives 2 + 1 = 3.
  const long language = long((t / kLanguageCycle) & 7) + 1;
  const long f = FontGetHeight(kTextFont);
  const wchar_t *footer = CResourceFile::StringFromID(kFooter, language);
  // The grey copy lies one pixel left of and below the second one and forms its shadow, so it has
  // to be drawn first.
  TextOut(footer, 0, 232 - f, CTextOutFlags{w, LONG_MAX, 0x1807, 0xCDCDCD, ThemeColour(2)}, nullptr, nullptr);
  footer = CResourceFile::StringFromID(kFooter, language);
  TextOut(footer, 1, 231 - f, CTextOutFlags{w - 1, LONG_MAX, 0x1807, ThemeColour(0), ThemeColour(2)}, nullptr, nullptr);
  const wchar_t *header = CResourceFile::StringFromID(kHeader, language);
  TextOut(header, 1, f - 12, CTextOutFlags{w, LONG_MAX, 0x1802, 0x000000, ThemeColour(2)}, nullptr, nullptr);
  // Drawn last, so that a dragged icon passes over the bands and texts.
  Blit(iconX, iconY, kIconSide, kIconSide, &lockIcon, 0, 0, kIconSide, kIconSide, 0xFF000000, 1, 0);
  flags &= ~kRepaint;
  return true;
}

bool CWizardScreen::MouseEvent(TMouseEvent *event, bool firstPass) {
  if (firstPass) return true;
  switch (event->type) {
    case msgTouchDown:
      if (event->x >= iconX && event->x <= iconX + kIconSide && event->y >= iconY && event->y <= iconY + kIconSide)
        dragging = true;
      lastActivity = Now();
      return true;
    case msgDrag:
      if (!dragging) return false;
      // x and y of a drag are steps added to the icon's place, while extraX and extraY are
      // compared as the whole distance. Moving 119 pixels in both directions keeps dragging; 120
      // in either one opens the list.
      iconX += event->x;
      iconY += event->y;
      flags |= kRepaint;
      lastActivity = Now();
      if (event->extraX > -kDragToOpen && event->extraX < kDragToOpen && event->extraY > -kDragToOpen &&
          event->extraY < kDragToOpen)
        return true;
      // Ends a fling still under way, so that it does not run on into the list about to open.
      if (event->touch != nullptr && event->touch->state == kFingerFlinging) event->touch->state = kFingerIdle;
      CentreIcon();
      dragging = false;
      RunLanguage();
      return true;
    case msgTouchUp:
      CentreIcon();
      dragging = false;
      return true;
    default:
      return false;
  }
}

// Takes every key, and EscCancel does nothing but report success, so no key closes the lock
// screen.
bool CWizardScreen::KeyEvent(TKeyEvent *event) {
  if (event->key == K_On || event->key == K_Esc) EscCancel(this);
  return true;
}

bool CWizardScreen::EscCancel(Cwindow *) { return true; }

bool CWizardScreen::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  return AddToMallocedString(CResourceFile::StringFromID(kHeader, GetCurrentLanguage()), buffer, length, capacity);
}

void CWizardScreen::RunLanguage() {
  // A list that already holds the keys is left alone; a second pass would also shrink the wizard
  // again, from 219 rows to 198.
  if (Desktop == nullptr || dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr) return;
  SetSize(width, height - kListSoftKeys);
  auto *list = new CChoose2Fullscreen(Desktop, LanguageList(), LanguageEvent, modes::LanguageReverseLookup(1), nullptr,
                                      kChooseOwnMenu);
  list->escHook = LangOnEscCancel;
}

// True means the chooser has been deleted and the caller must not touch it. Without a wizard the
// chooser is left as it is.
bool CWizardScreen::LangOnEscCancel(Cwindow *chooser) {
  if (currentWizard == nullptr) return false;
  currentWizard->SetSize(kScreenWidth, kScreenHeight);
  delete chooser;
  return true;
}

Cdialog *CWizardScreen::RunDialog1() { return WizDialog1.NewOnDesktop(nullptr); }

Cdialog *CWizardScreen::RunDialog2() {
  if (Calc != nullptr && Calc->examActive) return nullptr;
  return WizDialog2.NewOnDesktop(nullptr);
}

unsigned CWizardScreen::OnTimer(long id, Cwindow *) {
  if (currentWizard == nullptr || id == 0) return 0;
  // Checked before the focus test, so the idle time also runs out behind the language list. There
  // the ticks are 5000 ms apart, so the power-off may come that much late.
  if (Now() - currentWizard->lastActivity > kIdlePowerOff) {
    if (Calc != nullptr) Calc->OFF(true);
    // A wizard closed from a page that the power-off closes is gone with it.
    while (Desktop != nullptr && Desktop->keyTarget != nullptr &&
           (dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr ||
            dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr ||
            dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr))
      delete Desktop->keyTarget;
    // Closing the windows above may have closed the wizard too, so the pointer is read again. The
    // new activity time keeps the next tick from powering off again.
    if (currentWizard == nullptr) return 0;
    currentWizard->lastActivity = Now();
  }
  if (Desktop == nullptr || Desktop->keyTarget != currentWizard) return kBackgroundPeriod;
  // Gives back the full height when the list went by another way than its Esc hook, such as the
  // loop above.
  if (currentWizard->width != kScreenWidth || currentWizard->height != kScreenHeight)
    currentWizard->SetSize(kScreenWidth, kScreenHeight);
  currentWizard->flags |= kRepaint;
  return kFocusedPeriod;
}

}  // namespace SetupWizard
