/*
 * Connects choose fields to brushes stored in the current app's data block. The reset event shows
 * the brushes' grid indexes and registers the page's bindings in the dialog's stash. Later events,
 * grid cells and the colour picker go from the dialog to its page, from there to the field's
 * binding, and from the binding to the brush. Until a page has had its reset event these lookups
 * give null. The grid and picker callbacks get no dialog, so they start from the focused one.
 */
#include "kit/form/dialog_brush_porter.h"

#include <cstdio>
#include <vector>

#include "objects/core/object.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/picker/complex_color_picker.h"

namespace {

// The pages a dialog has registered, kept in its stash.
struct CDialogBrushPorters {
  // The entries keep plain pointers to the definitions and bindings, which must outlive the
  // dialog. ForCurrentPage returns a pointer into this vector, so do not hold it across another
  // registration.
  std::vector<TDialogBrushPorter::TPage> pages;
};

void DeletePorters(long, void *p) { delete static_cast<CDialogBrushPorters *>(p); }

// Without create this only looks the record up. With it, a missing record is made and handed to
// the stash; if the stash refuses it, it is still owned here and is deleted.
CDialogBrushPorters *PortersOf(Cdialog *d, bool create) {
  if (!d) return nullptr;
  auto *p = static_cast<CDialogBrushPorters *>(d->FindStashed(TDialogBrushPorter::kStashKind));
  if (p || !create) return p;
  p = new CDialogBrushPorters;
  if (!d->Stash(TDialogBrushPorter::kStashKind, p, DeletePorters)) {
    delete p;
    return nullptr;
  }
  return p;
}

// The index of a colour in the default colours, the last cell when it is none of them.
long GridIndexOf(uint32_t rgb) {
  TBrush b{};
  b.SetRGB(rgb);
  return b.GetGridIndexForColor();
}

// The argument false says that more than setup values changed, so the Plot view redraws as well as
// the app being saved.
void MarkChanged() {
  if (DialogHooks.appData.markChanged) DialogHooks.appData.markChanged(false);
}

// Every binding's field shows the grid index of its brush.
void ShowBrushes(Cdialog *d, unsigned long count, const TDialogBrushPorter *bindings) {
  for (unsigned long i = count; i-- > 0;)
    if (const TBrush *b = TDialogBrushPorter::BrushOf(bindings[i]))
      d->live->chooseValues[bindings[i].field] = b->GetGridIndexForColor();
  // The values were written straight into the live state, so the repaint has to be requested here.
  d->flags |= Cwindow::kRepaint;
}

bool NoInfo(Cdialog *, const TChoose2Obj *, bool *show) {
  *show = false;
  return true;
}

const TDialogChooseHooks brush_hooks = {.info = NoInfo, .editOK = TDialogBrushPorter::HandleEditOK};

}  // namespace

const TChoose2Callbacks TDialogBrushPorter::chuntab = {.event = TDialogBrushPorter::HandleEvent,
                                                       .dialog = &brush_hooks};

const TDialogBrushPorter *TDialogBrushPorter::TPage::ForField(long field) const {
  for (unsigned long i = count; i-- > 0;)
    if (bindings[i].field == field) return &bindings[i];
  return nullptr;
}

// The slot counts units of four bytes: slot 5 is the brush at byte 20 of the block.
TBrush *TDialogBrushPorter::BrushOf(const TDialogBrushPorter &b) {
  void *data = DialogHooks.appData.data ? DialogHooks.appData.data() : nullptr;
  return data ? reinterpret_cast<TBrush *>(static_cast<unsigned char *>(data) + 4 * size_t(b.slot)) : nullptr;
}

// The same offset is applied to the default block, so both blocks must have the same layout.
const TBrush *TDialogBrushPorter::DefaultBrushOf(const TDialogBrushPorter &b) {
  const void *data = DialogHooks.appData.defaults ? DialogHooks.appData.defaults() : nullptr;
  return data ? reinterpret_cast<const TBrush *>(static_cast<const unsigned char *>(data) + 4 * size_t(b.slot))
              : nullptr;
}

// The newest registration wins when a page was registered more than once. PortersOf catches a null
// dialog before d->def is read.
const TDialogBrushPorter::TPage *TDialogBrushPorter::ForCurrentPage(Cdialog *d) {
  CDialogBrushPorters *p = PortersOf(d, false);
  if (!p) return nullptr;
  for (size_t i = p->pages.size(); i-- > 0;)
    if (p->pages[i].def == d->def) return &p->pages[i];
  return nullptr;
}

const TDialogBrushPorter *TDialogBrushPorter::ForFieldOfCurrentPage(Cdialog *d, long field) {
  const TPage *page = ForCurrentPage(d);
  return page ? page->ForField(field) : nullptr;
}

const TDialogBrushPorter *TDialogBrushPorter::ForCurrentField(Cdialog *d) {
  if (!d || d->live->focusKind != kFieldChoose) return nullptr;
  return ForFieldOfCurrentPage(d, d->live->focusIndex);
}

const TDialogBrushPorter *TDialogBrushPorter::ForPassedFieldOfCurrentPage(Cdialog *d, long code) {
  if ((code >> 8) != kFieldChoose) return nullptr;
  return ForFieldOfCurrentPage(d, code & 0xFF);
}

bool TDialogBrushPorter::HandleBrushEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field,
                                          unsigned long count, const TDialogBrushPorter *bindings) {
  switch (event) {
    case kDlgEvReset:
      ShowBrushes(d, count, bindings);
      if (CDialogBrushPorters *p = PortersOf(d, true)) p->pages.push_back({d->def, count, bindings});
      return false;
    case kDlgEvValueChanged: {
      const TDialogBrushPorter *b = ForPassedFieldOfCurrentPage(d, field);
      TBrush *brush = b ? BrushOf(*b) : nullptr;
      if (!brush) return false;
      // Without callback data the choice is read from the field's live value.
      const long choice = cb ? cb->chooseValue : d->live->chooseValues[field & 0xFF];
      // Choices 0 to 7 take a table colour. Any other choice, such as 8, puts the default brush in
      // place, so code that sets a colour of its own must write the brush after changing the
      // field.
      if (choice >= 0 && choice < kCustomIndex)
        brush->SetRGB(ColorLoop[choice]);
      else if (const TBrush *def = DefaultBrushOf(*b))
        *brush = *def;
      MarkChanged();
      return true;
    }
    case kDlgEvUserReset:
      // All brushes are restored before ShowBrushes reads them back into the fields. Without app
      // data or defaults a binding is skipped.
      for (unsigned long i = 0; i < count; ++i) {
        TBrush *brush = BrushOf(bindings[i]);
        const TBrush *def = DefaultBrushOf(bindings[i]);
        if (brush && def) *brush = *def;
      }
      MarkChanged();
      ShowBrushes(d, count, bindings);
      return false;
    case kDlgEvFieldReset: {
      const TDialogBrushPorter *b = ForPassedFieldOfCurrentPage(d, field);
      const TBrush *def = b ? DefaultBrushOf(*b) : nullptr;
      if (!def) return false;
      const long index = def->GetGridIndexForColor();
      d->ChangeChooseFieldValue(field & 0xFF, index);
      // A default among the eight grid colours is left to the field change above. For index 8 the
      // grid has no colour to give, so the brush is copied whole.
      if (index >= kCustomIndex)
        if (TBrush *brush = BrushOf(*b)) *brush = *def;
      return true;
    }
    default:
      return false;
  }
}

uint32_t TDialogBrushPorter::GenericGetColor(long index, long field) {
  if (index >= 0 && index < kCustomIndex) return ColorLoop[index];
  Cdialog *d = Cdialog::GetFocusedDialog();
  if (const TDialogBrushPorter *b = ForFieldOfCurrentPage(d, field))
    if (const TBrush *brush = BrushOf(*b)) return brush->AsRGB();
  // The mask keeps the fallback inside the eight colours: 8 becomes 0 and -1 becomes 7.
  return ColorLoop[index & 7];
}

const TChoose2Obj *TDialogBrushPorter::GenericGetColorGridItem(long index, long field, TChoose2TextCB text) {
  // One cell a field and index: the chooser draws a cell while it holds it.
  static TChoose2GridItem cells[kDialogMaxFields][kColourGridCells];
  if (index < 0 || index >= kColourGridCells || field < 0 || field >= kDialogMaxFields) return nullptr;
  TChoose2GridItem &c = cells[field][index];
  // The cell is filled again on each call, so the last one follows the brush's present colour.
  c = {{Choose2Header(kChooseGridItem, 0, 1476), index < kCustomIndex ? &DefaultGridColorItem : &PickerGridColorItem},
       text,
       0,
       GenericGetColor(index, field)};
  return &c;
}

const wchar_t *TDialogBrushPorter::GenericGetColorGridItemText(long index, long field) {
  static wchar_t text[24];
  TBrush b{};
  b.SetRGB(GenericGetColor(index, field));
  b.AppendColorTo(text, 24);
  return text;
}

long TDialogBrushPorter::HandleEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *param) {
  // For a choice, param carries the cell index itself in the pointer. Everything except choosing
  // cell 8 passes through unchanged.
  if (event != kChooseEvChoose || long(reinterpret_cast<intptr_t>(param)) != kCustomIndex) return event;
  CChoose2 *top = chooser->GetTopChooseParent();
  // The dialog is the window before the topmost chooser. If that window is no dialog the cast
  // gives null, which ForCurrentField accepts.
  auto *d = dynamic_cast<Cdialog *>((top ? top : chooser)->GetPreviousWindow());
  const TDialogBrushPorter *b = ForCurrentField(d);
  const TBrush *brush = b ? BrushOf(*b) : nullptr;
  if (!brush || !Desktop) return event;
  // The colour is read before the choosers close, and the chooser is not used after CloseAll.
  const uint32_t initial = brush->AsRGB();
  chooser->CloseAll();
  auto *picker = new CComplexColorPicker(Desktop, SetColorForCB, nullptr, initial, nullptr);
  picker->flags |= CComplexColorPicker::kOkNeedsMove;
  // Zero replaces the event, in contrast to the paths above that hand it back.
  return 0;
}

void TDialogBrushPorter::SetColorForCB(unsigned colour, void *) {
  Cdialog *d = Cdialog::GetFocusedDialog();
  const TDialogBrushPorter *b = ForCurrentField(d);
  if (!b) return;
  // Only the low 24 bits are kept as the colour.
  const uint32_t rgb = colour & 0xFFFFFF;
  // The field changes first and the brush is written last, because a value change to index 8 would
  // otherwise leave the default brush in place of the picked colour.
  d->ChangeChooseFieldValue(GridIndexOf(rgb));
  if (TBrush *brush = BrushOf(*b)) brush->SetRGB(rgb);
  MarkChanged();
  d->flags |= Cwindow::kRepaint;
}

TStringID TDialogBrushPorter::HandleEditOK(Cdialog *d, long index, zqreal &value) {
  const TDialogBrushPorter *b = ForFieldOfCurrentPage(d, index);
  TBrush *brush = b ? BrushOf(*b) : nullptr;
  if (!brush) {
    CalcWarning();
    return 0;
  }
  // The typed value is tried on a copy, so a refused one leaves the app's brush as it was.
  TBrush copy = *brush;
  TZQObj *typed = TZQObj::NewReal(&value);
  // This reference holds the temporary number during SetColor and is released on both the accepted
  // and the refused path.
  typed->IncRef();
  const TZQObj *error = copy.SetColor(typed);
  TZQObj::Release(typed);
  if (error)
    return error == ZQStaticError(ERooBounds) ? TStringID(0x3400 + ERooBounds) : TStringID(0x3400 + ERInvalidInput);
  // The field is changed before the brush here too, so that the typed colour is what remains.
  d->ChangeChooseFieldValue(index, copy.GetGridIndexForColor());
  *brush = copy;
  MarkChanged();
  return 0;
}
