// Recognition of algebraic forms: a calculator expression in X is read as the shape
//
//   value = a * F(p X^2 + q X + r) + d
//
// (a constant, a line, a parabola, a sine or cosine, a logarithm or exponential, or another unary
// built-in of a linear argument), combining recognised pieces through the expression's own
// arithmetic, so that 3 SIN(2X+1) + COS(2X) - 4 is one sinusoid. A recognised shape lists the
// textbook forms it can be written in and rewrites itself in any of them, optionally with the
// short coefficients of the coefficient rounder. Nothing fails: what cannot be recognised is the
// unrecognised shape, and a form that cannot be built gives no object.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

struct TZQObj;
class CCoeffRounder;

class CRecog {
 public:
  // Shape codes. Any other code is the row of a unary built-in applied to a linear argument.
  enum : int64_t {
    KindUnrecognized = 287,
    KindConstant = 288,
    KindLinear = 289,
    KindQuadratic = 290,
    KindExponential = 386,
    KindSin = 83,
    KindCos = 87,
    KindLog = 102,
    KindLn = 103,
  };
  // Marks OR-ed through every combination.
  enum : uint64_t {
    FlagCosAsSin = 1,  // a cosine was rewritten as a sine
  };

  // The textbook forms; the letters are those of the templates.
  enum TForm : int32_t {
    FormConstant = 0,    // K
    FormAffineArg = 1,   // A F(M X + B) + K
    FormRootArg = 2,     // A F(M (X - X0)) + K
    FormLine = 3,        // M X + B
    FormLineRoot = 4,    // M (X - X0)
    FormVertex = 5,      // A (X - H)^2 + K
    FormStandard = 6,    // A X^2 + B X + C
    FormFactored = 7,    // A (X - X0)(X - X1)
    FormLn = 8,          // A LN(X - B) + C
    FormLog = 9,         // A LOG(X - B) + C
    FormExpE = 10,       // A e^(B X) + C
    FormExp10 = 11,      // A 10^(B X) + C
    FormPower = 12,      // A K^X + B
    FormSin = 13,        // A SIN(B (X - C)) + D
    FormCos = 14,        // A COS(B (X - C)) + D
    FormSinPeriod = 15,  // A SIN(2 pi / B (X - C)) + D
    FormCosPeriod = 16,  // A COS(2 pi / B (X - C)) + D
    FormCount = 17,
  };

  zqreal a{}, p{}, q{}, r{}, d{};
  zqreal base{};
  int64_t kind = KindUnrecognized;
  uint64_t flags = 0;

  // The unrecognised shape.
  CRecog() = default;
  // The constant c.
  explicit CRecog(const zqreal &c, uint64_t flags = 0);
  // m X + b (a constant when m is zero).
  CRecog(const zqreal &m, const zqreal &b, uint64_t flags);
  // u X^2 + v X + w (linear when u is zero, a constant when v is zero too).
  CRecog(const zqreal &u, const zqreal &v, const zqreal &w, uint64_t flags);
  // a F(q X + r) + d for the built-in row F, or the exponential a base^(q X + r) + d.
  static CRecog Function(int64_t kind, const zqreal &a, const zqreal &q, const zqreal &r, const zqreal &d,
                         uint64_t flags);
  static CRecog Exponential(const zqreal &base, const zqreal &a, const zqreal &q, const zqreal &r, const zqreal &d,
                            uint64_t flags);

  // Recognises a calculator expression in X.
  static CRecog From(const TZQObj *expression);

  bool IsRecognized() const { return kind != KindUnrecognized; }
  bool IsPolynomial() const { return kind == KindConstant || kind == KindLinear || kind == KindQuadratic; }
  bool IsConstant() const { return kind == KindConstant; }
  bool IsSinusoid() const { return kind == KindSin || kind == KindCos; }
  bool IsExponential() const { return kind == KindExponential; }

  // Arithmetic on shapes; whatever the family cannot express is unrecognised.
  CRecog operator+(const CRecog &other) const;
  CRecog operator-(const CRecog &other) const;
  CRecog operator-() const;
  CRecog operator*(const CRecog &other) const;
  CRecog operator/(const CRecog &other) const;
  CRecog RaisedTo(const CRecog &exponent) const;
  void Negate();
  void Derecognize();
  // Becomes unrecognised when a, p, q, r or d is not finite.
  void DerecognizeNonFinites();

  bool SameFuncAndArg(const CRecog &other) const;
  // A cosine becomes the sine of the argument plus a quarter turn; mark joins the flags.
  void CosAsSin(uint64_t mark);

  // The record other apps read a non-polynomial shape through.
  struct TFunctional {
    int64_t kind;
    zqreal a, q, r, d;
    uint64_t flags;
  };
  // SIN and COS as they are; a constant as a SIN of amplitude 0; anything else kind 386.
  TFunctional AsSinOrCosFunctional() const;
  TFunctional NonpolyAsFunctional() const;

  // The forms an expression can be written in.
  struct CForms {
    int64_t count = 0;
    int32_t forms[4] = {};
    CForms() = default;
    explicit CForms(const TZQObj *expression);
    bool IncludesAnyOf(uint64_t mask) const;
    long IndexFor(int32_t form) const;
    void Add(int32_t form) {
      if (count < 4) forms[count++] = form;
    }
  };
  void EnumerateForms(CForms &forms) const;
  // Only the special forms (sinusoids, logarithms, exponentials); whether the shape had any.
  bool EnumerateSpecialForms(CForms &forms) const;

  // A recognised shape ready for rewriting in its forms (below).
  class CObj;

  // The recogniser of one expression (an evaluator of constant subexpressions lives with it).
  class CNizer {
   public:
    static CRecog From(const TZQObj *expression);
  };

 private:
  CRecog SummedWith_SameFuncAndArg(const CRecog &other) const;
  CRecog SummedWith_ALesserPower(const CRecog &other) const;
  CRecog SummedWith_MatchingSameFreqSinusoid(const CRecog &other) const;
  // Orders two exponentials so that the receiver's base is e, else 10.
  static bool LesserPower(const CRecog &x, const CRecog &y);
};

// A recognised shape ready for rewriting in its forms.
class CRecog::CObj {
 public:
  CObj(const CRecog &recog, const CCoeffRounder *rounder);
  // The expression in the form, with numbers (nice ones when asked); null when the form fails.
  TZQObj *Obj(int32_t form, bool nice);
  // The form's template as text (letters for the numbers), with X0 and X1 written with
  // subscript digits; null when the form fails. The caller frees it.
  wchar_t *Text(int32_t form);
  // The object for any form 0 to 16; null for another number or when the shape has no such form.
  TZQObj *InForm(int32_t form, bool symbolic);

 private:
  CRecog recog;
  const CCoeffRounder *rounder;
  bool symbolic = false;
  bool nice = false;

  TZQObj *Number(const zqreal &v, const wchar_t *letter);
  TZQObj *AddTerm(TZQObj *sum, const zqreal &coefficient, TZQObj *term, const wchar_t *letter);
  TZQObj *ScaleBy(const zqreal &factor, TZQObj *term, const wchar_t *letter);
  TZQObj *XMinus(const zqreal &root, const wchar_t *letter);
  TZQObj *Functionize(TZQObj *argument, zqreal A, zqreal K);
  TZQObj *Affine(int32_t form);
  TZQObj *Rooted(int32_t form);
  TZQObj *Vertex();
  TZQObj *Standard();
  TZQObj *Factored();
  TZQObj *Logarithmic(int32_t form);
  TZQObj *Exponential(int32_t form);
  TZQObj *Power();
  TZQObj *Sinusoidal(int32_t form);
};
