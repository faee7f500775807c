// The CAS engine's messages in the calculator's languages. The engine asks gettext for every
// message it shows; the bridge answers from this table, generated at build time from the engine's
// message catalogs and the calculator's own rows.
#pragma once

struct TCasMessage {
  const char *key;      // the message as the engine writes it
  const char *english;  // each text UTF-8, or null when the row has none
  const char *french;
  const char *chinese;
};
// Sorted by key in strcmp order; the keys are unique.
extern const TCasMessage CasMessages[];
extern const long CasMessageCount;

// Whether row a sorts before row b: the order of the table.
bool tri2(const TCasMessage &a, const TCasMessage &b);
