// Cutting a soft-key label to a width: shared by the labels the apps abbreviate themselves and by
// the bar's drawing of a label that no face fits.
#pragma once

class Cbitmap;
struct CStrScaff_NC;

// The text when it fits width pixels of font, else the longest prefix that does, copied into out
// (English and French end it in ".", the period kept within the width); null for a null text.
const wchar_t* LabelCutToWidth(Cbitmap& b, const wchar_t* text, CStrScaff_NC& out, long font, long width);
