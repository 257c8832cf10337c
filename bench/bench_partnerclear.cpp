// Automatic customer clearing of a year: 200,000 open posted lines of
// 10,000 customers in four customer accounts (department groups, bill
// groups, equal-amount pairs, runs back to zero and lines that match
// nothing), all four passes with the department as the many-to-many key,
// every account locked, read once, cleared and its marks written in one
// transaction, against reading the same open lines sorted in the same
// order and writing the same marks, an account in a transaction, through a
// raw sqlite3 loop in alternate rounds of the same run; then the same with the
// lines doubled, whose time should about double. Prints one line per
// measure a script can read, and the query plan of an account's read.
#include <sqlite3.h>

#include <QCoreApplication>
#include <cstdio>

#include "BenchClear.h"
#include "partner/PartnerClear.h"
#include "outside/DbConnection.h"

namespace {

constexpr int kAccounts = 4;
constexpr int kPersons = 10000;  // customers
constexpr int kDepts = 10;

const char* const kRead =
    "SELECT ccus_id, i_id, dbill_date, cn_id, cdept_id, citem_id, md, mc, md_f, mc_f FROM GL_accvouch WHERE "
    "ccode = ? AND ibook = 1 AND iflag IS NULL AND iflagperson IS NULL AND iperiod <= 12 AND ccus_id IS NOT "
    "NULL ORDER BY ccus_id, dbill_date, i_id";

QString Account(int a) { return QStringLiteral("1122%1").arg(a + 1, 2, 10, QLatin1Char('0')); }

// `perPerson` lines for each customer, spread over the accounts and the
// year: a department group across bills, a bill group, an equal pair, a
// run of three back to zero, and the rest amounts that match nothing
// (without a department, so that the department groups stay small).
void FillLines(const QString& file, int perPerson) {
  // The department group: a debit with a bill and a credit without one,
  // equal, under the customer's department.
  const auto deptGroup = [](int k, const QByteArray& key, bench::ClearLine& line) {
    switch (k % 20) {
      case 7:
        line.debit = 900;
        line.bill = "G" + key + QByteArray::number(k);
        line.inDept = true;
        return true;
      case 8:
        line.credit = 900;
        line.inDept = true;
        return true;
      default:
        return false;
    }
  };
  bench::FillClearLines(
      file,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
      "ccode, md, mc, md_f, mc_f, cn_id, cdept_id, ccus_id) VALUES (1, ?, '记', 1, ?, 1, ?, '销售', "
      "?, ?, ?, 0, 0, ?, ?, ?)",
      kPersons, perPerson, kDepts, [](int p) { return Account(p % kAccounts).toLatin1(); }, deptGroup, false);
}

bench::ClearBench Bench(const QString& accId, int perPerson) {
  bench::ClearBench b;
  b.accId = accId;
  b.name = QStringLiteral("客户两清基准");
  for (int a = 0; a < kAccounts; ++a) b.accounts << Account(a);
  b.chart = [](DbConnection& acc) {
    acc.Execute(QStringLiteral(
        "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('1122', '应收账款', "
        "'资产', 1, 0)"));
    for (int a = 0; a < kAccounts; ++a)
      acc.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus, bdept) VALUES (?, "
                         "'客户往来', '资产', 2, 1, 1, 1)"),
          {Account(a)});
  };
  b.fill = [perPerson](const QString& file) { FillLines(file, perPerson); };
  b.read = kRead;
  b.debitCol = 6;
  b.run = [](LedgerEnv& env, EngineReporter& reporter) {
    partner::AutoOptions opts;
    opts.byDept = true;
    return partner::AutoClear(env, partner::Side::Customer, QStringLiteral("ZW"), opts, reporter);
  };
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bench::ClearResult one = bench::MeasureClear(Bench(QStringLiteral("953"), 20), true);
  const bench::ClearResult two = bench::MeasureClear(Bench(QStringLiteral("954"), 40), false);
  bench::PrintClearBench("partnerclear_auto_200k", one, "partnerclear_auto_400k", two, "partnerclear_auto_doubling");
  return 0;
}
