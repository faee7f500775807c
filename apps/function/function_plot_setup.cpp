/*
 * Runs the three-page dialog that edits the plot window and its appearance. Page 1 is this app's
 * own: six real-number fields tied by a porter table to the grdata part of TFunctionData. Pages 2
 * and 3 take their fields and handlers from BasePlotSetup and are joined to page 1 through the
 * next and previous links. Start opens the dialog at page 1 and Exit deletes it.
 */
#include "apps/function/function_plot_setup.h"

#include <cstddef>

#include "apps/framework/plot_setup.h"
#include "apps/framework/plot_setup_image.h"
#include "apps/function/function_app.h"
#include "widgets/dialog/dialog_porter.h"

namespace {

constexpr TStringID kTitle = 0x34;
constexpr THelpID kHelp = 0x4F;

// Turns a byte offset into the 4-byte units the porters use: byte 16 becomes unit 4. Offsets must
// be multiples of 4.
constexpr uint16_t At(size_t bytes) { return uint16_t(bytes / 4); }
constexpr size_t Grapher = offsetof(TFunctionData, grdata);

bool Positive(const zqreal *v) { return fLT(&ZQ_0, v); }

// The field numbers index the edits array below, so both tables must keep the same order. The four
// window bounds carry no check of their own here, while a tick spacing must be strictly above 0.
// Ytick is the second element of the tick array, hence the extra sizeof(zqreal).
const TRealPorter kPorters[6] = {
    {.field = 0, .offset = At(Grapher + offsetof(TGrapherData, r) + offsetof(TDRect, xX.lower))},
    {.field = 1, .offset = At(Grapher + offsetof(TGrapherData, r) + offsetof(TDRect, xX.upper))},
    {.field = 2, .offset = At(Grapher + offsetof(TGrapherData, r) + offsetof(TDRect, yY.lower))},
    {.field = 3, .offset = At(Grapher + offsetof(TGrapherData, r) + offsetof(TDRect, yY.upper))},
    {.field = 4, .offset = At(Grapher + offsetof(TGrapherData, tick)), .check = Positive, .error = 0x2002},
    {.field = 5,
     .offset = At(Grapher + offsetof(TGrapherData, tick) + sizeof(zqreal)),
     .check = Positive,
     .error = 0x2004},
};

// Only the row and the label vary. The calls below place the rows 26 apart, from 24 to 154, and
// members not set here stay zero.
constexpr TDialogEdit Field(long y, const wchar_t *name) {
  TDialogEdit e{};
  e.x = 94;
  e.y = y;
  e.width = 219;
  e.flags = kEditReal;
  e.label.literal = name;
  return e;
}

const TDialogEdit edits[6] = {Field(24, L"Xmin"),  Field(50, L"Xmax"),   Field(76, L"Ymin"),
                              Field(102, L"Ymax"), Field(128, L"Xtick"), Field(154, L"Ytick")};

// The 6 is the length of kPorters and must change with it. No event needs special treatment on
// this page, so everything goes to the ported handler.
bool HandlePage1(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  return d->HandlePorteredEvent(event, cb, field, 6, kPorters, false, 0);
}

// The pages point at each other, so the later ones must be declared before page1 can take an
// address. A const object needs extern to be declared without its value.
extern const TDialogDef page2;
extern const TDialogDef page3;

const TDialogDef page1 = {.flags = 0,
                          .editCount = 6,
                          .edits = edits,
                          .focusKind = kFieldEdit,
                          .next = &page2,
                          .handler = HandlePage1,
                          .title = kTitle,
                          .titleBuilder = Cdialog::GetAppDialogTitle,
                          .help = kHelp};

const TDialogDef page2 = {.flags = 0,
                          .chooseCount = 2,
                          .chooses = BasePlotSetup::Page2::chooses,
                          .checkCount = 4,
                          .checks = BasePlotSetup::Page2::checks,
                          .focusKind = kFieldCheck,
                          .previous = &page1,
                          .next = &page3,
                          .handler = BasePlotSetup::Page2::HandleDialogEvent,
                          .title = kTitle,
                          .titleBuilder = Cdialog::GetAppDialogTitle,
                          .help = kHelp};

// Last page: it has no next link. Focus begins on the second chooser, index 1, not the first.
const TDialogDef page3 = {.flags = 0,
                          .chooseCount = 2,
                          .chooses = BasePlotSetup::ImagePage::chooses,
                          .editCount = 5,
                          .edits = BasePlotSetup::ImagePage::edits,
                          .focusKind = kFieldChoose,
                          .focusIndex = 1,
                          .previous = &page2,
                          .handler = BasePlotSetup::ImagePage::HandleDialogEvent,
                          .title = kTitle,
                          .titleBuilder = Cdialog::GetAppDialogTitle,
                          .help = kHelp};

// The dialog the Plot Setup view shows, deleted by its exit.
Cdialog *setupDialog = nullptr;

}  // namespace

namespace FunctionPlotSetup {

// Without app data no dialog is made and setupDialog stays as it was, so Exit still works.
void Start(const TView *) {
  if (TFunctionData::Current() == nullptr) return;
  setupDialog = page1.NewOnDesktop(nullptr);
}

void Exit(const TView *) {
  // Forget the dialog first, then delete it, so that code run by the destructor finds no stale
  // pointer. Deleting null is harmless.
  Cdialog *d = setupDialog;
  setupDialog = nullptr;
  delete d;
}

}  // namespace FunctionPlotSetup
