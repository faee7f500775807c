// A view change queued for the calculator's outermost main loop.
#pragma once

#include <cstdint>

struct TView;

// A view change queued for the outermost main loop: the view, or a callback taking the record.
struct TViewAction {
  const TView *view;
  void (*callback)(const TViewAction *action);
  uintptr_t argument;
};
