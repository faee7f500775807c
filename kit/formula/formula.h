// Formula slots: every formula a graphing app holds (F1, R3, X2 and Y2 ...) lives in a TFormula
// inside the app's data block: the parsed object and a cached text rebuilt on demand. A data block
// fresh from the type's defaults holds static default texts; ReapDefaults turns them into objects
// once, on the block's first load.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"

struct XferBytewise;

// A real object embedded in its owner: never counted or freed through the object system.
struct COwnedZQReal {
  zqreal value;

  COwnedZQReal() { Set(ZQ_NaNValue()); }
  // Writes v with reference count 1 and the type byte reduced to v's top three bits.
  void Set(const zqreal &v);
  TZQObj *Obj() { return reinterpret_cast<TZQObj *>(&value); }
  const TZQObj *Obj() const { return reinterpret_cast<const TZQObj *>(&value); }
  // The display text in the current number format (malloc'ed), or null.
  wchar_t *NaturallyStrung() const;

 private:
  static const zqreal &ZQ_NaNValue();
};
static_assert(sizeof(COwnedZQReal) == 16, "an owned real is a plain zqreal");

struct TFormula {
  // Holds one reference on the formula object.
  struct TdeObj {
    TZQObj *f;
    // Takes a reference on the new object (when not null), then releases the old one.
    TdeObj &operator=(TZQObj *obj);
  };

  wchar_t *text;  // owned, or a static default text in a block fresh from the defaults
  TdeObj obj;

  // A real, an integer or a call.
  static bool IsAcceptable(const TZQObj *obj);
  // Null on success; the shared code 47 error for an unacceptable object.
  TZQObj *FancySet(TZQObj *object);
  // The parse error, the shared code 24 error for an unacceptable result, or null on success.
  TZQObj *FancySet(const wchar_t *source);
  bool Set(TZQObj *object);
  bool Set(const wchar_t *source);
  // As Set, and a list (the values of a data formula of the statistics apps) is taken too.
  bool SetData(TZQObj *object);
  // The store of formula app variables: 0 the slot was cleared (an empty string), 1 stored (value
  // becomes the slot's object), 2 refused (value becomes the error object).
  int STO(TZQObj *&value);
  // The object; parsed from the text (and kept) when there is none yet. Null when neither parses.
  TZQObj *Obj();
  // A new text of the object (edit or display form), or null.
  wchar_t *Print(bool editForm) const;
  void ReprintText(bool editForm);
  // Clears the text and, when the default slot has a text, sets the slot from it.
  void DefaultInit(const TFormula &defaults);
  // Rebuilds the object from a memory image (the bytes stay the caller's); an image that does not
  // give an acceptable object leaves the slot as it was.
  void Load(const unsigned char *bytes, long size);
  // The older packed form of count slots against their default slots: one flag byte (whether
  // target is source itself; the raw form has none). Reading (or raw), each slot forgets its text
  // (a block fresh from the defaults holds their static texts) and, with the flag set, is set
  // again from its default's text, last slot first. False when the transfer or the last set
  // failed.
  static bool PackUnpack(XferBytewise &x, long count, TFormula *target, const TFormula *source);
  // Frees the text and releases the object.
  void Clear();
  // Forgets the text pointer without freeing it (static default texts).
  void DropText() { text = nullptr; }
};
static_assert(sizeof(TFormula) == 16, "a formula slot is 16 bytes");

// Turns the default texts of count slots into objects, once per group (bit 1 of flags records it);
// when some slot was loaded with an object the default texts are dropped instead.
void ReapDefaults(uint32_t &flags, long count, TFormula *slots);

inline constexpr uint32_t FormulaChecked = 1;
inline constexpr uint32_t FormulaReaped = 2;

// The struct record "TFormula" (type id 201): one member, the object.
extern const TPersistedTypeBase *const FormulaPersistedType;
inline constexpr unsigned FormulaTypeId = 201;
