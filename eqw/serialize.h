// Reading the serialised form of nodes: the reader table and the checks every record passes.
#pragma once

class CEqw5Node;

// Reads one node record (type code first) from the unescaped units [*position, end); on success
// the position is left behind the record. Damage of any kind (a truncated record, an unknown code,
// counts and sizes beyond the data, children that do not fit their node) gives null, and nothing
// is kept of the partly read node.
CEqw5Node* EqwReadNodeRecord(const unsigned short*& position, const unsigned short* end);
