// The data folder holds password hashes and the books: it and every database
// file in it are the running user's alone (folders 0700, files 0600).
#pragma once

#include <QString>

namespace PrivateFiles {

// Creates `dir` (with missing parents) and narrows it to 0700 when wider.
// False when it cannot be created.
bool EnsureFolder(const QString& dir);

// Called before a SQLite file is opened: a missing file is created empty with
// mode 0600 (SQLite then gives its -wal and -shm files the same mode); an
// existing one, and its -wal and -shm files, are narrowed to 0600 when wider,
// with a line in the log. In-memory and URI names are left alone.
void PrepareDbFile(const QString& path);

// Narrows every folder below and including `dir` to 0700 and every database
// and log file in them to 0600 (other files are left as they are), logging
// each; answers how many were narrowed.
int NarrowDataFiles(const QString& dir);

// Removes a SQLite database with its -wal, -shm and -journal files (a
// journal left behind would be played into a new file of the same name);
// true when none of them is left.
bool RemoveDbFiles(const QString& path);

}  // namespace PrivateFiles
