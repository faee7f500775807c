// The Views key (the current app's further views, or the views its program defines) and the Menu
// key's context menu (take an entry from the Home or CAS history, messaging, the held poll, then
// the entries of the window that has the keys).
#pragma once

#include "widgets/chooser/choose2.h"

void ViewsKey();
// Whether the current app has more than its six standard views or its program defines views.
bool OffersViews();

void ContextMenuKey();
// The number of entries every context menu starts with (3, or 4 while a poll is held).
long ContextMenuFixedSize();
long ContextMenuEvent(CChoose2 *chooser, long event, void *param);
