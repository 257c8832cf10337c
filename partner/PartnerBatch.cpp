// The batch print of partner detail books; see PartnerBatch.h.
#include "partner/PartnerBatch.h"

#include <map>
#include <set>

#include "books/BookEngine.h"
#include "books/PageCarry.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace partner {

namespace {

// Finds the (account, partner) pairs to print and streams the detail book of one pair at a time.
// BatchPairs narrows the work to the accounts of BatchAccounts, then merges partners from the
// archive or from grouped ledger reads into one sorted set. BatchBook runs a pair through
// RunDetail, with page carrying and row counting placed before the caller's sink. BatchPlan and
// BatchCells then serve the printing side, choosing pages and making the text of a row.
QString PartnerColumnOf(Side side) { return SideColumn(side); }

// The range of the batch over `column`: bound values, exact ends.
void AddRange(const BatchChoice& c, const QString& column, QString& sql, QVariantList& params) {
  // The text is appended as AND conditions, so `sql` must already hold a WHERE and no GROUP BY
  // yet; the archive reads carry "1 = 1" for this reason. Values join `params` in placeholder
  // order, after those already bound.
  if (!c.from.isEmpty()) {
    sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
    params << c.from;
  }
  if (!c.to.isEmpty()) {
    sql += QStringLiteral(" AND ") + column + QStringLiteral(" <= ?");
    params << c.to;
  }
}

// Hands the rows on and counts them.
class Counted : public books::BookSink {
 public:
  explicit Counted(books::BookSink& next) : next_(next) {}
  void Begin() override { next_.Begin(); }
  bool Row(const books::BookRow& r) override {
    // Counts the row before passing it on, so a row the next sink answers with false is counted
    // too.
    ++rows;
    return next_.Row(r);
  }
  void Finish(const books::BookResult& r) override { next_.Finish(r); }
  qint64 rows = 0;

 private:
  // Held by reference: the wrapped sink must outlive this one.
  books::BookSink& next_;
};

}  // namespace

QStringList BatchAccounts(DbConnection& conn, const BatchChoice& c) {
  QString sql = QStringLiteral("SELECT ccode FROM code WHERE bend = 1 AND ") +
                (c.side == Side::Customer ? QStringLiteral("bcus = 1") : QStringLiteral("bsup = 1"));
  QVariantList params;
  if (!c.account.isEmpty()) {
    // The predicate brings its own placeholders, so its text and its params must be added
    // together.
    const CodeRules::SqlPredicate p = CodeRules::CodeAndSubs(QStringLiteral("ccode"), c.account);
    sql += QStringLiteral(" AND ") + p.text;
    params += p.params;
  }
  sql += QStringLiteral(" ORDER BY ccode");
  QStringList out;
  for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString();
  return out;
}

std::vector<BatchPair> BatchPairs(DbConnection& conn, const BatchChoice& c) {
  const QStringList accounts = BatchAccounts(conn, c);
  if (accounts.isEmpty()) return {};
  const QString col = PartnerColumnOf(c.side);
  // The set removes pairs found by both the lines and the opening balances, and its order, account
  // then partner, becomes the print order.
  std::set<std::pair<QString, QString>> pairs;
  QHash<QString, QString> names;
  const QString archive = c.side == Side::Customer
                              ? QStringLiteral("SELECT cCusCode, cCusAbbName FROM Customer WHERE 1 = 1")
                              : QStringLiteral("SELECT cVenCode, cVenAbbName FROM Vendor WHERE 1 = 1");
  {
    QString sql = archive;
    QVariantList params;
    AddRange(c, c.side == Side::Customer ? QStringLiteral("cCusCode") : QStringLiteral("cVenCode"), sql,
             params);
    for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext())
      names.insert(rs->Fields(0).toString(), rs->Fields(1).toString());
  }
  // The ledger reads below are not limited by account; their rows are checked against this set
  // instead, which keeps out accounts that are not end accounts of the side.
  const QSet<QString> scope(accounts.begin(), accounts.end());
  // Crosses accounts with archive partners without looking at the ledger: 3 accounts and 200
  // partners give 600 pairs. Paging by year takes the other branch even when allNone is set.
  if (c.allNone && !c.pagesByYear) {
    for (const QString& a : accounts)
      for (auto it = names.cbegin(); it != names.cend(); ++it) pairs.insert({a, it.key()});
  } else {
    // Posted valid lines from the first month on.
    QString sql =
        QStringLiteral("SELECT ccode, ") + col + QStringLiteral(" FROM GL_accvouch WHERE ") + col +
        QStringLiteral(" IS NOT NULL AND iperiod >= ? AND ibook = 1 AND (iflag IS NULL OR iflag = 2)");
    // The period is bound first because its placeholder precedes those of AddRange. There is no
    // upper period: with m1 = 3 and m2 = 6 a line in period 9 still qualifies its pair.
    QVariantList params{c.m1};
    AddRange(c, col, sql, params);
    sql += QStringLiteral(" GROUP BY ccode, ") + col;
    for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext())
      if (scope.contains(rs->Fields(0).toString()))
        pairs.insert({rs->Fields(0).toString(), rs->Fields(1).toString()});
    if (c.haveQc && !c.pagesByYear) {
      QString open = QStringLiteral("SELECT ccode, ") + col + QStringLiteral(" FROM GL_accass WHERE ") + col +
                     QStringLiteral(
                         " IS NOT NULL AND iperiod = ? AND (COALESCE(mb, 0) <> 0 OR COALESCE(mb_f, 0) <> 0 "
                         "OR COALESCE(nb_s, 0) <> 0)");
      QVariantList p{c.m1};
      AddRange(c, col, open, p);
      open += QStringLiteral(" GROUP BY ccode, ") + col;
      for (auto rs = conn.OpenRecordset(open, dbOpenForwardOnly, p); !rs->Eof(); rs->MoveNext())
        if (scope.contains(rs->Fields(0).toString()))
          pairs.insert({rs->Fields(0).toString(), rs->Fields(1).toString()});
    }
  }
  std::vector<BatchPair> out;
  // Partners found in the ledger but not in the archive stay in the list with an empty name.
  for (const auto& [account, partner] : pairs) out.push_back({account, partner, names.value(partner)});
  return out;
}

void BatchBook(DbConnection& conn, const BatchChoice& c, const BatchPair& pair, int rowsPerPage,
               books::BookSink& sink) {
  PartnerQuery q;
  // The three-column detail ledgers: units digit 3 in the customer (2x) and supplier (3x) decades.
  q.code = c.side == Side::Customer ? 23 : 33;
  q.first = Item::Partner;
  q.second = Item::Account;
  q.account = pair.account;
  q.partner = pair.partner;
  q.m1 = c.pagesByYear ? 1 : c.m1;
  q.m2 = c.m2;
  // Rows travel from RunDetail through `carry` to `rows` and then to `sink`. Counting after the
  // carry sink means the count covers what really reached the caller, carry rows included.
  Counted rows(sink);
  books::PageCarrySink carry(rows, rowsPerPage);
  const books::BookResult r = RunDetail(conn, q, carry);
  // Must come before the empty test, or a failed run would print as a book without movements.
  if (r.status == books::RunStatus::Failed) throw DbError(-1, r.message);
  if (rows.rows == 0) {
    // A pair printed without anything: its opening, level.
    books::BookRow opening;
    opening.kind = books::RowKind::Opening;
    opening.account = pair.account;
    opening.label = books::OpeningText(c.m1);
    opening.dir = QStringLiteral("平");
    opening.period = c.m1;
    sink.Row(opening);
  }
}

// dept::BatchChoice is a separate type of the same name; just the four paging fields are copied,
// and its other fields keep their defaults.
dept::PagePlan BatchPlan(const std::vector<int>& rowPeriods, int rowsPerPage, const BatchChoice& c) {
  dept::BatchChoice pages;
  pages.lastPage = c.lastPage;
  pages.m1 = c.m1;
  pages.m2 = c.m2;
  pages.pagesByYear = c.pagesByYear;
  return dept::PlanLedgerPages(rowPeriods, rowsPerPage, pages);
}

// Date and voucher cells are filled for lines alone; other rows leave them blank and put their
// label in the digest cell. A voucher with sign X and number 7 gives "X-0007"; a number above 9999
// is written in full.
QStringList BatchCells(const books::BookRow& row, const FigureFormat& format) {
  const bool line = row.kind == books::RowKind::Line;
  QStringList out;
  out << (line && row.date.isValid() ? QString::number(row.date.month()).rightJustified(2, QLatin1Char('0'))
                                     : QString())
      << (line && row.date.isValid() ? QString::number(row.date.day()).rightJustified(2, QLatin1Char('0'))
                                     : QString())
      << (line && row.inoId != 0
              ? row.csign + QLatin1Char('-') + QString::number(row.inoId).rightJustified(4, QLatin1Char('0'))
              : QString())
      << (line ? (row.posted ? QString() : QStringLiteral("*")) + row.digest : row.label);
  // The first two figure cells are dropped, since the four cells above take the place of the
  // leading columns here.
  out << FormatMxzFigures(FiguresOf(row), format).mid(2);
  return out;
}

}  // namespace partner
