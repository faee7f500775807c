// Text between the calculator and the host's clipboard. The calculator writes some characters of
// its own font that other programs cannot read (the imaginary unit, the exponent mark, the display's
// digit-group marks), and other programs write the multiplication and division signs that the
// calculator's entry does not take as operators: each side gets the characters it reads.
#pragma once

#include <QString>

// The calculator's text as other programs read it: 5+i for the imaginary unit, 5000 for a grouped
// number, - for the minus sign, E for the exponent mark.
QString HostTextFromCalculator(const QString& text);

// Pasted text as the calculator reads it: × and ÷ (and the middle dot) become its operators.
QString CalculatorTextFromHost(const QString& text);
