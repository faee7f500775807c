// CAS Settings on the running calculator: every field reads and writes the engine's context, the
// ranges of page 2 refuse or clamp, and the paired resets of page 1. And the labels of the check
// boxes of the system's dialog pages fit the room they are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/settings/cas_settings.h"
#include "calc/views/menus/define_dialog.h"
#include "calc/exam/exam_pages.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/setup_wizard.h"
#include "runtime/resfile.h"
#include "cas/caseval.h"
#include "cas/home_state.h"
#include "cas/settings.h"
#include "cas/variables.h"
#include "home/home_view.h"
#include "decimal/convert.h"
#include "tests/support/cas_settings_keeper.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/windows/desktop.h"

namespace {

void WithCasSettings(CCalcHarness &firmware, const std::function<void(CCalc &, Cdialog &)> &job) {
  ASSERT_TRUE(firmware.PostKey(KS_Cas));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    Cdialog *d = casmodes::CasSettingsDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Desktop->keyTarget, d);
    job(calc, *d);
  });
}

TEST(CasSettings, Page1WritesTheEngineAndResetsInPairs) {
  CCasSettingsKeeper engineSettings;
  CCalcFolder folder;
  CCalcHarness firmware;
  WithCasSettings(firmware, [](CCalc &calc, Cdialog &d) {
    d.ChangeChooseFieldValue(2, 11);
    EXPECT_EQ(CasSetting(kCasDigits), 12);
    d.ChangeChooseFieldValue(0, 1);
    EXPECT_EQ(CasSetting(kCasAngle), 1);
    EXPECT_EQ(calc.calcData.angleMode, 1u) << "the angle is the calculator's";
    d.live->focusKind = kFieldCheck;
    d.live->focusIndex = 1;  // "Approx": its box shows approximate mode
    EXPECT_EQ(d.live->checks & 2u, 0u) << "exact results by default: unchecked";
    d.ChangeCheckValue(1);
    EXPECT_EQ(CasSetting(kCasApprox), 1);
    d.live->focusIndex = 0;
    d.ChangeCheckValue(0);
    EXPECT_EQ(CasSetting(kCasIntegerMode), 0);

    d.live->focusKind = kFieldChoose;
    d.live->focusIndex = 0;
    d.ResetField();  // field 0x100: radians and integer mode
    EXPECT_EQ(CasSetting(kCasAngle), 0);
    EXPECT_EQ(CasSetting(kCasIntegerMode), 1);
    EXPECT_EQ(CasSetting(kCasApprox), 1) << "only the pair resets";

    SetCasSetting(kCasDigits, 0);
    d.ResetData_CurrentPage(kDlgEvReset);
    EXPECT_EQ(d.GetChooseValue(2), 0) << "0 digits shows as 1";
  });
}

// The newest result of the CAS history, as the CAS prints it.
std::string NewestCasResult() {
  char *text = CasHistoryCount() > 0 ? CasValueText(CasHistoryValue(0)) : nullptr;
  std::string s = text != nullptr ? text : "<none>";
  free(text);
  return s;
}

// CAS Settings opened from the CAS view: Esc goes back to the CAS view, whose entries then follow
// the simplification chosen there (None leaves results as the engine gives them, Maximum applies
// the engine's simplify).
TEST(CasSettings, EscGoesBackToTheCasViewWhoseEntriesFollowTheSimplification) {
  CCasSettingsKeeper engineSettings;
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
  ASSERT_TRUE(firmware.PostKey(K_Cas));
  firmware.WaitIdle();
  const struct {
    long level;
    const wchar_t *entry;
    const char *result;
  } cases[] = {{0, L"x+x", "x+x"}, {2, L"sin(x)^2+cos(x)^2", "1"}, {1, L"x+x", "2*x"}};
  for (const auto &c : cases) {
    WithCasSettings(firmware, [&](CCalc &, Cdialog &d) { d.ChangeChooseFieldValue(4, c.level); });
    ASSERT_TRUE(firmware.PostKey(K_Esc));
    firmware.WaitIdle();
    firmware.RunOnCalc([](CCalc &calc) {
      EXPECT_EQ(casmodes::CasSettingsDialog(), nullptr);
      EXPECT_NE(dynamic_cast<HomeScreen::CHomeCAS *>(HomeScreen::HomeWindow()), nullptr) << "back in the CAS view";
      EXPECT_EQ(calc.more.HomeScreenCas, 1);
    });
    ASSERT_TRUE(firmware.PostText(c.entry));
    ASSERT_TRUE(firmware.PostKey(K_Enter));
    firmware.WaitIdle();
    std::string result;
    firmware.RunOnCalc([&](CCalc &calc) {
      result = NewestCasResult();
      EXPECT_EQ(casmodes::SimplificationLevel(), c.level);
      EXPECT_EQ((calc.calcData.VariousFlagsBitField >> 9) & 3, uint32_t(c.level)) << "the setting's own bits";
    });
    EXPECT_EQ(result, c.result) << "level " << c.level;
  }
  firmware.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
}

TEST(CasSettings, Page2RefusesOutOfRangeEntriesAndClampsAppliedOnes) {
  CCasSettingsKeeper engineSettings;
  CCalcFolder folder;
  CCalcHarness firmware;
  WithCasSettings(firmware, [](CCalc &, Cdialog &d) {
    ASSERT_TRUE(d.NextPage());
    zqreal v{};
    EXPECT_FALSE(d.ChangeEditFieldValue(0, fi32ToZQ(150, &v)));
    EXPECT_EQ(d.error, 0xC30u);
    EXPECT_TRUE(d.ChangeEditFieldValue(0, fi32ToZQ(50, &v)));
    EXPECT_EQ(CasSetting(kCasEvalLevel), 50);
    EXPECT_STREQ(d.GetEditFieldText(0), L"50");

    EXPECT_FALSE(casmodes::SaveEditValues(&d, fi32ToZQ(150, &v), 0, false));
    d.InternalChangeEditFieldValue(0, fi32ToZQ(150, &v));
    EXPECT_FALSE(casmodes::SaveEditValues(&d, &v, 0, true));
    EXPECT_EQ(CasSetting(kCasEvalLevel), 100) << "applied directly: clamped";
    EXPECT_STREQ(d.GetEditFieldText(0), L"100");

    EXPECT_FALSE(d.ChangeEditFieldValue(3, fDoubleToZQ(0.5, &v))) << "epsilon 0.5";
    EXPECT_TRUE(d.ChangeEditFieldValue(3, fi32ToZQ(0, &v)));
    EXPECT_EQ(CasSetting(kCasEpsilon), 0);

    d.ResetData_CurrentPage(kDlgEvUserReset);
    EXPECT_EQ(CasSetting(kCasEvalLevel), 5);
    EXPECT_EQ(CasSetting(kCasEpsilon), 1e-12);
  });
}

// The dialog pages of the system's settings, exam mode, Define and the first-start wizard.
struct TPage {
  const char *name;
  const TDialogDef *def;
};
const TPage kPages[] = {{"CAS Settings 1", &casmodes::CasModesPage1},
                        {"CAS Settings 2", &casmodes::CasModesPage2},
                        {"Home Settings 1", &modes::ModeDialog1},
                        {"Home Settings 2", &modes::ModeDialog2},
                        {"exam", &exam::TestDialog},
                        {"exam password", &exam::PasswordDialog},
                        {"exam proctor", &exam::ProctorDialog},
                        {"exam copy", &exam::CopyDialog},
                        {"network", &exam::RF_dialog},
                        {"Define", &HomeScreen::DefineDialog},
                        {"wizard 1", &SetupWizard::WizDialog1},
                        {"wizard 2", &SetupWizard::WizDialog2}};

// A check box's label ends left of its box, cut to the record's width. It gets the room up to the
// field before it in its row (without reaching into it, but for a pixel of the gap), so that a label
// that fits there shows whole.
TEST(DialogPages, CheckBoxLabelsHaveTheRoomLeftOfTheirBox) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([&](CCalc &) {
    auto width = [](const wchar_t *text, long font) {
      long w = 0, h = 0;
      Desktop->TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
      return w;
    };
    const long box = width(CResourceFile::StringFromID(0x8, 0), 4) + 4;  // the check mark's box
    for (const TPage &page : kPages) {
      const TDialogDef &def = *page.def;
      // The right end of the fields left of x in row y.
      auto before = [&](long x, long y) {
        long right = 0;
        for (long i = 0; i < def.checkCount; ++i)
          if (def.checks[i].y == y && def.checks[i].x < x) right = std::max(right, def.checks[i].x + box);
        for (long i = 0; i < def.chooseCount; ++i)
          if (def.chooses[i].y == y && def.chooses[i].x < x)
            right = std::max(right, def.chooses[i].x + def.chooses[i].width);
        for (long i = 0; i < def.editCount; ++i)
          if (def.edits[i].y == y && def.edits[i].x < x) right = std::max(right, def.edits[i].x + def.edits[i].width);
        return right;
      };
      for (long i = 0; i < def.checkCount; ++i) {
        const TDialogCheck &check = def.checks[i];
        if ((check.labelRight & 1) || check.label.text != nullptr) continue;
        const wchar_t *label =
            check.label.id != 0 ? CResourceFile::StringFromID(check.label.id, 0) : check.label.literal;
        if (label == nullptr || *label == 0) continue;
        const long end = check.x - 4 - ((check.flags & kCheckNoColon) ? 0 : width(L":", 3));
        const long room = end - before(check.x, check.y);
        const long shown = std::min({width(label, 3), check.width, end});
        EXPECT_GE(shown, std::min(width(label, 3), room - 8)) << page.name << " check " << i << " is cut short";
        EXPECT_LE(shown, room + 2) << page.name << " check " << i << " reaches into the field before it";
      }
    }
  });
}

// The check labels of CAS Settings too long for their room in the label face ("Principal
// Solutions", "Increasing Powers") are drawn whole in a smaller face, not cut with an ellipsis.
TEST(DialogPages, CasSettingsCheckLabelsAreDrawnWhole) {
  CCasSettingsKeeper engineSettings;
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_Cas));
  firmware.WaitIdle();
  struct TLabel {
    std::wstring text;
    long left, right, top, bottom;
  };
  std::vector<TLabel> labels;
  long cutInFace3 = 0;
  auto width = [](const wchar_t *text, long font) {
    long w = 0, h = 0;
    Desktop->TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    return w;
  };
  firmware.RunOnCalc([&](CCalc &) {
    Cdialog *d = casmodes::CasSettingsDialog();
    ASSERT_NE(d, nullptr);
    const long h3 = FontGetHeight(3), h4 = FontGetHeight(4);
    for (long i = 0; i < d->def->checkCount; ++i) {
      const TDialogCheck &check = d->def->checks[i];
      if ((check.labelRight & 1) || check.label.id == 0) continue;
      const wchar_t *text = CResourceFile::StringFromID(check.label.id, 0);
      if (text == nullptr || *text == 0) continue;
      const long right = check.x - 4 - width(L":", 3);
      const long top = d->y + check.y + (h4 - h3) / 2;
      labels.push_back({text, d->x + right - check.width, d->x + right, top, top + h3});
      if (width(text, 3) > check.width) ++cutInFace3;
    }
  });
  ASSERT_GE(cutInFace3, 2) << "two labels are too long for the label face";
  for (const TLabel &label : labels) {
    const unsigned background = firmware.Pixel(label.right + 1, label.top);
    long leftmost = label.right;
    for (long y = label.top; y < label.bottom; ++y)
      for (long x = label.left; x < label.right; ++x)
        if (firmware.Pixel(x, y) != background) leftmost = std::min(leftmost, x);
    const long ink = label.right - leftmost;
    bool whole = false;
    firmware.RunOnCalc([&](CCalc &) {
      for (long font = 1; font <= 3; ++font)
        if (width(label.text.c_str(), font) <= label.right - label.left &&
            std::abs(ink - width(label.text.c_str(), font)) <= 2)
          whole = true;
    });
    EXPECT_TRUE(whole) << std::string(label.text.begin(), label.text.end()) << ": ink " << ink;
  }
}

// A field label that is itself a colon (the minutes after the hours) is drawn without the colon
// the dialog puts after a label, which would show two.
TEST(DialogPages, NoFieldLabelEndsInASecondColon) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([&](CCalc &) {
    auto colonAdded = [](const TLabelStringDef &label, bool added) {
      if (!added || label.text != nullptr) return false;
      const wchar_t *text = label.id != 0 ? CResourceFile::StringFromID(label.id, 0) : label.literal;
      const size_t n = text != nullptr ? wcslen(text) : 0;
      return n > 0 && text[n - 1] == L':';
    };
    for (const TPage &page : kPages) {
      const TDialogDef &def = *page.def;
      for (long i = 0; i < def.checkCount; ++i)
        EXPECT_FALSE(
            colonAdded(def.checks[i].label, !(def.checks[i].labelRight & 1) && !(def.checks[i].flags & kCheckNoColon)))
            << page.name << " check " << i;
      for (long i = 0; i < def.chooseCount; ++i)
        EXPECT_FALSE(colonAdded(def.chooses[i].label, !(def.chooses[i].flags & 1))) << page.name << " choose " << i;
      for (long i = 0; i < def.editCount; ++i)
        EXPECT_FALSE(colonAdded(def.edits[i].label, !(def.edits[i].flags & kEditNoColon)))
            << page.name << " edit " << i;
    }
  });
}

}  // namespace
