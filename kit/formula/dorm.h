// The formula set of a view: the formulas of the chosen slots of an app, fetched through the
// app's access record, bound to cells owned by the set, compiled when possible, each with its
// arithmetic notice and its ancillary formulas; evaluated fast, or handed out as evaluators.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/formula/bike.h"
#include "kit/formula/brush.h"
#include "kit/formula/evaluators.h"

class CFormulaDorm : public CFormulaBindery {
 public:
  // What an app tells the formula set about its formulas. which is 0, or 1 for the y formula of a
  // pair.
  struct TAccess {
    uint64_t flags;  // AccessPaired, ancillaries per formula in bits 1-2
    // Appends the formula's name to text (room characters with the terminator).
    void (*GetName)(long slot, long which, wchar_t *text, long room);
    const wchar_t *(*GetDefnText)(long slot, long which);
    TZQObj *(*GetDefn)(long slot, long which);
    // The k-th ancillary formula of a slot (a new object or a shared one).
    TZQObj *(*GetAncillary)(long slot, long k);
    bool (*SetDefn)(long slot, long which, TZQObj *obj);
    long (*NumBrushes)(long slot);
    uint32_t (*GetBrush)(long slot, long which, long c);
    void (*SetBrush)(long slot, long which, long c, TBrush brush);

    // Entries of an access whose formulas are made for the view: no text, definitions that
    // cannot be edited, one brush.
    static const wchar_t *NoDefnTextCB(long slot, long which);
    static bool ImmutableDefnCB(long slot, long which, TZQObj *obj);
    static long OneBrushCB(long slot);
  };
  static constexpr uint64_t AccessPaired = 1;
  static const TAccess access_zeroes;
  static constexpr long MaxGroups = 10;

  struct CBed {
    zqObj obj;
    CBike bike;
    uint64_t notice = 0;

    void SetTo(CFormulaDorm &dorm, TZQObj *formula);
    // Recomputes the notice when the modes changed since it was made.
    void RefreshArin(const CFormulaDorm &dorm);
    // Can only vary smoothly.
    bool IsRancor() const { return (notice & ~uint64_t(0x701)) == 0; }
    bool CanBike() const { return !bike.Empty() && !((notice & NoticeComplex) && (notice & NoticeComplexMode)); }
  };

  CFormulaDorm();
  ~CFormulaDorm() = default;

  // Rebuilds the set for the slots of the bits 0-9 of mask (bits from 10 up are ignored).
  void Set(const TAccess *access, uint32_t mask);
  void Set(const TAccess *access, const zqObj &variable, uint32_t mask);
  void Set(const TAccess *access, const zqObj &x, const zqObj &y, uint32_t mask);
  bool AddGroup(long slot);
  bool AddGroupFormula(TZQObj *formula);
  void SetAncillaries(long slot);
  void SetDefn(uint64_t n, TZQObj *formula);
  // Compiles formula n again from the app's definition, which stays as it is (after a formula
  // it may use changed).
  void Rebind(uint64_t n);

  zqreal Eval(uint64_t n, const zqreal &v, zqObj::CEvalAccel &accel);
  zqreal DoEval(uint64_t n, const zqreal &x, const zqreal &y, zqObj::CEvalAccel &accel);
  zqreal EvalAncil(long group, long k, const zqreal &x, const zqreal &y, zqObj::CEvalAccel &accel);

  std::unique_ptr<CFunctionEvaluator> Function(uint64_t n);
  bool CanBikeFunction(uint64_t n);
  std::unique_ptr<CBikeFunctionEvaluator> BikeFunction(uint64_t n);
  std::unique_ptr<CPolarEvaluator> Polar(uint64_t n);
  std::unique_ptr<CParametricEvaluator> Parametric(uint64_t n);

  // The app slot of group e, and the number of groups.
  long GroupSlot(long e) const { return (groups[e / 2] >> (e % 2 * 4)) & 0xF; }
  long GroupCount() const { return groupCount; }
  uint64_t Count() const { return count; }
  uint64_t MainCount() const { return nMain; }
  uint64_t BedCount() const { return bedCount; }
  const CBed &Bed(uint64_t n) const { return beds[n]; }
  long Ancillaries() const { return long(access->flags >> 1 & 3); }
  // The app's access record the set was built from.
  const TAccess *Access() const { return access; }
  bool Paired() const { return (access->flags & AccessPaired) != 0; }

 private:
  void FreeBeds();
  void SetGroup(long e, long slot) {
    groups[e / 2] = uint8_t((groups[e / 2] & ~(0xF << (e % 2 * 4))) | (slot & 0xF) << (e % 2 * 4));
  }
  bool Usable(uint64_t n) const { return n < bedCount; }

  const TAccess *access;
  uint8_t groups[5] = {};
  long groupCount = 0;
  uint64_t count = 0;
  uint64_t nMain = 0;
  uint64_t bedCount = 0;
  std::unique_ptr<CBed[]> beds;
};
