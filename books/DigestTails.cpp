// Digest tails; see DigestTails.h.
#include "books/DigestTails.h"

#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbKeyList.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace books {

namespace {

// Composes a voucher line's digest by adding to its text the auxiliary values that the chosen
// options, the line's account and the line itself all allow. A factory sets the options; Compose
// then asks for the account's flags and for names, which are looked up at first need and kept.
// ReadAhead fills the same caches beforehand for a run whose lines stream. The caches are mutable
// members written by const methods without a lock, so an instance serves one thread at a time, and
// the LedgerEnv it refers to must outlive it.
QHash<QString, QString> Names(DbConnection& conn, const QString& sql) {
  QHash<QString, QString> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    // The third column is the short name and wins where filled. Departments and persons select
    // NULL there, which reads as empty and falls back to the full name.
    const QString shortName = rs->Fields(2).toString();
    out.insert(rs->Fields(0).toString(), shortName.isEmpty() ? rs->Fields(1).toString() : shortName);
  }
  return out;
}

bool Flag(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

}  // namespace

void DigestTails::ReadAccounts(const QStringList& under) const {
  DbConnection& conn = env_.Conn();
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, bdept, bperson, bcus, bsup, bitem, cass_item, bDefine1, bDefine2, bDefine3, "
                     "bDefine4, bDefine5, bDefine6, bDefine7, bDefine8, bDefine9, bDefine10 FROM code WHERE ") +
          DbKeyList::UnderAnySql(DialectOf(conn), QStringLiteral("ccode")),
      dbOpenForwardOnly, {DbKeyList::Value(under)});
  for (; !rs->Eof(); rs->MoveNext()) {
    Account a;
    a.dept = Flag(rs->Fields(1));
    a.person = Flag(rs->Fields(2));
    a.cus = Flag(rs->Fields(3));
    a.sup = Flag(rs->Fields(4));
    // The class is kept only when bitem is set, so an empty itemClass later means that the account
    // keeps no project.
    if (Flag(rs->Fields(5))) a.itemClass = rs->Fields(6).toString();
    // Follows the SELECT's column order: i = 0 reads column 7 (bDefine1), i = 9 reads column 16
    // (bDefine10).
    for (int i = 0; i < 10; ++i) a.defines[static_cast<size_t>(i)] = Flag(rs->Fields(7 + i));
    accounts_.insert(rs->Fields(0).toString(), a);
    ++chartRowsRead_;
  }
}

// The reference points into accounts_, so it holds only until the next insert there. Compose may
// keep it across NameOf and ProjectName because those fill other tables.
const DigestTails::Account& DigestTails::AccountOf(const BookRow& row) const {
  static const Account kNone;
  auto it = accounts_.constFind(row.lineCode);
  if (it != accounts_.constEnd()) return *it;
  if (closed_ || row.lineCode.isEmpty()) return kNone;
  // At least one character, so that a top code is never empty. With a first grade of 4, line code
  // 10020101 has the top 1002.
  if (topLen_ == 0) topLen_ = std::max(1, env_.GradeLen(0));
  const QString top = row.lineCode.left(topLen_);
  // A top account read whole needs no second query: a code still missing under it is not in the
  // chart. The first kLedgerReads reads do not mark their top, so a fifth miss under the same top
  // still reads it whole.
  if (!topsRead_.contains(top)) {
    QStringList under{row.lineCode};
    if (ledgerReads_ < kLedgerReads) {
      // The line's ledger account and the accounts under it, which its
      // other lines are of: one read for the ledger, not one an account.
      ++ledgerReads_;
      // The line's own code stays in the list beside the ledger's, so it is read even if it does
      // not lie under that account.
      if (!row.account.isEmpty() && row.account != row.lineCode) under.prepend(row.account);
    } else {
      // A book of many ledgers: the accounts under the top account of the
      // line at once, one read a top account its lines meet.
      topsRead_.insert(top);
      under = QStringList{top};
    }
    ReadAccounts(under);
    it = accounts_.constFind(row.lineCode);
    if (it != accounts_.constEnd()) return *it;
  }
  return *accounts_.insert(row.lineCode, Account{});  // the chart lacks it: not asked again
}

bool DigestTails::NeedsAccount(const BookRow& row) const {
  // The person is shown only together with a department, so a filled department decides for both.
  if (!row.dept.isEmpty() && (all_ || On(kDept) || On(kPerson))) return true;
  if ((On(kItem) && !row.item.isEmpty()) || (On(kCus) && !row.customer.isEmpty()) ||
      (On(kSup) && !row.supplier.isEmpty()))
    return true;
  for (int n = 0; n < 10; ++n)
    if (On(kDefine1 + n) && !row.defines[static_cast<size_t>(n)].isEmpty()) return true;
  return false;
}

QString DigestTails::NameOf(NameTable table, const QString& code) const {
  std::optional<QHash<QString, QString>>& names = names_[static_cast<size_t>(table)];
  // The optional tells a table not yet read from one read and found empty, which is not queried
  // again.
  if (!names) {
    // The statements stand in the order of NameTable, whose value is the index.
    static const char* const kSql[] = {
        "SELECT cDepCode, cDepName, NULL FROM Department",
        "SELECT cPersonCode, cPersonName, NULL FROM Person",
        "SELECT cCusCode, cCusName, cCusAbbName FROM Customer",
        "SELECT cVenCode, cVenName, cVenAbbName FROM Vendor",
    };
    names = Names(env_.Conn(), QString::fromLatin1(kSql[table]));
  }
  return names->value(code);
}

QString DigestTails::ProjectName(const QString& itemClass, const QString& code) const {
  auto it = projects_.constFind(itemClass);
  if (it == projects_.constEnd()) {
    QHash<QString, QString> names;
    try {
      for (const QStringList& project : env_.XmListRows(itemClass)) names.insert(project.value(0), project.value(1));
    } catch (const std::exception& e) {
      Log::Failure(glBooks, e);  // a class that is no identifier names nothing
    }
    // Also reached after a failure: the empty table is kept, so a failing class is logged once and
    // not asked again.
    it = projects_.insert(itemClass, names);
  }
  return it->value(code.trimmed());
}

// Settlement style, bill number, bill date and salesman are left out, as they come from the line
// alone.
bool DigestTails::NeedsAccounts() const {
  if (all_) return true;
  for (int item : {kDept, kPerson, kItem, kCus, kSup})
    if (On(item)) return true;
  for (int n = 0; n < 10; ++n)
    if (On(kDefine1 + n)) return true;
  return false;
}

void DigestTails::ReadAhead(const QStringList& accountsUnder) const {
  if (!NeedsAccounts()) return;  // the lines show nothing their accounts decide
  if (!closed_) {
    // The codes not at or under one read before nor under another of them:
    // sorted, a code under another follows it.
    QStringList codes = accountsUnder;
    // An empty code is a prefix of every code and would make the loop below drop all the others.
    codes.removeAll(QString());
    std::sort(codes.begin(), codes.end());
    QStringList fresh;
    // Tries every leading part of the code: 100201 counts as read once 1002 is in readAhead_.
    const auto readBefore = [this](const QString& code) {
      for (qsizetype n = 1; n <= code.size(); ++n)
        if (readAhead_.contains(code.left(n))) return true;
      return false;
    };
    // From 1002, 100201 and 1122 only 1002 and 1122 remain.
    for (const QString& code : codes)
      if ((fresh.isEmpty() || !code.startsWith(fresh.last())) && !readBefore(code)) fresh << code;
    if (!fresh.isEmpty()) {
      // The codes are marked only after the read returns, so one that throws leaves them to be
      // asked again.
      ReadAccounts(fresh);
      for (const QString& code : fresh) readAhead_.insert(code);
      // A code of them the chart lacks keeps nothing: not asked again.
      for (const QString& code : fresh)
        if (!accounts_.contains(code)) accounts_.insert(code, Account{});
    }
  }
  // The empty code is looked up only to load the table; the result is dropped.
  if (all_ || On(kDept)) NameOf(kDepts, {});
  if (all_ || On(kPerson)) NameOf(kPersons, {});
  if (On(kCus)) NameOf(kCustomers, {});
  if (On(kSup)) NameOf(kSuppliers, {});
  if (On(kItem))
    for (const Account& a : std::as_const(accounts_))
      if (!a.itemClass.isEmpty()) ProjectName(a.itemClass, {});
}

// The captions are also the cDigest keys in GL_DigestDisp, so changing one cuts it off from its
// stored option. Item 9 gives 自定义1 and item 18 gives 自定义10.
QString DigestTails::ItemName(int item) {
  static const char* const kNames[] = {"部门", "个人", "项目", "客户", "供应商", "结算方式", "票号", "日期", "业务员"};
  if (item >= 0 && item < kDefine1) return QString::fromUtf8(kNames[item]);
  if (item >= kDefine1 && item < kItems) return QStringLiteral("自定义%1").arg(item - kDefine1 + 1);
  return {};
}

DigestTails::Options DigestTails::LoadOptions(DbConnection& conn, const QString& book) {
  Options on{};
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cDigest, bDisplay FROM GL_DigestDisp WHERE cAccbook = ?"),
                               dbOpenSnapshot, {book});
  for (; !rs->Eof(); rs->MoveNext())
    for (int i = 0; i < kItems; ++i)
      if (rs->Fields(0).toString() == ItemName(i)) on[static_cast<size_t>(i)] = Flag(rs->Fields(1));
  return on;
}

void DigestTails::SaveOptions(DbConnection& conn, const QString& book, const Options& options) {
  DbTransaction tx(conn);
  for (int i = 0; i < kItems; ++i)
    conn.Execute(QStringLiteral("UPDATE GL_DigestDisp SET bDisplay = ? WHERE cDigest = ? AND cAccbook = ?"),
                 {options[static_cast<size_t>(i)] ? 1 : 0, ItemName(i), book});
  tx.Commit();
}

std::shared_ptr<const DigestTails> DigestTails::WithOptions(LedgerEnv& env, const Options& options,
                                                             const QStringList& accountsUnder) {
  // The constructor is private, which std::make_shared could not call.
  std::shared_ptr<DigestTails> t(new DigestTails(env));
  t->on_ = options;
  if (!accountsUnder.isEmpty()) {
    t->ReadAccounts(accountsUnder);
    t->closed_ = true;
  }
  return t;
}

std::shared_ptr<const DigestTails> DigestTails::ForBook(LedgerEnv& env, const QString& book) {
  return WithOptions(env, LoadOptions(env.Conn(), book));
}

std::shared_ptr<const DigestTails> DigestTails::All(LedgerEnv& env) {
  std::shared_ptr<DigestTails> t(new DigestTails(env));
  t->all_ = true;
  // With every option on, the shared On tests in Compose pass, and only department and person need
  // a branch for all_.
  t->on_.fill(true);
  return t;
}

QString DigestTails::Compose(const BookRow& row) const {
  QString text = row.digest;
  static const Account kNone;
  // Both sides are lvalues that outlive the call, so the reference binds without a copy. A line
  // with nothing that hangs on its account costs no chart read.
  const Account& a = NeedsAccount(row) ? AccountOf(row) : kNone;
  auto tail = [&text](const QString& s) { text += QLatin1Char('_') + s; };
  if (all_) {
    // Every item: the department alone, or the department and the person.
    if (a.dept && !row.dept.isEmpty() && row.person.isEmpty()) tail(NameOf(kDepts, row.dept));
    if (a.person && !row.dept.isEmpty() && !row.person.isEmpty()) {
      tail(NameOf(kDepts, row.dept));
      tail(NameOf(kPersons, row.person));
    }
  } else {
    // An account that keeps persons shows the department too, even without its own department
    // flag.
    if (On(kDept) && (a.dept || a.person) && !row.dept.isEmpty()) tail(NameOf(kDepts, row.dept));
    if (On(kPerson) && a.person && !row.dept.isEmpty() && !row.person.isEmpty()) tail(NameOf(kPersons, row.person));
  }
  if (On(kItem) && !a.itemClass.isEmpty() && !row.item.isEmpty()) {
    // A project without a name adds no separator either.
    if (const QString name = ProjectName(a.itemClass, row.item); !name.isEmpty()) tail(name);
  }
  if (On(kCus) && a.cus && !row.customer.isEmpty()) tail(NameOf(kCustomers, row.customer));
  if (On(kSup) && a.sup && !row.supplier.isEmpty()) tail(NameOf(kSuppliers, row.supplier));
  if (On(kSettle) && !row.settle.isEmpty()) tail(row.settle);
  if (On(kBillNo) && !row.billNo.isEmpty()) tail(row.billNo);
  if (On(kBillDate) && row.billDate.isValid()) tail(row.billDate.toString(QStringLiteral("yyyy.MM.dd")));
  if (On(kSalesman) && !row.salesman.isEmpty()) tail(row.salesman);
  // A user item needs its option, the account's flag and a text on the line.
  for (int n = 0; n < 10; ++n)
    if (On(kDefine1 + n) && a.defines[static_cast<size_t>(n)] && !row.defines[static_cast<size_t>(n)].isEmpty())
      tail(row.defines[static_cast<size_t>(n)]);
  return text;
}

}  // namespace books
