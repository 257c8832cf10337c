// The monthly comprehensive detail ledger; see MonthlyLedger.h.
#include "books/MonthlyLedger.h"

#include <QHash>
#include <QMap>
#include <array>

#include "bookframe/YujMod.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace books {

QString MonthNetText(int period, Money debit, Money credit, bool debitAccount) {
  const Money net = debitAccount ? debit - credit : credit - debit;
  return LedgerEnv::MonthSumDigest(period) + QStringLiteral("(月净额：") +
         (net.IsZero() ? QStringLiteral("0") : YujMod::FormatMoney(net)) + QLatin1Char(')');
}

namespace {

struct ChartAccount {
  QString code, name, currency, measure;
  int grade = 1;
  bool leaf = true;
  bool debit = true;
};

// What one account shows in one month.
struct Month {
  Figures open;         // signed balance at the start of the month (debit positive)
  bool opened = false;  // an opening row is shown
  Figures debit, credit;
  Figures yearDebit, yearCredit;  // from month 1 to the end of the month
  bool lines = false;
};
using Months = std::array<Month, 13>;  // by period 1..12

Figures Signed(const QString& dir, const Figures& onSide) {
  if (dir != QStringLiteral("贷")) return onSide;
  return Figures{-onSide.amount, -onSide.foreign, -onSide.quantity};
}

Figures Minus(Figures a, const Figures& b) {
  a.amount -= b.amount;
  a.foreign -= b.foreign;
  a.quantity -= b.quantity;
  return a;
}

// Gathers the months of every end account from an engine run that starts in
// month 1: the opening, each month's totals and the cumulative totals; the
// balance carried into a month is the one after the last row before it.
class MonthsSink : public BookSink {
 public:
  explicit MonthsSink(QHash<QString, Months>& out) : out_(out) {}
  bool Row(const BookRow& row) override {
    if (row.account != account_ || row.key != key_) {
      Close();
      account_ = row.account;
      key_ = row.key;
      months_ = Months();
      net_ = Figures();
      month_ = 1;
    }
    switch (row.kind) {
      case RowKind::Opening:
        net_ = Signed(row.dir, row.balance);
        break;
      case RowKind::Line:
        Reach(row.period);
        months_[static_cast<size_t>(row.period)].lines = true;
        net_ = Signed(row.dir, row.balance);
        break;
      case RowKind::MonthTotal:
        months_[static_cast<size_t>(row.period)].debit = row.debit;
        months_[static_cast<size_t>(row.period)].credit = row.credit;
        break;
      case RowKind::YearTotal:
        months_[static_cast<size_t>(row.period)].yearDebit = row.debit;
        months_[static_cast<size_t>(row.period)].yearCredit = row.credit;
        break;
      default:
        break;
    }
    return true;
  }
  void Finish(const BookResult&) override { Close(); }

 private:
  // Months up to `period` start from the balance so far.
  void Reach(int period) {
    for (; month_ <= period; ++month_) {
      Month& m = months_[static_cast<size_t>(month_)];
      m.open = net_;
      m.opened = !net_.IsZero();
    }
  }
  void Close() {
    if (account_.isEmpty()) return;
    Reach(12);
    // A month without lines carries the cumulative totals of the month before.
    for (int p = 2; p <= 12; ++p) {
      Month& m = months_[static_cast<size_t>(p)];
      if (!m.lines) {
        m.yearDebit = months_[static_cast<size_t>(p - 1)].yearDebit;
        m.yearCredit = months_[static_cast<size_t>(p - 1)].yearCredit;
      }
    }
    out_.insert(account_, months_);
    account_.clear();
  }

  QHash<QString, Months>& out_;
  QString account_;
  QStringList key_;
  Months months_;
  Figures net_;
  int month_ = 1;
};

class Monthly {
 public:
  Monthly(DbConnection& conn, const MonthlyCondition& cond) : conn_(conn), cond_(cond) {}

  // Reads the accounts under the first-level account; false when the range
  // holds no end account.
  bool LoadChart() {
    BookCondition top;
    top.codeFrom = top.codeTo = cond_.topAccount;
    top.leafOnly = false;
    top.rightsUser = cond_.rightsUser;
    sql::Where w;
    sql::AddAccountScope(w, top, QStringLiteral("k.ccode"));
    sql::AddRights(w, top, QStringLiteral("k.ccode"));
    auto rs = conn_.OpenRecordset(
        QStringLiteral(
            "SELECT k.ccode, k.ccode_name, k.igrade, k.bend, k.bproperty, k.cexch_name, k.cmeasure "
            "FROM code k WHERE 1 = 1") +
            w.text + QStringLiteral(" ORDER BY k.ccode"),
        dbOpenForwardOnly, w.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      ChartAccount a;
      a.code = rs->Fields(0).toString();
      a.name = rs->Fields(1).toString();
      a.grade = rs->Fields(2).toInt();
      a.leaf = rs->Fields(3).isNull() || rs->Fields(3).toInt() != 0;
      a.debit = rs->Fields(4).isNull() || rs->Fields(4).toInt() != 0;
      a.currency = rs->Fields(5).toString().trimmed();
      a.measure = rs->Fields(6).toString().trimmed();
      chart_.append(a);
    }
    if (chart_.isEmpty()) return false;
    lo_ = cond_.codeFrom.isEmpty() ? chart_.first().code : cond_.codeFrom;
    hi_ = cond_.codeTo.isEmpty() ? chart_.last().code : cond_.codeTo;
    for (const ChartAccount& a : chart_) {
      const bool inRange = (a.code >= lo_ && a.code <= hi_) || a.code.startsWith(hi_);
      if (a.leaf && inRange) leaves_.append(a);
    }
    return !leaves_.isEmpty();
  }

  BookCondition LeafCondition(int monthFrom) const {
    BookCondition c;
    c.grouping = BookGrouping::EachAccount;
    c.codeFrom = lo_;
    c.codeTo = hi_;
    c.leafOnly = true;
    c.monthFrom = monthFrom;
    c.monthTo = cond_.monthTo;
    c.includeUnposted = cond_.includeUnposted;
    c.rightsUser = cond_.rightsUser;
    return c;
  }

  // The upper accounts of the range with their month figures, summed from
  // the end accounts below them; foreign and quantity figures count only in
  // the upper account's own currency and unit.
  void SumUppers(const QHash<QString, Months>& leafMonths) {
    for (const ChartAccount& u : chart_) {
      if (u.leaf || u.grade < cond_.firstGrade) continue;
      bool any = false;
      Months sum;
      for (const ChartAccount& c : leaves_) {
        if (c.grade <= u.grade || !c.code.startsWith(u.code)) continue;
        any = true;
        const auto it = leafMonths.constFind(c.code);
        if (it == leafMonths.constEnd()) continue;
        const bool fc = !u.currency.isEmpty() && u.currency == c.currency;
        const bool qty = !u.measure.isEmpty() && u.measure == c.measure;
        for (int p = cond_.monthFrom; p <= cond_.monthTo; ++p) {
          const Month& m = (*it)[static_cast<size_t>(p)];
          Month& s = sum[static_cast<size_t>(p)];
          s.opened = s.opened || m.opened;
          Add(s.open, m.open, fc, qty);
          Add(s.debit, m.debit, fc, qty);
          Add(s.credit, m.credit, fc, qty);
          Add(s.yearDebit, m.yearDebit, fc, qty);
          Add(s.yearCredit, m.yearCredit, fc, qty);
        }
      }
      if (any) uppers_.insert(u.code, sum);
    }
  }

  const QList<ChartAccount>& Chart() const { return chart_; }
  const QMap<QString, Months>& Uppers() const { return uppers_; }

 private:
  static void Add(Figures& to, const Figures& f, bool fc, bool qty) {
    to.amount += f.amount;
    if (fc) to.foreign += f.foreign;
    if (qty) to.quantity += f.quantity;
  }

  DbConnection& conn_;
  const MonthlyCondition& cond_;
  QList<ChartAccount> chart_;
  QList<ChartAccount> leaves_;
  QString lo_, hi_;
  QMap<QString, Months> uppers_;
};

// Turns the engine's rows of the end accounts into the monthly ledger: an
// opening row in every month where the balance carried in is not zero, the
// month totals with their net, and the upper accounts' rows in code order.
class MonthlySink : public BookSink {
 public:
  MonthlySink(BookSink& next, const MonthlyCondition& cond, const QList<ChartAccount>& chart,
              const QHash<QString, Months>& leafMonths, const QMap<QString, Months>& uppers)
      : next_(next), cond_(cond), leafMonths_(leafMonths), uppers_(uppers), nextUpper_(uppers.constBegin()) {
    for (const ChartAccount& a : chart) chart_.insert(a.code, a);
  }

  void Begin() override { next_.Begin(); }

  bool Row(const BookRow& in) override {
    if (in.account != account_ || in.key != key_) {
      if (!CloseLeaf() || !UppersBefore(in.account)) return false;
      account_ = in.account;
      key_ = in.key;
      month_ = cond_.monthFrom - 1;
    }
    if (in.kind == RowKind::Opening) return true;  // each month's opening is made below
    if (in.kind == RowKind::Line && in.period > month_ && !OpeningsUpTo(in.period)) return false;
    BookRow row = in;
    row.accountName = LeafName(in.account);
    if (row.kind == RowKind::MonthTotal)
      row.label =
          MonthNetText(row.period, row.debit.amount, row.credit.amount, chart_.value(in.account).debit);
    return next_.Row(row);
  }

  void Finish(const BookResult& result) override {
    if (result.IsComplete() && CloseLeaf()) UppersBefore({});
    next_.Finish(result);
  }

 private:
  QString LeafName(const QString& code) const {
    const ChartAccount a = chart_.value(code);
    return QString(2 * qMax(0, a.grade - 1), QLatin1Char(' ')) + a.name;
  }

  BookRow Base(const QString& code) const {
    const ChartAccount a = chart_.value(code);
    BookRow row;
    row.account = code;
    row.hasForeign = !a.currency.isEmpty();
    row.hasQuantity = !a.measure.isEmpty();
    row.currency = a.currency;
    return row;
  }

  static void SetBalance(BookRow& row, const Figures& net) {
    const SignedBalance b{net};
    row.dir = b.Dir();
    row.balance = b.OnSide();
  }

  BookRow OpeningRow(const QString& code, int period, const Figures& open) const {
    BookRow row = Base(code);
    row.kind = RowKind::Opening;
    row.period = period;
    row.label = OpeningText(period);
    SetBalance(row, open);
    return row;
  }

  // The openings of the current end account for the months after the last
  // one written, up to `period`.
  bool OpeningsUpTo(int period) {
    const auto it = leafMonths_.constFind(account_);
    for (++month_; month_ <= period; ++month_) {
      if (it == leafMonths_.constEnd()) continue;
      const Month& m = (*it)[static_cast<size_t>(month_)];
      if (!m.opened) continue;
      BookRow row = OpeningRow(account_, month_, m.open);
      row.accountName = LeafName(account_);
      if (!next_.Row(row)) return false;
    }
    month_ = period;
    return true;
  }

  bool CloseLeaf() {
    if (account_.isEmpty()) return true;
    const bool ok = OpeningsUpTo(cond_.monthTo);
    account_.clear();
    return ok;
  }

  // The rows of every upper account that sorts before `code` (all of the
  // rest when it is empty).
  bool UppersBefore(const QString& code) {
    for (; nextUpper_ != uppers_.constEnd(); ++nextUpper_) {
      if (!code.isEmpty() && nextUpper_.key() >= code) return true;
      if (!UpperRows(nextUpper_.key(), nextUpper_.value())) return false;
    }
    return true;
  }

  bool UpperRows(const QString& code, const Months& months) {
    const ChartAccount a = chart_.value(code);
    for (int p = cond_.monthFrom; p <= cond_.monthTo; ++p) {
      const Month& m = months[static_cast<size_t>(p)];
      if (m.opened) {
        BookRow open = OpeningRow(code, p, m.open);
        open.accountName = a.name;
        if (!next_.Row(open)) return false;
      }
      Figures close = m.open;
      close += m.debit;
      close = Minus(close, m.credit);
      BookRow month = Base(code);
      month.accountName = a.name;
      month.kind = RowKind::MonthTotal;
      month.period = p;
      month.label = MonthNetText(p, m.debit.amount, m.credit.amount, a.debit);
      month.debit = m.debit;
      month.credit = m.credit;
      SetBalance(month, close);
      if (!next_.Row(month)) return false;
      BookRow year = month;
      year.kind = RowKind::YearTotal;
      year.label = LedgerEnv::YearSumDigest(p, 0, false);
      year.debit = m.yearDebit;
      year.credit = m.yearCredit;
      if (!next_.Row(year)) return false;
    }
    return true;
  }

  BookSink& next_;
  const MonthlyCondition& cond_;
  QHash<QString, ChartAccount> chart_;
  const QHash<QString, Months>& leafMonths_;
  const QMap<QString, Months>& uppers_;
  QString account_;
  QStringList key_;
  int month_ = 0;
  QMap<QString, Months>::const_iterator nextUpper_;
};

}  // namespace

QList<AccountEntry> FirstGradeAccounts(DbConnection& conn, const QString& rightsUser) {
  BookCondition all;
  all.rightsUser = rightsUser;
  return RangeAccounts(conn, all, 1);
}

bool HasEndAccounts(DbConnection& conn, const MonthlyCondition& cond) {
  Monthly monthly(conn, cond);
  return monthly.LoadChart();
}

bool RangeGranted(DbConnection& conn, const MonthlyCondition& cond, const QString& rightsUser) {
  if (rightsUser.isEmpty()) return true;
  BookCondition c;
  c.codeFrom = cond.codeFrom.isEmpty() ? cond.topAccount : cond.codeFrom;
  c.codeTo = cond.codeTo.isEmpty() ? cond.topAccount : cond.codeTo;
  sql::Where w;
  sql::AddAccountScope(w, c, QStringLiteral("k.ccode"));
  w.Add(QStringLiteral("NOT EXISTS (SELECT 1 FROM GL_mcodeauth g WHERE g.itype = 1 AND g.username = ? AND "
                       "g.cauth = k.ccode)"),
        {rightsUser});
  return !conn.Exists(QStringLiteral("SELECT 1 FROM code k WHERE 1 = 1") + w.text, w.params);
}

BookResult RunMonthlyLedger(DbConnection& conn, const MonthlyCondition& cond, BookSink& sink,
                            const std::function<bool(qint64 rows)>& progress) {
  Monthly monthly(conn, cond);
  BookResult refused;
  refused.status = RunStatus::Failed;
  try {
    if (cond.monthFrom < 1 || cond.monthTo > 12 || cond.monthFrom > cond.monthTo)
      refused.message = QStringLiteral("月份范围不正确：%1 至 %2").arg(cond.monthFrom).arg(cond.monthTo);
    else if (!monthly.LoadChart())
      refused.message = QStringLiteral("该范围内没有末级科目");
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    refused.message = e.Text();
  }
  if (!refused.message.isEmpty()) {
    sink.Begin();
    sink.Finish(refused);
    return refused;
  }
  // Pass one: each end account's months from month 1, so that the
  // cumulative totals and the balances carried in are those of the year.
  QHash<QString, Months> leafMonths;
  MonthsSink gather(leafMonths);
  const BookResult first = RunBook(conn, monthly.LeafCondition(1), gather, progress);
  if (!first.IsComplete()) {
    sink.Begin();
    sink.Finish(first);
    return first;
  }
  monthly.SumUppers(leafMonths);
  // Pass two: the rows of the months asked for.
  MonthlySink rows(sink, cond, monthly.Chart(), leafMonths, monthly.Uppers());
  return RunBook(conn, monthly.LeafCondition(cond.monthFrom), rows, progress);
}

}  // namespace books
