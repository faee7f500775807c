// The chooser CHOOSE shows: a centred list of the program's items under its title. The texts live
// in the handler's record, which the chooser carries as its user data, so nested CHOOSE calls each
// show their own items. The main loop runs again until the chooser closes. CHOOSEDATE's calendar
// runs the same way.
#include "calc/program_choose_wiring.h"

#include <atomic>

#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "calc/core/calc.h"
#include "calc/program_screen_wiring.h"
#include "runtime/clock.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/chooser/title_list.h"
#include "widgets/date/date_picker.h"

namespace {

struct TChooseRecord : TTitleListRecord {
  TChooseRecord(const wchar_t *title, const wchar_t *const *items, long count)
      : TTitleListRecord{title, items, count} {}
  long picked = -1;
  std::atomic<bool> done{false};
};

TChooseRecord *RecordOf(CChoose2 *chooser) { return static_cast<TChooseRecord *>(TitleListRecordOf(chooser)); }

long Event(CChoose2 *chooser, long event, void *) {
  TChooseRecord *r = RecordOf(chooser);
  if (r == nullptr) return event;
  if (event == kChooseEvChoose) {
    r->picked = chooser->Selected();
    r->done = true;
    chooser->CloseAll();
    return 0;
  }
  if (event == kChooseEvClosing) r->done = true;
  return event;
}

long Choose(const wchar_t *title, const wchar_t *const *items, long count, long first) {
  if (Calc == nullptr || Desktop == nullptr || count <= 0) return -1;
  if (CalcElements.terminal != nullptr) CalcElements.terminal->MakeUnvisible();
  TChooseRecord record{title, items, count};
  auto *chooser = new CChoose2Centered(Desktop, &TitleList, Event, first, static_cast<TTitleListRecord *>(&record), 0);
  chooser->SetSelectedAndPrev(first);
  Calc->ExecuteREPLoop(&record.done, true);
  // A loop left for a stop or a reboot leaves the chooser open; it must not outlive the record.
  if (!record.done) delete chooser;
  RedrawUnderClosedWindow();
  return record.picked;
}

// A date as users give it (YYYY.MMDD) in the calendar's own form; false when it is not a date.
bool PickerForm(const zqreal &date, zqreal *out) {
  zqreal d = date;
  if (!CDatePicker::VerifyDate(date, false) || !CDatePicker::CheckDateValidFromUser(d)) return false;
  *out = d;
  return true;
}

bool ValidDate(const zqreal &date) {
  zqreal unused{};
  return PickerForm(date, &unused);
}

struct TDateRecord {
  bool ok = false;
  zqreal picked{};
  std::atomic<bool> done{false};
};

void DatePicked(CDatePicker *picker, void *userData) {
  auto *record = static_cast<TDateRecord *>(userData);
  if (record == nullptr) return;
  record->ok = picker->accepted && CDatePicker::mdytoymd(picker->selectedDate, record->picked);
  record->done = true;
}

bool ChooseDate(const wchar_t *title, const zqreal &first, const zqreal &earliest, const zqreal &latest,
                zqreal *picked) {
  if (Calc == nullptr || Desktop == nullptr) return false;
  zqreal shown{}, low{}, high{};
  if (!PickerForm(first, &shown)) {
    long y = 0, m = 0, d = 0;
    KeldaGetDateTime(&y, &m, &d, nullptr, nullptr, nullptr, nullptr);
    PickerForm(CDatePicker::MakeYMD(unsigned(y), unsigned(m), unsigned(d)), &shown);
  }
  PickerForm(earliest, &low);
  PickerForm(latest, &high);
  if (CalcElements.terminal != nullptr) CalcElements.terminal->MakeUnvisible();
  TDateRecord record;
  auto *picker = new CDatePickerCentered(Desktop, DatePicked, title, shown, low, high);
  picker->userData = &record;
  Calc->ExecuteREPLoop(&record.done, true);
  // A loop left for a stop or a reboot leaves the calendar open; it must not outlive the record.
  if (!record.done) delete picker;
  RedrawUnderClosedWindow();
  *picked = record.picked;
  return record.done && record.ok;
}

}  // namespace

void InstallProgramChooseRecords() {
  BuiltinsHooks.programIO.choose = Choose;
  BuiltinsHooks.programIO.validDate = ValidDate;
  BuiltinsHooks.programIO.chooseDate = ChooseDate;
}
