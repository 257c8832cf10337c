// The cheque register of one bank account.
#include "cashier/Cheque.h"

#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/TextChecks.h"

namespace ChequeRegister {

namespace {

// Optional texts are stored as NULL when empty, so the table does not mix NULL and "" for a
// missing value.
QVariant NullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Blank text and the environment's NoDate value both become an invalid QDate, so callers need only
// isValid().
QDate DateOf(LedgerEnv& env, const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  const QDate d = env.StrToDate(text.trimmed());
  return d == LedgerEnv::NoDate() ? QDate() : d;
}

}  // namespace

// The reimbursed number is derived: 5 cheques with 2 outstanding show 已报3 and 未报2.
QString Counters::Text() const {
  return QStringLiteral("支票张数：%1(其中：已报%2 未报%3)").arg(count).arg(count - outstanding).arg(outstanding);
}

std::vector<Cheque> Load(DbConnection& conn, const QString& account) {
  std::vector<Cheque> out;
  // The fields are read by position below, so the select list and the indexes 0 to 8 must change
  // together.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT i_id, dbill_date, cdept, cname, ccheque_id, mmoney, ctext, dout, cdesp FROM RP_cheque "
                     "WHERE ccode=? ORDER BY dbill_date, ccheque_id, i_id"),
      dbOpenForwardOnly, {account});
  for (; !rs->Eof(); rs->MoveNext()) {
    Cheque c;
    c.id = rs->Fields(0).toLongLong();
    c.issued = rs->Fields(1).toDate();
    c.dept = rs->Fields(2).toString();
    c.person = rs->Fields(3).toString();
    c.number = rs->Fields(4).toString();
    // A null amount is not converted; c.amount then stays as constructed.
    if (!rs->Fields(5).isNull()) c.amount = Money::FromDb(rs->Fields(5));
    c.purpose = rs->Fields(6).toString();
    c.reimbursed = rs->Fields(7).toDate();
    c.remark = rs->Fields(8).toString();
    out.push_back(std::move(c));
  }
  return out;
}

Counters Count(DbConnection& conn, const QString& account) {
  Counters c;
  // An aggregate without GROUP BY returns one row even for an account without cheques, so no Eof
  // test is needed. The sums are NULL in that case, and toInt makes the outstanding number 0.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN dout IS NULL THEN 1 ELSE 0 END), "
                     "SUM(CASE WHEN dout IS NULL THEN mmoney ELSE 0 END) FROM RP_cheque WHERE ccode=?"),
      dbOpenSnapshot, {account});
  c.count = rs->Fields(0).toInt();
  c.outstanding = rs->Fields(1).toInt();
  c.outstandingAmount = Money::FromDb(rs->Fields(2));
  return c;
}

// Checks one cell and rewrites text to its normal form; an empty return means the cell is
// accepted. Callers must go on with the changed text, since the later comparisons and Save rely on
// it.
QString CheckCell(LedgerEnv& env, int col, QString& text) {
  // Before the trim, which would drop a line separator at an end unseen; a
  // NUL could not even be stored on the server.
  static const char* const captions[kCols] = {"领用日期", "领用部门", "领用人",   "支票号",
                                              "预计金额", "用途",     "报销日期", "备注"};
  if (col >= 0 && col < kCols && TextChecks::HasControlChar(text))
    return QString::fromUtf8(captions[col]) + QStringLiteral("含有控制字符");
  text = text.trimmed();
  switch (col) {
    case kIssued:
      if (text.isEmpty()) return QStringLiteral("领用日期不能为空");
      if (!DateOf(env, text).isValid()) return QStringLiteral("领用日期非法");
      // Writing the date back in the environment's own format gives both date columns the same
      // form, which CheckRow needs to compare them as texts.
      text = env.DateToStr(DateOf(env, text));
      return {};
    case kNumber:
      if (text.isEmpty()) return QStringLiteral("支票号不能为空");
      return {};
    case kAmount: {
      bool ok = false;
      const Money m = Money::Parse(text, &ok);
      if (ok && m.Sign() < 0) return QStringLiteral("预计金额必须大于零");
      // Zero and text that Parse refuses both end as an empty cell; other amounts are rewritten
      // with two decimals.
      text = ok && !m.IsZero() ? m.Format(2, true) : QString();
      return {};
    }
    case kReimbursed:
      if (text.isEmpty()) return {};
      if (!DateOf(env, text).isValid()) return QStringLiteral("报销日期非法");
      text = env.DateToStr(DateOf(env, text));
      return {};
    default:
      return {};
  }
}

// The cells are checked from left to right and normalized in place, stopping at the first refusal;
// cells after it are left as typed. The checks across cells and against the table come last
// because they need the normalized texts. errorCol may be null.
QString CheckRow(LedgerEnv& env, const QString& account, Entry& e, int* errorCol) {
  for (int c = 0; c < kCols; ++c) {
    if (QString m = CheckCell(env, c, e.cells[c]); !m.isEmpty()) {
      if (errorCol) *errorCol = c;
      return m;
    }
  }
  // Reimbursement on the day of issue is allowed; an empty reimbursement date means the cheque is
  // still outstanding and skips the test.
  if (!e.cells[kReimbursed].isEmpty() && e.cells[kReimbursed] < e.cells[kIssued]) {
    if (errorCol) *errorCol = kReimbursed;
    return QStringLiteral("报销日期不能在领用日期之前");
  }
  // Numbers must be unique within one account only. Leaving out the entry's own id lets an edited
  // cheque keep its number.
  if (env.Conn().Exists(QStringLiteral("SELECT 1 FROM RP_cheque WHERE ccode=? AND ccheque_id=? AND i_id<>?"),
                        {account, e.cells[kNumber], e.id})) {
    if (errorCol) *errorCol = kNumber;
    return QStringLiteral("支票号重复");
  }
  return {};
}

// Expects an entry that CheckRow has accepted. An id of 0 inserts a new cheque and any other id
// updates that row; the returned id is the row's id in both cases.
qint64 Save(LedgerEnv& env, const QString& account, const Entry& e) {
  DbConnection& conn = env.Conn();
  bool ok = false;
  const Money amount = Money::Parse(e.cells[kAmount], &ok);
  // When the amount cell cannot be parsed, a new cheque stores NULL while an existing one is set
  // to zero.
  const QVariant amountValue = ok ? QVariant(amount) : (e.id == 0 ? QVariant() : QVariant(Money()));
  const QDate out = DateOf(env, e.cells[kReimbursed]);
  // INSERT and UPDATE share this list, so both statements must name their columns in this order;
  // the account, and for UPDATE the id, follow at the end.
  const QVariantList values = {DateOf(env, e.cells[kIssued]), NullIfEmpty(e.cells[kDept]),
                               NullIfEmpty(e.cells[kPerson]), e.cells[kNumber], amountValue,
                               NullIfEmpty(e.cells[kPurpose]), out.isValid() ? QVariant(out) : QVariant(),
                               NullIfEmpty(e.cells[kRemark])};
  qint64 id = e.id;
  conn.RunTransaction([&] {
    if (e.id == 0) {
      conn.Execute(QStringLiteral("INSERT INTO RP_cheque (dbill_date, cdept, cname, ccheque_id, mmoney, ctext, dout, "
                                  "cdesp, ccode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values + QVariantList{account});
      // The new id is found again by account and number, which identifies the row only while
      // numbers are unique within the account, as CheckRow demands.
      id = conn.Scalar(QStringLiteral("SELECT i_id FROM RP_cheque WHERE ccode=? AND ccheque_id=?"),
                       {account, e.cells[kNumber]})
               .toLongLong();
      return;
    }
    const int n = conn.Execute(QStringLiteral("UPDATE RP_cheque SET dbill_date=?, cdept=?, cname=?, ccheque_id=?, "
                                              "mmoney=?, ctext=?, dout=?, cdesp=? WHERE ccode=? AND i_id=?"),
                               values + QVariantList{account, e.id});
    // If the cheque has been deleted in the meantime, no row matches; the exception tells the
    // caller instead of returning an id as though the save had worked.
    if (n != 1) throw std::runtime_error(
        (QStringLiteral("支票库中索引：") + QString::number(e.id) + QStringLiteral(" 出错。")).toStdString());
  });
  return id;
}

// The account is part of the condition, so an id belonging to another account deletes nothing and
// gives false.
bool Delete(DbConnection& conn, const QString& account, qint64 id) {
  return conn.Execute(QStringLiteral("DELETE FROM RP_cheque WHERE ccode=? AND i_id=?"), {account, id}) == 1;
}

// Only cheques with a reimbursement date are deleted, but from and to limit the date of issue.
// Both ends are inclusive, and a blank one leaves its end open. The returned ids let the caller
// see which cheques went.
std::vector<qint64> DeleteReimbursed(LedgerEnv& env, const QString& account, const QString& from,
                                     const QString& to) {
  DbConnection& conn = env.Conn();
  std::vector<qint64> gone;
  conn.RunTransaction([&] {
    // Clearing inside the function keeps ids of an earlier attempt out of the result, should the
    // transaction body run again.
    gone.clear();
    QString sql = QStringLiteral("SELECT i_id FROM RP_cheque WHERE ccode=? AND dout IS NOT NULL");
    QVariantList params{account};
    if (const QDate d = DateOf(env, from); d.isValid()) {
      sql += QStringLiteral(" AND dbill_date>=?");
      params << d;
    }
    if (const QDate d = DateOf(env, to); d.isValid()) {
      sql += QStringLiteral(" AND dbill_date<=?");
      params << d;
    }
    // The ids are collected completely before the first delete, so the reading loop never runs
    // over rows being removed.
    auto rs = conn.OpenRecordset(sql + conn.ForUpdate(), dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) gone.push_back(rs->Fields(0).toLongLong());
    for (qint64 id : gone) Delete(conn, account, id);
  });
  return gone;
}

// Tests the texts of a table row, not a Cheque. value() gives an empty text for a column the list
// lacks, so a short row is treated as having blank cells. Set criteria must all hold.
bool Passes(const Filter& f, const QStringList& cells) {
  if (!f.active) return true;
  const QString issued = cells.value(kIssued).trimmed();
  if (!f.startDate.isEmpty() && issued < f.startDate) return false;
  if (!f.endDate.isEmpty() && issued > f.endDate) return false;
  const std::pair<const QString*, int> exact[] = {
      {&f.dept, kDept}, {&f.person, kPerson}, {&f.number, kNumber}, {&f.purpose, kPurpose}};
  for (const auto& [value, col] : exact)
    if (!value->isEmpty() && cells.value(col) != *value) return false;
  const bool reimbursed = !cells.value(kReimbursed).trimmed().isEmpty();
  // 1 keeps the outstanding cheques and 2 the reimbursed ones; other values do not restrict.
  if (f.reimbursed == 1 && reimbursed) return false;
  if (f.reimbursed == 2 && !reimbursed) return false;
  return true;
}

}  // namespace ChequeRegister
