// The rows of the system views: the Home views, the settings pages, the catalogs and editors, the
// memory manager and the Apps library, which live above the calculator core, written into its
// table of system views and set back to unbuilt when the calculator goes.
#pragma once

void InstallSystemViews();
void ClearSystemViews();
