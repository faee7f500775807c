// The first-start setup wizard: a lock screen with an animated hint whose icon the user drags away
// to open the list of languages; a confirmed language leads to a page of number settings and,
// outside exam mode, a page of date, time and theme settings. While the lock screen exists the
// calculator powers off after 30 seconds without activity instead of the usual 300.
#pragma once

#include <cstdint>

#include "ui/windows/window.h"
#include "widgets/dialog/dialog.h"

class CChoose2;

namespace SetupWizard {

class CWizardScreen : public Cwindow {
 public:
  static constexpr long kIconSide = 36;
  static constexpr long kDragToOpen = 120;
  static constexpr unsigned kFocusedPeriod = 22;
  static constexpr unsigned kBackgroundPeriod = 5000;
  static constexpr uint32_t kIdlePowerOff = 30000;
  static constexpr int32_t kUsualAutoOff = 300000;

  // The one wizard screen, or null.
  static CWizardScreen *Current();

  explicit CWizardScreen(Cbitmap *parent);
  ~CWizardScreen() override;

  bool SetFocused(bool focused) override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool firstPass) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool EscCancel(Cwindow *window) override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // Opens the language list over the wizard, shrunk to leave the list its soft keys.
  void RunLanguage();
  // The language list's Esc hook: the wizard takes its full size back and the list goes.
  static bool LangOnEscCancel(Cwindow *chooser);
  // The number page, and the date, time and theme page (nothing during exam mode).
  static Cdialog *RunDialog1();
  static Cdialog *RunDialog2();
  static unsigned OnTimer(long id, Cwindow *window);

  // The icon back in the centre.
  void CentreIcon();
  // Marks user activity now.
  static void Touched();

  long timer = 0;
  bool dragging = false;
  long iconX = 0, iconY = 0;
  Cbitmap *rightArrow = nullptr;
  Cbitmap *leftArrow = nullptr;
  uint32_t lastActivity = 0;
};

// The calculator's pending callback: opens the wizard once.
void DoWizard();

extern const TDialogDef WizDialog1;
extern const TDialogDef WizDialog2;

bool WizDialog2Exit(Cdialog *&dialog, bool ok);
// The digits rule of the number page: the digits are hidden with the standard format.
void UpdatePage1VisWiz(Cdialog *dialog);

}  // namespace SetupWizard
