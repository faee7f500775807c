// The Go To dialogs of a 2D Plot view (the members of CPlotUI they call are in plot_ui.h).
#pragma once

class Cbitmap;
class Cdialog;

namespace PlotGoto {

// The widest a variable's name may stand as the field's label, in pixels of font size 3.
inline constexpr long kMaxLabelWidth = 150;

// The dialog for the view's state: the trace value while tracing, else the point.
Cdialog *OpenGoto();
// The trace-value dialog whatever the state (the tools that pick values by tracing).
Cdialog *OpenTraceGoto();
// name cut with "…" so that it is at most kMaxLabelWidth wide, written into out (room characters).
const wchar_t *FitLabel(const wchar_t *name, Cbitmap *measure, wchar_t *out, long room);

}  // namespace PlotGoto
