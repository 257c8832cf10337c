// Balance lists of the auxiliary general ledgers: the caller's posted and
// unposted statements give the same eighteen sums per key; their sums are
// added per key and each key gets its opening and closing direction, once,
// here, whatever the list's key.
#include <map>
#include <optional>

#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerEnvSide.h"

namespace {

// The sums in the order the statements name them: amounts, foreign amounts,
// quantities; each opening, debit, credit, year's debit, year's credit,
// closing.
const char* const kSumNames[18] = {"mbb",   "mdd",   "mcc",   "Sumd",   "Sumc",   "mend",
                                   "mbb_f", "mdd_f", "mcc_f", "Sumd_f", "Sumc_f", "mend_f",
                                   "nbb_s", "ndd_s", "ncc_s", "Sumd_s", "Sumc_s", "mend_s"};

// Running totals of one key. Every figure starts at zero, and keys stays empty until Read meets
// the key's first row, which is how Read tells a new entry from one it adds to.
struct Sums {
  QStringList keys, names;
  qint64 money[12] = {};  // amounts 0..5, foreign 6..11
  double qty[6] = {};
};

// Adds one statement's rows into out without clearing it, so a second call merges by key. Key
// columns come first and name columns next, taken by position; the eighteen sums are found by name
// and may stand anywhere.
void Read(DbConnection& conn, const LedgerEnv::YeStatement& st, int keyCols, int nameCols,
          std::map<QStringList, Sums>& out, QStringList* columnNames) {
  auto rs = conn.OpenRecordset(st.sql, dbOpenForwardOnly, st.params);
  if (rs->FieldCount() < keyCols + nameCols)
    throw DbError(-1, QStringLiteral("余额查询语句的列数不足"), st.sql);
  int at[18];
  // Positions are looked up once, before the rows, so a missing sum stops the list even when the
  // statement returns no row.
  for (int i = 0; i < 18; ++i) {
    at[i] = rs->FieldIndex(QLatin1String(kSumNames[i]));
    if (at[i] < 0)
      throw DbError(-1, QStringLiteral("余额查询语句缺少合计列%1").arg(QLatin1String(kSumNames[i])), st.sql);
  }
  // The first statement names the columns; at the second the list is already filled and stays.
  if (columnNames && columnNames->isEmpty())
    for (int c = 0; c < keyCols + nameCols; ++c) *columnNames << rs->FieldName(c);
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList key;
    // Trimming makes "1001 " and "1001" one key; otherwise padded codes would give a second row.
    for (int c = 0; c < keyCols; ++c) key << rs->Fields(c).toString().trimmed();
    Sums& s = out[key];
    // Names come from the key's first row; different names in later rows are ignored. The test
    // needs keyCols to be at least 1.
    if (s.keys.isEmpty()) {
      s.keys = key;
      for (int c = keyCols; c < keyCols + nameCols; ++c) s.names << rs->Fields(c).toString().trimmed();
    }
    for (int i = 0; i < 12; ++i) s.money[i] += rs->Fields(at[i]).toLongLong();
    for (int i = 0; i < 6; ++i) s.qty[i] += rs->Fields(at[12 + i]).toDouble();
  }
}

using LedgerEnvSide::OnSide;

// Rows come out in the map's order, the first key column before the second, compared as text: "10"
// stands before "9".
std::vector<YeGridRow> Rows(const std::map<QStringList, Sums>& sums) {
  std::vector<YeGridRow> rows;
  rows.reserve(sums.size());
  for (const auto& [key, s] : sums) {
    YeGridRow r;
    r.Keys = s.keys;
    r.Names = s.names;
    const qint64* m = s.money;
    const qint64* f = s.money + 6;
    const double* q = s.qty;
    // The direction is taken from the net of both statements: 300 posted and -300 unposted reach
    // OnSide as 0.
    OnSide(m[0], f[0], q[0], r.BeginDir, r.BeginAmt, r.BeginFc, r.BeginQty);
    r.DebitAmt = m[1], r.DebitFc = f[1], r.DebitQty = q[1];
    r.CreditAmt = m[2], r.CreditFc = f[2], r.CreditQty = q[2];
    r.SumDebitAmt = m[3], r.SumDebitFc = f[3], r.SumDebitQty = q[3];
    r.SumCreditAmt = m[4], r.SumCreditFc = f[4], r.SumCreditQty = q[4];
    OnSide(m[5], f[5], q[5], r.EndDir, r.EndAmt, r.EndFc, r.EndQty);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

std::vector<YeGridRow> LedgerEnv::FillYeRows(const YeStatement& posted, const YeStatement& unposted,
                                             int keyCols, int nameCols) {
  std::map<QStringList, Sums> sums;
  Read(Conn(), posted, keyCols, nameCols, sums, nullptr);
  if (!unposted.sql.trimmed().isEmpty()) Read(Conn(), unposted, keyCols, nameCols, sums, nullptr);
  return Rows(sums);
}

QString LedgerEnv::FillYeTable(const YeStatement& posted, const YeStatement& unposted, int keyCols,
                               int nameCols, const QString& base) {
  std::map<QStringList, Sums> sums;
  QStringList columns;
  Read(Conn(), posted, keyCols, nameCols, sums, &columns);
  if (!unposted.sql.trimmed().isEmpty()) Read(Conn(), unposted, keyCols, nameCols, sums, &columns);
  QStringList defs;
  for (const QString& c : columns) defs << DbConnection::CheckIdentifier(c) + QStringLiteral(" VARCHAR(255)");
  static const char* const kValueCols[20] = {
      "cbegind_c", "nb_s",  "mb_f", "mb",    "nd_s",  "md_f", "md",      "nc_s", "mc_f", "mc",
      "nsd_s",     "msd_f", "msd",  "nsc_s", "msc_f", "msc",  "cendd_c", "ne_s", "me_f", "me"};
  // The first letter picks the type: cbegind_c becomes text, nb_s a double, mb_f a whole number. A
  // new column must follow this naming.
  for (const char* c : kValueCols) {
    const QString name = QLatin1String(c);
    const bool dir = name.startsWith(QLatin1Char('c'));
    const bool qty = name.startsWith(QLatin1Char('n'));
    defs << name + (dir   ? QStringLiteral(" VARCHAR(4)")
                    : qty ? QStringLiteral(" DOUBLE PRECISION")
                          : QStringLiteral(" BIGINT"));
  }
  // From here until Release, an exception makes the guard drop the half-filled table.
  TempTableGuard table(Conn(), NewTempTable(base));
  Conn().Execute(QStringLiteral("CREATE TEMP TABLE ") + table.Name() + QStringLiteral(" (") +
                 defs.join(QStringLiteral(", ")) + QLatin1Char(')'));
  // One mark per column: two keys, one name and the twenty values make 23, so 22 times "?, " and a
  // last "?".
  const QString insert = QStringLiteral("INSERT INTO ") + table.Name() + QStringLiteral(" VALUES (") +
                         QStringLiteral("?, ").repeated(defs.size() - 1) + QStringLiteral("?)");
  {
    // Inside a caller's transaction the rows go with it.
    std::optional<DbTransaction> tx;
    if (!Conn().InTransaction()) tx.emplace(Conn());
    for (const YeGridRow& r : Rows(sums)) {
      QVariantList v;
      for (const QString& k : r.Keys) v << k;
      for (const QString& n : r.Names) v << n;
      // The INSERT names no columns, so this order must match kValueCols: quantity, foreign
      // amount, amount in each group.
      v << r.BeginDir << r.BeginQty << r.BeginFc << r.BeginAmt << r.DebitQty << r.DebitFc << r.DebitAmt
        << r.CreditQty << r.CreditFc << r.CreditAmt << r.SumDebitQty << r.SumDebitFc << r.SumDebitAmt
        << r.SumCreditQty << r.SumCreditFc << r.SumCreditAmt << r.EndDir << r.EndQty << r.EndFc << r.EndAmt;
      Conn().Execute(insert, v);
    }
    // Only a transaction begun here is committed; a caller's stays open for the caller to end.
    if (tx) tx->Commit();
  }
  return table.Release();
}
