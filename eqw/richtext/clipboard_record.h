// The clipboard record of a copied document (kind 3): the text as 32-bit characters with a
// terminator, then the document's node record as 16-bit units with a terminator.
#pragma once

#include "eqw/editable_string.h"

class CEqw5Node;
struct TClipboard;

// A new malloc'ed record of the document and its text, or null when memory is short.
TClipboard* EqwDocumentRecord(const CEqw5Node& document, const CEditableWString& text);
