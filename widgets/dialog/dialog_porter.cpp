// The page handler body of value porters: fields loaded from the current app's data, changes
// stored back and marked, resets from the type's default data, and entries checked.
#include "widgets/dialog/dialog_porter.h"

#include "decimal/strscaff.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/message_box.h"

namespace {

// The current app's data, loaded on demand, and marked changed; null without an app.
unsigned char* ChangedData(bool setupOnly) {
  // The data is fetched before it is marked, so without an app nothing is marked and the caller
  // gets null.
  void* data = DialogHooks.appData.data ? DialogHooks.appData.data() : nullptr;
  if (data && DialogHooks.appData.markChanged) DialogHooks.appData.markChanged(setupOnly);
  return static_cast<unsigned char*>(data);
}

template <class T>
void LoadFields(Cdialog* d, unsigned long count, const TDialogPorter<T>* table, long extra) {
  void* data = DialogHooks.appData.data ? DialogHooks.appData.data() : nullptr;
  if (!data) return;
  for (unsigned long i = count; i-- > 0;) {
    // Both locals have to live until the call below is done: AsRealPtr points at member itself for
    // a real and at the conversion in scratch for an unsigned.
    zqreal scratch{};
    T member = TDialogPorter<T>::Load(table[i].Index(data, extra));
    d->InternalChangeEditFieldValue(table[i].field, TDialogPorter<T>::AsRealPtr(scratch, member));
  }
}

}  // namespace

template <class T>
bool Cdialog::HandlePorteredEvent(long event, TDialogEventCallBack* cb, long field, unsigned long count,
                                  const TDialogPorter<T>* table, bool setupOnly, long extra) {
  using P = TDialogPorter<T>;
  // An event's field holds the kind above its low 8 bits and the page index within them: editKind
  // + 3 is an edit field and looks up the table entry whose field is 3.
  const long editKind = long(kFieldEdit) << 8;
  switch (event) {
    case kDlgEvReset:
      LoadFields(this, count, table, extra);
      return false;
    case kDlgEvUserReset: {
      unsigned char* data = ChangedData(setupOnly);
      const void* defaults = DialogHooks.appData.defaults ? DialogHooks.appData.defaults() : nullptr;
      // Defaults are copied without a call of Accepts, and record members that the table doesn't
      // name keep their values.
      if (data && defaults)
        for (unsigned long i = 0; i < count; ++i)
          P::Store(table[i].Index(data, extra), P::Load(table[i].Index(const_cast<void*>(defaults), extra)));
      LoadFields(this, count, table, extra);
      return false;
    }
    case kDlgEvValueChanged: {
      if ((field & ~0xFF) != editKind) return false;
      const P* entry = P::ForField(count, table, field & 0xFF);
      // The record is marked changed only after the table is found to hold the field, so an edit
      // of an unbound field leaves the data unmarked.
      unsigned char* data = entry ? ChangedData(setupOnly) : nullptr;
      if (!data) return false;
      T member = P::Load(entry->Index(data, extra));
      P::SetFromRealPtr(member, cb->real);
      P::Store(entry->Index(data, extra), member);
      return true;
    }
    case kDlgEvFieldReset: {
      if ((field & ~0xFF) != editKind) return false;
      const P* entry = P::ForField(count, table, field & 0xFF);
      if (!entry) return false;
      ChangedData(setupOnly);
      const void* defaults = DialogHooks.appData.defaults ? DialogHooks.appData.defaults() : nullptr;
      if (defaults) {
        zqreal scratch{};
        T member = P::Load(entry->Index(const_cast<void*>(defaults), extra));
        zqreal value = *P::AsRealPtr(scratch, member);
        ChangeEditFieldValue(entry->field, &value);
      }
      return true;
    }
    case kDlgEvAcceptEdit: {
      const P* entry = P::ForField(count, table, field & 0xFF);
      if (!entry) return false;
      // For an unsigned porter 2.5 fails fiInteger, so the entry's error comes back without check
      // being called.
      if (TStringID id = entry->Accepts(cb->real)) {
        error = id;
        if (entry->message && cb->fromEntry) {
          // Room for 200 characters and the terminator. It starts empty because message may return
          // null and leave its text, or nothing, here.
          wchar_t buffer[201];
          buffer[0] = 0;
          CStrScaff_NC out{200, buffer, buffer};
          const wchar_t* text = entry->message(&cb->real, out);
          ErrorBox(text ? text : buffer, nullptr);
          cb->refused = true;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

// The template's body is in this source file, so other files can link to it only for types
// instantiated here. Another member type needs its own line, besides the specialisations in the
// header.
template bool Cdialog::HandlePorteredEvent<zqreal>(long, TDialogEventCallBack*, long, unsigned long,
                                                   const TDialogPorter<zqreal>*, bool, long);
template bool Cdialog::HandlePorteredEvent<unsigned>(long, TDialogEventCallBack*, long, unsigned long,
                                                     const TDialogPorter<unsigned>*, bool, long);
