// What the three memory screens share: their rows (a label at the left, an optional note after it,
// the size at the right edge, a separator above every row but the first), the questions they ask
// and the queued change of view that leaves a chooser from its own handler.
#pragma once

#include <cstdint>

#include "runtime/resfile_types.h"
#include "widgets/chooser/choose2_obj.h"

class Cbitmap;
class Cwindow;
struct TView;

namespace MemoryView {

// Draws row n; note (may be null) stands noteGap pixels after the label; at most sizeChars
// characters of the size text within 70 pixels.
void DrawSizedRow(Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n, const wchar_t *label,
                  const wchar_t *note, long noteGap, uint64_t size, long sizeChars);
// The root of a screen's chooser: as many rows as Rows answers, each showing Text's text and drawn
// by Draw, under the title and help ids.
template <auto Draw, auto Text, auto Rows, TStringID Title, THelpID Help>
struct TSizedList {
  static inline const TChoose2Callbacks callbacks = {.draw = Draw};
  static inline const TChoose2Item row = {{Choose2Header(kChooseItem), &callbacks}, Text, 0, nullptr};
  static inline const TChoose2Container root =
      TChoose2Container::Clones<row>(Choose2Header(kChooseContainer, Title, Help, kChooseTitle), nullptr, Rows);
};
// A question box with OK and Cancel; answered gets the choice and data.
void Ask(TStringID question, void (*answered)(Cwindow *, bool, void *), void *data);
// Makes view current at the top of the next pass of the main loop.
void QueueView(const TView *view);

}  // namespace MemoryView
