// The numeric settings a load hands on, brought within the limits the Numeric Setup and the
// variables keep, so that no stored value the views would refuse reaches the table's arithmetic.
#pragma once

#include <cstdint>

#include "kit/core/grapher_data.h"

// A start that is not a finite number, a step not above 0 or a zoom factor not above 1 takes its
// value in fresh; an unzoom pair that is not absent (both not a number) and has a start that is not
// finite or a step that is not a positive number takes fresh's pair.
void MakeGratingSound(TGrating &grating, const TGrating &fresh);

// The table's list without the rows (of columns words each) that hold a malformed packed real, and
// without a last row cut short; its memory is freed when no row is left.
void DropMalformedRows(TTable &table, uint64_t columns);
