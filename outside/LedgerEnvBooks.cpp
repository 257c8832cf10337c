// What the books read through the ledger environment besides balances: the
// texts of the total rows and the operator's saved query conditions.

#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

QString LedgerEnv::MonthSumDigest(int) { return QStringLiteral("本月合计"); }

// The arguments are ignored, so the caption stays the same for each period and for either value of
// the flag.
QString LedgerEnv::YearSumDigest(int, int, bool) { return QStringLiteral("本年累计"); }

// A condition is stored as one row per item, so DISTINCT folds its rows into one entry per name. A
// condition saved with no items leaves no rows and is not listed.
QStringList LedgerEnv::LoadSavedConds(const QString& book) {
  ensureUserTables();
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT DISTINCT cName FROM GL_UserCond WHERE cUser = ? AND cBook = ? ORDER BY cName"),
      dbOpenSnapshot, {userId_, book});
  QStringList names;
  for (; !rs->Eof(); rs->MoveNext()) names << rs->Fields(0).toString();
  return names;
}

// Gives the items in object number order; an unknown name gives an empty list. The name is matched
// as passed, so use the one SaveCond returned, which is already trimmed.
QList<CondItem> LedgerEnv::OpenSavedCond(const QString& book, const QString& name) {
  ensureUserTables();
  auto rs = Conn().OpenRecordset(
      QStringLiteral(
          "SELECT iobjectnum, cVal, coperator FROM GL_UserCond WHERE cUser = ? AND cBook = ? AND cName = ? "
          "ORDER BY iobjectnum"),
      dbOpenSnapshot, {userId_, book, name});
  QList<CondItem> items;
  for (; !rs->Eof(); rs->MoveNext())
    items.append({rs->Fields(0).toInt(), rs->Fields(1).toString(), rs->Fields(2).toString()});
  return items;
}

// Returns the name the condition was stored under, which differs from the argument when that was
// blank or had outer blanks. Saving under a name in use replaces that condition.
QString LedgerEnv::SaveCond(const QString& book, const QString& name, const QList<CondItem>& items) {
  ensureUserTables();
  QString target = name.trimmed();
  if (target.isEmpty()) {
    const QStringList taken = LoadSavedConds(book);
    // Takes the lowest free number: with 条件1 and 条件3 taken, n stops at 2.
    int n = 1;
    while (taken.contains(QStringLiteral("条件%1").arg(n))) ++n;
    target = QStringLiteral("条件%1").arg(n);
  }
  // The old entries go and the new ones come in one transaction.
  DbTransaction tx(Conn());
  // The new list may be shorter than the old one; without the delete, leftover items would be read
  // back as part of it.
  Conn().Execute(QStringLiteral("DELETE FROM GL_UserCond WHERE cUser = ? AND cBook = ? AND cName = ?"),
                 {userId_, book, target});
  for (const CondItem& item : items)
    Conn().Execute(QStringLiteral("INSERT INTO GL_UserCond (cUser, cBook, cName, iobjectnum, cVal, "
                                  "coperator) VALUES (?, ?, ?, ?, ?, ?)"),
                   {userId_, book, target, item.ObjectNum, item.Value, item.Operator});
  tx.Commit();
  return target;
}

void LedgerEnv::DelSavedCond(const QString& book, const QString& name) {
  ensureUserTables();
  Conn().Execute(QStringLiteral("DELETE FROM GL_UserCond WHERE cUser = ? AND cBook = ? AND cName = ?"),
                 {userId_, book, name});
}
