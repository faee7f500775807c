// Paths and folders of the object file store.
//
// Every stored object lives below the object folder, the shell's calculators folder followed by
// "/" and the calculator name (see shell_workfolder.h). The object folder is created whenever a
// path is built, so a fresh work folder needs no preparation.
//
// Names and subfolders may come from outside (files, the link), so they are checked before use:
// a name is one path component, a subfolder a run of components each followed by "/" (the last
// "/" may be left out); a component must not be empty, "." or "..", and must hold no "/", no "\"
// and no control character (U+0000 to U+001F, U+007F). A refused name or subfolder fails the
// call, and every built path is checked to lie below the object folder.
#pragma once

#include "runtime/filestore_string.h"
#include "runtime/filestore_types.h"

// Appends to out the path of a stored object: type 255 appends the name unchanged; otherwise the
// object folder, "/", the subfolder (used as given, so callers end it with "/"), then, when the
// name is not empty, name + extension, or for the app-owned types 2, 7, 8 and 14
// name + ".zqappdir/" + name + extension after creating that app folder. The extension is
// appended even when the name already ends with one. Null subfolder or name count as empty.
// False, with out unchanged, for a type outside 0 to 21 and 255, a refused name or subfolder, a
// work folder that is not prepared, or short memory.
bool GetThePath(CZQListString &out, TOType type, const wchar_t *subfolder, const wchar_t *name);

// Renames or moves a file given by full paths; false when the target exists or the source is
// missing.
bool FileRename(const wchar_t *from, const wchar_t *to);
// Moves a file over another in one step: the target is then the moved file, or, when the move
// fails, still the old one. False on failure.
bool FileReplace(const wchar_t *from, const wchar_t *to);

// The backups folder followed by "/", in a static buffer of 512 characters that each call
// overwrites; empty when the work folder is not prepared or the path does not fit. Not for two
// threads at once.
const wchar_t *GetBackupPath();

// Creates every folder named along a path relative to the object folder, up to its last "/"; the
// part after it (a file name) is not created. A path without "/" does nothing and succeeds.
bool MakeFilePathExist(const wchar_t *relativePath);

// Removes the folder object folder + "/" + subfolder with everything in it. An empty subfolder, or
// one that names the object folder itself, is refused and nothing is removed.
bool DeleteDir(const wchar_t *subfolder);

// Removes a stored object's file; for type 15 the app's whole folder. An empty name is refused.
bool DeleteStruct(TOType type, const wchar_t *name);

// Whether the name is one acceptable path component; whether the subfolder is a run of them.
bool IsValidObjectName(const wchar_t *name);
bool IsValidSubfolder(const wchar_t *subfolder);
