// Business percentages: each solver takes every variable of its equation and the index of the one
// to compute from the others, which it overwrites; the others are only read. A bad index or a
// known value that is not finite is code 24; a failing arithmetic step leaves not-a-number in the
// unknown and returns that step's code (4 for a division by zero, 5 for zero over zero). Results
// are rounded to 12 digits.
#pragma once

#include "decimal/zqreal.h"

// NEW = OLD (1 + PCT/100)^PERIODS, PERIODS a whole number from 1. unknown: 0 OLD, 1 NEW, any
// larger index PCT.
Errors PercentChange(zqreal *OLD, zqreal *NEW, zqreal *PCT, const zqreal *PERIODS, int unknown);
// PART = TOTAL PCT/100. unknown: 0 TOTAL, 1 PART, 2 PCT.
Errors PartAsPercentOfTotal(zqreal *TOTAL, zqreal *PART, zqreal *PCT, int unknown);
// PRICE = COST (1 + MARKUP/100). unknown: 0 MARKUP, 1 COST, 2 PRICE.
Errors MarkupAsPercentOfCost(zqreal *MARKUP, zqreal *COST, zqreal *PRICE, int unknown);
// PRICE = COST/(1 - MARGIN/100). unknown: 0 MARGIN, 1 COST, 2 PRICE.
Errors MarkupAsPercentOfSale(zqreal *MARGIN, zqreal *COST, zqreal *PRICE, int unknown);
// PROFIT = (PRICE - VARCOST) UNITS - FIXED. unknown: 0 PROFIT, 1 VARCOST, 2 PRICE, 3 FIXED, 4 UNITS.
Errors BreakEven(zqreal *PROFIT, zqreal *VARCOST, zqreal *PRICE, zqreal *FIXED, zqreal *UNITS, int unknown);
