// CAS graphic values as plain shapes for the equation writer's pictures and viewer.
#pragma once

#include "cas/value/casvalue.h"
#include "cas/value/graphic_shapes.h"

// Adds the shapes of a graphic value (a pnt(...) value or a list of them) to shapes, with their
// coordinates evaluated in the calculator's CAS context. False when the value is not entirely
// graphic or a coordinate is no finite number; shapes may then hold part of the value.
bool CasCollectGraphic(const TCasValue* value, TGraphicShapes& shapes);
