// The stages of a book run; see BookEngine.h.
#include "books/BookEngine.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <utility>
#include <vector>

#include "books/BookSql.h"
#include "books/CounterExpand.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbKeyList.h"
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

QString ProjectItemTable(const QString& itemClass) {
  if (itemClass.isEmpty()) return {};
  for (QChar c : itemClass)
    if (c.unicode() >= 128 || !(c.isLetterOrNumber() || c == QLatin1Char('_'))) return {};
  return QStringLiteral("fitemss") + itemClass;
}

namespace {

// The columns of the chart read, the same in every form of it.
constexpr const char* kChartColumns = "SELECT ccode, ccode_name, ccode_engl, cexch_name, cmeasure, bend FROM code";

// The accounts a run can meet: its ledgers' and its lines' accounts all lie
// in the condition's account scope (and a merged ledger's own account). The
// scope is read as it is, however many accounts or ranges it names: its
// codes resolved (sql::ResolveScope) as one bound list sought code by code,
// several ranges as one bound list of prefixes each sought as its range of
// the chart's code index, one range as that range. So the read covers the
// accounts the book reads, the accounts it never prints cost nothing, and
// the statement's text is the same for five ranges and for five thousand.
// A list without any scope meets every account of the chart.
ChartRead ChartReadOfResolved(const DbConnection& conn, const BookCondition& cond) {
  const DbDialect d = cond.dialect.value_or(DialectOf(conn));
  const QString columns = QString::fromLatin1(kChartColumns);
  QString scope;
  QVariantList values;
  if (cond.scopeCodes) {
    scope = DbKeyList::InSql(d, QStringLiteral("ccode"));
    values << DbKeyList::Value(*cond.scopeCodes);
  } else if (cond.accountPrefixes.size() > 1) {
    scope = DbKeyList::UnderAnySql(d, QStringLiteral("ccode"));
    values << DbKeyList::Value(cond.accountPrefixes);
  } else if (cond.grouping != BookGrouping::List || !cond.accountPrefixes.isEmpty()) {
    sql::Where w;
    sql::AddAccountScope(w, cond, QStringLiteral("ccode"));
    if (!w.text.isEmpty()) scope = QStringLiteral("1 = 1") + w.text;
    values = w.params;
  }
  if (scope.isEmpty()) return {columns, {}};
  ChartRead read{columns + QStringLiteral(" WHERE ") + scope, values};
  // A merged ledger's own account beside its scope, as a statement of its
  // own: OR'ed to the scope's list, the server reads the whole chart to
  // test each row against both.
  if (cond.grouping == BookGrouping::Merged) {
    read.text = columns + QStringLiteral(" WHERE ccode = ? UNION ALL ") + read.text;
    read.params.prepend(cond.mergedAccount);
  }
  return read;
}

}  // namespace

ChartRead ChartReadOf(DbConnection& conn, const BookCondition& cond) {
  BookCondition scoped = cond;
  sql::ResolveScope(conn, scoped);
  return ChartReadOfResolved(conn, scoped);
}

namespace {

struct Account {
  QString name, engl, currency, measure;
  bool leaf = true;
};
using Chart = QHash<QString, Account>;

Chart LoadChart(DbConnection& conn, const BookCondition& cond) {
  Chart chart;
  const ChartRead read = ChartReadOfResolved(conn, cond);
  auto rs = conn.OpenRecordset(read.text, dbOpenForwardOnly, read.params);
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
  return CodeRules::TwinCounts(ledger.currency, line.currency);
}
bool SameUnit(const Account& ledger, const Account& line) { return CodeRules::TwinCounts(ledger.measure, line.measure); }

struct Opening {
  QString account;  // the ledger's account
  QStringList key;  // its key values
  Figures net;  // signed balance at the start of the first month
  Figures yearDebit, yearCredit;  // movements of the months before it
};

// A ledger's place in book order: its account, then its key values. The
// separator sorts below every character of a code, so that the text sorts
// as the statement orders (account, key...). Departments by name stand
// under their place in the archive's name order (`deptRanks`, of equal
// width; "0…" for a department the archive lacks) before their code.
QString LedgerId(const QString& account, const QStringList& key, const std::vector<AuxItem>& items,
                 const QHash<QString, QString>& deptRanks) {
  QString id = account;
  for (int i = 0; i < key.size(); ++i) {
    id += QChar(0x1f);
    if (!deptRanks.isEmpty() && items[static_cast<size_t>(i)] == AuxItem::Dept)
      id += deptRanks.value(key[i], QString(8, QLatin1Char('0')));
    id += key[i];
  }
  return id;
}

// Names of the key's items from their archives, read once per run.
class KeyNames {
 public:
  // A key item that the run pins to one value (the line filter's, or the
  // value every ledger is shown under) has that one name read; the others
  // their whole archive.
  void Load(DbConnection& conn, const BookCondition& cond) {
    const bool customer = cond.partner == PartnerKind::Customer;
    for (size_t i = 0; i < cond.key.size(); ++i) {
      const AuxItem item = cond.key[i];
      const QString pinned = PinnedValue(cond, i);
      if (!pinned.isEmpty()) {
        if (const char* one = OneNameSql(item)) {
          Read(conn, item, QString::fromLatin1(one), {}, {pinned});
          continue;
        }
      }
      switch (item) {
        case AuxItem::PartnerClass:
          Read(conn, item,
               customer ? QStringLiteral("SELECT cCCCode, cCCName FROM CustomerClass")
                        : QStringLiteral("SELECT cVCCode, cVCName FROM VendorClass"));
          break;
        case AuxItem::District:
          Read(conn, item, QStringLiteral("SELECT cDCCode, cDCName FROM DistrictClass"));
          break;
        case AuxItem::Dept:
          Read(conn, item, QStringLiteral("SELECT cDepCode, cDepName FROM Department"));
          break;
        case AuxItem::Person:
          Read(conn, item, QStringLiteral("SELECT cPersonCode, cPersonName FROM Person"));
          break;
        case AuxItem::Customer:
          Read(conn, item, QStringLiteral("SELECT cCusCode, COALESCE(cCusAbbName, cCusName) FROM Customer"));
          break;
        case AuxItem::Supplier:
          Read(conn, item, QStringLiteral("SELECT cVenCode, COALESCE(cVenAbbName, cVenName) FROM Vendor"));
          break;
        case AuxItem::ItemClass:
          Read(conn, item, QStringLiteral("SELECT citem_class, citem_text FROM fitem"));
          break;
        default:
          break;
      }
    }
  }

  // Names of `item` read before the run; Load reads that item no more. The
  // projects' names are those of class `cls`.
  void Seed(AuxItem item, const QHash<QString, QString>& names, const QString& cls = {}) {
    names_.insert(Slot(item, item == AuxItem::Item ? cls : QString()), names);
  }

  // A run whose lines all carry one project names that one alone: its
  // class's item table may hold thousands.
  void OnlyItem(const QString& item) { onlyItem_ = item; }
  // The projects' names of class `cls` read now, before the lines: a read
  // asked while they stream in makes a server's connection first take the
  // rest of them into memory.
  void ReadItems(DbConnection& conn, const QString& cls) { ItemName(conn, cls, onlyItem_); }

  // The names of `values`, the key's values in order; a project's name
  // comes from its class's item table (`itemClass` when the key has no class).
  QStringList Of(DbConnection& conn, const std::vector<AuxItem>& key, const QStringList& values,
                 const QString& itemClass) {
    QStringList out;
    QString cls = itemClass;
    for (size_t i = 0; i < key.size(); ++i) {
      const QString& v = values.at(static_cast<int>(i));
      if (key[i] == AuxItem::ItemClass) cls = v;
      if (key[i] == AuxItem::Item) {
        out << ItemName(conn, cls, v);
        continue;
      }
      out << names_.value(Slot(key[i], QString())).value(v);
    }
    return out;
  }

 private:
  static QString Slot(AuxItem item, const QString& cls) {
    return QString::number(static_cast<int>(item)) + QLatin1Char('|') + cls;
  }

  // The one value of key item `i` of every ledger of the run; empty when
  // its ledgers take several.
  static QString PinnedValue(const BookCondition& cond, size_t i) {
    const QString as = cond.keyAs.value(static_cast<int>(i));
    if (!as.isEmpty()) return as;
    const LineFilter& f = cond.lines;
    switch (cond.key[i]) {
      case AuxItem::Dept:
        return f.deptFrom.isEmpty() && f.deptTo.isEmpty() ? f.dept : QString();
      case AuxItem::Person:
        return f.person;
      case AuxItem::Customer:
        return f.customer;
      case AuxItem::Supplier:
        return f.supplier;
      default:
        return {};
    }
  }

  // The name of one archive row of `item`; null for the items read otherwise.
  static const char* OneNameSql(AuxItem item) {
    switch (item) {
      case AuxItem::Dept:
        return "SELECT cDepCode, cDepName FROM Department WHERE cDepCode = ?";
      case AuxItem::Person:
        return "SELECT cPersonCode, cPersonName FROM Person WHERE cPersonCode = ?";
      case AuxItem::Customer:
        return "SELECT cCusCode, COALESCE(cCusAbbName, cCusName) FROM Customer WHERE cCusCode = ?";
      case AuxItem::Supplier:
        return "SELECT cVenCode, COALESCE(cVenAbbName, cVenName) FROM Vendor WHERE cVenCode = ?";
      default:
        return nullptr;
    }
  }

  void Read(DbConnection& conn, AuxItem item, const QString& sql, const QString& cls = {},
            const QVariantList& params = {}) {
    const QString slot = Slot(item, cls);
    if (names_.contains(slot)) return;
    QHash<QString, QString>& into = names_[slot];
    auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
    // Texts straight from the record: a class's projects may be thousands.
    for (; !rs->Eof(); rs->MoveNext()) into.insert(rs->Text(0), rs->Text(1));
  }

  QString ItemName(DbConnection& conn, const QString& cls, const QString& item) {
    if (cls.isEmpty()) return {};
    const QString slot = Slot(AuxItem::Item, cls);
    if (!names_.contains(slot)) {
      // A class code that is no identifier or has no table shows no names.
      const QString table = ProjectItemTable(cls);
      if (table.isEmpty() || !conn.TableExists(table))
        names_.insert(slot, {});
      else if (onlyItem_.isEmpty())
        Read(conn, AuxItem::Item, QStringLiteral("SELECT citemcode, citemname FROM ") + table, cls);
      else
        Read(conn, AuxItem::Item,
             QStringLiteral("SELECT citemcode, citemname FROM ") + table + QStringLiteral(" WHERE citemcode = ?"), cls,
             {onlyItem_});
    }
    return names_.value(slot).value(item);
  }

  QHash<QString, QHash<QString, QString>> names_;
  QString onlyItem_;
};

// Column order of LinesSelect.
enum LineCol {
  kCode, kPeriod, kDate, kSign, kSignSeq, kNo, kInid, kBook, kDigest, kCounter, kMd, kMc, kMdF, kMcF, kNdS, kNcS,
  kRate, kDept, kPerson, kCus, kSup, kItemClass, kItem, kSettle, kBillNo, kBillDate, kMaker, kChecker, kOutSys,
  kSalesman, kDefine1
};
static_assert(kDefine1 + 10 == sql::kLineColumnCount, "the key's values follow the ten user-defined items");

// The last text of a date column and the date it reads as.
struct LastDate {
  QString text;
  QDate date;
  bool read = false;
};

class Run {
 public:
  Run(DbConnection& conn, const BookCondition& cond, BookSink& sink, const std::function<bool(qint64)>& progress)
      : conn_(conn), cond_(cond), sink_(sink), progress_(progress) {}

  BookResult Go() {
    if (cond_.monthFrom < 0 || cond_.monthTo > 12 || cond_.monthFrom > cond_.monthTo)
      throw DbError(-1, QStringLiteral("月份范围不正确：%1 至 %2").arg(cond_.monthFrom).arg(cond_.monthTo));
    sql::CheckKey(conn_, cond_);
    if (cond_.preRead) {
      for (const BookPreRead::Account& a : cond_.preRead->chart)
        chart_.insert(a.code, {a.name, a.engl, a.currency.trimmed(), a.measure.trimmed(), a.leaf});
      for (const auto& [item, names] : cond_.preRead->names) names_.Seed(item, names, cond_.lines.itemClass);
    } else {
      chart_ = LoadChart(conn_, cond_);
    }
    if (!cond_.key.empty()) names_.Load(conn_, cond_);
    if (!cond_.lines.itemClass.isEmpty()) {
      names_.OnlyItem(cond_.lines.item);
      if (std::find(cond_.key.begin(), cond_.key.end(), AuxItem::Item) != cond_.key.end())
        names_.ReadItems(conn_, cond_.lines.itemClass);
    }
    if (cond_.deptsByName) {
      const QStringList order = sql::DeptsByName(conn_);
      for (int i = 0; i < order.size(); ++i)
        deptRanks_.insert(order[i], QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
    }
    // From period 0 the opening detail lines stand for the opening.
    if (cond_.grouping != BookGrouping::List && cond_.monthFrom > 0) LoadOpenings();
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

  // The key values of a row whose columns from `first` on are the key's.
  QStringList KeyAt(const DbRecordset& rs, int first) const {
    QStringList key;
    for (size_t i = 0; i < cond_.key.size(); ++i) {
      const QString pinned = cond_.keyAs.value(static_cast<int>(i));
      key << (pinned.isEmpty() ? rs.Text(first + static_cast<int>(i)) : pinned);
    }
    return key;
  }

  QString IdOf(const QString& account, const QStringList& key) const {
    return LedgerId(account, key, cond_.key, deptRanks_);
  }

  Opening& OpeningOf(const QString& ledger, const QStringList& key) {
    Opening& o = openings_[IdOf(ledger, key)];
    o.account = ledger;
    o.key = key;
    return o;
  }

  // A row of sql::OpeningsSelect into the opening of its ledger.
  void AddOpening(const BookPreRead::Opening& r) {
    const QString ledger = LedgerOf(r.code);
    Opening& o = OpeningOf(ledger, r.key);
    const Money yd = r.yearDebit, yc = r.yearCredit, ydF = r.yearDebitForeign, ycF = r.yearCreditForeign;
    const double ydS = r.yearDebitQuantity, ycS = r.yearCreditQuantity;
    AddInto(o.net, ledger, r.code, r.ob, r.obForeign, r.obQuantity);
    AddInto(o.net, ledger, r.code, yd - yc, ydF - ycF, ydS - ycS);
    AddInto(o.yearDebit, ledger, r.code, yd, ydF, ydS);
    AddInto(o.yearCredit, ledger, r.code, yc, ycF, ycS);
  }

  void LoadOpenings() {
    if (cond_.preRead) {
      for (const BookPreRead::Opening& r : cond_.preRead->openings) AddOpening(r);
    } else {
      sql::Where w;
      const QString openSql = sql::OpeningsSelect(cond_, w);
      auto rs = conn_.OpenRecordset(openSql, dbOpenForwardOnly, w.params);
      for (; !rs->Eof(); rs->MoveNext()) AddOpening(sql::OpeningRowAt(*rs, 0, KeyAt(*rs, 1)));
    }
    if (!cond_.includeUnposted || cond_.monthFrom == 1) return;
    const int k = static_cast<int>(cond_.key.size());
    sql::Where u;
    const QString unpostedSql = sql::UnpostedBeforeSelect(cond_, u);
    auto ur = conn_.OpenRecordset(unpostedSql, dbOpenForwardOnly, u.params);
    for (; !ur->Eof(); ur->MoveNext()) {
      const QString code = ur->Text(0);
      const QString ledger = LedgerOf(code);
      if (cond_.grouping == BookGrouping::EachAccount && cond_.leafOnly && !AccountOf(code).leaf) continue;
      Opening& o = OpeningOf(ledger, KeyAt(*ur, 1));
      const int at = 1 + k;
      const Money d = ur->Amount(at), c = ur->Amount(at + 1);
      const Money df = ur->Amount(at + 2), cf = ur->Amount(at + 3);
      const double ds = ur->Dbl(at + 4), cs = ur->Dbl(at + 5);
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
  BookRow LedgerRow(const QString& code, const QStringList& key, const QString& itemClass = {}) {
    const Account& a = AccountOf(code);
    BookRow r;
    r.account = code;
    r.accountName = a.name;
    r.hasForeign = !a.currency.isEmpty();
    r.hasQuantity = !a.measure.isEmpty();
    r.currency = a.currency;
    r.key = key;
    if (!key.isEmpty())
      r.keyNames = names_.Of(conn_, cond_.key, key, itemClass.isEmpty() ? cond_.lines.itemClass : itemClass);
    return r;
  }

  // `itemClass`: the class of the ledger's first line, for the name of a
  // project when the key holds no class.
  void OpenLedger(const QString& code, const QStringList& key = {}, const QString& itemClass = {}) {
    ledger_ = LedgerRow(code, key, itemClass);
    ledgerAccount_ = &AccountOf(code);
    // The ledger's lines start from its own fields (FillLine sets the rest).
    line_ = ledger_;
    lastAccount_ = nullptr;
    ledgerId_ = IdOf(code, key);
    ledgerOpen_ = true;
    month_ = -1;
    monthDebit_ = monthCredit_ = Figures();
    const Opening o = openings_.take(ledgerId_);
    sink_.Start({ledger_, o.net, o.yearDebit, o.yearCredit});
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
  // rows; its movements still count in the year. Period 0 (the opening
  // detail lines) has no total rows and is no part of the year's sums.
  void CloseMonth() {
    EmitDayTotal();
    if (month_ < 0) return;
    if (month_ == 0) {
      monthDebit_ = monthCredit_ = Figures();
      month_ = -1;
      monthShown_ = false;
      return;
    }
    yearDebit_ += monthDebit_;
    yearCredit_ += monthCredit_;
    if (monthShown_ && cond_.monthTotals)
      EmitTotal(RowKind::MonthTotal, MonthSumText(month_), monthDebit_, monthCredit_);
    if (monthShown_ && cond_.yearTotals)
      EmitTotal(RowKind::YearTotal, YearSumText(month_), yearDebit_, yearCredit_);
    monthDebit_ = monthCredit_ = Figures();
    month_ = -1;
    monthShown_ = false;
  }

  void CloseLedger() {
    if (!ledgerOpen_) return;
    EmitOpening();
    CloseMonth();
    ledgerOpen_ = false;
  }

  // Ledgers (by LedgerId) that have an opening but no lines, up to (not
  // including) `before`; all of them when `before` is empty.
  void OpeningOnlyLedgers(const QString& before) {
    while (!stopped_ && !openings_.isEmpty()) {
      const QString id = openings_.firstKey();
      if (!before.isEmpty() && id >= before) return;
      const Opening o = openings_.first();
      if (o.net.IsZero()) {
        openings_.remove(id);
        if (!o.yearDebit.IsZero() || !o.yearCredit.IsZero())
          sink_.Start({LedgerRow(o.account, o.key), o.net, o.yearDebit, o.yearCredit});
        continue;
      }
      OpenLedger(o.account, o.key);
      CloseLedger();
    }
  }

  // ---- the lines ----------------------------------------------------------
  // The line's fields from its record, into a row kept from one line to the
  // next (line_ or list_): a text that repeats from one line to the next
  // keeps its characters rather than being made again, and the line's
  // account is looked up only when its code changes.
  void FillLine(BookRow& row, const DbRecordset& rs) {
    row.kind = RowKind::Line;
    if (rs.TextInto(kCode, row.lineCode) || !lastAccount_) {
      lastAccount_ = &AccountOf(row.lineCode);
      const Account& la = *lastAccount_;
      row.lineName = la.name;
      row.lineNameEngl = la.engl;
      row.lineHasForeign = !la.currency.isEmpty();
      row.lineHasQuantity = !la.measure.isEmpty();
    }
    row.period = static_cast<int>(rs.Int(kPeriod));
    row.date = DateOf(rs, kDate, lastDate_);
    rs.TextInto(kSign, row.csign);
    row.isignseq = static_cast<int>(rs.Int(kSignSeq));
    row.inoId = static_cast<int>(rs.Int(kNo));
    row.inid = static_cast<int>(rs.Int(kInid));
    row.posted = static_cast<int>(rs.Int(kBook)) == 1;
    rs.TextInto(kDigest, row.digest);
    rs.TextInto(kCounter, row.counter);
    row.rate = rs.Dbl(kRate);
    rs.TextInto(kDept, row.dept);
    rs.TextInto(kPerson, row.person);
    rs.TextInto(kCus, row.customer);
    rs.TextInto(kSup, row.supplier);
    rs.TextInto(kItemClass, row.itemClass);
    rs.TextInto(kItem, row.item);
    rs.TextInto(kSettle, row.settle);
    rs.TextInto(kBillNo, row.billNo);
    row.billDate = DateOf(rs, kBillDate, lastBillDate_);
    rs.TextInto(kMaker, row.maker);
    rs.TextInto(kChecker, row.checker);
    rs.TextInto(kOutSys, row.outSystem);
    rs.TextInto(kSalesman, row.salesman);
    for (int i = 0; i < 10; ++i) rs.TextInto(kDefine1 + i, row.defines[static_cast<size_t>(i)]);
  }

  // A date column as sql::LineDate reads it. From a file, where dates are
  // texts, through its text: the last line's date when the text is the
  // same (the lines come in date order), no date for an empty text, and the
  // value itself for a text that is not a plain date. A server gives dates
  // as dates, taken as they come.
  QDate DateOf(const DbRecordset& rs, int col, LastDate& last) const {
    if (!datesAsText_) return sql::LineDate(rs.Fields(col));
    if (!rs.TextInto(col, last.text) && last.read) return last.date;
    last.read = true;
    if (last.text.isEmpty()) {
      last.date = QDate();
    } else {
      const QDate plain = sql::LineDate(QVariant(last.text));
      last.date = last.text.size() == 10 && plain.isValid() ? plain : sql::LineDate(rs.Fields(col));
    }
    return last.date;
  }

  void LedgerLine(const DbRecordset& rs) {
    BookRow& row = line_;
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
    const Account& l = *ledgerAccount_;
    const Account& a = *lastAccount_;
    const bool own = row.lineCode == ledger_.account || cond_.lineTwins;
    const bool foreign = own ? !a.currency.isEmpty() : SameCurrency(l, a);
    const bool qty = own ? !a.measure.isEmpty() : SameUnit(l, a);
    row.debit = row.credit = Figures();
    row.debit.amount = rs.Amount(kMd);
    row.credit.amount = rs.Amount(kMc);
    if (foreign) {
      row.debit.foreign = rs.Amount(kMdF);
      row.credit.foreign = rs.Amount(kMcF);
    }
    if (qty) {
      row.debit.quantity = rs.Dbl(kNdS);
      row.credit.quantity = rs.Dbl(kNcS);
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
    // A counter line comes from another account's line of the voucher; it
    // shows in this ledger, under its key.
    row.key = ledger_.key;
    row.keyNames = ledger_.keyNames;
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
    BookRow& row = list_;
    FillLine(row, rs);
    row.debit = row.credit = Figures();
    row.debit.amount = rs.Amount(kMd);
    row.credit.amount = rs.Amount(kMc);
    if (row.lineHasForeign) {
      row.debit.foreign = rs.Amount(kMdF);
      row.credit.foreign = rs.Amount(kMcF);
    }
    if (row.lineHasQuantity) {
      row.debit.quantity = rs.Dbl(kNdS);
      row.credit.quantity = rs.Dbl(kNcS);
    }
    // A list line stands on one side: debit when its amount is there.
    row.dir = row.debit.amount.IsZero() ? QStringLiteral("贷") : QStringLiteral("借");
    if (row.debit.amount.IsZero())
      listCredit_ += row.credit.amount;
    else
      listDebit_ += row.debit.amount;
    Emit(row);
  }

  // Ledgers break on the account and key: every ledger except the one
  // merged ledger without a key.
  bool BreaksLedgers() const {
    return cond_.grouping == BookGrouping::EachAccount ||
           (cond_.grouping == BookGrouping::Merged && !cond_.key.empty());
  }

  // The key values of a line, in the order of the condition's key: they
  // follow the line's own columns, or are some of them (keyColumns_).
  QStringList LineKey(const DbRecordset& rs) const {
    QStringList key;
    for (size_t i = 0; i < cond_.key.size(); ++i) {
      const QString pinned = cond_.keyAs.value(static_cast<int>(i));
      key << (pinned.isEmpty() ? rs.Text(keyColumns_[i]) : pinned);
    }
    return key;
  }

  // Whether the line's code or key columns differ from the last line's: a
  // ledger is a function of them, so a line whose columns are the last
  // line's stays in its ledger without its key and id being made again.
  // Each text is kept from one line to the next, and TextInto says whether
  // it changed; every column is read, so that each holds this line's text.
  bool LedgerColumnsMoved(const DbRecordset& rs) {
    const int keys = static_cast<int>(cond_.key.size());
    if (breakColumns_.size() != keys + 1) breakColumns_.resize(keys + 1);
    bool moved = false;
    for (int i = 0; i <= keys; ++i)
      if (rs.TextInto(i == 0 ? static_cast<int>(kCode) : keyColumns_[static_cast<size_t>(i - 1)], breakColumns_[i]))
        moved = true;
    return moved;
  }

  void StreamLines() {
    datesAsText_ = conn_.IsSqlite();
    if (cond_.grouping == BookGrouping::Merged && cond_.key.empty()) OpenLedger(cond_.mergedAccount);
    keyColumns_.clear();
    for (size_t i = 0; i < cond_.key.size(); ++i) keyColumns_.push_back(sql::KeyColumnOf(cond_, i));
    const sql::Where w = sql::LineWhere(cond_);
    auto rs = conn_.OpenRecordset(sql::LinesSelect(cond_, w, &conn_), dbOpenForwardOnly, w.params);
    for (; !rs->Eof() && !stopped_; rs->MoveNext()) {
      ++result_.lines;
      if (cond_.grouping == BookGrouping::List) {
        ListLine(*rs);
      } else {
        if (BreaksLedgers()) {
          // Read on every line, so that the columns compared are the last
          // line's.
          const bool moved = LedgerColumnsMoved(*rs);
          if (moved || !ledgerOpen_) {
            const QString code = LedgerOf(rs->Text(kCode));
            const QStringList key = LineKey(*rs);
            const QString id = IdOf(code, key);
            if (!ledgerOpen_ || id != ledgerId_) {
              CloseLedger();
              OpeningOnlyLedgers(id);
              if (stopped_) break;
              OpenLedger(code, key, rs->Text(kItemClass));
            }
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
    if (BreaksLedgers()) OpeningOnlyLedgers({});
  }

  DbConnection& conn_;
  const BookCondition& cond_;
  BookSink& sink_;
  std::function<bool(qint64)> progress_;
  BookResult result_;
  bool stopped_ = false;

  Chart chart_;
  Account missing_;
  BookRow line_;  // the ledger's line as FillLine last filled it
  BookRow list_;  // the list's line likewise
  const Account* lastAccount_ = nullptr;  // the account of the filled line's code
  LastDate lastDate_, lastBillDate_;      // of the last line's dates (DateOf)
  bool datesAsText_ = false;              // the engine keeps dates as texts
  KeyNames names_;
  QHash<QString, QString> deptRanks_;  // departments by name: code -> place
  QMap<QString, Opening> openings_;    // by LedgerId

  BookRow ledger_;  // the ledger's own fields, copied into each of its rows
  const Account* ledgerAccount_ = nullptr;  // the account of ledger_
  QString ledgerId_;
  bool ledgerOpen_ = false;
  QList<QString> breakColumns_;  // the last line's code and key columns (LedgerColumnsMoved)
  std::vector<int> keyColumns_;  // the lines' read's column of each key item (sql::KeyColumnOf)
  SignedBalance run_;
  int month_ = -1;  // the period of the lines so far, -1 before the first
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
  BookCondition scoped = cond;
  Run run(conn, scoped, sink, progress);
  sink.Begin();
  BookResult result;
  try {
    sql::ResolveScope(conn, scoped);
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
  scope.dialect = DialectOf(conn);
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

bool HasLeafUnder(DbConnection& conn, const QString& code) {
  sql::Where w;
  sql::AddPrefix(w, QStringLiteral("k.ccode"), code);
  w.Add(QStringLiteral("k.bend = 1"));
  return conn.Exists(QStringLiteral("SELECT 1 FROM code k WHERE 1 = 1") + w.text, w.params);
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
