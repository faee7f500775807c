// The "TApp" record file of an app: the header fields, the library position and, for a type with
// a data descriptor, the data block. The descriptor is made per type on first use; a second form
// stops after the library position, so that the first look at an app reads its header only.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "kit/core/app_record.h"
#include "runtime/platform_trace.h"

namespace {

constexpr uint32_t AppRecordTypeId = uint32_t(-1);
constexpr uint32_t Last = PersistCountLast;

#define AT(field) offsetof(TApp, field)
constexpr TPersistedMember HeaderMembers[7] = {
    PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(type)), 1, L"type"),
    PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(version)), 1, L"version"),
    PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(angleMode)), 1, L"angleMode"),
    PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(displayMode)), 1, L"displayMode"),
    PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(displayPrecision)), 1, L"displayPrecision"),
    PersistMember(PersistKey(PersistS32, PersistInline, 6, AT(Complex)), 1, L"Complex"),
    PersistMember(PersistKey(PersistS32, PersistInline, 7, AT(SortOrder1)), 2, L"SortOrder1"),
};
constexpr long DataMember = 8;

struct TAppRecordTypes {
  TPersistedType<8, 1> full;
  TPersistedType<8, 1> header;
  const TBaseApp *made;  // the type record the descriptors were made for
};
TAppRecordTypes Made[AppTypeCount];

void Fill(TPersistedType<8, 1> &d, const TBaseApp *base, bool headerOnly) {
  // The header form has no data member: a data record met while only the header is read (also one
  // out of order in a damaged file) is skipped instead of loaded into a record that drops it.
  const TPersistedTypeBase *data = headerOnly ? nullptr : base->persistedType;
  const long members = data != nullptr ? 8 : 7;
  d.typeId = AppRecordTypeId;
  d.size = sizeof(TApp);
  d.version = base->persistedType != nullptr ? base->persistedType->version : 0;
  d.flags = PersistFlagLoadInPlace;
  d.defaults = nullptr;
  d.name = L"TApp";
  d.saveCB = nullptr;
  d.loadCB = nullptr;
  d.memberCount = members;
  d.subTypeCount = data != nullptr ? 1 : 0;
  for (long i = 0; i < 7; ++i) d.members[i] = HeaderMembers[i];
  if (data != nullptr) {
    d.members[7] = PersistMember(
        PersistKey(PersistStruct, PersistPointer, DataMember, AT(data), unsigned(data->typeId)), 1 | Last, L"data");
    d.subTypes[0] = data;
  } else {
    d.members[6].count |= Last;
  }
}
#undef AT

}  // namespace

const TPersistedTypeBase *AppRecordType(const TBaseApp *base, bool headerOnly) {
  if (base == nullptr) base = BaseApps[0];
  TAppRecordTypes &t = Made[base->id];
  if (t.made != base) {
    if (base->persistedType == nullptr) mytrace("App type %d does NOT have a TPersistedType!!!", int(base->id));
    Fill(t.full, base, false);
    Fill(t.header, base, true);
    t.made = base;
  }
  return headerOnly ? &t.header : &t.full;
}
