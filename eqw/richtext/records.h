// Reading the records of the rich-text classes in the serialised form (the writers are the
// classes' Serialize). Each reader makes the node from its own data, the position just behind
// the code unit; the reader table reads the children. Null on damage.
#pragma once

class CEqw5Node;
struct TEqwReader;

CEqw5Node* ReadDocumentRecord(TEqwReader& in);
CEqw5Node* ReadParagraphRecord(TEqwReader& in);
CEqw5Node* ReadParagraphLineRecord(TEqwReader& in);
CEqw5Node* ReadFormattedTextRecord(TEqwReader& in);
