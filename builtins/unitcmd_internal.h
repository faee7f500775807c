// Helpers shared by the unit command handlers.
#pragma once

#include "builtins/unitcmd.h"
#include "objects/units/unit.h"
#include "decimal/zqreal.h"

inline constexpr long UnitCmdMaxFactorBytes = 255;

// A new unit over value with the name and factors of like; an error value is returned as it is.
TZQObj *UnitCmdWrapLike(const TZQObj *like, TZQObj *value);
// A unit without name over the factors, with the value 0.
TZQObj *UnitCmdZeroUnit(const unsigned char *factors, long bytes);
// value(u) times the real m.
TZQObj *UnitCmdScaleValue(const TZQObj *u, const zqreal *m);
// The non-unit forms of CONVERT; null when the string names none of them.
TZQObj *UnitCmdConvertOther(const TZQObj **args, long n);
// The conversion of a temperature between scales; both are unit values.
TZQObj *UnitCmdConvertTemperature(const TZQObj *u, const TZQObj *target);
// The conversion of a unit value into the unit of target.
TZQObj *UnitCmdConvertGeneral(const TZQObj *u, const TZQObj *target);
