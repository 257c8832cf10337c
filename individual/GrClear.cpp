// Clearing marks, the clearing list, the tick by hand, the undo and the
// balance check; see GrClear.h.
#include "individual/GrClear.h"

#include <map>

#include "individual/GrClearDigest.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace GrClear {

// The order of the key columns matters: LoadLines pairs them by position with ListQuery::keys, so
// the department value comes first and the person second, and UndoToMonth takes the last one as
// the innermost key.
ClearScope ClearScope::Individual() {
  return {QStringLiteral("bperson"),
          QStringLiteral("iflagperson"),
          {QStringLiteral("cdept_id"), QStringLiteral("cperson_id")},
          QStringLiteral("GL1004")};
}

// Any nonzero mark outside 1..12 reads as "Y": 4 gives "○", 16 (by hand, period 4) gives "Y".
QString MarkText(int mark) {
  if (mark == 0) return {};
  return IsAutoMark(mark) ? QStringLiteral("○") : QStringLiteral("Y");
}

// The number is padded to four digits but never cut: 5 with "记" gives "记-0005", 12345 stays whole.
// With both parts missing the text is empty.
QString VoucherText(const QString& sign, const QVariant& number) {
  const QString no =
      number.isNull() ? QString() : QStringLiteral("%1").arg(number.toInt(), 4, 10, QLatin1Char('0'));
  if (sign.isEmpty()) return no;
  if (no.isEmpty()) return sign;
  return sign + QLatin1Char('-') + no;
}

LineSums SumLines(const std::vector<ClearLine>& lines) {
  LineSums s;
  for (const ClearLine& l : lines) {
    s.mdF += l.mdF;
    s.md += l.md;
    s.mcF += l.mcF;
    s.mc += l.mc;
  }
  return s;
}

// The cells follow the list's columns by position: the label sits in the fourth, the sums in the
// fifth to eighth, and the last stays blank. A changed column order has to be repeated here.
QStringList TotalCells(const LineSums& s) {
  return {{},
          {},
          {},
          QStringLiteral("合计"),
          s.mdF.Format(2, true, true),
          s.md.Format(2, true, true),
          s.mcF.Format(2, true, true),
          s.mc.Format(2, true, true),
          {}};
}

// Builds the condition and its values side by side. Each "?" must be appended in the same order as
// its value, because the parameters are bound by position.
std::vector<ClearLine> LoadLines(LedgerEnv& env, const ClearScope& scope, const ListQuery& q) {
  // Column names cannot be bound as parameters, so they go into the text, each through
  // CheckIdentifier first.
  const QString mark = DbConnection::CheckIdentifier(scope.markColumn);
  QString where = QStringLiteral("ccode = ?");
  QVariantList params{q.code};
  for (int i = 0; i < scope.keyColumns.size(); ++i) {
    where +=
        QStringLiteral(" AND ") + DbConnection::CheckIdentifier(scope.keyColumns[i]) + QStringLiteral(" = ?");
    // value(i) yields an empty string when fewer keys than columns are given, where an index would
    // run out of range.
    params << q.keys.value(i);
  }
  // An open line has NULL in its mark column, not 0, so the test is IS NULL.
  if (!q.showCleared) where += QStringLiteral(" AND ") + mark + QStringLiteral(" IS NULL");
  if (!q.includeUnposted) where += QStringLiteral(" AND ibook = 1");
  where += QStringLiteral(" AND iflag IS NULL");
  // Month 0 adds no condition. Month 4 keeps periods up to 4, whatever the line's date; the
  // cut-off date below is a separate limit, and both apply when both are given.
  if (q.month > 0) {
    where += QStringLiteral(" AND iperiod <= ?");
    params << q.month;
  }
  if (q.cutoff.isValid()) {
    where += QStringLiteral(" AND dbill_date <= ?");
    params << q.cutoff;
  }

  // The item beside the lines: its code, its name where the lines' read
  // gives it, and the lines that have one.
  QString auxCols = QStringLiteral(", NULL AS aux_class, NULL AS aux_code, NULL AS aux_name");
  QString from = QStringLiteral("GL_accvouch");
  QString tail;
  // Each case yields the same three aliases aux_class, aux_code and aux_name, filled with NULL
  // where they do not apply, so the reading loop needs no case of its own to fetch them.
  switch (q.aux) {
    case ClearAux::None:
      break;
    case ClearAux::Dept:
      auxCols = QStringLiteral(", NULL AS aux_class, cdept_id AS aux_code, dp.cDepName AS aux_name");
      // An inner join: a line whose department code has no row in Department is not listed.
      from += QStringLiteral(" JOIN Department dp ON dp.cDepCode = cdept_id");
      where += QStringLiteral(" AND cdept_id IS NOT NULL");
      tail = QStringLiteral(", cdept_id");
      break;
    case ClearAux::Item:
      auxCols = QStringLiteral(", citem_class AS aux_class, citem_id AS aux_code, NULL AS aux_name");
      where += QStringLiteral(" AND citem_class IS NOT NULL AND citem_id IS NOT NULL");
      tail = QStringLiteral(", citem_class, citem_id");
      break;
    case ClearAux::Salesman:
      auxCols = QStringLiteral(", NULL AS aux_class, cname AS aux_code, sm.cPersonName AS aux_name");
      // A left join, unlike the department's: a line whose cname matches no person code stays in
      // the list and shows cname itself as its name.
      from += QStringLiteral(" LEFT JOIN Person sm ON sm.cPersonCode = cname");
      where += QStringLiteral(" AND cname IS NOT NULL");
      tail = QStringLiteral(", cname");
      break;
  }
  KmInfo km;
  env.GetKmInfo(q.code, km);
  // The item columns in `tail` come last in the order, so they only settle ties between lines
  // equal in date, type, number and inid.
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT i_id, iperiod, dbill_date, csign, ino_id, ") +
                                         DigestColumns() + QStringLiteral(", md_f, md, mc_f, mc, ") + mark +
                                         QStringLiteral(" AS mark") + auxCols + QStringLiteral(" FROM ") +
                                         from + QStringLiteral(" WHERE ") + where +
                                         QStringLiteral(" ORDER BY dbill_date, csign, ino_id, inid") + tail,
                                     dbOpenForwardOnly, params);
  std::map<std::pair<QString, QString>, QString> itemNames;
  std::vector<ClearLine> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    ClearLine l;
    l.id = rs->Int(QStringLiteral("i_id"));
    l.date = rs->Fields(QStringLiteral("dbill_date")).toDate();
    l.voucher = VoucherText(rs->Text(QStringLiteral("csign")), rs->Fields(QStringLiteral("ino_id")));
    l.sign = rs->Text(QStringLiteral("csign"));
    l.number = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    l.period = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
    l.digest = ComposeDigest(*rs, km.UseDefine);
    l.mdF = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
    l.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    l.mcF = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
    l.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    l.mark = static_cast<int>(rs->Int(QStringLiteral("mark")));
    l.auxCode = rs->Text(QStringLiteral("aux_code"));
    l.auxName = rs->Text(QStringLiteral("aux_name"));
    if (q.aux == ClearAux::Item) {
      // Items live in one table per class: their names come from the archive, once each.
      const std::pair<QString, QString> key{rs->Text(QStringLiteral("aux_class")), l.auxCode};
      auto it = itemNames.find(key);
      if (it == itemNames.end()) {
        XmInfo info;
        // A failed look-up is stored as an empty name, so it is not repeated for later lines. The
        // key holds class and code together because the same code may occur in two classes.
        it = itemNames.emplace(key, env.GetXmInfo(key.first, key.second, info) ? info.ItemName : QString())
                 .first;
      }
      l.auxName = it->second;
    } else if (q.aux == ClearAux::Salesman && l.auxName.isEmpty()) {
      l.auxName = l.auxCode;
    }
    out.push_back(std::move(l));
  }
  return out;
}

namespace {

// Gives back, on leaving its scope, the account locks it was told it holds.
class HeldLocks {
 public:
  explicit HeldLocks(LedgerEnv& env) : env_(env) {}
  ~HeldLocks() {
    for (const QString& code : codes_) {
      // The try stands inside the loop so that one failed release does not keep the remaining
      // accounts locked. An exception leaving a destructor would end the program.
      try {
        env_.LockKm(code, 0);
      } catch (const std::exception&) {
        // A lock that cannot be given back is cleared with the session; the
        // work it guarded has already ended either way.
      }
    }
  }
  // A copy would give the same locks back a second time, so copying is ruled out.
  HeldLocks(const HeldLocks&) = delete;
  HeldLocks& operator=(const HeldLocks&) = delete;
  // To be called only after LockKm has granted the lock; otherwise the destructor would release a
  // lock this object does not hold.
  void Add(const QString& code) { codes_ << code; }

 private:
  LedgerEnv& env_;
  QStringList codes_;
};

}  // namespace

// Reads the mark before any lock is taken and passes on only the wanted state. SetMark checks it
// again in its UPDATE, so a line changed in between is left as it stands. A line that is gone
// reads as null, goes on as a tick, and SetMark then reports it missing.
TickResult ToggleMark(LedgerEnv& env, const ClearScope& scope, const QString& code, qint64 id) {
  const QVariant now = env.Conn().Scalar(QStringLiteral("SELECT ") + DbConnection::CheckIdentifier(scope.markColumn) +
                                             QStringLiteral(" FROM GL_accvouch WHERE i_id = ? AND ccode = ?"),
                                         {id, code});
  return SetMark(env, scope, code, id, now.isNull());
}

TickResult SetMark(LedgerEnv& env, const ClearScope& scope, const QString& code, qint64 id, bool clear) {
  const QString mark = DbConnection::CheckIdentifier(scope.markColumn);
  TickResult r;
  DbConnection& conn = env.Conn();
  // Reads the mark back from the table for the outcomes where nothing was written; NULL becomes 0,
  // that is, open.
  const auto stored = [&] {
    return static_cast<int>(
        conn.Scalar(QStringLiteral("SELECT ") + mark + QStringLiteral(" FROM GL_accvouch WHERE i_id = ?"), {id}).toInt());
  };
  // Returns before HeldLocks exists, so a refused lock is not given back. The message stays empty
  // here.
  if (!env.LockKm(code, -1, scope.functionId)) {
    r.mark = stored();
    return r;
  }
  HeldLocks held(env);
  held.Add(code);
  // The account is part of the test, so an id belonging to another account counts as missing too.
  const QVariant date =
      conn.Scalar(QStringLiteral("SELECT dbill_date FROM GL_accvouch WHERE i_id = ? AND ccode = ?"), {id, code});
  if (date.isNull()) {
    r.message = QStringLiteral("该分录已不存在，请重新查询！");
    return r;
  }
  // A line dated in period 4 gets 12 + 4 = 16. Reopening reports 0, while the UPDATE below writes
  // NULL.
  const int next = clear ? ManualMark(env.GetPeriod(date.toDate())) : 0;
  const int n = conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ") + mark + QStringLiteral(" = ? WHERE i_id = ? AND ") +
                                 mark + (clear ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL")),
                             {clear ? QVariant(next) : QVariant(), id});
  // i_id names one line, so zero rows changed means that the mark was no longer in the expected
  // state.
  r.done = n == 1;
  r.mark = r.done ? next : stored();
  return r;
}

QStringList ScopeAccounts(DbConnection& conn, const ClearScope& scope) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE ") +
                                   DbConnection::CheckIdentifier(scope.accountFlag) +
                                   QStringLiteral(" = 1 ORDER BY ccode"),
                               dbOpenForwardOnly);
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(QStringLiteral("ccode"));
  return out;
}

// The checks run in a fixed order and the first that fails decides the answer; the name fields are
// filled only for Ok.
PersonFound LookUpPerson(LedgerEnv& env, const QString& deptText, const QString& personText) {
  PersonFound f;
  const QString bm = deptText.trimmed();
  const QString gr = personText.trimmed();
  if (bm.isEmpty() && gr.isEmpty()) return f;
  QString dept;
  if (!bm.isEmpty()) {
    dept = env.FindBm(bm);
    if (dept.isEmpty()) {
      f.check = PersonCheck::BadDept;
      return f;
    }
  }
  if (gr.isEmpty()) {
    f.check = PersonCheck::NoPerson;
    return f;
  }
  GrInfo info;
  const QString code = env.FindGr(gr);
  const bool found = !code.isEmpty() && env.GetGrInfo(code, info);
  // With a department given, an unknown person also ends here as NotInDept. BadPerson is therefore
  // reached only when no department was typed.
  if (!dept.isEmpty() && (!found || info.DeptCode != dept)) {
    f.check = PersonCheck::NotInDept;
    return f;
  }
  if (!found) {
    f.check = PersonCheck::BadPerson;
    return f;
  }
  f.check = PersonCheck::Ok;
  // Taken from the person's own record, so the department is filled even when only the person was
  // typed.
  f.deptCode = info.DeptCode;
  f.deptName = info.DeptName;
  f.personCode = info.PersonCode;
  f.personName = info.PersonName;
  return f;
}

std::vector<std::pair<QString, QString>> PersonsOfDept(DbConnection& conn, const QString& dept) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cPersonCode, cPersonName FROM Person WHERE cDepCode = ? ORDER BY cPersonCode"),
      dbOpenForwardOnly, {dept});
  std::vector<std::pair<QString, QString>> out;
  for (; !rs->Eof(); rs->MoveNext())
    out.emplace_back(rs->Text(QStringLiteral("cPersonCode")), rs->Text(QStringLiteral("cPersonName")));
  return out;
}

int UndoToMonth(LedgerEnv& env, const ClearScope& scope, int month, EngineReporter& reporter) {
  const QString mark = DbConnection::CheckIdentifier(scope.markColumn);
  // last() needs a scope with at least one key column.
  const QString key = DbConnection::CheckIdentifier(scope.keyColumns.last());
  // Declared ahead of the loop so that it outlives the transaction: the locks are given back after
  // the write has ended, on the early return, or when an exception passes through.
  HeldLocks held(env);
  for (const QString& code : ScopeAccounts(env.Conn(), scope)) {
    if (!env.LockKm(code, -1, scope.functionId)) {
      reporter.Info(
          QStringLiteral("提示信息"),
          QStringLiteral("科目[%1 %2]正在被其他用户使用，不能反两清！").arg(code, env.GetKmName(code)));
      return -1;
    }
    held.Add(code);
  }
  int changed = 0;
  env.Conn().RunTransaction([&] {
    // For month 4, marks 4..12 and 16..24 are reopened, while 1..3 and 13..15 stay. The outer
    // brackets keep the key test applied to both ranges, since AND binds tighter than OR.
    changed = env.Conn().Execute(
        QStringLiteral("UPDATE GL_accvouch SET ") + mark + QStringLiteral(" = NULL WHERE ((") + mark +
            QStringLiteral(" BETWEEN ? AND 12) OR (") + mark + QStringLiteral(" BETWEEN ? AND 24)) AND ") +
            key + QStringLiteral(" IS NOT NULL"),
        {month, 12 + month});
  });
  return changed;
}

// Automatic marks count as well as those by hand. With no marked line both sums are zero, which
// Balanced() accepts.
CheckSums CheckMarked(const std::vector<ClearLine>& lines, bool foreign) {
  CheckSums s;
  for (const ClearLine& l : lines) {
    if (l.mark == 0) continue;
    s.debit += foreign ? l.mdF : l.md;
    s.credit += foreign ? l.mcF : l.mc;
  }
  return s;
}

}  // namespace GrClear
