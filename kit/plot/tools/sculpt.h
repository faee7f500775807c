// The sculpt objects of the plot views: for the traced formula, the textbook forms its shape can
// be written in, each built with coefficients rounded to the sketch's window. The popup
// definition asks the view for one (Sculpt) whenever the traced formula changes; an object is a
// snapshot of the formula it was made for.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/plot/recog/nice_coeff.h"
#include "kit/plot/recog/recog.h"

class CPlotSketch;
struct TZQObj;

class ABCSculpt {
 public:
  explicit ABCSculpt(uint64_t index) : index(index) {}
  virtual ~ABCSculpt() = default;
  virtual long NumForms() const = 0;
  // Form i as a calculator object with numbers (nicely rounded for the sketch when nice is set);
  // null when it cannot be built.
  virtual TZQObj *FormObj(long i, const CPlotSketch &sketch, bool nice) = 0;
  // Form i's template with letters for its coefficients (the caller frees it); null when none.
  virtual wchar_t *FormText(long i, const CPlotSketch &sketch) = 0;
  virtual int32_t FormID(long i) const = 0;
  // The position of a form number among the forms, -1 when absent.
  virtual long FormNumWithID(int32_t id) const = 0;
  // Whether sculpting may be used (exam mode may switch it off).
  virtual bool Allowed() const { return true; }
  // The first form whose object prints in edit form as the definition does; -1 when none.
  long ExactMatch(const TZQObj *definition, const CPlotSketch &sketch);

  // The formula the object was made for.
  uint64_t index;
};

// The sculpt object of the views of formulas in X: the recognised shape and its forms, none when
// an active exam configuration switches sculpting off.
class CFXSculpt : public ABCSculpt {
 public:
  // The exam-mode feature id of sculpting.
  static constexpr long FeatureId = 0x25;

  CFXSculpt(uint64_t index, const TZQObj *object);
  long NumForms() const override { return long(forms.count); }
  TZQObj *FormObj(long i, const CPlotSketch &sketch, bool nice) override;
  wchar_t *FormText(long i, const CPlotSketch &sketch) override;
  int32_t FormID(long i) const override;
  long FormNumWithID(int32_t id) const override { return forms.IndexFor(id); }
  bool Allowed() const override { return enabled; }
  // The shape ready for rewriting with a rounder of 1 pixel for the sketch's visible window.
  CRecog::CObj Form(const CPlotSketch &sketch);

  bool enabled;
  CRecog recog;
  CRecog::CForms forms;

 private:
  std::optional<CCoeffRounder> rounder;
};
