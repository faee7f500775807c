// The exam pages of Home Settings: choosing, editing and starting exam configurations, and the page
// of the running exam that ends it with the exit password.
#pragma once

#include "calc/core/test_mode.h"
#include "widgets/dialog/dialog.h"

namespace exam {

extern const TDialogDef TestDialog;
extern const TDialogDef PasswordDialog;
extern const TDialogDef ProctorDialog;
extern const TDialogDef CopyDialog;
// The network page after the exam page: the network link's state and its choice of calculator.
extern const TDialogDef RF_dialog;

// The page after Home Settings' second page: the running exam's page while an exam runs.
const TDialogDef *ExamSettingsPage();

// Fills the running record from the chosen configuration (or the basic exam); false when an exam
// already runs or the focused window is not the exam page.
bool PrepareExamConfig(const wchar_t *proctor);
// Starts the prepared exam and shows its running page.
void StartExamFromPage(const wchar_t *proctor);
// Ends the exam when the edit field holds the exit password; else the warning.
void EndExamWithPassword();
// Opens the tree of restrictions of a configuration over the focused window.
void DoTestModeConfiguration(CTestMode *config);
// A random exit password of four digits.
void RandomExitPassword(wchar_t out[5]);

}  // namespace exam
