// The list and matrix editors that EDITLIST and EDITMAT open, published in DataEditors.
#pragma once

void InstallDataEditors();
void ClearDataEditors();
