// The program's log: one logging category per folder, and one message
// handler that writes every message to a private file in the data folder
// (rotated by size) and, when run from a terminal, to standard error.
// Failures are logged with their statement and the engine's text; refusals
// of a login, a lock or an exclusive task, and upgrade steps, are logged too.
// A password, token or other secret is never logged.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <source_location>

Q_DECLARE_LOGGING_CATEGORY(glOutside)
Q_DECLARE_LOGGING_CATEGORY(glPrintctl)
Q_DECLARE_LOGGING_CATEGORY(glBookframe)
Q_DECLARE_LOGGING_CATEGORY(glVoucher)
Q_DECLARE_LOGGING_CATEGORY(glPosting)
Q_DECLARE_LOGGING_CATEGORY(glBooks)
Q_DECLARE_LOGGING_CATEGORY(glOpening)
Q_DECLARE_LOGGING_CATEGORY(glShell)

class DbError;

namespace Log {

// The log file's name in its folder, and the size after which it is moved
// to "<name>.1" (older ones to .2 and .3; the oldest is dropped).
inline constexpr const char* kFileName = "gl.log";
inline constexpr qint64 kRotateBytes = 2 * 1024 * 1024;
inline constexpr int kKeptFiles = 3;

// Installs the handler writing to `folder`/gl.log (created 0600). With
// toStderr, messages also go to standard error (the default: when standard
// error is a terminal). Answers false when the file cannot be opened; the
// handler then writes to standard error alone. What is logged while the
// folder is made or narrowed goes where every later line goes.
bool Install(const QString& folder);
bool Install(const QString& folder, bool toStderr);
// Puts Qt's own handler back and closes the file.
void Uninstall();
// The file written, empty when none.
QString FilePath();

// One line for a database failure: the engine's number and its own text,
// the words the user was told, and the statement (values are bound, so
// none of them is in it), shortened to kStatementChars.
QString Describe(const DbError& e);
// A statement as the log keeps it: whole up to kStatementChars; a longer
// one (a list of a thousand accounts runs to a megabyte) as its head and
// tail with its full length.
inline constexpr qsizetype kStatementChars = 2000;
QString Shortened(const QString& sql);

// Logs a failure where the code goes on with a default answer or has
// already told the user (a database failure with its statement); the log
// names the place in the source.
using Category = const QLoggingCategory& (*)();
void Failure(Category category, const std::exception& e,
             std::source_location where = std::source_location::current());

}  // namespace Log
