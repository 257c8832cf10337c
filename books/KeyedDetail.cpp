// The shared pieces of the auxiliary detail ledgers' conditions; see
// KeyedDetail.h.
#include "books/KeyedDetail.h"

#include <QVariant>

#include "outside/DbConnection.h"

namespace books {

namespace {

// Fills the parts of a BookCondition that the auxiliary ledgers share, asking the database whether
// a code is end-level to choose between its own lines and those gathered from below it.
// KeyedCondition makes the head, and the other functions write accounts or a department into the
// same condition. A null flag counts as end-level.
bool IsLeaf(DbConnection& conn, const QString& sql, const QString& code) {
  const QVariant v = conn.Scalar(sql, {code});
  return v.isNull() || v.toInt() != 0;
}

}  // namespace

BookCondition KeyedCondition(std::vector<AuxItem> key, int m1, int m2, bool includeUnposted) {
  BookCondition c;
  c.key = std::move(key);
  c.monthFrom = m1;
  c.monthTo = m2;
  c.includeUnposted = includeUnposted;
  return c;
}

bool AccountIsLeaf(DbConnection& conn, const QString& code) {
  return IsLeaf(conn, QStringLiteral("SELECT bend FROM code WHERE ccode = ?"), code);
}

bool DeptIsLeaf(DbConnection& conn, const QString& code) {
  return IsLeaf(conn, QStringLiteral("SELECT bDepEnd FROM Department WHERE cDepCode = ?"), code);
}

// Only the chosen branch's fields are written, an end account as a range from itself to itself;
// values already in the other fields stay.
void OneAccountLedger(DbConnection& conn, const QString& account, BookCondition& c) {
  if (AccountIsLeaf(conn, account)) {
    c.grouping = BookGrouping::EachAccount;
    c.codeFrom = c.codeTo = account;
  } else {
    c.grouping = BookGrouping::Merged;
    c.mergedAccount = account;
  }
}

void EachEndAccount(const QStringList& accounts, BookCondition& c) {
  c.grouping = BookGrouping::EachAccount;
  c.leafOnly = true;
  c.accountPrefixes = accounts;
  if (c.accountPrefixes.isEmpty()) c.accountPrefixes << QString();
}

bool LinesOfDept(DbConnection& conn, const QString& dept, BookCondition& c) {
  if (DeptIsLeaf(conn, dept)) {
    c.lines.dept = dept;
    return false;
  }
  // A range of one code stands for the department with those below it, where dept alone means its
  // own lines.
  c.lines.deptFrom = c.lines.deptTo = dept;
  return true;
}

}  // namespace books
