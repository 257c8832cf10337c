// The data folder holds password hashes and the books: it and every database
// file in it are the running user's alone (folders 0700, files 0600).
#pragma once

#include <QString>

namespace PrivateFiles {

// Narrowing only takes bits away: a folder or file without its owner's
// write bit keeps it so.

// Creates `dir` (with missing parents) and narrows it to 0700 when wider.
// False when it cannot be created.
bool EnsureFolder(const QString& dir);

// Called before a SQLite file is opened: a missing file is created empty with
// mode 0600 (SQLite then gives its -wal and -shm files the same mode); an
// existing one, and its -wal, -shm and -journal files, are narrowed to 0600
// when wider, with a line in the log. In-memory and URI names are left alone.
void PrepareDbFile(const QString& path);

// Whether the owner of the database file `path` may write it: false for a
// file kept without its owner's write bit, which the kit then opens for
// reading only (the superuser, whom the mode does not stop, included). True
// for a file not there yet, in-memory and URI names.
bool OwnerMayWrite(const QString& path);

// Narrows every folder below and including `dir` to 0700 and every database
// and log file in them to 0600 (other files are left as they are), logging
// each; answers how many were narrowed.
int NarrowDataFiles(const QString& dir);

// Removes a SQLite database with its -wal, -shm and -journal files (a
// journal left behind would be played into a new file of the same name);
// true when none of them is left.
bool RemoveDbFiles(const QString& path);

}  // namespace PrivateFiles
