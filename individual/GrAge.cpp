// The individual aging analysis and its intervals; see GrAge.h.
#include "individual/GrAge.h"

#include <QThread>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace GrAge {
namespace {

// The account set's lock over the interval table.
const QString kLockCode = QStringLiteral("********");
constexpr int kAttempts = 10;

// Both loading and storing call this first, so either can be the first to meet an account set
// without the table. The result of FindTable is dereferenced at once: the schema must go on
// listing GL_bage.
void EnsureAgeTable(DbConnection& conn) {
  if (conn.TableExists(QStringLiteral("GL_bage"))) return;
  const std::vector<TableDef> tables = AccSchema::Tables();
  AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_bage")));
}

// The last date of interval k's lines (ages from 1 up to its bound) is the
// cut-off; its first is the cut-off less the bound plus one. Dates bound
// as values keep the statement free of engine date arithmetic.
QDate FirstDateOf(const QDate& cutoff, int bound) { return cutoff.addDays(1 - bound); }

}  // namespace

// These also stand in for any interval that LoadBounds finds no row for, so they must themselves
// pass CheckBounds.
Bounds DefaultBounds() { return {30, 60, 90, 120, 365}; }

// Five bounds make six labels. The defaults give 1-30, 31-60, 61-90, 91-120 and 121-365, then 366
// and over.
QStringList Labels(const Bounds& b) {
  QStringList out{QStringLiteral("1-%1 天").arg(b[0])};
  for (int k = 1; k < 5; ++k) out << QStringLiteral("%1-%2 天").arg(b[k - 1] + 1).arg(b[k]);
  out << QStringLiteral("%1 天以上").arg(b[4] + 1);
  return out;
}

// Empty means the bounds are good: strictly ascending and above zero. Every pair is compared, not
// just neighbours, so 30, 60, 20 is reported as the first against the third.
QString CheckBounds(const Bounds& b) {
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) {
      if (b[j] < b[i])
        return QStringLiteral("第%1账龄区间的天数大于第%2账龄区间的天数，请重输！").arg(i + 1).arg(j + 1);
      if (b[j] == b[i])
        return QStringLiteral("第%1账龄区间的天数等于第%2账龄区间的天数，请重输！").arg(i + 1).arg(j + 1);
    }
  // Once the order holds, a zero or negative value can only sit at the front, as in 0, 30, 60, and
  // is caught here.
  for (int i = 0; i < 5; ++i)
    if (b[i] <= 0) return QStringLiteral("账龄区间的天数禁止输入零天！");
  return {};
}

// Tests one box against the bounds held so far. Blank text or a `k` outside 0 to 4 passes, and so
// does a value equal to the bound before it, so the full set still needs CheckBounds.
QString CheckEntry(const Bounds& b, int k, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || k < 0 || k > 4) return {};
  if (t.startsWith(QLatin1Char('-'))) return QStringLiteral("禁止输入负数！");
  bool numeric = false;
  // toInt also fails on a number too large for an int, which then gets the illegal-character
  // message.
  const int days = t.toInt(&numeric);
  if (!numeric) return QStringLiteral("输入了非法的字符！");
  if (days == 0) return QStringLiteral("账龄区间的天数禁止输入零天！");
  // The length is that of the text, not of the value: 00030 is refused although it means 30.
  if (t.size() > 4) return QStringLiteral("输入位数大于四位！");
  if (k >= 1 && k <= 4 && b[static_cast<size_t>(k - 1)] > days)
    return QStringLiteral("比前一账龄区间的天数小，请重输！");
  // This matters for the first box, which has no bound before it: with the defaults, 70 there
  // exceeds the second bound of 60 and is refused.
  Bounds entered = b;
  entered[static_cast<size_t>(k)] = days;
  if (entered[1] < entered[0]) return QStringLiteral("第1账龄区间的天数大于第2账龄区间的天数，请重输！");
  return {};
}

Bounds LoadBounds(DbConnection& conn) {
  EnsureAgeTable(conn);
  Bounds b = DefaultBounds();
  // The WHERE clause keeps inum within 1 to 5, and the array index below depends on it.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT inum, ilength FROM GL_bage WHERE inum >= 1 AND inum <= 5 ORDER BY inum"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    b[static_cast<size_t>(rs->Fields(0).toInt() - 1)] = rs->Fields(1).toInt();
  return b;
}

// The bounds are written as given, so the caller runs CheckBounds first. True means they were
// committed and the lock was released.
bool StoreBounds(LedgerEnv& env, const Bounds& b, EngineReporter& reporter,
                 const std::function<void()>& pause) {
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (attempt > 1) {
      if (pause)
        pause();
      else
        QThread::msleep(200);
    }
    // Declared outside the try so that the handler knows whether there is a lock to give back.
    bool locked = false;
    try {
      locked = env.LockKm(kLockCode, -1);
      if (!locked) continue;  // another station rewrites them now
      DbConnection& conn = env.Conn();
      EnsureAgeTable(conn);
      {
        // The delete and the five inserts form one transaction, so the table is not committed with
        // only some of its intervals. The block ends the transaction before the lock is released.
        DbTransaction tx(conn);
        conn.Execute(QStringLiteral("DELETE FROM GL_bage"));
        for (int k = 0; k < 5; ++k)
          conn.Execute(QStringLiteral("INSERT INTO GL_bage (inum, ilength) VALUES (?, ?)"), {k + 1, b[k]});
        tx.Commit();
      }
      env.LockKm(kLockCode, 0);
      return true;
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
      if (locked) {
        // The release has its own handler, so a second failure is logged and the first error still
        // decides whether to try again.
        try {
          env.LockKm(kLockCode, 0);
        } catch (const DbError& releaseError) {
          Log::Failure(glBooks, releaseError);
        }
      }
      if (!e.IsRetryable()) {
        reporter.Error(kCaption, e.Text());
        return false;
      }
    }
  }
  // Reached when every try met a held lock or a retryable error.
  reporter.Error(QStringLiteral("网络信息"), kBusy);
  return false;
}

std::array<Money, 6> OffsetOldestFirst(std::array<Money, 6> a, Money offset) {
  OffsetOldestFirst(std::span<Money>(a), offset);
  return a;
}

// The last element is the oldest. The offset is taken from it, and whatever it cannot cover moves
// to the next younger one: 100, 50, 30 less 60 gives -30 at the end, then 100, 20, 0. The empty
// test also keeps size() - 1 from wrapping.
void OffsetOldestFirst(std::span<Money> a, Money offset) {
  if (a.empty()) return;
  a.back() -= offset;
  for (size_t k = a.size() - 1; k >= 1; --k)
    if (a[k] <= Money()) {
      a[k - 1] += a[k];
      a[k] = Money();
    }
  // An offset larger than the whole sum ends as zero, not as a negative balance.
  if (a[0] < Money()) a[0] = Money();
}

// One row per department and person. Columns 0 to 3 are the codes and names, 4 to 9 the home
// intervals, 10 the home opposite side, and 11 to 17 the same seven in foreign money. Analyse
// reads by these positions, so both must change together.
Statement AnalysisStatement(const AgeQuery& q, bool debitSide) {
  Statement s;
  // The balance side of a line and its amount, in home or foreign money.
  const auto side = [&](const char* d, const char* c, bool balance) {
    // A negative amount counts on the other side: for a debit account, a credit of -50 belongs to
    // the balance side just like a debit of 50.
    const bool debit = balance == debitSide;
    return QStringLiteral("(a.%1 %2 0 OR a.%3 %4 0)")
        .arg(QLatin1String(d), debit ? QStringLiteral(">") : QStringLiteral("<"), QLatin1String(c),
             debit ? QStringLiteral("<") : QStringLiteral(">"));
  };
  // The names come with the keys: no look-up per person.
  QStringList cols{QStringLiteral("a.cdept_id"), QStringLiteral("a.cperson_id"),
                   QStringLiteral("MAX(d.cDepName)"), QStringLiteral("MAX(p.cPersonName)")};
  for (const auto& m : {std::pair{"md", "mc"}, std::pair{"md_f", "mc_f"}}) {
    const QString amount =
        QStringLiteral("ABS(COALESCE(a.%1, 0) + COALESCE(a.%2, 0))").arg(m.first, m.second);
    const QString bal = side(m.first, m.second, true);
    for (int k = 0; k < 6; ++k) {
      QString when = bal;
      // The cut-off day itself has age 1. With a cut-off of 31 December and bounds 30 and 60, the
      // first interval starts on 2 December and the second runs from 2 November up to, but not
      // including, 2 December. The sixth has no lower limit.
      if (k < 5) {
        when += QStringLiteral(" AND a.dbill_date >= ?");
        // Parameters are positional, so each is added in the same order as its question mark
        // enters the text.
        s.params << FirstDateOf(q.cutoff, q.bounds[static_cast<size_t>(k)]);
      }
      if (k > 0) {
        when += QStringLiteral(" AND a.dbill_date < ?");
        s.params << FirstDateOf(q.cutoff, q.bounds[static_cast<size_t>(k - 1)]);
      }
      cols << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(when, amount);
    }
    // The opposite side is summed without dates; Analyse later sets it against the intervals,
    // oldest first.
    cols
        << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(side(m.first, m.second, false), amount);
  }
  // Grouping is by code, and MAX only lets the names stand beside it. The left joins keep persons
  // whose code has no match in the name tables.
  s.text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM GL_accvouch a LEFT JOIN Department d ON d.cDepCode = a.cdept_id LEFT JOIN Person p "
               "ON p.cPersonCode = a.cperson_id WHERE a.ccode = ? AND a.ibook = 1 AND a.iflag IS NULL AND "
               "a.dbill_date <= ? AND a.cdept_id IS NOT NULL AND a.cdept_id <> '' AND a.cperson_id IS "
               "NOT NULL AND a.cperson_id <> ''") +
           (q.unclearedOnly ? QStringLiteral(" AND a.iflagperson IS NULL") : QString()) +
           QStringLiteral(" GROUP BY a.cdept_id, a.cperson_id ORDER BY a.cdept_id, a.cperson_id");
  // These two belong to the WHERE clause and must follow the twenty dates of the select list.
  s.params << q.account << q.cutoff;
  return s;
}

std::vector<AgeRow> Analyse(LedgerEnv& env, const AgeQuery& q) {
  // Foreign analysis needs both the request and a non-empty attribute 10 of the account; otherwise
  // the intervals are in home money.
  return Analyse(env.Conn(), q, env.GetKmAttr(q.account, 7).toBool(),
                 q.foreign && !env.GetKmAttr(q.account, 10).toString().isEmpty());
}

std::vector<AgeRow> Analyse(DbConnection& conn, const AgeQuery& q, bool debitSide, bool foreign) {
  const Statement s = AnalysisStatement(q, debitSide);
  std::vector<AgeRow> out;
  std::array<Money, 6> homeTotals{}, foreignTotals{};
  std::array<qint64, 6> counts{};
  qint64 persons = 0;
  auto rs = conn.OpenRecordset(s.text, dbOpenForwardOnly, s.params);
  for (; !rs->Eof(); rs->MoveNext()) {
    // Amounts of a currency: the balance side by interval less the opposite
    // side, nothing when the opposite side covers it all.
    const auto open = [&](int first) {
      std::array<Money, 6> a{};
      Money sum;
      for (int k = 0; k < 6; ++k) {
        a[static_cast<size_t>(k)] = Money::FromDb(rs->Fields(first + k));
        sum += a[static_cast<size_t>(k)];
      }
      const Money offset = Money::FromDb(rs->Fields(first + 6));
      if (sum - offset <= Money()) return std::array<Money, 6>{};
      return OffsetOldestFirst(a, offset);
    };
    const std::array<Money, 6> home = open(4), fc = open(11);
    const std::array<Money, 6>& chosen = foreign ? fc : home;
    AgeRow r;
    for (int k = 0; k < 6; ++k) {
      r.home += home[static_cast<size_t>(k)];
      r.foreign += fc[static_cast<size_t>(k)];
    }
    // The chosen currency alone decides. A person with nothing open in it is left out before the
    // totals and counts are touched, even if the other currency has a balance.
    if ((foreign ? r.foreign : r.home) <= Money()) continue;
    r.deptCode = rs->Fields(0).toString();
    r.personCode = rs->Fields(1).toString();
    r.deptName = rs->Fields(2).toString();
    r.personName = rs->Fields(3).toString();
    r.intervals = chosen;
    ++persons;
    for (size_t k = 0; k < 6; ++k) {
      homeTotals[k] += home[k];
      foreignTotals[k] += fc[k];
      if (chosen[k] > Money()) ++counts[k];
    }
    out.push_back(std::move(r));
  }

  // Three closing rows follow the persons, in the order count, total, percent, and they are added
  // even when no person qualifies. The count of persons goes into the balance of the chosen
  // currency.
  AgeRow count;
  count.kind = AgeRowKind::Count;
  count.personName = QStringLiteral("人    数");
  (foreign ? count.foreign : count.home) = Money::FromYuan(persons);
  for (size_t k = 0; k < 6; ++k) count.intervals[k] = Money::FromYuan(counts[k]);
  out.push_back(count);

  AgeRow total;
  total.kind = AgeRowKind::Total;
  total.personName = QStringLiteral("合    计");
  for (size_t k = 0; k < 6; ++k) {
    total.home += homeTotals[k];
    total.foreign += foreignTotals[k];
  }
  total.intervals = foreign ? foreignTotals : homeTotals;
  out.push_back(total);

  AgeRow share;
  share.kind = AgeRowKind::Percent;
  share.personName = QStringLiteral("百分比(%)");
  const Money g = foreign ? total.foreign : total.home;
  // Without a positive total there is nothing to divide by, and the shares stay zero.
  if (g > Money()) {
    // Shares in percent to four places (ten-thousandths of a percent are
    // Money's units); the sixth takes what the first five leave of 100.
    Money sum;
    for (size_t k = 0; k < 5; ++k) {
      // The product is formed in 128 bits because a large total could overflow 64. Adding half the
      // divisor rounds to nearest: 1 of 3 gives 33.3333, 2 of 3 gives 66.6667. This relies on the
      // amounts not being negative, which OffsetOldestFirst ensures.
      const __int128 num = static_cast<__int128>(total.intervals[k].Units()) * 100 * Money::kScale;
      const __int128 den = g.Units();
      share.intervals[k] = Money::FromUnits(static_cast<qint64>((2 * num + den) / (2 * den)));
      sum += share.intervals[k];
    }
    share.intervals[5] = Money::FromYuan(100) - sum;
  }
  out.push_back(share);
  return out;
}

// Nine columns, or ten with foreign money. Cells must be called with the same foreign choice, or
// its values shift against these headings.
QStringList Headings(const AgeQuery& q) {
  QStringList out{QStringLiteral("部门"), QStringLiteral("姓名")};
  if (q.foreign)
    out << QStringLiteral("折合本位币余额") << QStringLiteral("外币余额");
  else
    out << QStringLiteral("余额");
  return out + Labels(q.bounds);
}

QStringList Cells(const AgeRow& row, bool foreign) {
  QStringList out{row.deptName, row.personName};
  if (row.kind != AgeRowKind::Percent) {
    out << row.home.Format(2, true, true);
    if (foreign) out << row.foreign.Format(2, true, true);
  } else {
    // The percent row has no balance of its own, but the blanks keep its shares under the interval
    // columns.
    out << QString();
    if (foreign) out << QString();
  }
  for (const Money& m : row.intervals) out << m.Format(2, true, true);
  return out;
}

}  // namespace GrAge
