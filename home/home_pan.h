// Panning the shown item of the Home history with Left and Right, one pixel per repeat.
#pragma once

struct TKeyEvent;

namespace HomeScreen {

class CHomeList;

// Left or Right on the list: pans the drawn selection (or the newest item) one pixel at once,
// then every 15 ms while the key is held, until the item's edge. Always consumed.
bool PanKey(CHomeList *list, const TKeyEvent *event);

}  // namespace HomeScreen
