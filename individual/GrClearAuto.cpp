// Automatic clearing; see GrClearAuto.h.
#include "individual/GrClearAuto.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "books/BookSql.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace GrClear {

namespace {

// Tests the mark in memory, which the passes set as they go, so a line cleared by one pass is
// already closed for the next.
bool Open(const OpenLine& l) { return l.mark == 0; }
// A line with a bill number is left to ClearByBill alone; the other two passes skip it even when
// its bill stayed open.
bool Unbilled(const OpenLine& l) { return l.mark == 0 && l.bill.isEmpty(); }

}  // namespace

// Only open lines with a bill number are grouped. The groups hold indexes into `lines`, so the
// vector must not be reordered or resized while they are in use.
int ClearByBill(std::vector<OpenLine>& lines) {
  // Lines come in date order, so the last line of a group is its latest.
  std::map<QString, std::vector<size_t>> groups;
  for (size_t i = 0; i < lines.size(); ++i)
    if (Open(lines[i]) && !lines[i].bill.isEmpty()) groups[lines[i].bill].push_back(i);
  return ClearBalancedGroups(lines, groups, true);
}

// Pairs one debit with one credit of exactly the same amount. With debits of 100 in March and
// April and a credit of 100 in May, the March debit is taken, both lines get mark 5, and the April
// debit stays open.
int ClearOneToOne(std::vector<OpenLine>& lines) {
  // Debits of each amount in date order; each credit, in date order, takes
  // the first debit of its amount still open.
  std::map<Money, std::vector<size_t>> debits;
  for (size_t i = 0; i < lines.size(); ++i)
    if (Unbilled(lines[i]) && !lines[i].debit.IsZero()) debits[lines[i].debit].push_back(i);
  // One cursor per amount, which only moves forward, so debits already taken are not searched
  // again for later credits.
  std::map<Money, size_t> next;
  int cleared = 0;
  for (size_t c = 0; c < lines.size(); ++c) {
    OpenLine& credit = lines[c];
    if (!Unbilled(credit) || credit.credit.IsZero()) continue;
    const auto it = debits.find(credit.credit);
    if (it == debits.end()) continue;
    // A reference, so that the steps below move the stored cursor. The cursor passes over debits
    // already closed and over the credit line itself, which must not be paired with itself.
    size_t& at = next[credit.credit];
    while (at < it->second.size() && (!Open(lines[it->second[at]]) || it->second[at] == c)) ++at;
    if (at == it->second.size()) continue;
    OpenLine& debit = lines[it->second[at++]];
    // On equal dates the credit counts as the later line.
    const OpenLine& later = debit.date > credit.date ? debit : credit;
    const int mark = AutoMark(later.period);
    debit.mark = credit.mark = mark;
    cleared += 2;
  }
  return cleared;
}

// Adds debits and subtracts credits in line order and clears the whole run each time the total
// returns to zero. Debits of 100 (period 3) and 50 (period 4) and a credit of 150 (period 5) give
// 100, 150, 0: three lines with mark 5. Lines after the last zero stay open.
int ClearRunningTotal(std::vector<OpenLine>& lines) {
  Money total;
  int latest = 0;
  std::vector<size_t> run;
  int cleared = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const OpenLine& l = lines[i];
    // A line without any amount is skipped; at the start of a run it would leave the total at zero
    // and be cleared alone.
    if (!Unbilled(l) || (l.debit.IsZero() && l.credit.IsZero())) continue;
    total += l.credit.IsZero() ? l.debit : -l.credit;
    latest = std::max(latest, l.period);
    run.push_back(i);
    if (!total.IsZero()) continue;
    const int mark = AutoMark(latest);
    for (size_t k : run) lines[k].mark = mark;
    cleared += static_cast<int>(run.size());
    run.clear();
    // The total is already zero here, so only the list and the latest period need resetting.
    latest = 0;
  }
  return cleared;
}

// The order changes the result. For unbilled debits 100 and 50, then credits 150 and 50,
// ClearOneToOne pairs the two 50s first and the rest stays open; with ClearRunningTotal first, the
// first three lines would be cleared instead.
std::vector<ClearPass> IndividualPasses() { return {&ClearByBill, &ClearOneToOne, &ClearRunningTotal}; }

namespace {

// Ids per statement when the marks are written: full chunks reuse one
// prepared statement.
constexpr int kIdsPerUpdate = 256;

// Holds references to the environment, scope and passes, which must outlive it. AutoClear fills it
// by position, so the order of the fields matters.
struct AccountRun {
  LedgerEnv& env;
  const ClearScope& scope;
  const std::vector<ClearPass>& passes;
  QString mark;         // checked mark column
  QStringList keyCols;  // checked key columns
  int month = 12;
  // Periods by date, kept across all accounts of one run, so GetPeriod is asked once per distinct
  // date.
  QHash<QDate, int> periods;

  int PeriodOf(const QDate& d) {
    auto it = periods.constFind(d);
    if (it != periods.constEnd()) return *it;
    return *periods.insert(d, env.GetPeriod(d));
  }

  // The key's lines through the passes; the marks to write go to `marks`
  // (mark -> ids), the counts to `rows` when any line was cleared.
  void ClearKey(const QString& code, const QStringList& keys, std::vector<OpenLine>& lines,
                std::map<int, std::vector<qint64>>& marks, std::vector<KeyCount>& rows) {
    KeyCount count{code, keys, {}};
    bool any = false;
    // Every pass works on the same vector in turn. Its count is stored even when zero, so that
    // position i in `cleared` belongs to pass i.
    for (const ClearPass& pass : passes) {
      const int n = pass(lines);
      count.cleared.push_back(n);
      any = any || n != 0;
    }
    if (!any) return;
    // The lines were read with a NULL mark, so a nonzero one was set by these passes.
    for (const OpenLine& l : lines)
      if (l.mark != 0) marks[l.mark].push_back(l.id);
    rows.push_back(std::move(count));
  }

  void WriteMarks(const std::map<int, std::vector<qint64>>& marks) {
    DbConnection& conn = env.Conn();
    for (const auto& [value, ids] : marks) {
      // 600 ids for one mark go out as 256, 256 and 88.
      for (size_t at = 0; at < ids.size(); at += kIdsPerUpdate) {
        const size_t n = std::min<size_t>(kIdsPerUpdate, ids.size() - at);
        // IS NULL in the condition keeps a mark already stored from being overwritten.
        QString sql = QStringLiteral("UPDATE GL_accvouch SET ") + mark + QStringLiteral(" = ? WHERE ") +
                      mark + QStringLiteral(" IS NULL AND i_id IN (?");
        sql += QStringLiteral(",?").repeated(static_cast<int>(n) - 1) + QLatin1Char(')');
        QVariantList params{value};
        for (size_t k = 0; k < n; ++k) params << ids[at + k];
        conn.Execute(sql, params);
      }
    }
  }

  // Reads the account's open lines once, in key, date and id order, clears
  // key by key and writes the marks. Runs inside the account's transaction.
  std::vector<KeyCount> Run(const QString& code, bool foreign) {
    const QString keyList = keyCols.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT ") + keyList +
                  QStringLiteral(
                      ", i_id, dbill_date, cn_id, cdept_id, citem_id, md, mc, md_f, mc_f FROM GL_accvouch "
                      "WHERE ccode = ? "
                      "AND ibook = 1 AND iflag IS NULL AND ") +
                  mark + QStringLiteral(" IS NULL AND iperiod <= ?");
    // Lines with a NULL key column belong to no complete key and stay out of the clearing.
    for (const QString& k : keyCols) sql += QStringLiteral(" AND ") + k + QStringLiteral(" IS NOT NULL");
    if (foreign) sql += QStringLiteral(" AND md_f + mc_f <> 0");
    // The keys must lead the order: the loop below takes a change of key as the end of a group.
    // Date order within a key is what the passes rely on.
    sql += QStringLiteral(" ORDER BY ") + keyList + QStringLiteral(", dbill_date, i_id");
    auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly, {code, month});
    const int nk = keyCols.size();
    // Column positions follow the SELECT list. With two keys md and mc are columns 7 and 8, md_f
    // and mc_f 9 and 10, so a column added or moved there shifts these.
    const int debitAt = nk + 5 + (foreign ? 2 : 0), creditAt = debitAt + 1;

    std::vector<KeyCount> rows;
    std::map<int, std::vector<qint64>> marks;
    std::vector<OpenLine> lines;
    QStringList keys;
    // Each column read as its type straight from the row, and the date by
    // its fixed form: the read is most of a clearing's time.
    QStringList lineKeys;
    for (; !rs->Eof(); rs->MoveNext()) {
      lineKeys.clear();
      for (int k = 0; k < nk; ++k) lineKeys << rs->Text(k);
      if (lineKeys != keys) {
        if (!lines.empty()) ClearKey(code, keys, lines, marks, rows);
        lines.clear();
        keys = lineKeys;
      }
      OpenLine l;
      l.id = rs->Int(nk);
      l.date = books::sql::LineDate(rs->Fields(nk + 1));
      l.period = PeriodOf(l.date);
      l.bill = rs->Text(nk + 2);
      l.dept = rs->Text(nk + 3);
      l.item = rs->Text(nk + 4);
      l.debit = rs->Amount(debitAt);
      l.credit = rs->Amount(creditAt);
      lines.push_back(std::move(l));
    }
    // The loop clears a key only when the next one begins, so the last key is handled here.
    if (!lines.empty()) ClearKey(code, keys, lines, marks, rows);
    // The read is closed before the same connection writes the marks.
    rs.reset();
    WriteMarks(marks);
    return rows;
  }
};

}  // namespace

// Works account by account, each with its own lock and transaction, so accounts finished earlier
// keep their marks when a later one fails or the user stops.
AutoResult AutoClear(LedgerEnv& env, const ClearScope& scope, const std::vector<ClearPass>& passes, int month,
                     EngineReporter& reporter) {
  AccountRun run{env, scope, passes, DbConnection::CheckIdentifier(scope.markColumn), {}, month, {}};
  for (const QString& k : scope.keyColumns) run.keyCols << DbConnection::CheckIdentifier(k);
  const QString flag = DbConnection::CheckIdentifier(scope.accountFlag);

  AutoResult result;
  // This test has no period limit, so an account whose open lines all lie after `month` is still
  // locked and read, but yields no rows.
  QString openLine = QStringLiteral(
                         "SELECT 1 FROM GL_accvouch v WHERE v.ccode = c.ccode AND v.ibook = 1 AND "
                         "v.iflag IS NULL AND v.") +
                     run.mark + QStringLiteral(" IS NULL");
  for (const QString& k : run.keyCols)
    openLine += QStringLiteral(" AND v.") + k + QStringLiteral(" IS NOT NULL");
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT c.ccode, c.cexch_name FROM code c WHERE c.") +
                                         flag + QStringLiteral(" = 1 AND EXISTS (") + openLine +
                                         QStringLiteral(") ORDER BY c.ccode"),
                                     dbOpenSnapshot);
  std::vector<std::pair<QString, bool>> accounts;
  // An account with a currency name is cleared by its foreign amounts, the others by home amounts.
  for (; !rs->Eof(); rs->MoveNext())
    accounts.emplace_back(rs->Text(QStringLiteral("ccode")),
                          !rs->Text(QStringLiteral("cexch_name")).isEmpty());
  rs.reset();
  if (accounts.empty()) {
    reporter.Info(QStringLiteral("提示信息"), scope.nothingOpen);
    return result;
  }
  result.ran = true;

  ProgressScope progress(reporter, QStringLiteral("自动勾对"), static_cast<qint64>(accounts.size()));
  for (size_t i = 0; i < accounts.size(); ++i) {
    if (!progress.Step(static_cast<qint64>(i))) {
      result.complete = false;
      break;
    }
    const QString& code = accounts[i].first;
    // A lock call that fails counts as refused: the account is left alone
    // and listed, and no lock of it is given back.
    bool locked = false;
    try {
      locked = env.LockKm(code, -1, scope.functionId);
    } catch (const std::exception&) {
      locked = false;
    }
    if (!locked) {
      // A held account is listed and passed over; by itself it does not set `complete` to false.
      result.heldAccounts << code;
      continue;
    }
    try {
      std::vector<KeyCount> rows;
      try {
        env.Conn().RunTransaction([&] { rows = run.Run(code, accounts[i].second); });
      } catch (...) {
        // The lock is given back on failure too, before the exception goes on to the handlers
        // below that record its text.
        env.LockKm(code, 0);
        throw;
      }
      env.LockKm(code, 0);
      // Counts join the result only once the transaction has returned, so a failed account adds
      // none.
      for (KeyCount& r : rows) result.rows.push_back(std::move(r));
    } catch (const DbError& e) {
      result.error = e.Text();
    } catch (const std::exception& e) {
      result.error = QString::fromUtf8(e.what());
    }
    // The first failure ends the run; the accounts after it are not tried.
    if (!result.error.isEmpty()) {
      result.complete = false;
      reporter.Error(QStringLiteral("提示信息"),
                     QStringLiteral("科目[%1]自动勾对失败，该科目未作任何勾对：%2").arg(code, result.error));
      break;
    }
  }
  return result;
}

}  // namespace GrClear
