// The generated-voucher work table and its hand-over; see VouchTemp.h.
#include "periodend/VouchTemp.h"

#include <QSet>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "outside/AccSchema.h"
#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/LedgerEnv.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"
#include "voucher/clsPZ.h"

namespace {

// The columns the voucher component reads, in its order. Their storage kinds
// are those of the voucher lines, so that a saved voucher copies exactly.
const char* const kColumns[] = {
    "csign",        "ino_id",      "inid",       "cbill",       "doutbilldate", "ccashier",   "idoc",
    "ctext1",       "ctext2",      "cexch_name", "cdigest",     "ccode",        "md",         "mc",
    "md_f",         "mc_f",        "nfrat",      "nd_s",        "nc_s",         "csettle",    "cn_id",
    "dt_date",      "cdept_id",    "cperson_id", "ccus_id",     "csup_id",      "citem_id",   "citem_class",
    "cname",        "ccode_equal", "bvouchedit", "bvouchaddordele", "bvouchmoneyhold", "bvalueedit",
    "bcodeedit",    "ccodecontrol", "bPCSedit",  "bDeptedit",   "bItemedit",    "bCusSupInput", "coutaccset",
    "ioutyear",     "coutsysname", "coutsysver", "ioutperiod",  "coutsign",     "coutno_id",  "doutdate",
    "coutbillsign", "coutid",      "iflag",      "cDefine1",    "cDefine2",     "cDefine3",   "cDefine4",
    "cDefine5",     "cDefine6",    "cDefine7",   "cDefine8",    "cDefine9",     "cDefine10"};

// The component finds a voucher by these; they may never be missing.
const QSet<QString> kKeyColumns = {QStringLiteral("coutsysname"), QStringLiteral("ioutperiod"),
                                   QStringLiteral("coutsign"), QStringLiteral("coutno_id")};

// Keeps the lines of one voucher together and in the order they were added, since AddVoucher
// numbers inid upwards.
const QString kOrder = QStringLiteral(" ORDER BY coutsysname, ioutperiod, coutsign, coutno_id, inid");

// The written columns of a line, in the order of the values of lineValues.
const QString kInsertColumns = QStringLiteral(
    "csign, inid, cbill, doutbilldate, idoc, cexch_name, cdigest, ccode, md, mc, md_f, mc_f, nfrat, nd_s, "
    "nc_s, cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class, bvouchedit, bvouchaddordele, "
    "bvouchmoneyhold, bvalueedit, bcodeedit, bPCSedit, bDeptedit, bItemedit, bCusSupInput, coutsysname, "
    "ioutperiod, coutsign, coutno_id");
// Must equal the number of names in kInsertColumns; the placeholders of a row are counted from it.
constexpr int kInsertCount = 34;

SqlDialect dialectOf(const DbConnection& conn) {
  return conn.IsSqlite() ? SqlDialect::Sqlite : SqlDialect::Postgres;
}

QString placeholders(int n) {
  QStringList q;
  for (int i = 0; i < n; ++i) q << QStringLiteral("?");
  return q.join(QStringLiteral(", "));
}

}  // namespace

VouchTemp::VouchTemp(LedgerEnv& env) : env_(env) {}

// One table per machine name. The name is joined into the SQL text and cannot be bound as a
// parameter, so it is checked as an identifier first.
QString VouchTemp::TableName() {
  return DbConnection::CheckIdentifier(QStringLiteral("VouchTemp") + LedgerEnv::MachineName());
}

// Turns a computed double into an amount at cents, half up: 0.125 becomes 0.13. On false `out` is
// left as it was.
bool VouchTemp::Amount(double value, Money& out) {
  // Values that are not finite or far too large are turned away before the conversion; the line
  // limit is tested on the rounded amount, as rounding may move a value past it.
  if (!std::isfinite(value) || std::fabs(value) > 1e14 || !Money::FitsDouble(value)) return false;
  const Money m = Money::FromDouble(value, 2, RoundMode::HalfUp);
  if (!AmountLimits::FitsLine(m)) return false;
  out = m;
  return true;
}

// Makes the work table anew and empty; AddVoucher needs this to have run, for the table and for
// `variant_`. The columns take their types from the voucher table GL_accvouch, so that is looked
// up first, and an old table stays untouched when the definition is not found.
void VouchTemp::Rebuild(Variant variant) {
  DbConnection& conn = env_.Conn();
  const QString table = TableName();
  const SqlDialect dialect = dialectOf(conn);
  const std::vector<TableDef> schema = AccSchema::Tables();
  const TableDef* lines = AccSchema::FindTable(schema, QStringLiteral("GL_accvouch"));
  if (!lines) throw DbError(-1, QStringLiteral("凭证表的结构缺失"));

  QStringList cols;
  if (variant == Variant::ProfitLoss) cols << AccSchema::ColumnSql({QStringLiteral("iType"), ColType::Integer}, dialect);
  for (const char* name : kColumns) {
    const ColumnDef* def = lines->Column(QLatin1String(name));
    // A column the voucher table does not have gets its type from the prefix of its name.
    ColumnDef c = def ? *def : ColumnDef{QLatin1String(name), TypeFromPrefix(QLatin1String(name))};
    c.name = QLatin1String(name);
    // Numbering and defaults are dropped, and NULL is allowed except in the four key columns,
    // because a generated line fills just some of the columns.
    c.autoKey = false;
    c.defaultValue.clear();
    c.notNull = kKeyColumns.contains(c.name);
    cols << AccSchema::ColumnSql(c, dialect);
  }
  // A table left by an earlier run (of any kind, saved or not) goes first.
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + table);
  // A temporary table is seen only by the connection that made it, so later reads and writes must
  // go through the same connection.
  conn.Execute(QStringLiteral("CREATE TEMP TABLE ") + table + QStringLiteral(" (") +
               cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
  conn.Execute(QStringLiteral("CREATE INDEX ") + table + QStringLiteral("_wpost ON ") + table +
               QStringLiteral(" (coutsysname, ioutperiod, coutsign, coutno_id, inid)"));
  if (variant == Variant::ProfitLoss) {
    conn.Execute(QStringLiteral("CREATE INDEX ") + table + QStringLiteral("_key ON ") + table +
                 QStringLiteral(" (iType, ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class)"));
  }
  // Set last, once the table really has the columns of this variant; AddVoucher decides by it
  // whether to write iType.
  variant_ = variant;
}

// Writes one voucher; an empty list does nothing. All lines are checked for a shared key before
// the first insert, so a bad key leaves the table unchanged. The size of the amounts is not tested
// here.
void VouchTemp::AddVoucher(const QList<GeneratedLine>& lines) {
  if (lines.isEmpty()) return;
  const GeneratedLine& first = lines.first();
  if (first.coutsign.isEmpty() || first.coutno_id.isEmpty())
    throw std::invalid_argument("a generated voucher needs its business type and number");
  for (const GeneratedLine& l : lines) {
    if (l.coutsign != first.coutsign || l.coutno_id != first.coutno_id)
      throw std::invalid_argument("the lines of one generated voucher share its business type and number");
  }
  DbConnection& conn = env_.Conn();
  const QString table = TableName();
  const bool pl = variant_ == Variant::ProfitLoss;
  const int perRow = kInsertCount + (pl ? 1 : 0);
  const QString row = QLatin1Char('(') + placeholders(perRow) + QLatin1Char(')');
  const QString head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                       (pl ? QStringLiteral("iType, ") : QString()) + kInsertColumns + QStringLiteral(") VALUES ");
  // Lines go in blocks of rows per statement: a voucher expanded over
  // thousands of items is written in a few hundred statements.
  constexpr int kBlock = 40;
  const auto statement = [&head, &row](int rows) {
    QStringList values;
    for (int i = 0; i < rows; ++i) values << row;
    return head + values.join(QStringLiteral(", "));
  };
  // The text for a full block is built once; 40 rows of 34 values make 1360 parameters, 1400 with
  // iType.
  const QString full = statement(kBlock);
  const QDate date = env_.LoginDate().LoginDate;
  const QVariant billDate = basPubV::DbDate(date);
  const int period = env_.GetPeriod(date);
  const QVariant maker = DbNullIfEmpty(env_.User().UserName);
  // The voucher type, and idoc below, come from the first line and are written on all of them.
  const QVariant csign = DbNullIfEmpty(first.csign);

  std::optional<DbTransaction> tx;
  // Inside a caller's transaction it neither opens nor commits one, so the caller decides about
  // the voucher together with its other work.
  if (!conn.InTransaction()) tx.emplace(conn);
  int inid = 0;
  QVariantList p;
  p.reserve(kBlock * perRow);
  int inBlock = 0;
  for (const GeneratedLine& l : lines) {
    if (pl) p << l.iType;
    // The values follow kInsertColumns one for one; a column added there needs its value here and
    // a new kInsertCount. The zeros and ones fill the nine flags from bvouchedit to bCusSupInput:
    // three 0, then six 1.
    p << csign << ++inid << maker << billDate << first.idoc << DbNullIfEmpty(l.cexch_name)
      << DbNullIfEmpty(l.cdigest) << l.ccode << l.md << l.mc << l.md_f << l.mc_f << l.nfrat << l.nd_s << l.nc_s
      << DbNullIfEmpty(l.cdept_id) << DbNullIfEmpty(l.cperson_id) << DbNullIfEmpty(l.ccus_id)
      << DbNullIfEmpty(l.csup_id) << DbNullIfEmpty(l.citem_id) << DbNullIfEmpty(l.citem_class) << 0 << 0 << 0 << 1
      << 1 << 1 << 1 << 1 << 1 << QStringLiteral("GL") << period << first.coutsign << first.coutno_id;
    if (++inBlock == kBlock) {
      conn.Execute(full, p);
      p.clear();
      inBlock = 0;
    }
  }
  // The rest needs a shorter statement: 95 lines go as 40, 40 and 15.
  if (inBlock > 0) conn.Execute(statement(inBlock), p);
  if (tx) tx->Commit();
}

int VouchTemp::RowCount() {
  return env_.Conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + TableName()).toInt();
}

// Counts distinct voucher keys, not lines: two vouchers of three lines give 2, where RowCount
// gives 6.
int VouchTemp::VoucherCount() {
  return env_.Conn()
      .Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT coutsysname, ioutperiod, coutsign, "
                             "coutno_id FROM ") +
              TableName() + QStringLiteral(") v"))
      .toInt();
}

QList<GeneratedLine> VouchTemp::Voucher(const QString& coutsign, const QString& coutno_id) {
  auto rs = env_.Conn().OpenRecordset(QStringLiteral("SELECT * FROM ") + TableName() +
                                          QStringLiteral(" WHERE coutsign = ? AND coutno_id = ?") + kOrder,
                                      dbOpenSnapshot, {coutsign, coutno_id});
  // The column exists only in a table built for ProfitLoss; the recordset is asked and not
  // `variant_`, so the answer fits the table actually read.
  const bool pl = rs->FieldIndex(QStringLiteral("iType")) >= 0;
  QList<GeneratedLine> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    GeneratedLine l;
    l.csign = rs->Text(QStringLiteral("csign"));
    l.coutsign = rs->Text(QStringLiteral("coutsign"));
    l.coutno_id = rs->Text(QStringLiteral("coutno_id"));
    l.idoc = static_cast<int>(rs->Int(QStringLiteral("idoc")));
    if (pl) l.iType = static_cast<int>(rs->Int(QStringLiteral("iType")));
    l.cdigest = rs->Text(QStringLiteral("cdigest"));
    l.ccode = rs->Text(QStringLiteral("ccode"));
    l.cexch_name = rs->Text(QStringLiteral("cexch_name"));
    l.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    l.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    l.md_f = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
    l.mc_f = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
    l.nfrat = rs->Dbl(QStringLiteral("nfrat"));
    l.nd_s = rs->Dbl(QStringLiteral("nd_s"));
    l.nc_s = rs->Dbl(QStringLiteral("nc_s"));
    l.cdept_id = rs->Text(QStringLiteral("cdept_id"));
    l.cperson_id = rs->Text(QStringLiteral("cperson_id"));
    l.ccus_id = rs->Text(QStringLiteral("ccus_id"));
    l.csup_id = rs->Text(QStringLiteral("csup_id"));
    l.citem_id = rs->Text(QStringLiteral("citem_id"));
    l.citem_class = rs->Text(QStringLiteral("citem_class"));
    out << l;
  }
  return out;
}

bool VouchTemp::HandOver(const QString& funcId, VoucherLogin& login, VoucherMessages& messages) {
  // With no lines the voucher component is not started.
  if (RowCount() == 0) return false;
  LedgerVoucherEnv env(env_, &messages);
  auto rst = env_.Conn().OpenRecordset(QStringLiteral("SELECT * FROM ") + TableName() + kOrder, dbOpenDynaset);
  clsPZ pz;
  // pz is given bare pointers to env and rst; both are declared before it and so outlive it. Keep
  // that order when changing this.
  pz.setZzSys(&env);
  pz.setZzLogin(&login);
  pz.setZzRst(rst.get());
  pz.setMessages(&messages);
  pz.StartUpPz(QStringLiteral("GL"), funcId, clsPZ::Pz_ZZ);
  // True says that the component was started, not that a voucher was saved.
  return true;
}
