// The stages of a book run; see BookEngine.h.
#include "books/BookEngine.h"

#include <QHash>
#include <QMap>
#include <utility>
#include <vector>

#include "books/BookSql.h"
#include "books/CounterExpand.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace books {

QString MonthSumText(int period) { return LedgerEnv::MonthSumDigest(period); }
QString YearSumText(int period) { return LedgerEnv::YearSumDigest(period); }
QString OpeningText(int firstMonth) {
  return firstMonth == 1 ? QStringLiteral("上年结转") : QStringLiteral("期初余额");
}

QString RightsUserOf(LedgerEnv& env) {
  if (!env.Options().QryCtlSubj() || env.User().IsMaster) return {};
  return env.User().UserName;
}

namespace {

struct Account {
  QString name, engl, currency, measure;
  bool leaf = true;
};
using Chart = QHash<QString, Account>;

Chart LoadChart(DbConnection& conn) {
  Chart chart;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name, ccode_engl, cexch_name, cmeasure, bend FROM code"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    Account a;
    a.name = rs->Fields(1).toString();
    a.engl = rs->Fields(2).toString();
    a.currency = rs->Fields(3).toString().trimmed();
    a.measure = rs->Fields(4).toString().trimmed();
    a.leaf = rs->Fields(5).isNull() || rs->Fields(5).toInt() != 0;
    chart.insert(rs->Fields(0).toString(), a);
  }
  return chart;
}

// Foreign amounts of a line (or a balance row) count in a ledger only when
// they are in the ledger account's own currency; quantities likewise in its
// unit. A parent of sub-accounts in several currencies shows amounts alone.
bool SameCurrency(const Account& ledger, const Account& line) {
  return !ledger.currency.isEmpty() && ledger.currency == line.currency;
}
bool SameUnit(const Account& ledger, const Account& line) {
  return !ledger.measure.isEmpty() && ledger.measure == line.measure;
}

struct Opening {
  Figures net;  // signed balance at the start of the first month
  Figures yearDebit, yearCredit;  // movements of the months before it
};

// Column order of LinesSelect.
enum LineCol {
  kCode, kPeriod, kDate, kSign, kSignSeq, kNo, kInid, kBook, kDigest, kCounter, kMd, kMc, kMdF, kMcF, kNdS, kNcS,
  kRate, kDept, kPerson, kCus, kSup, kItemClass, kItem, kSettle, kBillNo, kBillDate, kMaker, kChecker, kOutSys,
  kSalesman, kDefine1
};

class Run {
 public:
  Run(DbConnection& conn, const BookCondition& cond, BookSink& sink, const std::function<bool(qint64)>& progress)
      : conn_(conn), cond_(cond), sink_(sink), progress_(progress) {}

  BookResult Go() {
    if (cond_.monthFrom < 1 || cond_.monthTo > 12 || cond_.monthFrom > cond_.monthTo)
      throw DbError(-1, QStringLiteral("月份范围不正确：%1 至 %2").arg(cond_.monthFrom).arg(cond_.monthTo));
    chart_ = LoadChart(conn_);
    if (cond_.grouping != BookGrouping::List) LoadOpenings();
    StreamLines();
    if (!stopped_) Finish();
    result_.status = stopped_ ? RunStatus::Stopped : RunStatus::Complete;
    if (stopped_) result_.message = QStringLiteral("查询已停止，账簿不完整");
    return result_;
  }

  BookResult& Result() { return result_; }

 private:
  const Account& AccountOf(const QString& code) {
    auto it = chart_.constFind(code);
    if (it != chart_.constEnd()) return *it;
    return missing_;
  }

  QString LedgerOf(const QString& lineCode) const {
    return cond_.grouping == BookGrouping::Merged ? cond_.mergedAccount : lineCode;
  }

  // Adds a balance or movement row of account `code` into the opening of
  // its ledger, counting foreign and quantity only where they belong.
  void AddInto(Figures& to, const QString& ledger, const QString& code, Money amount, Money foreign, double qty) {
    const Account& l = AccountOf(ledger);
    const Account& a = AccountOf(code);
    to.amount += amount;
    if (ledger == code ? !l.currency.isEmpty() : SameCurrency(l, a)) to.foreign += foreign;
    if (ledger == code ? !l.measure.isEmpty() : SameUnit(l, a)) to.quantity += qty;
  }

  void LoadOpenings() {
    sql::Where w;
    const QString openSql = sql::OpeningsSelect(cond_, w);
    auto rs = conn_.OpenRecordset(openSql, dbOpenForwardOnly, w.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString code = rs->Fields(0).toString();
      const QString ledger = LedgerOf(code);
      Opening& o = openings_[ledger];
      AddInto(o.net, ledger, code, Money::FromDb(rs->Fields(1)), Money::FromDb(rs->Fields(2)), rs->Fields(3).toDouble());
      AddInto(o.net, ledger, code, Money::FromDb(rs->Fields(4)) - Money::FromDb(rs->Fields(5)),
              Money::FromDb(rs->Fields(6)) - Money::FromDb(rs->Fields(7)),
              rs->Fields(8).toDouble() - rs->Fields(9).toDouble());
      AddInto(o.yearDebit, ledger, code, Money::FromDb(rs->Fields(4)), Money::FromDb(rs->Fields(6)),
              rs->Fields(8).toDouble());
      AddInto(o.yearCredit, ledger, code, Money::FromDb(rs->Fields(5)), Money::FromDb(rs->Fields(7)),
              rs->Fields(9).toDouble());
    }
    rs.reset();
    if (!cond_.includeUnposted || cond_.monthFrom == 1) return;
    sql::Where u;
    const QString unpostedSql = sql::UnpostedBeforeSelect(cond_, u);
    auto ur = conn_.OpenRecordset(unpostedSql, dbOpenForwardOnly, u.params);
    for (; !ur->Eof(); ur->MoveNext()) {
      const QString code = ur->Fields(0).toString();
      const QString ledger = LedgerOf(code);
      if (cond_.grouping == BookGrouping::EachAccount && cond_.leafOnly && !AccountOf(code).leaf) continue;
      Opening& o = openings_[ledger];
      const Money d = Money::FromDb(ur->Fields(1)), c = Money::FromDb(ur->Fields(2));
      const Money df = Money::FromDb(ur->Fields(3)), cf = Money::FromDb(ur->Fields(4));
      const double ds = ur->Fields(5).toDouble(), cs = ur->Fields(6).toDouble();
      AddInto(o.net, ledger, code, d - c, df - cf, ds - cs);
      AddInto(o.yearDebit, ledger, code, d, df, ds);
      AddInto(o.yearCredit, ledger, code, c, cf, cs);
    }
  }

  bool Emit(const BookRow& row) {
    if (stopped_) return false;
    ++result_.rows;
    if (!sink_.Row(row)) stopped_ = true;
    return !stopped_;
  }

  // ---- one ledger -------------------------------------------------------
  void OpenLedger(const QString& code) {
    const Account& a = AccountOf(code);
    ledger_ = BookRow();
    ledger_.account = code;
    ledger_.accountName = a.name;
    ledger_.hasForeign = !a.currency.isEmpty();
    ledger_.hasQuantity = !a.measure.isEmpty();
    ledger_.currency = a.currency;
    ledgerOpen_ = true;
    month_ = 0;
    monthDebit_ = monthCredit_ = Figures();
    const Opening o = openings_.take(code);
    run_.net = o.net;
    yearDebit_ = o.yearDebit;
    yearCredit_ = o.yearCredit;
    monthShown_ = false;
    day_ = QDate();
    dayDebit_ = dayCredit_ = Figures();
    openingPending_ = cond_.openingRow;
    // A range starting inside the month states its opening after the
    // month's earlier lines, so the row waits for the first line shown.
    if (!cond_.startDate.isValid()) EmitOpening();
  }

  void EmitOpening() {
    if (!openingPending_) return;
    openingPending_ = false;
    if (run_.net.IsZero()) return;
    BookRow row = ledger_;
    row.kind = RowKind::Opening;
    row.period = cond_.monthFrom;
    row.label = cond_.openingLabel.isEmpty() ? OpeningText(cond_.monthFrom) : cond_.openingLabel;
    SetBalance(row);
    Emit(row);
  }

  void SetBalance(BookRow& row) const {
    row.dir = run_.Dir();
    row.balance = run_.OnSide();
  }

  void EmitTotal(RowKind kind, const QString& label, const Figures& debit, const Figures& credit) {
    BookRow row = ledger_;
    row.kind = kind;
    row.period = month_;
    row.label = label;
    row.debit = debit;
    row.credit = credit;
    SetBalance(row);
    Emit(row);
  }

  void EmitDayTotal() {
    if (!day_.isValid()) return;
    BookRow row = ledger_;
    row.kind = RowKind::DayTotal;
    row.period = month_;
    row.date = day_;
    row.label = QStringLiteral("本日合计");
    row.debit = dayDebit_;
    row.credit = dayCredit_;
    SetBalance(row);
    Emit(row);
    day_ = QDate();
    dayDebit_ = dayCredit_ = Figures();
  }

  // A month whose lines all lay before the first day shown gets no total
  // rows; its movements still count in the year.
  void CloseMonth() {
    EmitDayTotal();
    if (month_ == 0) return;
    yearDebit_ += monthDebit_;
    yearCredit_ += monthCredit_;
    if (monthShown_ && cond_.monthTotals)
      EmitTotal(RowKind::MonthTotal, MonthSumText(month_), monthDebit_, monthCredit_);
    if (monthShown_ && cond_.yearTotals)
      EmitTotal(RowKind::YearTotal, YearSumText(month_), yearDebit_, yearCredit_);
    monthDebit_ = monthCredit_ = Figures();
    month_ = 0;
    monthShown_ = false;
  }

  void CloseLedger() {
    if (!ledgerOpen_) return;
    EmitOpening();
    CloseMonth();
    ledgerOpen_ = false;
  }

  // Ledgers of the accounts that have an opening but no lines, up to (not
  // including) `before`; all of them when `before` is empty.
  void OpeningOnlyLedgers(const QString& before) {
    while (!stopped_ && !openings_.isEmpty()) {
      const QString code = openings_.firstKey();
      if (!before.isEmpty() && code >= before) return;
      if (openings_.first().net.IsZero()) {
        openings_.remove(code);
        continue;
      }
      OpenLedger(code);
      CloseLedger();
    }
  }

  // ---- the lines ----------------------------------------------------------
  void FillLine(BookRow& row, const DbRecordset& rs) {
    row.kind = RowKind::Line;
    row.lineCode = rs.Fields(kCode).toString();
    const Account& la = AccountOf(row.lineCode);
    row.lineName = la.name;
    row.lineNameEngl = la.engl;
    row.lineHasForeign = !la.currency.isEmpty();
    row.lineHasQuantity = !la.measure.isEmpty();
    row.period = rs.Fields(kPeriod).toInt();
    row.date = rs.Fields(kDate).toDate();
    row.csign = rs.Fields(kSign).toString();
    row.isignseq = rs.Fields(kSignSeq).toInt();
    row.inoId = rs.Fields(kNo).toInt();
    row.inid = rs.Fields(kInid).toInt();
    row.posted = rs.Fields(kBook).toInt() == 1;
    row.digest = rs.Fields(kDigest).toString();
    row.counter = rs.Fields(kCounter).toString();
    row.rate = rs.Fields(kRate).toDouble();
    row.dept = rs.Fields(kDept).toString();
    row.person = rs.Fields(kPerson).toString();
    row.customer = rs.Fields(kCus).toString();
    row.supplier = rs.Fields(kSup).toString();
    row.itemClass = rs.Fields(kItemClass).toString();
    row.item = rs.Fields(kItem).toString();
    row.settle = rs.Fields(kSettle).toString();
    row.billNo = rs.Fields(kBillNo).toString();
    row.billDate = rs.Fields(kBillDate).toDate();
    row.maker = rs.Fields(kMaker).toString();
    row.checker = rs.Fields(kChecker).toString();
    row.outSystem = rs.Fields(kOutSys).toString();
    row.salesman = rs.Fields(kSalesman).toString();
    for (int i = 0; i < 10; ++i) row.defines[i] = rs.Fields(kDefine1 + i).toString();
  }

  void LedgerLine(const DbRecordset& rs) {
    BookRow row = ledger_;
    FillLine(row, rs);
    const bool before = cond_.startDate.isValid() && row.date < cond_.startDate;
    if (!before) {
      EmitOpening();
      if (day_.isValid() && (row.date != day_ || row.period != month_)) EmitDayTotal();
    }
    if (row.period != month_) {
      CloseMonth();
      month_ = row.period;
    }
    const Account& l = AccountOf(ledger_.account);
    const Account& a = AccountOf(row.lineCode);
    const bool own = row.lineCode == ledger_.account;
    const bool foreign = own ? !l.currency.isEmpty() : SameCurrency(l, a);
    const bool qty = own ? !l.measure.isEmpty() : SameUnit(l, a);
    row.debit.amount = Money::FromDb(rs.Fields(kMd));
    row.credit.amount = Money::FromDb(rs.Fields(kMc));
    if (foreign) {
      row.debit.foreign = Money::FromDb(rs.Fields(kMdF));
      row.credit.foreign = Money::FromDb(rs.Fields(kMcF));
    }
    if (qty) {
      row.debit.quantity = rs.Fields(kNdS).toDouble();
      row.credit.quantity = rs.Fields(kNcS).toDouble();
    }
    if (before) {
      Book(row);
      return;
    }
    ShowLine(row);
  }

  // Adds a line's figures into the month and the running balance.
  void Book(const BookRow& row) {
    monthDebit_ += row.debit;
    monthCredit_ += row.credit;
    run_.net += row.debit;
    run_.net.amount -= row.credit.amount;
    run_.net.foreign -= row.credit.foreign;
    run_.net.quantity -= row.credit.quantity;
  }

  void ShowLine(BookRow& row) {
    Book(row);
    if (cond_.dayTotals) {
      day_ = row.date;
      dayDebit_ += row.debit;
      dayCredit_ += row.credit;
    }
    monthShown_ = true;
    SetBalance(row);
    Emit(row);
  }

  void ListLine(const DbRecordset& rs) {
    BookRow row;
    FillLine(row, rs);
    row.debit.amount = Money::FromDb(rs.Fields(kMd));
    row.credit.amount = Money::FromDb(rs.Fields(kMc));
    if (row.lineHasForeign) {
      row.debit.foreign = Money::FromDb(rs.Fields(kMdF));
      row.credit.foreign = Money::FromDb(rs.Fields(kMcF));
    }
    if (row.lineHasQuantity) {
      row.debit.quantity = rs.Fields(kNdS).toDouble();
      row.credit.quantity = rs.Fields(kNcS).toDouble();
    }
    // A list line stands on one side: debit when its amount is there.
    row.dir = row.debit.amount.IsZero() ? QStringLiteral("贷") : QStringLiteral("借");
    if (row.debit.amount.IsZero())
      listCredit_ += row.credit.amount;
    else
      listDebit_ += row.debit.amount;
    Emit(row);
  }

  void StreamLines() {
    if (cond_.grouping == BookGrouping::Merged) OpenLedger(cond_.mergedAccount);
    const sql::Where w = sql::LineWhere(cond_);
    auto rs = conn_.OpenRecordset(sql::LinesSelect(cond_, w), dbOpenForwardOnly, w.params);
    for (; !rs->Eof() && !stopped_; rs->MoveNext()) {
      ++result_.lines;
      if (cond_.grouping == BookGrouping::List) {
        ListLine(*rs);
      } else {
        if (cond_.grouping == BookGrouping::EachAccount) {
          const QString code = rs->Fields(kCode).toString();
          if (!ledgerOpen_ || code != ledger_.account) {
            CloseLedger();
            OpeningOnlyLedgers(code);
            if (stopped_) break;
            OpenLedger(code);
          }
        }
        LedgerLine(*rs);
      }
      if (progress_ && (result_.lines & 511) == 0 && !progress_(result_.rows)) stopped_ = true;
    }
  }

  void Finish() {
    if (cond_.grouping == BookGrouping::List) {
      if (cond_.listTotals && result_.lines > 0) {
        BookRow d;
        d.kind = RowKind::Total;
        d.label = QStringLiteral("合计");
        d.dir = QStringLiteral("借");
        d.debit.amount = listDebit_;
        if (!Emit(d)) return;
        BookRow c;
        c.kind = RowKind::Total;
        c.dir = QStringLiteral("贷");
        c.credit.amount = listCredit_;
        Emit(c);
      }
      return;
    }
    CloseLedger();
    if (cond_.grouping == BookGrouping::EachAccount) OpeningOnlyLedgers({});
  }

  DbConnection& conn_;
  const BookCondition& cond_;
  BookSink& sink_;
  std::function<bool(qint64)> progress_;
  BookResult result_;
  bool stopped_ = false;

  Chart chart_;
  Account missing_;
  QMap<QString, Opening> openings_;

  BookRow ledger_;  // the ledger's own fields, copied into each of its rows
  bool ledgerOpen_ = false;
  SignedBalance run_;
  int month_ = 0;
  bool monthShown_ = false;  // a row of the month was shown
  bool openingPending_ = false;
  QDate day_;  // the day whose lines are in dayDebit_ / dayCredit_
  Figures dayDebit_, dayCredit_;
  Figures monthDebit_, monthCredit_, yearDebit_, yearCredit_;
  Money listDebit_, listCredit_;
};

}  // namespace

BookResult RunBook(DbConnection& conn, const BookCondition& cond, BookSink& sink,
                   const std::function<bool(qint64 rows)>& progress) {
  if (cond.expandCounter && cond.grouping != BookGrouping::List) {
    CounterExpandSink expand(sink, conn, cond);
    BookCondition plain = cond;
    plain.expandCounter = false;
    return RunBook(conn, plain, expand, progress);
  }
  Run run(conn, cond, sink, progress);
  sink.Begin();
  BookResult result;
  try {
    result = run.Go();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    result = run.Result();
    result.status = RunStatus::Failed;
    result.message = e.Text();
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    result = run.Result();
    result.status = RunStatus::Failed;
    result.message = QString::fromUtf8(e.what());
  }
  sink.Finish(result);
  return result;
}

QList<AccountEntry> RangeAccounts(DbConnection& conn, const BookCondition& cond, int grade) {
  BookCondition scope = cond;
  scope.grouping = BookGrouping::EachAccount;
  sql::Where w;
  sql::AddAccountScope(w, scope, QStringLiteral("k.ccode"));
  sql::AddRights(w, scope, QStringLiteral("k.ccode"));
  if (grade > 0) w.Add(QStringLiteral("k.igrade = ?"), {grade});
  return AccountsWhere(conn, w.text, w.params);
}

QList<AccountEntry> AccountsWhere(DbConnection& conn, const QString& where, const QVariantList& params) {
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT k.ccode, k.ccode_name, k.bend FROM code k WHERE 1 = 1") +
                             where + QStringLiteral(" ORDER BY k.ccode"),
                         dbOpenForwardOnly, params);
  QList<AccountEntry> out;
  for (; !rs->Eof(); rs->MoveNext())
    out.append({rs->Fields(0).toString(), rs->Fields(1).toString(), rs->Fields(2).isNull() || rs->Fields(2).toInt() != 0});
  return out;
}

BookCondition AccountLedger(const BookCondition& range, const AccountEntry& account, bool eachLeaf) {
  BookCondition c = range;
  if (account.leaf || eachLeaf) {
    c.grouping = BookGrouping::EachAccount;
    c.codeFrom = c.codeTo = account.code;
    c.leafOnly = true;
  } else {
    c.grouping = BookGrouping::Merged;
    c.mergedAccount = account.code;
  }
  return c;
}

}  // namespace books
