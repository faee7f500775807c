// Backups of the calculator: the whole file store as a ZIP archive in the backups folder, named
// by the backup's name and ".zip".
#pragma once

#include <string>

struct TZQObj;

// The name of the backup taken before an exam.
inline constexpr wchar_t kBackupBeforeExam[] = L"Backup Before Exam";

// Writes the store (its state saved first) into the named backup; the old backup of that name is
// replaced only once the new one is complete. Refused while an exam runs unless forced, and for a
// name that is not a valid file name. True on success.
bool Backup(const wchar_t *name, bool force);
// Restores the named backup: the archive is checked whole and every entry read and checked
// (size and CRC) before the store is erased (the exam state is kept); then the entries take their
// places and the calculator starts again. False, with nothing changed, when the name is invalid or
// the file is missing, shorter than 1024 bytes or refused; for an entry that is damaged, its name
// is left in damaged when given.
bool Restore(const wchar_t *name, std::wstring *damaged = nullptr);
// The backups as a new list of their names, or with sizes of {name, size} pairs; empty without
// a backups folder.
TZQObj *ListBackups(bool withSizes);
// Deletes the named backup; false for an invalid name or a failed delete.
bool BackupDelete(const wchar_t *name);
// A file a peer sent, complete at path under its name in the calculator's folder: when its name
// ends in ".zip" and it is a whole backup archive, it moves into the backups folder (in place of
// a backup of its name), so that it is listed and can be restored. True when it moved.
bool AdoptReceivedBackup(const wchar_t *path, const wchar_t *fileName);
