// A chart grown the way an office grows it: a sub-account per customer
// group under 1122, per supplier group under 2202, an expense kind per
// department under 6602 and a project per sub-account under 1604, each
// keeping its parent's auxiliary item, over archives of an enterprise's
// size. Books that stay flat when empty accounts are added at the top of
// the chart can stop, or outgrow their floor, once a thousand accounts sit
// under one parent and keep an item: GL_BENCH_GROWN_CHART=1 grows the chart
// of every benchmark that calls AddChartExtra (BenchChartExtra.h) this way,
// beside the set as it makes it.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdio>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace bench {

// Whether GL_BENCH_GROWN_CHART asks for the grown chart; the one place the
// setting is read.
inline bool GrownChartAsked() {
  static const bool asked = qEnvironmentVariableIntValue("GL_BENCH_GROWN_CHART") > 0;
  return asked;
}

// What a grown chart adds. The archives' codes start with "G", so that they
// sort after a benchmark's own and never read as the sub-codes of its
// departments (a department "10" would take in a "101").
struct GrownSize {
  int customers = 40000, vendors = 5000, depts = 200, persons = 2000, projects = 40000;
  // End accounts: 10,400 in all.
  int customerAccounts = 4000, supplierAccounts = 1000, deptAccounts = 2000, projectAccounts = 3400;
};

inline QString GrownCode(int n, int width) {
  return QStringLiteral("G%1").arg(n, width, 10, QLatin1Char('0'));
}
inline QString GrownCustomer(int n) { return GrownCode(n, 5); }
inline QString GrownVendor(int n) { return GrownCode(n, 4); }
inline QString GrownDept(int n) { return GrownCode(n, 3); }
inline QString GrownPerson(int n) { return GrownCode(n, 4); }
inline QString GrownProject(int n) { return GrownCode(n, 5); }

// One kind of the grown accounts: its parent as the chart makes it when
// the benchmark's chart lacks it, and the item its accounts keep.
struct GrownKind {
  const char* parent;
  const char* name;
  const char* cls;
  int debit;         // bproperty
  const char* flag;  // the item's column of code
  const char* groupName;
  const char* accountName;
};

namespace grown_detail {

inline QString Num(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// `n` end accounts of `kind`: grade-2 groups under the parent, from the
// first two-digit code the chart leaves free after 10, each of 99 grade-3
// accounts; the parent made when missing. Groups and accounts keep the
// kind's item (and 1604's its class). A parent that is an end account of
// the benchmark (its lines on it) is left as it is and nothing is added:
// answers the accounts added.
inline int AddKind(DbConnection& conn, const GrownKind& kind, int n, QList<QVariantList>& rows) {
  const QString parent = QString::fromLatin1(kind.parent);
  const QString cls = QString::fromUtf8(kind.cls);
  const QVariant itemClass = QString::fromLatin1(kind.flag) == QLatin1String("bitem")
                                 ? QVariant(QStringLiteral("01"))
                                 : QVariant(QMetaType(QMetaType::QString));
  QSet<QString> used;
  bool found = false, end = false;
  for (auto rs =
           conn.OpenRecordset(QStringLiteral("SELECT ccode, bend FROM code WHERE ccode >= ? AND ccode < ?"),
                              dbOpenSnapshot, {parent, parent + QStringLiteral("~")});
       !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Fields(0).toString();
    if (code == parent) {
      found = true;
      end = rs->Fields(1).toInt() == 1;
    } else {
      used.insert(code.mid(4, 2));
    }
  }
  if (end) {
    std::printf("chart: %s is an end account of the bench; nothing grown under it\n", kind.parent);
    return 0;
  }
  if (!found) rows.append({parent, QString::fromUtf8(kind.name), cls, 1, 0, kind.debit, 1, itemClass});
  int made = 0;
  for (int group = 11; group <= 99 && made < n; ++group) {
    const QString g = Num(group, 2);
    if (used.contains(g)) continue;
    const QString groupCode = parent + g;
    rows.append({groupCode, QString::fromUtf8(kind.groupName) + g, cls, 2, 0, kind.debit, 1, itemClass});
    for (int sub = 1; sub <= 99 && made < n; ++sub, ++made)
      rows.append({groupCode + Num(sub, 2), QString::fromUtf8(kind.accountName) + Num(made + 1, 5), cls, 3, 1,
                   kind.debit, 1, itemClass});
  }
  return made;
}

}  // namespace grown_detail

// The grown kinds, in the order they are added.
inline const GrownKind kGrownKinds[] = {
    {"1122", "应收账款", "资产", 1, "bcus", "客户组", "应收客户"},
    {"2202", "应付账款", "负债", 0, "bsup", "供应商组", "应付供应商"},
    {"6602", "管理费用", "损益", 1, "bdept", "费用类别", "部门费用"},
    {"1604", "在建工程", "资产", 1, "bitem", "工程组", "工程"},
};

// Grows the chart of `conn` by `size` (the archives and the accounts) in
// one transaction unless the caller's is open; project class 01 and its
// item table made when missing. Prints what it added.
inline void GrowChart(DbConnection& conn, const GrownSize& size = {}) {
  using grown_detail::Num;
  const bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM fitem WHERE citem_class = '01'"))) {
    conn.Execute(
        QStringLiteral("INSERT INTO fitem (citem_class, citem_text, ctable, cclasstable, ccoderule) VALUES "
                       "('01', '在建工程', 'fitemss01', 'fitemss01class', '2')"));
    AccSchema::CreateProjectClassTables(conn, QStringLiteral("01"));
  }
  QList<QVariantList> rows;
  for (int d = 1; d <= size.depts; ++d)
    rows.append({GrownDept(d), QStringLiteral("事业部") + Num(d, 3), 1, 1});
  conn.InsertRows(QStringLiteral("Department"), QStringLiteral("cDepCode, cDepName, iDepGrade, bDepEnd"),
                  rows);
  rows.clear();
  for (int p = 1; p <= size.persons; ++p)
    rows.append({GrownPerson(p), QStringLiteral("职员") + Num(p, 4), GrownDept(1 + (p - 1) % size.depts)});
  conn.InsertRows(QStringLiteral("Person"), QStringLiteral("cPersonCode, cPersonName, cDepCode"), rows);
  rows.clear();
  for (int c = 1; c <= size.customers; ++c)
    rows.append({GrownCustomer(c), QStringLiteral("客户") + Num(c, 5), QStringLiteral("客") + Num(c, 5)});
  conn.InsertRows(QStringLiteral("Customer"), QStringLiteral("cCusCode, cCusName, cCusAbbName"), rows);
  rows.clear();
  for (int v = 1; v <= size.vendors; ++v)
    rows.append({GrownVendor(v), QStringLiteral("供应商") + Num(v, 4), QStringLiteral("供") + Num(v, 4)});
  conn.InsertRows(QStringLiteral("Vendor"), QStringLiteral("cVenCode, cVenName, cVenAbbName"), rows);
  rows.clear();
  for (int p = 1; p <= size.projects; ++p)
    rows.append({GrownProject(p), QStringLiteral("工程项目") + Num(p, 5), QStringLiteral("01")});
  conn.InsertRows(QStringLiteral("fitemss01"), QStringLiteral("citemcode, citemname, citemccode"), rows);
  rows.clear();
  const int wanted[] = {size.customerAccounts, size.supplierAccounts, size.deptAccounts,
                        size.projectAccounts};
  int made[4] = {};
  for (int k = 0; k < 4; ++k) {
    const GrownKind& kind = kGrownKinds[k];
    QList<QVariantList> kindRows;
    made[k] = grown_detail::AddKind(conn, kind, wanted[k], kindRows);
    conn.InsertRows(QStringLiteral("code"),
                    QStringLiteral("ccode, ccode_name, cclass, igrade, bend, bproperty, %1, cass_item")
                        .arg(QString::fromLatin1(kind.flag)),
                    kindRows);
  }
  if (own) conn.CommitTrans();
  std::printf(
      "chart grown (GL_BENCH_GROWN_CHART): %d end accounts under 1122, %d under 2202, %d under 6602, %d "
      "under "
      "1604; %d customers, %d vendors, %d departments, %d persons, %d projects of class 01\n",
      made[0], made[1], made[2], made[3], size.customers, size.vendors, size.depts, size.persons,
      size.projects);
}

}  // namespace bench
