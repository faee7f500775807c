// The system views for the calculator core (SystemViews): the rows of the Home views, the settings
// pages, the catalogs and editors, the memory manager and the Apps library, which live above the
// core, and the calls the core makes on the views, menus and pages, written into its record and
// set back to unbuilt and empty when the calculator goes.
#pragma once

struct TSystemViewCalls;

void InstallSystemViews(const TSystemViewCalls &calls);
void ClearSystemViews();
