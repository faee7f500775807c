// The pictures of the template grid's cells, generated at build time from
// resources/images/templates.txt.
#pragma once

#include "ui/gfx/bitmap.h"

// Names one bitmap per template cell for the quick grid, whose picture table holds their addresses
// in cell order. The drawing code reads 16-bit pixels in which bit 15 is see-through and bits 5 to
// 9 set the ink, so a changed picture must keep that layout.
extern const TBitmap TemplateFractionPicture;
extern const TBitmap TemplatePowerPicture;
extern const TBitmap TemplateWherePicture;
extern const TBitmap TemplateDerivativePicture;
extern const TBitmap TemplatePiecewisePicture;
extern const TBitmap TemplateMatrix2x2Picture;
extern const TBitmap TemplateSquareRootPicture;
extern const TBitmap TemplateNthRootPicture;
extern const TBitmap TemplateLimitPicture;
extern const TBitmap TemplateIntegralPicture;
extern const TBitmap TemplateRow2Picture;
extern const TBitmap TemplateColumn2Picture;
extern const TBitmap TemplateAbsolutePicture;
extern const TBitmap TemplateMixedFractionPicture;
extern const TBitmap TemplateSumPicture;
extern const TBitmap TemplateProductPicture;
extern const TBitmap TemplateLogBasePicture;
extern const TBitmap TemplateDegreesMinutesSecondsPicture;
