// Automatic individual clearing of a year: 100,000 posted lines of 5,000
// persons in four individual current accounts (bill groups, equal-amount
// pairs, runs back to zero and lines that match nothing), every account
// locked, read once, cleared and its marks written in one transaction,
// against reading the same open lines sorted in the same order and writing
// the same marks, an account in a transaction, through a raw sqlite3 loop
// in alternate rounds of the same run; then the same with the lines doubled,
// whose time should about double. Prints one line per measure a script can
// read, and the query plan of an account's read.
#include <sqlite3.h>

#include <QCoreApplication>
#include <cstdio>

#include "BenchClear.h"
#include "individual/GrClearAuto.h"
#include "outside/DbConnection.h"

namespace {

constexpr int kAccounts = 4;
constexpr int kPersons = 5000;
constexpr int kDepts = 10;

const char* const kRead =
    "SELECT cdept_id, cperson_id, i_id, dbill_date, cn_id, md, mc, md_f, mc_f FROM GL_accvouch WHERE ccode = "
    "? AND "
    "ibook = 1 AND iflag IS NULL AND iflagperson IS NULL AND iperiod <= 12 AND cdept_id IS NOT NULL AND "
    "cperson_id "
    "IS NOT NULL ORDER BY cdept_id, cperson_id, dbill_date, i_id";

QString Account(int a) { return QStringLiteral("1221%1").arg(a + 1, 2, 10, QLatin1Char('0')); }

// `perPerson` lines for each person, spread over the accounts and the
// year: a bill group, an equal pair, a run of three back to zero, and the
// rest amounts that match nothing.
void FillLines(const QString& file, int perPerson) {
  bench::FillClearLines(
      file,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
      "ccode, md, mc, md_f, mc_f, cn_id, cdept_id, cperson_id) VALUES (1, ?, '记', 1, ?, 1, ?, '借款', "
      "?, ?, ?, 0, 0, ?, ?, ?)",
      kPersons, perPerson, kDepts, [](int p) { return Account(p % kAccounts).toLatin1(); }, {}, true);
}

bench::ClearBench Bench(const QString& accId, int perPerson) {
  bench::ClearBench b;
  b.accId = accId;
  b.name = QStringLiteral("两清基准");
  for (int a = 0; a < kAccounts; ++a) b.accounts << Account(a);
  b.chart = [](DbConnection& acc) {
    acc.Execute(QStringLiteral(
        "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('1221', '其他应收款', "
        "'资产', 1, 0)"));
    for (int a = 0; a < kAccounts; ++a)
      acc.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bperson) VALUES (?, "
                         "'个人往来', '资产', 2, 1, 1)"),
          {Account(a)});
  };
  b.fill = [perPerson](const QString& file) { FillLines(file, perPerson); };
  b.read = kRead;
  b.debitCol = 5;
  b.run = [](LedgerEnv& env, EngineReporter& reporter) {
    return GrClear::AutoClear(env, GrClear::ClearScope::Individual(), GrClear::IndividualPasses(), 12, reporter);
  };
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bench::ClearResult one = bench::MeasureClear(Bench(QStringLiteral("951"), 20), true);
  const bench::ClearResult two = bench::MeasureClear(Bench(QStringLiteral("952"), 40), false);
  bench::PrintClearBench("grclear_auto_100k", one, "grclear_auto_200k", two, "grclear_auto_doubling");
  return 0;
}
