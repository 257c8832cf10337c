// The batch prints' tests for movement and openings; see DlQualify.h.
#include "multicol/DlQualify.h"

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"

namespace basPrnUse {

namespace {

// Whether `table` (code or Department) holds `code` as an end one.
bool IsEnd(DbConnection& conn, const QString& sql, const QString& code) {
  const QVariant v = conn.Scalar(sql, {code});
  // A null value counts as not an end code, so such a code is read with its sub-codes.
  return !v.isNull() && v.toInt() != 0;
}
bool EndAccount(DbConnection& conn, const QString& code) {
  return IsEnd(conn, QStringLiteral("SELECT bend FROM code WHERE ccode = ?"), code);
}
bool EndDept(DbConnection& conn, const QString& code) {
  return IsEnd(conn, QStringLiteral("SELECT bDepEnd FROM Department WHERE cDepCode = ?"), code);
}

// A WHERE text with its values.
struct Where {
  // Each condition is added with a leading " AND ", so the text can only follow a condition
  // already in the statement. The values stand in the order of their placeholders, and a value
  // bound before this text must be put ahead of params.
  QString text;
  QVariantList params;
  void Add(const CodeRules::SqlPredicate& p) {
    text += QStringLiteral(" AND ") + p.text;
    params += p.params;
  }
  void Add(const QString& predicate, const QVariantList& values = {}) {
    text += QStringLiteral(" AND ") + predicate;
    params += values;
  }
};

// A non-zero opening: any of the amount, the foreign amount and the quantity.
const char* const kNonZeroOpening =
    "(COALESCE(mb, 0) <> 0 OR COALESCE(mb_f, 0) <> 0 OR COALESCE(nb_s, 0) <> 0)";

// A project's book of one department (with its sub-departments) reads the
// department's rows, which posting keeps apart from the lines of persons.
void AddProjectDept(DbConnection& conn, const AuxBook& b, Where& w) {
  // Without a department the book keeps all the project's rows, those of persons included.
  if (b.dept.isEmpty()) return;
  w.Add(CodeRules::CodeOrSubs(QStringLiteral("cdept_id"), b.dept, EndDept(conn, b.dept)));
  w.Add(CodeRules::AbsentSql(QStringLiteral("cperson_id")));
}

// The account and auxiliary conditions of a keyed book; `strict` tells
// whether the end account (and end department) is read alone.
Where BookWhere(DbConnection& conn, const AuxBook& b, bool* strict) {
  // Used for the voucher lines alone; HasOpenBal builds its own conditions for the balances. The
  // caller picks the test on iflag by `strict`, so each kind has to set it.
  Where w;
  const bool endAccount = EndAccount(conn, b.account);
  switch (b.kind) {
    case AuxKind::DeptPerson:
      *strict = endAccount;
      w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), b.account, false));
      w.Add(QStringLiteral("cdept_id = ? AND cperson_id = ?"), {b.dept, b.person});
      break;
    case AuxKind::Dept: {
      const bool endDept = EndDept(conn, b.dept);
      *strict = endAccount && endDept;
      // Both codes must be end ones for the strict reading. An end account under a department with
      // sub-departments goes to the other branch, where the lines of persons are excluded.
      if (*strict) {
        w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), b.account, false));
        w.Add(QStringLiteral("cdept_id = ?"), {b.dept});
      } else {
        w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), b.account, endAccount));
        w.Add(CodeRules::CodeOrSubs(QStringLiteral("cdept_id"), b.dept, endDept));
        w.Add(CodeRules::AbsentSql(QStringLiteral("cperson_id")));
      }
      break;
    }
    case AuxKind::ProjectItem:
      *strict = endAccount;
      w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), b.account, false));
      w.Add(QStringLiteral("citem_class = ? AND citem_id = ?"), {b.itemClass, b.item});
      AddProjectDept(conn, b, w);
      break;
  }
  return w;
}

}  // namespace

bool HasMovement(DbConnection& conn, const AuxBook& book, int period) {
  bool strict = false;
  Where w = BookWhere(conn, book, &strict);
  // An end account's book leaves out the lines marked in error.
  w.Add(strict ? QStringLiteral("iflag IS NULL") : QStringLiteral("(iflag IS NULL OR iflag = 2)"));
  // The period is bound first because its placeholder precedes w.text. There is no upper month: a
  // line in month 9 makes a book count for a batch starting in month 3, wherever that batch ends.
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ibook = 1 AND iperiod >= ?") + w.text,
                     QVariantList{period} + w.params);
}

// Looks at the balances of the one month, not of later ones. Here `strict` decides just whether
// rows of persons are excluded, as balances have no error mark to test.
bool HasOpenBal(DbConnection& conn, const AuxBook& book, int period) {
  bool strict = false;
  Where w;
  const bool endAccount = EndAccount(conn, book.account);
  switch (book.kind) {
    case AuxKind::DeptPerson:
      w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), book.account, endAccount));
      w.Add(QStringLiteral("cdept_id = ? AND cperson_id = ?"), {book.dept, book.person});
      break;
    case AuxKind::Dept: {
      const bool endDept = EndDept(conn, book.dept);
      strict = endAccount && endDept;
      w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), book.account, endAccount));
      w.Add(CodeRules::CodeOrSubs(QStringLiteral("cdept_id"), book.dept, endDept));
      if (!strict) w.Add(CodeRules::AbsentSql(QStringLiteral("cperson_id")));
      break;
    }
    case AuxKind::ProjectItem:
      w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), book.account, endAccount));
      w.Add(QStringLiteral("citem_class = ? AND citem_id = ?"), {book.itemClass, book.item});
      AddProjectDept(conn, book, w);
      break;
  }
  // The test is made row by row, not on a sum: sub-accounts opening at 100 and -100 net to zero,
  // yet the book still counts as having an opening.
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accass WHERE iperiod = ? AND ") +
                         QLatin1String(kNonZeroOpening) + w.text,
                     QVariantList{period} + w.params);
}

// Asks the database once per column and stops at the first hit; an empty column list gives false.
// Unlike HasMovement, lines with iflag 2 count for end accounts too.
bool DlHasMovement(DbConnection& conn, const std::vector<basDLZ::DlColumn>& cols, int period) {
  for (const basDLZ::DlColumn& c : cols) {
    // A column without a code names no account to look up.
    if (c.Code.isEmpty()) continue;
    Where w;
    w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), c.Code, EndAccount(conn, c.Code)));
    // The parentheses around the iflag test are needed: AND binds tighter than OR, and without
    // them a line with iflag 2 would escape the book and period conditions.
    if (conn.Exists(
            QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ibook = 1 AND iperiod >= ? AND (iflag IS NULL "
                           "OR iflag = 2)") +
                w.text,
            QVariantList{period} + w.params))
      return true;
  }
  return false;
}

// Works like DlHasMovement but reads GL_accsum, the balances by account, where HasOpenBal reads
// the auxiliary ones in GL_accass. One column with an opening is enough, even if another column
// offsets it.
bool DlHasOpenBal(DbConnection& conn, const std::vector<basDLZ::DlColumn>& cols, int period) {
  for (const basDLZ::DlColumn& c : cols) {
    if (c.Code.isEmpty()) continue;
    Where w;
    w.Add(CodeRules::CodeOrSubs(QStringLiteral("ccode"), c.Code, EndAccount(conn, c.Code)));
    if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accsum WHERE iperiod = ? AND ") +
                        QLatin1String(kNonZeroOpening) + w.text,
                    QVariantList{period} + w.params))
      return true;
  }
  return false;
}

}  // namespace basPrnUse
