/* Fits the rational approximations used by the normal quantile, the gamma function and the
 * log-gamma function, and writes them as decimal constants of fifteen digits into a C++ source.
 *
 * Each fit is a weighted rational least-squares problem solved in multiple precision: the
 * denominator is linearised with the previous iterate (Sanathanan-Koerner steps) and the node
 * weights are then driven towards the equal-ripple solution by Lawson's update. The fifteen-digit
 * coefficients are checked against the function on a dense grid; a fit worse than the limit fails
 * the build.
 *
 * Usage: gen_distrib_coeffs OUTPUT.cpp
 */
#include <mpfr.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define PREC 320
#define NODES 200
#define CHECKS 2000
#define MAXC 24
#define SK_STEPS 8
#define LAWSON_STEPS 10
/* Linearised steps after each coefficient is rounded. */
#define ROUND_STEPS 2
/* The largest weighted error a written table may show on the check grid. */
#define LIMIT 2e-15

typedef void (*TargetFn)(const mpfr_t x, mpfr_t t, mpfr_t w);

/* One table pair: numerator P of degree np and denominator Q of degree nq, in the variable x on
 * [lo, hi]. monic: Q is written with an implied leading 1 (P and Q are divided by its leading
 * coefficient); otherwise P(0) and Q(0) are both 1 and written out. */
typedef struct {
  const char *pName, *qName, *what;
  int np, nq, monic;
  double lo, hi;
  TargetFn target;
} Table;

static mpfr_t gTmp[4];

/* ---- Target functions: value t and error weight w at x ---------------------------------------- */

/* erfc(x): MPFR's for small x; for x >= 3 the continued fraction
 * erfc(x) = e^(-x^2) / sqrt(pi) / (x + (1/2)/(x + 1/(x + (3/2)/(x + ...)))), evaluated by Lentz's
 * method, which is far quicker there at this precision. */
static void Erfc(const mpfr_t x, mpfr_t r) {
  if (mpfr_cmp_ui(x, 3) < 0) {
    mpfr_erfc(r, x, MPFR_RNDN);
    return;
  }
  mpfr_t f, c, d, a, delta;
  mpfr_inits2(PREC, f, c, d, a, delta, (mpfr_ptr)0);
  mpfr_set(f, x, MPFR_RNDN);
  mpfr_set(c, x, MPFR_RNDN);
  mpfr_set_zero(d, 1);
  for (int k = 1; k < 100000; ++k) {
    mpfr_set_ui(a, k, MPFR_RNDN);
    mpfr_div_ui(a, a, 2, MPFR_RNDN);
    mpfr_mul(d, d, a, MPFR_RNDN);
    mpfr_add(d, d, x, MPFR_RNDN);
    mpfr_ui_div(d, 1, d, MPFR_RNDN);
    mpfr_div(c, a, c, MPFR_RNDN);
    mpfr_add(c, c, x, MPFR_RNDN);
    mpfr_mul(delta, c, d, MPFR_RNDN);
    mpfr_mul(f, f, delta, MPFR_RNDN);
    mpfr_sub_ui(delta, delta, 1, MPFR_RNDN);
    if (mpfr_zero_p(delta) || mpfr_get_exp(delta) < -PREC + 4) break;
  }
  mpfr_sqr(a, x, MPFR_RNDN);
  mpfr_neg(a, a, MPFR_RNDN);
  mpfr_exp(a, a, MPFR_RNDN);
  mpfr_const_pi(c, MPFR_RNDN);
  mpfr_sqrt(c, c, MPFR_RNDN);
  mpfr_mul(f, f, c, MPFR_RNDN);
  mpfr_div(r, a, f, MPFR_RNDN);
  mpfr_clears(f, c, d, a, delta, (mpfr_ptr)0);
}

/* The upper-tail normal quantile: the X with Q(X) = exp(lny), Newton's method on ln Q, which is
 * concave, so that the iteration converges from any start. */
static void UpperQuantileLog(const mpfr_t lny, const mpfr_t start, mpfr_t X) {
  mpfr_t q, lq, phi, d, s;
  mpfr_inits2(PREC, q, lq, phi, d, s, (mpfr_ptr)0);
  mpfr_set(X, start, MPFR_RNDN);
  for (int it = 0; it < 400; ++it) {
    mpfr_sqrt_ui(s, 2, MPFR_RNDN);
    mpfr_div(q, X, s, MPFR_RNDN);
    Erfc(q, q);
    mpfr_div_ui(q, q, 2, MPFR_RNDN);
    mpfr_log(lq, q, MPFR_RNDN);
    mpfr_sqr(phi, X, MPFR_RNDN);
    mpfr_div_si(phi, phi, -2, MPFR_RNDN);
    mpfr_exp(phi, phi, MPFR_RNDN);
    mpfr_const_pi(s, MPFR_RNDN);
    mpfr_mul_ui(s, s, 2, MPFR_RNDN);
    mpfr_sqrt(s, s, MPFR_RNDN);
    mpfr_div(phi, phi, s, MPFR_RNDN);
    mpfr_sub(d, lq, lny, MPFR_RNDN);
    mpfr_mul(d, d, q, MPFR_RNDN);
    mpfr_div(d, d, phi, MPFR_RNDN);
    mpfr_add(X, X, d, MPFR_RNDN);
    if (mpfr_zero_p(d) || mpfr_get_exp(d) < mpfr_get_exp(X) - PREC + 8) break;
  }
  mpfr_clears(q, lq, phi, d, s, (mpfr_ptr)0);
}

/* Centre of the quantile: with y = p - 1/2 and s = y^2, X(p)/sqrt(2 pi) = y (1 + s R(s)). The
 * target is R(s); the weight s / (1 + s R) makes the error relative to X. */
static void CentreTarget(const mpfr_t s, mpfr_t t, mpfr_t w) {
  mpfr_t y, lny, X, start, r2p;
  mpfr_inits2(PREC, y, lny, X, start, r2p, (mpfr_ptr)0);
  mpfr_sqrt(y, s, MPFR_RNDN);
  mpfr_const_pi(r2p, MPFR_RNDN);
  mpfr_mul_ui(r2p, r2p, 2, MPFR_RNDN);
  mpfr_sqrt(r2p, r2p, MPFR_RNDN);
  mpfr_set_d(lny, 0.5, MPFR_RNDN);
  mpfr_sub(lny, lny, y, MPFR_RNDN); /* upper tail 1/2 - y */
  mpfr_log(lny, lny, MPFR_RNDN);
  mpfr_mul(start, y, r2p, MPFR_RNDN);
  UpperQuantileLog(lny, start, X);
  mpfr_div(X, X, r2p, MPFR_RNDN);
  mpfr_sub(X, X, y, MPFR_RNDN);
  mpfr_mul(y, y, s, MPFR_RNDN);
  mpfr_div(t, X, y, MPFR_RNDN);
  mpfr_mul(w, s, t, MPFR_RNDN);
  mpfr_add_ui(w, w, 1, MPFR_RNDN);
  mpfr_div(w, s, w, MPFR_RNDN);
  mpfr_clears(y, lny, X, start, r2p, (mpfr_ptr)0);
}

/* Tails: with z = 1/w = sqrt(-2 ln y), X = z - ln(z)/z - w R(w). The weight makes the error
 * relative to X. */
static void TailTarget(const mpfr_t wv, mpfr_t t, mpfr_t w) {
  mpfr_t z, lz, lny, X, x0;
  mpfr_inits2(PREC, z, lz, lny, X, x0, (mpfr_ptr)0);
  mpfr_ui_div(z, 1, wv, MPFR_RNDN);
  mpfr_log(lz, z, MPFR_RNDN);
  mpfr_div(x0, lz, z, MPFR_RNDN);
  mpfr_sub(x0, z, x0, MPFR_RNDN);
  mpfr_sqr(lny, z, MPFR_RNDN);
  mpfr_div_si(lny, lny, -2, MPFR_RNDN);
  UpperQuantileLog(lny, x0, X);
  mpfr_sub(t, x0, X, MPFR_RNDN);
  mpfr_div(t, t, wv, MPFR_RNDN);
  mpfr_div(w, wv, X, MPFR_RNDN);
  mpfr_clears(z, lz, lny, X, x0, (mpfr_ptr)0);
}

/* Gamma(2 + u), relative error. */
static void GammaTarget(const mpfr_t u, mpfr_t t, mpfr_t w) {
  mpfr_add_ui(t, u, 2, MPFR_RNDN);
  mpfr_gamma(t, t, MPFR_RNDN);
  mpfr_ui_div(w, 1, t, MPFR_RNDN);
}

/* lnGamma(2 + u) / u, relative error. */
static void LnGammaTarget(const mpfr_t u, mpfr_t t, mpfr_t w) {
  mpfr_add_ui(t, u, 2, MPFR_RNDN);
  mpfr_lngamma(t, t, MPFR_RNDN);
  mpfr_div(t, t, u, MPFR_RNDN);
  mpfr_ui_div(w, 1, t, MPFR_RNDN);
}

/* ---- Polynomials and the rational --------------------------------------------------------------- */

/* Horner on c[0..n] in ascending order. */
static void Poly(mpfr_t *c, int n, const mpfr_t x, mpfr_t r) {
  mpfr_set(r, c[n], MPFR_RNDN);
  for (int k = n - 1; k >= 0; --k) {
    mpfr_mul(r, r, x, MPFR_RNDN);
    mpfr_add(r, r, c[k], MPFR_RNDN);
  }
}

/* Weighted error of P/Q at node: w (P/Q - t). */
static void Error(const Table *tb, mpfr_t *p, mpfr_t *q, const mpfr_t x, const mpfr_t t, const mpfr_t w,
                  mpfr_t e) {
  Poly(p, tb->np, x, gTmp[0]);
  Poly(q, tb->nq, x, gTmp[1]);
  mpfr_div(e, gTmp[0], gTmp[1], MPFR_RNDN);
  mpfr_sub(e, e, t, MPFR_RNDN);
  mpfr_mul(e, e, w, MPFR_RNDN);
}

/* Solves the n by n system a x = b in place by elimination with partial pivoting. */
static void Solve(mpfr_t a[MAXC][MAXC], mpfr_t *b, int n) {
  for (int c = 0; c < n; ++c) {
    int piv = c;
    for (int r = c + 1; r < n; ++r)
      if (mpfr_cmpabs(a[r][c], a[piv][c]) > 0) piv = r;
    if (piv != c) {
      for (int k = 0; k < n; ++k) mpfr_swap(a[c][k], a[piv][k]);
      mpfr_swap(b[c], b[piv]);
    }
    for (int r = c + 1; r < n; ++r) {
      mpfr_div(gTmp[2], a[r][c], a[c][c], MPFR_RNDN);
      for (int k = c; k < n; ++k) {
        mpfr_mul(gTmp[3], gTmp[2], a[c][k], MPFR_RNDN);
        mpfr_sub(a[r][k], a[r][k], gTmp[3], MPFR_RNDN);
      }
      mpfr_mul(gTmp[3], gTmp[2], b[c], MPFR_RNDN);
      mpfr_sub(b[r], b[r], gTmp[3], MPFR_RNDN);
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    for (int k = r + 1; k < n; ++k) {
      mpfr_mul(gTmp[3], a[r][k], b[k], MPFR_RNDN);
      mpfr_sub(b[r], b[r], gTmp[3], MPFR_RNDN);
    }
    mpfr_div(b[r], b[r], a[r][r], MPFR_RNDN);
  }
}

/* ---- The fit ------------------------------------------------------------------------------------ */

typedef struct {
  mpfr_t x[NODES], t[NODES], w[NODES], lambda[NODES];
} Nodes;

/* Chebyshev points of [lo, hi] (interior). */
static void MakeNodes(const Table *tb, Nodes *nd) {
  mpfr_t c, h;
  mpfr_inits2(PREC, c, h, (mpfr_ptr)0);
  for (int i = 0; i < NODES; ++i) {
    mpfr_inits2(PREC, nd->x[i], nd->t[i], nd->w[i], nd->lambda[i], (mpfr_ptr)0);
    mpfr_const_pi(c, MPFR_RNDN);
    mpfr_mul_ui(c, c, 2 * i + 1, MPFR_RNDN);
    mpfr_div_ui(c, c, 2 * NODES, MPFR_RNDN);
    mpfr_cos(c, c, MPFR_RNDN);
    mpfr_set_d(h, (tb->hi - tb->lo) / 2, MPFR_RNDN);
    mpfr_mul(c, c, h, MPFR_RNDN);
    mpfr_set_d(h, (tb->hi + tb->lo) / 2, MPFR_RNDN);
    mpfr_add(nd->x[i], h, c, MPFR_RNDN);
    tb->target(nd->x[i], nd->t[i], nd->w[i]);
    mpfr_set_d(nd->lambda[i], 1.0 / NODES, MPFR_RNDN);
  }
  mpfr_clears(c, h, (mpfr_ptr)0);
}

static void FreeNodes(Nodes *nd) {
  for (int i = 0; i < NODES; ++i) mpfr_clears(nd->x[i], nd->t[i], nd->w[i], nd->lambda[i], (mpfr_ptr)0);
}

/* The coefficients of a fit, ascending: c[0..np] of P, then c[np+1..np+1+nq] of Q; fixed[k] marks
 * those held at their value. */
typedef struct {
  mpfr_t c[2 * MAXC];
  int fixed[2 * MAXC];
} Coeffs;

/* One linearised least-squares step: minimises sum lambda (w (P - t Q) / Qold)^2 over the free
 * coefficients; qold is the previous denominator. */
static void LsqStep(const Table *tb, Nodes *nd, mpfr_t *qold, Coeffs *cf) {
  const int total = tb->np + tb->nq + 2;
  int map[2 * MAXC], n = 0;
  for (int k = 0; k < total; ++k) map[k] = cf->fixed[k] ? -1 : n++;
  static mpfr_t a[MAXC][MAXC];
  mpfr_t b[MAXC], row[2 * MAXC], rhs, s, xk;
  mpfr_inits2(PREC, rhs, s, xk, (mpfr_ptr)0);
  for (int r = 0; r < n; ++r) {
    mpfr_init2(b[r], PREC);
    for (int c = 0; c < n; ++c) {
      mpfr_init2(a[r][c], PREC);
      mpfr_set_zero(a[r][c], 1);
    }
    mpfr_set_zero(b[r], 1);
  }
  for (int k = 0; k < total; ++k) mpfr_init2(row[k], PREC);
  for (int i = 0; i < NODES; ++i) {
    Poly(qold, tb->nq, nd->x[i], s);
    mpfr_div(s, nd->w[i], s, MPFR_RNDN);
    mpfr_sqrt(gTmp[0], nd->lambda[i], MPFR_RNDN);
    mpfr_mul(s, s, gTmp[0], MPFR_RNDN);
    /* Row entries of every coefficient: x^k s for P, -t x^k s for Q. */
    mpfr_set(xk, s, MPFR_RNDN);
    for (int k = 0; k <= tb->np || k <= tb->nq; ++k) {
      if (k <= tb->np) mpfr_set(row[k], xk, MPFR_RNDN);
      if (k <= tb->nq) {
        mpfr_mul(row[tb->np + 1 + k], xk, nd->t[i], MPFR_RNDN);
        mpfr_neg(row[tb->np + 1 + k], row[tb->np + 1 + k], MPFR_RNDN);
      }
      mpfr_mul(xk, xk, nd->x[i], MPFR_RNDN);
    }
    mpfr_set_zero(rhs, 1);
    for (int k = 0; k < total; ++k) {
      if (!cf->fixed[k]) continue;
      mpfr_mul(gTmp[0], row[k], cf->c[k], MPFR_RNDN);
      mpfr_sub(rhs, rhs, gTmp[0], MPFR_RNDN);
    }
    for (int r = 0; r < total; ++r) {
      if (map[r] < 0) continue;
      for (int c = r; c < total; ++c) {
        if (map[c] < 0) continue;
        mpfr_mul(gTmp[0], row[r], row[c], MPFR_RNDN);
        mpfr_add(a[map[r]][map[c]], a[map[r]][map[c]], gTmp[0], MPFR_RNDN);
      }
      mpfr_mul(gTmp[0], row[r], rhs, MPFR_RNDN);
      mpfr_add(b[map[r]], b[map[r]], gTmp[0], MPFR_RNDN);
    }
  }
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < r; ++c) mpfr_set(a[r][c], a[c][r], MPFR_RNDN);
  /* Equilibrate the columns so that the monomials of very different sizes stay comparable. */
  mpfr_t scale[MAXC];
  for (int c = 0; c < n; ++c) {
    mpfr_init2(scale[c], PREC);
    mpfr_rec_sqrt(scale[c], a[c][c], MPFR_RNDN);
  }
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      mpfr_mul(a[r][c], a[r][c], scale[r], MPFR_RNDN);
      mpfr_mul(a[r][c], a[r][c], scale[c], MPFR_RNDN);
    }
    mpfr_mul(b[r], b[r], scale[r], MPFR_RNDN);
  }
  Solve(a, b, n);
  for (int k = 0; k < total; ++k)
    if (map[k] >= 0) mpfr_mul(cf->c[k], b[map[k]], scale[map[k]], MPFR_RNDN);
  for (int r = 0; r < n; ++r) {
    mpfr_clears(b[r], scale[r], (mpfr_ptr)0);
    for (int c = 0; c < n; ++c) mpfr_clear(a[r][c]);
  }
  for (int k = 0; k < total; ++k) mpfr_clear(row[k]);
  mpfr_clears(rhs, s, xk, (mpfr_ptr)0);
}

/* The largest weighted error on the nodes; with update, Lawson's reweighting. */
static void NodeErrors(const Table *tb, Nodes *nd, Coeffs *cf, int update, mpfr_t worst) {
  mpfr_t e, sum;
  mpfr_inits2(PREC, e, sum, (mpfr_ptr)0);
  mpfr_set_zero(worst, 1);
  mpfr_set_zero(sum, 1);
  for (int i = 0; i < NODES; ++i) {
    Error(tb, cf->c, cf->c + tb->np + 1, nd->x[i], nd->t[i], nd->w[i], e);
    mpfr_abs(e, e, MPFR_RNDN);
    if (mpfr_cmp(e, worst) > 0) mpfr_set(worst, e, MPFR_RNDN);
    if (update) {
      mpfr_mul(nd->lambda[i], nd->lambda[i], e, MPFR_RNDN);
      mpfr_add(sum, sum, nd->lambda[i], MPFR_RNDN);
    }
  }
  if (update)
    for (int i = 0; i < NODES; ++i) mpfr_div(nd->lambda[i], nd->lambda[i], sum, MPFR_RNDN);
  mpfr_clears(e, sum, (mpfr_ptr)0);
}

/* Linearised steps followed by Lawson steps; cf ends as the best iterate. fresh: cf holds no fit
 * yet, so the first step weighs every node alike instead of dividing by the last denominator. */
static void Refine(const Table *tb, Nodes *nd, Coeffs *cf, int fresh, int skSteps, int lawsonSteps) {
  const int total = tb->np + tb->nq + 2;
  mpfr_t best[2 * MAXC], qold[MAXC], worst, least;
  mpfr_inits2(PREC, worst, least, (mpfr_ptr)0);
  for (int k = 0; k < total; ++k) {
    mpfr_init2(best[k], PREC);
    mpfr_set(best[k], cf->c[k], MPFR_RNDN);
  }
  for (int k = 0; k <= tb->nq; ++k) mpfr_init2(qold[k], PREC);
  NodeErrors(tb, nd, cf, 0, least);
  if (mpfr_nan_p(least)) mpfr_set_inf(least, 1);
  for (int step = 0; step < skSteps + lawsonSteps; ++step) {
    for (int k = 0; k <= tb->nq; ++k) {
      if (fresh && step == 0)
        mpfr_set_ui(qold[k], k == 0, MPFR_RNDN);
      else
        mpfr_set(qold[k], cf->c[tb->np + 1 + k], MPFR_RNDN);
    }
    LsqStep(tb, nd, qold, cf);
    NodeErrors(tb, nd, cf, step >= skSteps, worst);
    if (mpfr_cmp(worst, least) < 0) {
      mpfr_set(least, worst, MPFR_RNDN);
      for (int k = 0; k < total; ++k) mpfr_set(best[k], cf->c[k], MPFR_RNDN);
    }
  }
  for (int k = 0; k < total; ++k) {
    mpfr_set(cf->c[k], best[k], MPFR_RNDN);
    mpfr_clear(best[k]);
  }
  for (int k = 0; k <= tb->nq; ++k) mpfr_clear(qold[k]);
  mpfr_clears(worst, least, (mpfr_ptr)0);
}

/* Rounds v to fifteen significant digits; text receives the spelling "d.ddddddddddddddEn". */
static void Round15(mpfr_t v, char *text) {
  mpfr_exp_t e;
  char *d = mpfr_get_str(NULL, &e, 10, 15, v, MPFR_RNDN);
  const char *digits = d[0] == '-' ? d + 1 : d;
  sprintf(text, "%s%c.%sE%ld", d[0] == '-' ? "-" : "", digits[0], digits + 1, (long)(e - 1));
  mpfr_free_str(d);
  mpfr_set_str(v, text, 10, MPFR_RNDN);
}

/* Steps a fifteen-digit coefficient by units of its last digit. */
static void StepDigit(mpfr_t v, char *text, int units) {
  mpfr_exp_t e;
  char *d = mpfr_get_str(NULL, &e, 10, 15, v, MPFR_RNDN);
  mpfr_t unit;
  mpfr_init2(unit, PREC);
  mpfr_set_ui(unit, 10, MPFR_RNDN);
  mpfr_pow_si(unit, unit, (long)e - 15, MPFR_RNDN);
  mpfr_mul_si(unit, unit, units, MPFR_RNDN);
  mpfr_add(v, v, unit, MPFR_RNDN);
  mpfr_clear(unit);
  mpfr_free_str(d);
  Round15(v, text);
}

/* Coordinate search on the fifteen-digit lattice: moves single coefficients by one or two units of
 * their last digit while that lowers the largest error on the nodes. */
static void Polish(const Table *tb, Nodes *nd, Coeffs *cf, char text[][64]) {
  const int total = tb->np + tb->nq + 2;
  const int moves[4] = {1, -1, 2, -2};
  mpfr_t least, worst, saved;
  mpfr_inits2(PREC, least, worst, saved, (mpfr_ptr)0);
  NodeErrors(tb, nd, cf, 0, least);
  for (int sweep = 0, improved = 1; improved && sweep < 40; ++sweep) {
    improved = 0;
    for (int k = 0; k < total; ++k) {
      if (strcmp(text[k], "1") == 0) continue; /* a fixed unit coefficient */
      for (int m = 0; m < 4; ++m) {
        char old[64];
        strcpy(old, text[k]);
        mpfr_set(saved, cf->c[k], MPFR_RNDN);
        StepDigit(cf->c[k], text[k], moves[m]);
        NodeErrors(tb, nd, cf, 0, worst);
        if (mpfr_cmp(worst, least) < 0) {
          mpfr_set(least, worst, MPFR_RNDN);
          improved = 1;
        } else {
          mpfr_set(cf->c[k], saved, MPFR_RNDN);
          strcpy(text[k], old);
        }
      }
    }
  }
  mpfr_clears(least, worst, saved, (mpfr_ptr)0);
}

/* Fits a table, rounds its coefficients one at a time to fifteen digits while refitting the
 * others to absorb the rounding, writes it and checks it. Returns whether it meets the limit. */
static int FitAndWrite(const Table *tb, FILE *out) {
  const int total = tb->np + tb->nq + 2, qBase = tb->np + 1;
  Nodes *nd = malloc(sizeof(Nodes));
  Coeffs cf;
  char text[2 * MAXC][64];
  for (int k = 0; k < total; ++k) {
    mpfr_init2(cf.c[k], PREC);
    mpfr_set_zero(cf.c[k], 1);
    cf.fixed[k] = 0;
    strcpy(text[k], "1");
  }
  /* The fit runs with Q(0) = 1 (and P(0) = 1 when that is the written form); a monic table is
   * then rescaled to a leading 1 of Q, which the rounding keeps fixed. */
  cf.fixed[qBase] = 1;
  mpfr_set_ui(cf.c[qBase], 1, MPFR_RNDN);
  if (!tb->monic) {
    cf.fixed[0] = 1;
    mpfr_set_ui(cf.c[0], 1, MPFR_RNDN);
  }
  MakeNodes(tb, nd);
  Refine(tb, nd, &cf, 1, SK_STEPS, LAWSON_STEPS);
  mpfr_t worst, e, x, t, w;
  mpfr_inits2(PREC, worst, e, x, t, w, (mpfr_ptr)0);
  if (tb->monic) {
    mpfr_set(e, cf.c[qBase + tb->nq], MPFR_RNDN);
    for (int k = 0; k < total; ++k) mpfr_div(cf.c[k], cf.c[k], e, MPFR_RNDN);
    cf.fixed[qBase] = 0;
    cf.fixed[qBase + tb->nq] = 1;
  }
  NodeErrors(tb, nd, &cf, 0, worst);
  const double fitted = mpfr_get_d(worst, MPFR_RNDN);
  /* Highest powers first, the denominator's before the numerator's of the same degree. */
  for (int d = tb->np > tb->nq ? tb->np : tb->nq; d >= 0; --d) {
    const int ks[2] = {qBase + d, d};
    for (int j = 0; j < 2; ++j) {
      const int k = ks[j];
      if ((j == 0 && d > tb->nq) || (j == 1 && d > tb->np) || cf.fixed[k]) continue;
      Round15(cf.c[k], text[k]);
      cf.fixed[k] = 1;
      Refine(tb, nd, &cf, 0, ROUND_STEPS, 0);
    }
  }

  Polish(tb, nd, &cf, text);

  fprintf(out, "\n// %s\nconst zqreal %s[%d] = {\n", tb->what, tb->pName, tb->np + 1);
  for (int k = tb->np; k >= 0; --k) fprintf(out, "    ZQLit(\"%s\"),\n", text[k]);
  const int qTop = tb->monic ? tb->nq - 1 : tb->nq;
  fprintf(out, "};\nconst zqreal %s[%d] = {\n", tb->qName, qTop + 1);
  for (int k = qTop; k >= 0; --k) fprintf(out, "    ZQLit(\"%s\"),\n", text[qBase + k]);
  fprintf(out, "};\n");

  /* Check the written coefficients on a dense grid of interior points. */
  mpfr_set_zero(worst, 1);
  for (int i = 1; i < CHECKS; ++i) {
    mpfr_set_d(x, tb->lo + (tb->hi - tb->lo) * i / CHECKS, MPFR_RNDN);
    tb->target(x, t, w);
    Error(tb, cf.c, cf.c + qBase, x, t, w, e);
    mpfr_abs(e, e, MPFR_RNDN);
    if (mpfr_cmp(e, worst) > 0) mpfr_set(worst, e, MPFR_RNDN);
  }
  const double err = mpfr_get_d(worst, MPFR_RNDN);
  fprintf(stderr, "%-11s %-11s fitted %.3g, written %.3g\n", tb->pName, tb->qName, fitted, err);
  mpfr_clears(worst, e, x, t, w, (mpfr_ptr)0);
  for (int k = 0; k < total; ++k) mpfr_clear(cf.c[k]);
  FreeNodes(nd);
  free(nd);
  return err <= LIMIT;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  for (int i = 0; i < 4; ++i) mpfr_init2(gTmp[i], PREC);

  /* |p - 1/2| up to 1/2 - e^-2; z = sqrt(-2 ln p) from 2 up to that of the smallest real, 1E-49999. */
  const double centre = 0.5 - 0.135335283236612691893999494972;
  const Table tables[] = {
      {"NormQuantP0", "NormQuantQ0", "Normal quantile, centre: R(y^2), y = p - 1/2", 7, 7, 1, 0.0,
       centre * centre, CentreTarget},
      {"NormQuantP1", "NormQuantQ1", "Normal quantile, tail 2 <= z < 8: R(1/z)", 9, 9, 1, 1.0 / 8, 0.5, TailTarget},
      {"NormQuantP2", "NormQuantQ2", "Normal quantile, tail 8 <= z < 32: R(1/z)", 7, 7, 1, 1.0 / 32, 1.0 / 8,
       TailTarget},
      {"NormQuantP3", "NormQuantQ3", "Normal quantile, tail z >= 32: R(1/z)", 7, 7, 1, 1.0 / 481, 1.0 / 32,
       TailTarget},
      {"GammaP", "GammaQ", "Gamma(2 + u) on [0, 1]", 7, 8, 0, 0.0, 1.0, GammaTarget},
      {"LnGammaB", "LnGammaC", "lnGamma(2 + u) / u on [0, 1]", 6, 7, 1, 0.0, 1.0, LnGammaTarget},
  };
  FILE *out = fopen(argv[1], "w");
  if (!out) {
    perror(argv[1]);
    return 1;
  }
  fprintf(out,
          "// Rational approximation coefficients, highest power first, written by the build from\n"
          "// tools/gen_distrib_coeffs.c. Do not edit.\n"
          "#include \"numlib/distrib_coeffs.h\"\n");
  int ok = 1;
  for (size_t i = 0; i < sizeof tables / sizeof tables[0]; ++i) ok &= FitAndWrite(&tables[i], out);
  fclose(out);
  if (!ok) {
    fprintf(stderr, "a fit missed the accuracy limit\n");
    remove(argv[1]);
    return 1;
  }
  return 0;
}
