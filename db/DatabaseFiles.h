#pragma once
// The names of the file database (kind 1) in the data folder, derived from the program year, and
// the settings key that names the data folder.

#include "platform/rw/RWCString.h"

// "db2013.sqlite": the database.
RWCString databaseFileName();
// "db2013.bak": the backup copy that the database object names.
RWCString databaseBackupName();
// "db2013Copied.sqlite" and "db2013Compacted.sqlite": the compaction's working copy and result.
RWCString compactionCopyName();
RWCString compactionResultName();
// This program's per-year key of `mappar\data` under HKEY_CURRENT_USER, as read directly when the
// database object looks for its file without a settings object.
RWCString dataFolderSettingKey(const RWCString& year);
