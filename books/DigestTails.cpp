// Digest tails; see DigestTails.h.
#include "books/DigestTails.h"

#include "outside/DbConnection.h"
#include "outside/DbKeyList.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace books {

namespace {

QHash<QString, QString> Names(DbConnection& conn, const QString& sql) {
  QHash<QString, QString> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString shortName = rs->Fields(2).toString();
    out.insert(rs->Fields(0).toString(), shortName.isEmpty() ? rs->Fields(1).toString() : shortName);
  }
  return out;
}

bool Flag(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

}  // namespace

DigestTails::DigestTails(LedgerEnv& env, const QStringList& accountsUnder) : env_(env) {
  DbConnection& conn = env.Conn();
  QString sql = QStringLiteral(
      "SELECT ccode, bdept, bperson, bcus, bsup, bitem, cass_item, bDefine1, bDefine2, bDefine3, "
      "bDefine4, bDefine5, bDefine6, bDefine7, bDefine8, bDefine9, bDefine10 FROM code");
  QVariantList params;
  if (!accountsUnder.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + DbKeyList::UnderAnySql(DialectOf(conn), QStringLiteral("ccode"));
    params << DbKeyList::Value(accountsUnder);
  }
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    Account a;
    a.dept = Flag(rs->Fields(1));
    a.person = Flag(rs->Fields(2));
    a.cus = Flag(rs->Fields(3));
    a.sup = Flag(rs->Fields(4));
    if (Flag(rs->Fields(5))) a.itemClass = rs->Fields(6).toString();
    for (int i = 0; i < 10; ++i) a.defines[static_cast<size_t>(i)] = Flag(rs->Fields(7 + i));
    accounts_.insert(rs->Fields(0).toString(), a);
  }
  depts_ = Names(conn, QStringLiteral("SELECT cDepCode, cDepName, NULL FROM Department"));
  persons_ = Names(conn, QStringLiteral("SELECT cPersonCode, cPersonName, NULL FROM Person"));
  customers_ = Names(conn, QStringLiteral("SELECT cCusCode, cCusName, cCusAbbName FROM Customer"));
  suppliers_ = Names(conn, QStringLiteral("SELECT cVenCode, cVenName, cVenAbbName FROM Vendor"));
}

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
  std::shared_ptr<DigestTails> t(new DigestTails(env, accountsUnder));
  t->on_ = options;
  return t;
}

std::shared_ptr<const DigestTails> DigestTails::ForBook(LedgerEnv& env, const QString& book) {
  return WithOptions(env, LoadOptions(env.Conn(), book));
}

std::shared_ptr<const DigestTails> DigestTails::All(LedgerEnv& env) {
  std::shared_ptr<DigestTails> t(new DigestTails(env));
  t->all_ = true;
  t->on_.fill(true);
  return t;
}

QString DigestTails::Compose(const BookRow& row) const {
  QString text = row.digest;
  const Account a = accounts_.value(row.lineCode);
  auto tail = [&text](const QString& s) { text += QLatin1Char('_') + s; };
  if (all_) {
    // Every item: the department alone, or the department and the person.
    if (a.dept && !row.dept.isEmpty() && row.person.isEmpty()) tail(depts_.value(row.dept));
    if (a.person && !row.dept.isEmpty() && !row.person.isEmpty()) {
      tail(depts_.value(row.dept));
      tail(persons_.value(row.person));
    }
  } else {
    if (On(kDept) && (a.dept || a.person) && !row.dept.isEmpty()) tail(depts_.value(row.dept));
    if (On(kPerson) && a.person && !row.dept.isEmpty() && !row.person.isEmpty()) tail(persons_.value(row.person));
  }
  if (On(kItem) && !a.itemClass.isEmpty() && !row.item.isEmpty()) {
    const QString key = a.itemClass + QLatin1Char('/') + row.item;
    auto it = items_.constFind(key);
    if (it == items_.constEnd()) {
      XmInfo x;
      QString name;
      try {
        if (env_.GetXmInfo(a.itemClass, row.item, x)) name = x.ItemName;
      } catch (const std::exception& e) {
        Log::Failure(glBooks, e);  // a class without its item table names nothing
      }
      it = items_.insert(key, name);
    }
    if (!it->isEmpty()) tail(*it);
  }
  if (On(kCus) && a.cus && !row.customer.isEmpty()) tail(customers_.value(row.customer));
  if (On(kSup) && a.sup && !row.supplier.isEmpty()) tail(suppliers_.value(row.supplier));
  if (On(kSettle) && !row.settle.isEmpty()) tail(row.settle);
  if (On(kBillNo) && !row.billNo.isEmpty()) tail(row.billNo);
  if (On(kBillDate) && row.billDate.isValid()) tail(row.billDate.toString(QStringLiteral("yyyy.MM.dd")));
  if (On(kSalesman) && !row.salesman.isEmpty()) tail(row.salesman);
  for (int n = 0; n < 10; ++n)
    if (On(kDefine1 + n) && a.defines[static_cast<size_t>(n)] && !row.defines[static_cast<size_t>(n)].isEmpty())
      tail(row.defines[static_cast<size_t>(n)]);
  return text;
}

}  // namespace books
