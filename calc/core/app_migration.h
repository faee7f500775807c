// Start-up upkeep of the app files of older versions.
#pragma once

// Moves the app files that an older version kept in the store's root ("name.zqapp" and the
// note, program and variables files of the same name) into the app's folder.
void MigrateOldAppFiles();
