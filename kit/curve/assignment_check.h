// Whether a formula stores into a name: a graphing formula runs at every evaluation of the plot and
// the tables, so an assignment in it would change a setting or a variable each time.
#pragma once

struct TZQObj;

// The first assignment (:= or the store arrow) in the formula, or null when it has none.
const TZQObj *AssignmentIn(const TZQObj *formula);
