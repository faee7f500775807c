// The live state of the current system view. A view's start makes its session and its exit ends
// it; the calculator holds it in between, so that no view keeps its windows at file scope. A view
// and the views it hands over to (a catalog and its editor) may share one session: each start joins
// the session of its kind, and each exit ends it unless the next view is one of the same kind.
//
// What a view keeps from one visit to the next (the row a catalog opens on) lives in TViewMemory,
// which the calculator keeps for its life.
#pragma once

#include "calc/core/view_host.h"

class CViewSession {
 public:
  virtual ~CViewSession() = default;
};

// What the program editor opens on, set right before its view is made current: the program's name
// (null: no request), the text to show, the mode (0 the current app's program, 1 a named program, 2
// a new program started as a CAS program) and the cursor's character index. Name and text are
// borrowed.
struct TProgramEditorRequest {
  const wchar_t *name = nullptr;
  const wchar_t *text = nullptr;
  long mode = 0;
  long cursor = 0;
};

struct TViewMemory {
  long listCatalogRow = 0;    // the highlighted list, 0-15
  long listEditorColumn = 1;  // the column the list editor opens on
  long matrixCatalogRow = 0;  // the highlighted matrix, 0-15
  long noteCatalogRow = 0;    // the note the notes catalog opens on
  TProgramEditorRequest programEditorRequest;
};

// The session of a view that keeps one window; Tag tells the views apart.
template <class Tag, class W>
class CWindowSession : public CViewSession {
 public:
  W *window = nullptr;
};

// The current session when it is a T, else null.
template <class T>
T *CurrentSession() {
  return ViewHostPresent() ? dynamic_cast<T *>(ViewHost.viewSession()) : nullptr;
}

// The current T session, made in place of the one before when the current one is not a T; null
// while no calculator exists.
template <class T>
T *JoinSession() {
  if (T *session = CurrentSession<T>()) return session;
  if (!ViewHostPresent()) return nullptr;
  T *session = new T;
  ViewHost.setViewSession(session);
  return session;
}

// The window of the current S session, or null.
template <class S>
auto *SessionWindow() {
  S *session = CurrentSession<S>();
  return session != nullptr ? session->window : nullptr;
}

// Ends the current session.
inline void EndSession() {
  if (ViewHostPresent()) ViewHost.setViewSession(nullptr);
}

// What the system views keep between visits; null while no calculator exists.
inline TViewMemory *ViewMemory() { return ViewHostPresent() ? ViewHost.viewMemory : nullptr; }
