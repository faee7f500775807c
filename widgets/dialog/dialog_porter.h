// Value porters: a static table, one record per edit field, that binds a page's numeric fields to
// members of the current app's data record (reals or 32-bit unsigned integers), with an
// acceptance test and the message of a refusal. A page handler forwards its events to
// Cdialog::HandlePorteredEvent with the table instead of handling each field itself.
#pragma once

#include <cstdint>
#include <cstring>

#include "decimal/convert.h"
#include "decimal/zqreal.h"
#include "runtime/resfile_types.h"

struct CStrScaff_NC;

template <class T>
struct TDialogPorter {
  uint16_t field = 0;                       // the edit field's index on the page
  uint16_t offset = 0;                      // the member's place in the data record, in 4-byte units
  bool (*check)(const T* value) = nullptr;  // null: every value passes
  TStringID error = 0;                      // 0: a failing check refuses nothing
  const wchar_t* (*message)(const zqreal* value, CStrScaff_NC& out) = nullptr;  // null: the error id's text

  // The member's address: 4 × (extra + offset) bytes into the data record. Members may sit at
  // any 4-byte boundary, so they are read and written by copy.
  unsigned char* Index(void* data, long extra) const {
    return static_cast<unsigned char*>(data) + 4 * (extra + offset);
  }
  static T Load(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
  }
  static void Store(unsigned char* at, const T& value) { std::memcpy(at, &value, sizeof(T)); }
  // 0 when v may be stored, else the id of the refusal.
  TStringID Accepts(const zqreal& v) const;
  // The member as a real (scratch holds a converted unsigned).
  static const zqreal* AsRealPtr(zqreal& scratch, const T& member);
  static void SetFromRealPtr(T& member, const zqreal& v);
  // v as a T; null when it is not one.
  static const T* MinimallyAcceptable(T& out, const zqreal& v);

  // The table's last entry for field, searching from the end; null when none.
  static const TDialogPorter* ForField(unsigned long count, const TDialogPorter* table, long field) {
    for (unsigned long i = count; i-- > 0;)
      if (table[i].field == field) return &table[i];
    return nullptr;
  }
};

template <>
inline const zqreal* TDialogPorter<zqreal>::MinimallyAcceptable(zqreal& out, const zqreal& v) {
  out = v;
  return &out;
}
template <>
inline const unsigned* TDialogPorter<unsigned>::MinimallyAcceptable(unsigned& out, const zqreal& v) {
  return fiInteger(&v) && fZQToInt(&v, out) ? &out : nullptr;
}
template <>
inline const zqreal* TDialogPorter<zqreal>::AsRealPtr(zqreal&, const zqreal& member) {
  return &member;
}
template <>
inline const zqreal* TDialogPorter<unsigned>::AsRealPtr(zqreal& scratch, const unsigned& member) {
  return fu32ToZQ(member, &scratch);
}
template <>
inline void TDialogPorter<zqreal>::SetFromRealPtr(zqreal& member, const zqreal& v) {
  member = v;
}
template <>
inline void TDialogPorter<unsigned>::SetFromRealPtr(unsigned& member, const zqreal& v) {
  member = fZQTo<unsigned>(&v);
}

template <class T>
TStringID TDialogPorter<T>::Accepts(const zqreal& v) const {
  T value{};
  const T* p = MinimallyAcceptable(value, v);
  if (!p) return error;
  return check && !check(p) ? error : 0;
}

// The two kinds of member a porter binds.
using TRealPorter = TDialogPorter<zqreal>;
using TUnsignedPorter = TDialogPorter<unsigned>;
