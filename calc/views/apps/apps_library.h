// The Apps library: the system view of the Apps key, a full-screen grid of the listed apps from
// which the user starts, saves a copy of, resets, deletes, sorts, reorders and sends apps.
//
// An app is listed unless a running exam blocks it (the apps that are not base apps as a group, or
// its type); every index here counts listed apps only. The library asks the calculator and the
// apps to do every change, so the list is never left half changed.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"

class CApp;
class CChoose2;
struct TMouseEvent;
class Cwindow;

namespace appsView {

// The orders of the grid (the calculator's setting).
enum TSortMode : uint8_t { SortGrouped = 0, SortChronological = 1, SortAlphabetical = 2 };

bool IsListed(const CApp *app);
long GetAppCount();
// The listed app at index n in the current order (the first listed app when n is out of range;
// null when none is listed).
CApp *NthListedApp(long n);
long ListedIndexOf(const CApp *app);
// Moves the listed app at grid index from to grid index to.
void ReorderBaseApp(long from, long to);
// The number of entries of the sort chooser: 2 in Chinese, else 3.
long SortEntryCount();
// Sets the order from the sort chooser's entry.
void ChooseSort(long entry);
// The library's order, kept with the settings across a restart.
TSortMode LibrarySortMode();
void SetLibrarySortMode(TSortMode mode);
// The open grid, or null.
CChoose2 *OpenLibrary();
// The drag of the grid: a long press picks a cell, a drag moves it, lifting the finger ends.
bool AppsMouseEvent(Cwindow *window, TMouseEvent *event, bool captured);
// Copies the listed app at index (-1: an empty user app) under a new name: 0 or the string id
// of the refusal.
long SaveCopy(long listedIndex, const wchar_t *name);
// Deletes the app (a base app is reset) and renumbers.
void onDeleteInner(CApp *app);

// The library view and the empty user app's hooks.
void Start(const TView *view);
void Exit(const TView *next);
bool EmptyUserAppStart(CApp *app);
void EmptyUserAppLeave(CApp *oldApp, CApp *newApp, bool runStart, bool openView, bool toFront);
// Puts the empty user app's hooks on its type (once).
void InstallEmptyUserApp();

}  // namespace appsView
