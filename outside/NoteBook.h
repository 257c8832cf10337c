// The note-book of 工具 > 记事簿: each operator's own notes, one text a day,
// kept in the system database under the operator's id, so that they follow
// the operator from account set to account set and station to station.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class DbConnection;

namespace NoteBook {

// The operator's note of `date`; empty when there is none. Throws DbError.
QString Read(DbConnection& sys, const QString& userId, const QDate& date);
// Keeps `text` as the operator's note of `date`, replacing the day's
// earlier one; a text of blanks only removes the day's note. Throws
// DbError, and SysDbError for an empty operator id or an invalid date.
void Write(DbConnection& sys, const QString& userId, const QDate& date, const QString& text);
// The days from `from` to `to` (both included) the operator has a note on,
// ascending. Throws DbError.
QList<QDate> NoteDays(DbConnection& sys, const QString& userId, const QDate& from, const QDate& to);

}  // namespace NoteBook
