// The Edit menu's tools: the screen capture windows and the Preferences dialog.
#include "link/link.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/screen_capture.h"

void ZQKeldaApp::onScreenCapture() {
  QtEmulatorWidget* widget = emulator;
  auto* window = new CCalcScreenCaptureWindow(
      settings, [widget] { return widget->Screen().Image(); }, icons[ScreenshotIcon], this);
  window->init();
  window->show();
  window->raise();
  window->activateWindow();
}

void ZQKeldaApp::onPreferences() {
  CPreferencesDialog dialog(settings.workFolder, settings.ipNetworkOn, icons[PreferencesIcon], icons[FileFolderIcon],
                            this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The work folder is prepared at start-up only: the new one is used from the next start.
  settings.workFolder = dialog.Folder();
  if (dialog.NetworkOn() != settings.ipNetworkOn) {
    settings.ipNetworkOn = dialog.NetworkOn();
    tcpLink->active = settings.ipNetworkOn ? 1 : 0;
    // The communication thread opens or closes the link's sockets at once.
    LinkCloseNetwork();
  }
  ShellSaveSettings(settings, !fullScreen);
}
