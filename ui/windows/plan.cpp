// Placement records of new windows: always on the desktop.
#include "ui/windows/desktop.h"

Cbitmap::CPlan::CPlan(TDesktopPlan const& plan)
    : parent(Desktop),
      x(plan.x),
      y(plan.y),
      width(plan.width),
      height(plan.height),
      flags(plan.flags),
      created(nullptr) {}

Cbitmap::CPlan::CPlan(unsigned f)
    : parent(Desktop),
      x(on_desktop.x),
      y(on_desktop.y),
      width(on_desktop.width),
      height(on_desktop.height),
      flags(f),
      created(nullptr) {}

// The window built from this plan has finished its constructor chain by now.
Cbitmap::CPlan::~CPlan() {
  if (created) created->PostConstruction();
}
