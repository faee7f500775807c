// The dialog behind INPUT.
#pragma once

void InstallProgramInputRecords();
