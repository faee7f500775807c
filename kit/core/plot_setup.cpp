/*
 * Keeps the graphing fields of the Plot Setup dialog and the bits of the app data in step. Dialog
 * events run through a chain of handlers, one per choose field and one for the check boxes, and a
 * handler returns true only when an event for its own field is done. Resets return false on
 * purpose, so that the || chains carry them on to the remaining handlers. The app data is reached
 * through DialogHooks, whose entries may be null; without data the handlers write nothing.
 */
#include "kit/core/plot_setup.h"

#include <cstring>

#include "runtime/resfile.h"
#include "widgets/dialog/dialog_fields.h"

namespace BasePlotSetup {
namespace {

// An index of 32-bit words, so the graphing word starts at byte 128 of the data.
constexpr long kGraphingWord = 32;
constexpr uint32_t kCursorShift = 4, kMethodShift = 6;

// Word w of the app's data (loaded first) or of its default record; null without one.
uint32_t *Word(long w) {
  void *data = DialogHooks.appData.data ? DialogHooks.appData.data() : nullptr;
  return data ? static_cast<uint32_t *>(data) + w : nullptr;
}
// Without a default record the word reads as 0, so a reset then clears the bits it covers.
uint32_t DefaultWord(long w) {
  const void *d = DialogHooks.appData.defaults ? DialogHooks.appData.defaults() : nullptr;
  uint32_t v = 0;
  if (d) std::memcpy(&v, static_cast<const uint32_t *>(d) + w, sizeof v);
  return v;
}
void MarkChanged() {
  if (DialogHooks.appData.markChanged) DialogHooks.appData.markChanged(true);
}

// One bit pair of the graphing word bound to choose field n.
bool HandleChoice(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long n, uint32_t shift) {
  // Shift 4 gives the mask 0x30 and shift 6 gives 0xC0. A graphing word of 0x90 therefore shows
  // cursor option 1 and method option 2.
  const uint32_t mask = 3u << shift;
  const long code = long(kFieldChoose) << 8 | n;
  switch (event) {
    case kDlgEvValueChanged: {
      if (field != code) return false;
      uint32_t *w = Word(kGraphingWord);
      if (!w) return false;
      // The new value is masked after the shift, so it cannot spill into neighbouring bits; a
      // missing callback record counts as option 0.
      MarkChanged();
      *w = (*w & ~mask) | ((uint32_t(cb ? cb->chooseValue : 0) << shift) & mask);
      return true;
    }
    // A user reset first writes the default bits into the app data, then falls through to show
    // them. A plain reset only shows what the data holds.
    case kDlgEvUserReset: {
      uint32_t *w = Word(kGraphingWord);
      if (!w) return false;
      MarkChanged();
      *w = (*w & ~mask) | (DefaultWord(kGraphingWord) & mask);
      [[fallthrough]];
    }
    case kDlgEvReset:
      if (const uint32_t *w = Word(kGraphingWord)) dialog->ChangeChooseFieldValue(n, long((*w & mask) >> shift));
      return false;
    case kDlgEvFieldReset:
      if (field != code) return false;
      // Only the shown value changes here; the graphing word is not written by this event.
      dialog->ChangeChooseFieldValue(n, long((DefaultWord(kGraphingWord) & mask) >> shift));
      return true;
    default:
      return false;
  }
}

constexpr TDialogChoose Choice(long y, TStringID label, const TChoose2Obj *options) {
  return ChooseField(94, y, 219, options, label, 0);
}

// Consecutive string IDs follow the stored value: cursor options 0 to 2 use 7232 to 7234, method
// options 7228 to 7230.
const wchar_t *CursorText(CChoose2 *, long i) { return CResourceFile::StringFromID(TStringID(7232 + i), 0); }
const wchar_t *MethodText(CChoose2 *, long i) { return CResourceFile::StringFromID(TStringID(7228 + i), 0); }
long ThreeOptions(CChoose2 *, const TChoose2Obj *) { return 3; }
const TChoose2Item cursor_item = {{Choose2Header(kChooseItem), nullptr}, CursorText, 0, nullptr};
const TChoose2Item method_item = {{Choose2Header(kChooseItem), nullptr}, MethodText, 0, nullptr};
const TChoose2Container plot_cursor =
    TChoose2Container::Clones<cursor_item>(Choose2Header(kChooseContainer), nullptr, ThreeOptions);
const TChoose2Container plotting_method =
    TChoose2Container::Clones<method_item>(Choose2Header(kChooseContainer), nullptr, ThreeOptions);

}  // namespace

// Field i of the page is bit i of live->checks, while masks[i] names its bit in the app data; the
// two need not be the same bit.
bool HandleGraphingFlags(Cdialog *dialog, long event, TDialogEventCallBack *, long field, long count,
                         const uint32_t *masks, long word) {
  TDialogLiveData *live = dialog->live;
  if (!live) return false;
  switch (event) {
    case kDlgEvValueChanged:
    case kDlgEvFieldReset: {
      // The field code holds the kind above its low byte and the field number in it. The number is
      // checked against count before masks is read.
      const long kind = field >> 8, i = field & 0xFF;
      if (kind != kFieldCheck || i >= count || masks[i] == 0) return false;
      uint32_t *w = Word(word);
      if (!w) return false;
      // A field reset first puts the default into the live check box; the code below then stores
      // it exactly as it stores a click.
      if (event == kDlgEvFieldReset) {
        if (DefaultWord(word) & masks[i])
          live->checks |= 1u << i;
        else
          live->checks &= ~(1u << i);
      }
      MarkChanged();
      if (live->checks & (1u << i))
        *w |= masks[i];
      else
        *w &= ~masks[i];
      return true;
    }
    case kDlgEvUserReset: {
      uint32_t *w = Word(word);
      if (!w) return false;
      MarkChanged();
      // Collects the bound bits so the others survive. For page 2 this is 15, which leaves the
      // cursor and method choices in bits 4 to 7 alone.
      uint32_t all = 0;
      for (long i = 0; i < count; ++i) all |= masks[i];
      *w = (*w & ~all) | (DefaultWord(word) & all);
      [[fallthrough]];
    }
    case kDlgEvReset: {
      const uint32_t *w = Word(word);
      if (!w) return false;
      // Fields without a mask keep their state.
      for (long i = 0; i < count; ++i) {
        // An unbound field has no bit to read, and treating mask 0 as a clear bit would uncheck
        // it.
        if (masks[i] == 0) continue;
        if (*w & masks[i])
          live->checks |= 1u << i;
        else
          live->checks &= ~(1u << i);
      }
      return false;
    }
    default:
      return false;
  }
}

namespace Page2 {

// Entry i belongs to checks[i], so both arrays must keep the same order.
const uint32_t graphing_flags[4] = {1, 2, 4, 8};

// The positions here are the field numbers the handlers pass on: 0 for the cursor, 1 for the
// method.
const TDialogChoose chooses[2] = {Choice(76, 7231, &plot_cursor), Choice(102, 7226, &plotting_method)};

const TDialogCheck checks[4] = {CheckField(94, 24, 62, 7176, 7200), CheckField(250, 24, 62, 7177, 7202),
                                CheckField(94, 50, 62, 7178, 7201), CheckField(250, 50, 62, 7235, 7236)};

bool HandleCursorGraphingChoice(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long n) {
  return HandleChoice(dialog, event, cb, field, n, kCursorShift);
}

bool HandleMethodGraphingChoice(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long n) {
  return HandleChoice(dialog, event, cb, field, n, kMethodShift);
}

bool HandleStandardGraphingChoices(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleCursorGraphingChoice(dialog, event, cb, field, 0) ||
         HandleMethodGraphingChoice(dialog, event, cb, field, 1);
}

// The word argument moves only the check boxes; both choices stay in the graphing word, whatever
// is passed.
bool GenericHandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long word) {
  return HandleCursorGraphingChoice(dialog, event, cb, field, 0) ||
         HandleMethodGraphingChoice(dialog, event, cb, field, 1) ||
         HandleGraphingFlags(dialog, event, cb, field, 4, graphing_flags, word);
}

bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return GenericHandleDialogEvent(dialog, event, cb, field, kGraphingWord);
}

// Events of choose field 1 are left unhandled, and a user reset keeps the method bits as they are.
bool HandleCursorDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleCursorGraphingChoice(dialog, event, cb, field, 0) ||
         HandleGraphingFlags(dialog, event, cb, field, 4, graphing_flags, kGraphingWord);
}

}  // namespace Page2
}  // namespace BasePlotSetup
