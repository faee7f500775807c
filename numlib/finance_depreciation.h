// Depreciation schedules: for one year of an asset's life, the year's depreciation (DEP), the
// depreciable value remaining after the year (RDV) and the book value after the year (BV).
//
// C is the cost, S the salvage value, L the life in years, y the year (a whole number from 1),
// F a declining-balance factor in percent, M the month of the first fiscal year in which the asset
// enters service (1 for a whole first year, up to but not including 13; it may be fractional), DATE
// an acquisition date number (MM.DDYYYY, or DD.MMYYYY with dateFormat). RDV and BV may be null.
// Results are rounded to 12 digits; RDV and BV are snapped to zero when negligible against C.
// Bad input (C < S, L < 1, a bad year, month, factor or date) is code 24 with not-a-number in
// every requested output. After the last year DEP and RDV are 0 and BV is S.
#pragma once

#include "decimal/zqreal.h"

// DEP = C*PCT/100 from a table percentage, unrounded.
Errors DEPRACRS(const zqreal *C, const zqreal *PCT, zqreal *DEP);

// Whole-year forms.
Errors DEPRSL_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, zqreal *DEP, zqreal *RDV,
                 zqreal *BV);
Errors DEPRSOYD_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, zqreal *DEP, zqreal *RDV,
                   zqreal *BV);
Errors DEPRDB_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                 zqreal *RDV, zqreal *BV);
// Declining balance that switches to straight line on the remaining book value in the first year
// in which that gives more.
Errors DEPRDBX_nf(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                  zqreal *RDV, zqreal *BV);
// Declining balance; without keepLastYear the last year writes off the whole remainder.
Errors DEPRDBinternal(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, zqreal *DEP,
                      zqreal *RDV, zqreal *BV, bool keepLastYear);

// First-month forms: each fiscal year takes the parts of the depreciation years that fall into it.
Errors DEPRSL(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *M, zqreal *DEP,
              zqreal *RDV, zqreal *BV);
Errors DEPRSOYD(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *M, zqreal *DEP,
                zqreal *RDV, zqreal *BV);
Errors DEPRDB(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, const zqreal *M,
              zqreal *DEP, zqreal *RDV, zqreal *BV);
Errors DEPRDBX(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *F, const zqreal *M,
               zqreal *DEP, zqreal *RDV, zqreal *BV);

// Straight line with the first year prorated from the acquisition date on a 30/360 basis.
Errors DEPRSLF(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *DATE, zqreal *DEP,
               zqreal *RDV, zqreal *BV, bool dateFormat);
// The first month that an acquisition date stands for in the prorated straight line: 13 less the
// days in service in the first year over 30 on a 30/360 basis (1 for 1 January). False for an
// invalid date.
bool DeprDatedFirstMonth(const zqreal *DATE, zqreal *M, bool dateFormat);
// Degressive with a coefficient by life (1.5 up to 4 years, 2 up to 6, 2.5 above), the first year
// prorated by whole months, switching to straight line when that gives more; straight line with
// date for lives under 3 years.
Errors DEPRADF(const zqreal *C, const zqreal *S, const zqreal *L, const zqreal *y, const zqreal *DATE, zqreal *DEP,
               zqreal *RDV, zqreal *BV, bool dateFormat);
