// Bank reconciliation of one account: loading, automatic and hand matching,
// undo and balance check.
#include "cashier/Match.h"

#include <QHash>
#include <map>
#include <stdexcept>

#include "cashier/CashierLog.h"
#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace BankMatch {

namespace {

// The window's date range on `column`.
QString Range(const Account& acc, const QString& column, QVariantList& params) {
  // Each bound adds its clause and its value together, so the placeholders stay in step with
  // `params`. Callers must have appended the values of the earlier placeholders before calling;
  // with both bounds null the text is empty and `params` is untouched.
  QString sql;
  if (acc.from.isValid()) {
    sql += QStringLiteral(" AND ") + column + QStringLiteral(">=?");
    params << acc.from;
  }
  if (acc.to.isValid()) {
    sql += QStringLiteral(" AND ") + column + QStringLiteral("<=?");
    params << acc.to;
  }
  return sql;
}

// The journal lines that take part in reconciliation, with their bound
// values appended to `params`.
QString JournalWhere(const Account& acc, QVariantList& params) {
  // These values belong to the placeholders of JournalLineCondition and go in first, since binding
  // is by position; Range then appends its own behind them. Any clause a caller adds must follow
  // the returned text, with its value appended after this call.
  params << YhPubMod::JournalLineParams(acc.code, acc.startDate);
  return QStringLiteral(" FROM GL_accvouch WHERE ") + YhPubMod::JournalLineCondition() +
         Range(acc, QStringLiteral("dbill_date"), params);
}

QString StatementWhere(const Account& acc, QVariantList& params) {
  params << acc.code;
  return QStringLiteral(" FROM rp_bankrecp WHERE ") + YhPubMod::StatementLineCondition() +
         Range(acc, QStringLiteral("ddate"), params);
}

// Keeps a NULL column apart from an empty text. GroupByTicket relies on it: only a NULL ticket
// keeps a line out of the groups.
std::optional<QString> OptText(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toString();
}

// The open lines of both sides as the walk sees them, in load order.
void ReadOpen(DbConnection& conn, const Account& acc, const Options& opt, std::vector<WalkLine>& journal,
              std::vector<WalkLine>& statement) {
  QVariantList jp;
  QString jsql = QStringLiteral("SELECT i_id, cn_id, csettle, dbill_date, ") +
                 (acc.foreign ? QStringLiteral("md_f, mc_f") : QStringLiteral("md, mc")) + JournalWhere(acc, jp) +
                 QStringLiteral(" AND (iflagbank=0 OR iflagbank IS NULL)");
  // The cut-off applies on top of the window's range, so the earlier of `to` and the cut-off is
  // the effective end.
  if (opt.cutOff.isValid()) {
    jsql += QStringLiteral(" AND dbill_date<=?");
    jp << opt.cutOff;
  }
  auto rs = conn.OpenRecordset(jsql + QStringLiteral(" ORDER BY i_id"), dbOpenForwardOnly, jp);
  while (!rs->Eof()) {
    WalkLine l;
    l.id = rs->Fields(0).toLongLong();
    l.ticket = OptText(rs->Fields(1));
    l.settle = OptText(rs->Fields(2));
    l.date = rs->Fields(3).toDate();
    const Money md = Money::FromDb(rs->Fields(4)), mc = Money::FromDb(rs->Fields(5));
    // Puts the journal amounts into the statement's column order, k1 for its credit and k2 for its
    // debit, so that counterparts carry equal values. With a debit direction, md 500 becomes k1 0,
    // k2 500, as does a statement debit of 500; with a credit direction, md 500 becomes k1 500, as
    // does a statement credit.
    l.k1 = acc.debitDirection ? mc : md;
    l.k2 = acc.debitDirection ? md : mc;
    // Runs once ticket, style, date and both sums are filled in; a field changed afterwards would
    // not be seen by this call.
    SetKeys(l);
    journal.push_back(std::move(l));
    rs->MoveNext();
  }
  QVariantList sp;
  QString ssql = QStringLiteral("SELECT i_id, cn_id, csettle, ddate, bd_c, mmoney") + StatementWhere(acc, sp) +
                 QStringLiteral(" AND (iflag=0 OR iflag IS NULL)");
  if (opt.cutOff.isValid()) {
    ssql += QStringLiteral(" AND ddate<=?");
    sp << opt.cutOff;
  }
  rs = conn.OpenRecordset(ssql + QStringLiteral(" ORDER BY i_id"), dbOpenForwardOnly, sp);
  while (!rs->Eof()) {
    WalkLine l;
    l.id = rs->Fields(0).toLongLong();
    l.ticket = OptText(rs->Fields(1));
    l.settle = OptText(rs->Fields(2));
    l.date = rs->Fields(3).toDate();
    const bool debit = rs->Fields(4).toInt() == 1;
    const Money m = Money::FromDb(rs->Fields(5));
    l.k1 = debit ? Money() : m;  // the statement's credit column
    l.k2 = debit ? m : Money();  // its debit column
    SetKeys(l);
    statement.push_back(std::move(l));
    rs->MoveNext();
  }
}

// Takes the later of the two dates. An invalid QDate sorts before every valid one, so when one
// side has no date the other side's date decides.
int MarkOf(LedgerEnv& env, const QDate& a, const QDate& b) { return YhPubMod::AutoMark(env, b > a ? b : a); }

// Writes marks by line key; ids of one side.
void WriteMarks(DbConnection& conn, Side side, const std::vector<std::pair<qint64, int>>& marks) {
  const QString sql = side == Side::Journal ? QStringLiteral("UPDATE GL_accvouch SET iflagbank=? WHERE i_id=?")
                                            : QStringLiteral("UPDATE rp_bankrecp SET iflag=? WHERE i_id=?");
  // One update per line, with no transaction of its own: AutoMatch calls this inside an open one,
  // so the marks of both sides are stored together or not at all.
  for (const auto& [id, mark] : marks) conn.Execute(sql, {mark, id});
}

// A ticket group of open lines of one side.
struct Group {
  std::optional<QString> ticket, settle;
  Money k1, k2;
  QDate earliest;
  std::vector<qint64> ids;
  // Turns the group into a line that CompareKeys and Walk can take. Id and date stay at their
  // defaults; the caller finds the group again by position.
  WalkLine Keys() const {
    WalkLine w;
    w.ticket = ticket;
    w.settle = settle;
    w.k1 = k1;
    w.k2 = k2;
    SetKeys(w);
    return w;
  }
};

// Groups the lines that carry a ticket by their exact ticket (and
// settlement style), as GROUP BY would.
std::vector<Group> GroupByTicket(const std::vector<WalkLine>& lines, const std::vector<bool>& taken,
                                 bool bySettle) {
  std::map<std::pair<QString, QString>, Group> groups;  // "\x01" marks a NULL style
  for (size_t i = 0; i < lines.size(); ++i) {
    const WalkLine& l = lines[i];
    // `taken` runs parallel to `lines`, so it must be built on the same order of the vector.
    if (taken[i] || !l.ticket) continue;
    // Without `bySettle` every style shares one key and the lines of a ticket fall together
    // whatever their style; the group's `settle` then stays unset.
    const QString settleKey = !bySettle ? QString() : (l.settle ? *l.settle : QStringLiteral("\x01"));
    Group& g = groups[{*l.ticket, settleKey}];
    // An empty id list means the map has just created the group, which is why the id is pushed
    // last in the loop.
    if (g.ids.empty()) {
      g.ticket = l.ticket;
      if (bySettle) g.settle = l.settle;
      g.earliest = l.date;
    }
    // The two columns are summed apart, not netted: lines of k2 300 and k2 200 on one ticket give
    // k1 0, k2 500, which agrees with a single line of 500 on the other side.
    g.k1 += l.k1;
    g.k2 += l.k2;
    // The first line may have come without a valid date; the first valid one then replaces it, and
    // after that only an earlier one does.
    if (l.date.isValid() && (!g.earliest.isValid() || l.date < g.earliest)) g.earliest = l.date;
    g.ids.push_back(l.id);
  }
  std::vector<Group> out;
  out.reserve(groups.size());
  for (auto& [key, g] : groups) out.push_back(std::move(g));
  return out;
}

}  // namespace

// The code is a copy: a caller may reload from out.code itself.
bool LoadAccount(LedgerEnv& env, QString code, int fromMonth, int toMonth, Account& out) {
  // Checked before `out` is reset, so on false the caller's account stays as it was.
  if (!env.Conn().Exists(QStringLiteral("SELECT 1 FROM code WHERE ccode=?"), {code})) return false;
  SilentReporter quiet;
  out = Account{};
  out.code = code;
  out.debitDirection = YhPubMod::GetBankDir(env, quiet, code);
  out.startDate = YhPubMod::GetDzStartDate(env, code);
  out.foreign = !YhPubMod::GetKmExch(env, code).trimmed().isEmpty();
  // PeriodDate counts months from 0 and its second argument picks the first (0) or last (1) day:
  // months 3 to 5 ask for index 2 with 0 and index 4 with 1. A month outside 1..12 leaves that
  // bound null.
  if (fromMonth >= 1 && fromMonth <= 12) out.from = env.Periods().PeriodDate(fromMonth - 1, 0);
  if (toMonth >= 1 && toMonth <= 12) out.to = env.Periods().PeriodDate(toMonth - 1, 1);
  return true;
}

std::vector<Line> LoadJournal(DbConnection& conn, const Account& acc, bool showMatched) {
  QVariantList params;
  QString sql = QStringLiteral(
                    "SELECT i_id, dbill_date, dt_date, csettle, cn_id, md, mc, md_f, mc_f, iflagbank, csign, "
                    "ino_id, cdigest") +
                JournalWhere(acc, params);
  if (!showMatched) sql += QStringLiteral(" AND (iflagbank=0 OR iflagbank IS NULL)");
  sql += QStringLiteral(" ORDER BY dbill_date, isignseq, ino_id, inid, i_id");
  std::vector<Line> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  while (!rs->Eof()) {
    Line l;
    l.id = rs->Int(QStringLiteral("i_id"));
    l.date = rs->Fields(1).toDate();
    l.ticketDate = rs->Fields(2).toDate();
    l.settle = rs->Text(QStringLiteral("csettle"));
    l.ticket = rs->Text(QStringLiteral("cn_id"));
    const Money md = Money::FromDb(rs->Fields(acc.foreign ? 7 : 5));
    const Money mc = Money::FromDb(rs->Fields(acc.foreign ? 8 : 6));
    // The skip has to advance the recordset itself, since the loop moves on only at its end;
    // without that MoveNext it would stay on this row for ever.
    if (acc.foreign && md.Abs() < Money::FromFen(1) && mc.Abs() < Money::FromFen(1)) {
      rs->MoveNext();
      continue;
    }
    // The side follows from which column holds the amount, and a negative debit is still a debit.
    // A line with md at zero is listed as credit with mc, even if that is zero too.
    l.debit = !md.IsZero();
    l.amount = l.debit ? md : mc;
    l.mark = static_cast<int>(rs->Int(QStringLiteral("iflagbank")));
    l.sign = rs->Text(QStringLiteral("csign"));
    l.voucherNo = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    l.digest = rs->Text(QStringLiteral("cdigest"));
    out.push_back(std::move(l));
    rs->MoveNext();
  }
  return out;
}

std::vector<Line> LoadStatement(DbConnection& conn, const Account& acc, bool showMatched) {
  QVariantList params;
  QString sql = QStringLiteral("SELECT i_id, ddate, csettle, cn_id, bd_c, mmoney, iflag") +
                StatementWhere(acc, params);
  if (!showMatched) sql += QStringLiteral(" AND (iflag=0 OR iflag IS NULL)");
  sql += QStringLiteral(" ORDER BY ddate, i_id");
  std::vector<Line> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  while (!rs->Eof()) {
    Line l;
    l.id = rs->Int(QStringLiteral("i_id"));
    l.date = rs->Fields(1).toDate();
    l.settle = rs->Text(QStringLiteral("csettle"));
    l.ticket = rs->Text(QStringLiteral("cn_id"));
    l.debit = rs->Int(QStringLiteral("bd_c")) == 1;
    l.amount = Money::FromDb(rs->Fields(5));
    l.mark = static_cast<int>(rs->Int(QStringLiteral("iflag")));
    out.push_back(std::move(l));
    rs->MoveNext();
  }
  return out;
}

AutoResult AutoMatch(LedgerEnv& env, const Account& acc, const Options& opt) {
  DbConnection& conn = env.Conn();
  AutoResult result;
  // These outlive the first transaction because the ticket pass works on the same vectors; the
  // indexes in `pairs` point into them as sorted, so they must not be reordered after Walk.
  std::vector<WalkLine> journal, statement;
  std::vector<std::pair<int, int>> pairs;
  // One-to-one pass: the cut-off, then every pair's marks, together.
  {
    DbTransaction tx(conn);
    if (!conn.Exists(QStringLiteral("SELECT 1 FROM code WHERE ccode=?"), {acc.code}))
      throw std::runtime_error(
          (QStringLiteral("科目库中找不到编码=") + acc.code + QStringLiteral(" 的科目。")).toStdString());
    YhPubMod::SetDzEndDate(env, acc.code, opt.cutOff);
    ReadOpen(conn, acc, opt, journal, statement);
    // Commits although nothing was matched, so that the new cut-off is kept; `ran` stays false.
    if (journal.empty() || statement.empty()) {
      tx.Commit();
      return result;
    }
    // Both sides are sorted under the same options before Walk, whose pairs are positions in these
    // sorted vectors, not line keys.
    SortLines(journal, opt);
    SortLines(statement, opt);
    pairs = Walk(journal, statement, opt);
    std::vector<std::pair<qint64, int>> jm, sm;
    jm.reserve(pairs.size());
    sm.reserve(pairs.size());
    for (const auto& [j, s] : pairs) {
      // Both lines of a pair get one mark, from the later date: a journal line of 28 March paired
      // with a statement line of 2 April is marked 4 where periods are calendar months.
      const int mark = MarkOf(env, journal[j].date, statement[s].date);
      jm.emplace_back(journal[j].id, mark);
      sm.emplace_back(statement[s].id, mark);
    }
    WriteMarks(conn, Side::Journal, jm);
    WriteMarks(conn, Side::Statement, sm);
    tx.Commit();
  }
  result.ran = true;
  result.pairs = static_cast<int>(pairs.size());
  if (!opt.sameTicket) return result;

  // Many-to-many pass over what the first pass left open.
  std::vector<bool> jTaken(journal.size()), sTaken(statement.size());
  for (const auto& [j, s] : pairs) {
    jTaken[j] = true;
    sTaken[s] = true;
  }
  std::vector<Group> jg = GroupByTicket(journal, jTaken, opt.sameSettle);
  std::vector<Group> sg = GroupByTicket(statement, sTaken, opt.sameSettle);
  // With no ticket group left on one side nothing can pair; the one-to-one result is already
  // stored and is returned as it stands.
  if (jg.empty() || sg.empty()) return result;
  // Groups compare on ticket, sums and style; the date plays no part.
  Options groupOpt = opt;
  groupOpt.dateWindow = false;
  std::vector<WalkLine> jk, sk;
  for (const Group& g : jg) jk.push_back(g.Keys());
  for (const Group& g : sg) sk.push_back(g.Keys());
  // Dates equal, so the sort and walk look at ticket, sums and style only.
  std::vector<size_t> jo(jk.size()), so(sk.size());
  // The sort moves positions instead of groups, so `jk`, `sk`, `jg` and `sg` keep their order and
  // a position still names the same group in each.
  for (size_t i = 0; i < jo.size(); ++i) jo[i] = i;
  for (size_t i = 0; i < so.size(); ++i) so[i] = i;
  // The returned comparator holds a reference to the key vector, so it may only be given one that
  // outlives the sort, as `jk` and `sk` do.
  auto byKeys = [&groupOpt](const std::vector<WalkLine>& keys) {
    return [&keys, &groupOpt](size_t a, size_t b) { return CompareKeys(keys[a], keys[b], groupOpt) < 0; };
  };
  // Stable, so groups with equal keys keep the ticket and style order that GroupByTicket's map
  // gave them and the outcome is repeatable.
  std::stable_sort(jo.begin(), jo.end(), byKeys(jk));
  std::stable_sort(so.begin(), so.end(), byKeys(sk));
  std::vector<WalkLine> js, ss;
  for (size_t i : jo) js.push_back(jk[i]);
  for (size_t i : so) ss.push_back(sk[i]);
  const auto groupPairs = Walk(js, ss, groupOpt);
  if (groupPairs.empty()) return result;
  // The one-to-one marks are stored by now: a failure here is answered
  // with them, so the window shows them and says what failed.
  AutoResult groups;
  try {
    DbTransaction tx(conn);
    for (const auto& [a, b] : groupPairs) {
      // Two steps lead back to the group: Walk's `a` is a place in the sorted keys, and `jo[a]` is
      // the place in `jg`. With jo = {2, 0, 1}, a = 0 means jg[2].
      const Group& j = jg[jo[a]];
      const Group& s = sg[so[b]];
      // The later of the two earliest dates: journal lines of 5 and 20 March against a statement
      // line of 3 April take the period of 3 April. Every line of both groups gets that mark.
      const int mark = MarkOf(env, j.earliest, s.earliest);
      std::vector<std::pair<qint64, int>> jm, sm;
      for (qint64 id : j.ids) jm.emplace_back(id, mark);
      for (qint64 id : s.ids) sm.emplace_back(id, mark);
      WriteMarks(conn, Side::Journal, jm);
      WriteMarks(conn, Side::Statement, sm);
      groups.journalMarked += static_cast<int>(j.ids.size());
      groups.statementMarked += static_cast<int>(s.ids.size());
      ++groups.groups;
    }
    tx.Commit();
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    result.groupError = e.Text();
    return result;
  }
  // The counts are copied only after the commit; on a failure the function has returned with them
  // at 0, in line with the marks not stored.
  result.journalMarked = groups.journalMarked;
  result.statementMarked = groups.statementMarked;
  result.groups = groups.groups;
  return result;
}

int ToggleMark(LedgerEnv& env, Side side, qint64 id, QString* error) {
  DbConnection& conn = env.Conn();
  const bool journal = side == Side::Journal;
  // COALESCE turns an unset mark into 0, so an invalid value can only mean that no row has this
  // id.
  const QVariant current =
      conn.Scalar(journal ? QStringLiteral("SELECT COALESCE(iflagbank, 0) FROM GL_accvouch WHERE i_id=?")
                          : QStringLiteral("SELECT COALESCE(iflag, 0) FROM rp_bankrecp WHERE i_id=?"),
                  {id});
  if (!current.isValid()) {
    if (error)
      *error = (journal ? QStringLiteral("单位日记账中索引不到 id=") : QStringLiteral("银行对账单中索引不到 id=")) +
               QString::number(id) + QStringLiteral(" 的记录");
    return -1;
  }
  // The old mark's kind does not matter: an automatic 5 and a hand mark 17 are both cleared. An
  // open line gets 17 when the login period is 5.
  const int mark = current.toInt() != 0 ? 0 : YhPubMod::HandMark(env.LoginDate().Period);
  // Clearing stores NULL, not 0, the same as UndoToMonth; the queries for open lines accept
  // either.
  conn.Execute(journal ? QStringLiteral("UPDATE GL_accvouch SET iflagbank=? WHERE i_id=?")
                       : QStringLiteral("UPDATE rp_bankrecp SET iflag=? WHERE i_id=?"),
               {mark == 0 ? QVariant() : QVariant(mark), id});
  return mark;
}

int UndoToMonth(DbConnection& conn, const QString& account, int month) {
  int cleared = 0;
  conn.RunTransaction([&] {
    // Both kinds of mark are cut back to the same month: month 10 clears 10..12 (automatic) and
    // 22..24 (by hand), while 9 and 21 stay. The range follows the stored mark, not the line's
    // date.
    cleared = conn.Execute(QStringLiteral("UPDATE GL_accvouch SET iflagbank=NULL WHERE ccode=? AND "
                                          "((iflagbank>=? AND iflagbank<=12) OR (iflagbank>=? AND iflagbank<=24)) "
                                          "AND bdelete=0"),
                           {account, month, month + 12});
    cleared += conn.Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag=NULL WHERE ccode=? AND "
                                           "((iflag>=? AND iflag<=12) OR (iflag>=? AND iflag<=24)) AND bdelete=0"),
                            {account, month, month + 12});
  });
  return cleared;
}

bool Balance::Balanced() const {
  // Compares the net of each side, not the columns: journal 1000 - 400 and statement 900 - 300
  // both give 600 and balance.
  return ((journalDebit - journalCredit) - (statementIn - statementOut)).IsNegligible();
}

// The window's `from` and `to` are left out on purpose of the totals: every matched line of the
// account counts, whatever range is on screen.
Balance CheckBalance(DbConnection& conn, const Account& acc) {
  Balance b;
  auto rs = conn.OpenRecordset(
      (acc.foreign ? QStringLiteral("SELECT SUM(md_f), SUM(mc_f)") : QStringLiteral("SELECT SUM(md), SUM(mc)")) +
          QStringLiteral(" FROM GL_accvouch WHERE ibook=1 AND (iflag IS NULL OR iflag=2) AND bdelete=0 AND "
                         "iperiod<>20 AND ccode=? AND NOT (iperiod=21 AND dbill_date>=?) AND iflagbank<>0 AND "
                         "iflagbank IS NOT NULL"),
      dbOpenSnapshot, {acc.code, acc.startDate});
  // Read without an Eof test: a SUM without GROUP BY answers exactly one row even when no line
  // qualifies.
  b.journalDebit = Money::FromDb(rs->Fields(0));
  b.journalCredit = Money::FromDb(rs->Fields(1));
  rs = conn.OpenRecordset(
      QStringLiteral("SELECT SUM(CASE WHEN bd_c=1 THEN mmoney ELSE 0 END), SUM(CASE WHEN bd_c=1 THEN 0 ELSE "
                     "mmoney END) FROM rp_bankrecp WHERE bdelete=0 AND ibegin<>0 AND ccode=? AND iflag<>0 AND "
                     "iflag IS NOT NULL"),
      dbOpenSnapshot, {acc.code});
  const Money debit = Money::FromDb(rs->Fields(0)), credit = Money::FromDb(rs->Fields(1));
  // The direction says which statement column is income: with a debit direction the debit sum is
  // `statementIn`, otherwise the credit sum is.
  b.statementIn = acc.debitDirection ? debit : credit;
  b.statementOut = acc.debitDirection ? credit : debit;
  return b;
}

}  // namespace BankMatch
