// The chooser behind CHOOSE.
#pragma once

void InstallProgramChooseRecords();
