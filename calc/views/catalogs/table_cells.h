// Cell helpers the list and matrix editors share: the coloured items they draw, parsing a typed
// CAS cell and reading a typed row or column number.
#pragma once

#include <cstdint>

#include "cas/cas.h"
#include "objects/core/object.h"
#include "widgets/table/table_edit.h"

namespace tablecells {

// item in the header colours (foreground on the header background) with flags.
CTableEdit::CItem *HeaderItem(CTableEdit::CItem *item, uint8_t flags);
// item in the body colours (foreground on the background) with flags.
CTableEdit::CItem *BodyItem(CTableEdit::CItem *item, uint8_t flags);

// A text item showing element, which it releases.
CTableEdit::CItem *CasTextItem(TCasValue *element);

// text parsed as a CAS value, held by the caller; null with the error and where it stands in
// text when text does not parse.
TZQObj *ParseCasCell(const wchar_t *text, TStringID *error, long *errorPos);

// Sets n to value when value is a whole number that fits a long.
bool IntegerOf(const zqreal *value, long &n);

}  // namespace tablecells
