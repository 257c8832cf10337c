// The operator's notes in the system database; see NoteBook.h.
#include "outside/NoteBook.h"

#include <QDateTime>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/SysDb.h"

namespace NoteBook {

QString Read(DbConnection& sys, const QString& userId, const QDate& date) {
  return sys
      .Scalar(QStringLiteral("SELECT cNote FROM UA_Note WHERE cUser_Id = ? AND dDate = ?"), {userId, date})
      .toString();
}

void Write(DbConnection& sys, const QString& userId, const QDate& date, const QString& text) {
  // Both checks run before the transaction opens, so a refused note leaves the table untouched.
  if (userId.trimmed().isEmpty()) throw SysDbError(QStringLiteral("没有操作员，记事不能保存。"));
  if (!date.isValid()) throw SysDbError(QStringLiteral("日期无效，记事不能保存。"));
  DbTransaction tx(sys);
  // The row is deleted rather than blanked because NoteDays lists rows without looking at their
  // text. Trimming serves this test only: " a " is stored with its blanks.
  if (text.trimmed().isEmpty()) {
    sys.Execute(QStringLiteral("DELETE FROM UA_Note WHERE cUser_Id = ? AND dDate = ?"), {userId, date});
  } else {
    // The upsert needs a unique key over cUser_Id and dDate. A second save on the same day then
    // replaces the text and the change time instead of failing as a duplicate.
    sys.Execute(QStringLiteral("INSERT INTO UA_Note (cUser_Id, dDate, cNote, dChanged) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT (cUser_Id, dDate) DO UPDATE SET cNote = excluded.cNote, "
                               "dChanged = excluded.dChanged"),
                {userId, date, text, QDateTime::currentDateTime()});
  }
  tx.Commit();
}

QList<QDate> NoteDays(DbConnection& sys, const QString& userId, const QDate& from, const QDate& to) {
  QList<QDate> days;
  auto rs =
      sys.OpenRecordset(QStringLiteral("SELECT dDate FROM UA_Note WHERE cUser_Id = ? AND dDate >= ? AND "
                                       "dDate <= ? ORDER BY dDate"),
                        dbOpenForwardOnly, {userId, from, to});
  // When from lies after to, no date meets both bounds and the list stays empty.
  for (; !rs->Eof(); rs->MoveNext()) days.append(rs->Fields(0).toDate());
  return days;
}

}  // namespace NoteBook
