// What the text-format choosers need of a window that edits rich text: the attributes at its
// cursor or over its selection, and a setter of the fields a mask names. The editor window
// derives from it beside Cwindow, so the choosers find it as the window focused before they opened.
#pragma once

#include "eqw/tree.h"

class CEqw5FormatTarget {
 public:
  virtual ~CEqw5FormatTarget() = default;
  // The attributes with the mask of the fields that carry meaning.
  virtual CEqw5Tree::AttributesWithSelection GetAttributes() const = 0;
  // Applies the fields of attributes that mask names (the mask bits of CEqw5Tree).
  virtual void SetAttributes(const CEqw5Tree::Attributes& attributes, unsigned mask) = 0;
};
