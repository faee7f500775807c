// Deletion of objects on request (a linked computer or calculator names an object by name and
// type), run at once when the view on screen does not use the object, after leaving that view
// when it can be left, or queued for the outermost main loop otherwise.
#pragma once

#include "runtime/filestore_types.h"

struct TView;
class CApp;

// An operation on an object: an index, a name and a data pointer; its result.
using TViewFreeOperation = bool (*)(long index, const wchar_t *name, void *data);

// View kinds that never match and that always match a busy view.
inline constexpr long kNoBusyView = -1;
inline constexpr long kAlwaysBusy = -2;

// True when the request was carried out or needs nothing, false when it was queued.
bool DeleteItem(const wchar_t *name, TOType type);
// Runs the operation when the current view is none of the two busy kinds; else switches to the
// safe view (null: Home) first, or, when that is refused, queues it and returns false.
bool DeferUntilViewFree(TViewFreeOperation operation, long index, const wchar_t *name, void *data, long busy1,
                        long busy2, const TView *safe);
// The slot number 0-9 of a name "L0".."L9" / "M0".."M9" (letter given); -1 for any other name.
long SlotOfName(const wchar_t *name, wchar_t letter);
// Destroys the program at index (0-based) and closes the gap in the list; its file stays (callers
// removing a program for good call CProgram::Delete first).
void DeleteProgramAt(long index);
