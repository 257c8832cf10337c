// Look-ups of the entry window's query and outside modes; every value bound.
#include "voucher/PzFind.h"

#include <cmath>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"

namespace PzFind {

namespace {

// The outside vouchers this task may show: in the fill mode of another
// system only that system's vouchers made by the operator.
QString Visible(VoucherEnv& env, const VoucherTask& task, QVariantList& p) {
  // Answers the WHERE clause and appends its values to `p`. Binding is by position, so callers
  // must call this before adding their own values and must extend the clause with AND. `inid = 1`
  // yields one row per voucher instead of one per line.
  if (task.PzState != PzMode::OutsideFill) return QStringLiteral(" WHERE inid = 1");
  p << task.CurSysName << env.UserName();
  return QStringLiteral(" WHERE inid = 1 AND coutsysname = ? AND cbill = ?");
}

// Clears the whole head first, so only the outside keys are filled afterwards; the voucher itself
// still has to be loaded with them. A NULL period becomes 255, and iperiod gets the same value.
void ReadOutsideKeys(const DbRecordset& rs, VouchHead& out) {
  out = VouchHead();
  out.coutsysname = rs.Text(QStringLiteral("coutsysname"));
  const QVariant period = rs.Fields(QStringLiteral("ioutperiod"));
  out.ioutperiod = period.isNull() ? 255 : period.toInt();
  out.iperiod = out.ioutperiod;
  out.coutsign = rs.Text(QStringLiteral("coutsign"));
  out.coutno_id = rs.Text(QStringLiteral("coutno_id"));
}

const QString kOutsideColumns = QStringLiteral("SELECT coutsysname, ioutperiod, coutsign, coutno_id FROM ");
// The walk order shared by both look-ups. Business numbers are compared as text, so "10" comes
// before "9". COALESCE gives a missing business type a definite place, and LIMIT 1 keeps just the
// nearest voucher.
const QString kOrderUp =
    QStringLiteral(" ORDER BY ioutperiod, COALESCE(coutsign, ''), CAST(coutno_id AS TEXT) LIMIT 1");
// Exact reverse of kOrderUp. The two orders and the comparisons in OutsideNeighbour must use the
// same three expressions, or walking would skip or repeat vouchers.
const QString kOrderDown = QStringLiteral(
    " ORDER BY ioutperiod DESC, COALESCE(coutsign, '') DESC, CAST(coutno_id AS TEXT) DESC LIMIT 1");

}  // namespace

bool FindOutside(VoucherEnv& env, const VoucherTask& task, const QString& sysName, int period,
                 const QString& coutsign, const QString& coutno_id, VouchHead& out) {
  // A table name cannot be bound as a parameter, so it passes CheckIdentifier before being joined
  // into the statement.
  const QString src = DbConnection::CheckIdentifier(task.OutTableName);
  QVariantList p;
  // In the fill mode the system is tested twice, once against the task's own system and once
  // against `sysName`; asking for a different system there finds nothing.
  QString sql = kOutsideColumns + src + Visible(env, task, p) +
                QStringLiteral(" AND coutsysname = ? AND CAST(coutno_id AS TEXT) = ?");
  p << sysName << coutno_id;
  // Zero or a negative period leaves the condition out, as an empty business type does below.
  // Several vouchers may then match, and the order picks the lowest.
  if (period > 0) {
    sql += QStringLiteral(" AND ioutperiod = ?");
    p << period;
  }
  if (!coutsign.isEmpty()) {
    sql += QStringLiteral(" AND coutsign = ?");
    p << coutsign;
  }
  auto rs = env.Conn().OpenRecordset(sql + kOrderUp, dbOpenSnapshot, p);
  if (rs->Eof()) return false;
  ReadOutsideKeys(*rs, out);
  return true;
}

// Reads one row next to `shown` in the walk order, or at either end of it. At the end of the walk
// the answer is false and `out` keeps its content, so the caller can stay on the voucher shown.
bool OutsideNeighbour(VoucherEnv& env, const VoucherTask& task, const VouchHead& shown, Walk w,
                      VouchHead& out, bool waitingOnly) {
  const QString src = DbConnection::CheckIdentifier(task.OutTableName);
  QVariantList p;
  QString sql = kOutsideColumns + src + Visible(env, task, p);
  // NULL needs its own test: in SQL `NULL <> 1` is not true, so a voucher never marked would
  // otherwise be left out.
  if (waitingOnly) sql += QStringLiteral(" AND (iflag IS NULL OR iflag <> 1)");
  // The keys are copied before anything is written to `out`, so the same head may be passed as
  // `shown` and `out`. First and Last do not use them.
  const QVariant period = shown.ioutperiod;
  const QString sign = shown.coutsign;
  const QString no = shown.coutno_id;
  switch (w) {
    case Walk::First:
      sql += kOrderUp;
      break;
    case Walk::Last:
      sql += kOrderDown;
      break;
    case Walk::Next:
      // Compares the three keys as one: same period and type with a higher number, or same period
      // with a higher type, or a later period. From period 3, type "A", number "10", the next may
      // be number "9" of the same type, then type "B", then period 4.
      sql += QStringLiteral(
                 " AND ((ioutperiod = ? AND COALESCE(coutsign, '') = ? AND CAST(coutno_id AS TEXT) > ?) OR "
                 "(ioutperiod = ? AND COALESCE(coutsign, '') > ?) OR ioutperiod > ?)") +
             kOrderUp;
      // Six values for six placeholders, in the order they appear in the condition: period, type,
      // number, then period, type, then period.
      p << period << sign << no << period << sign << period;
      break;
    case Walk::Prev:
      // The mirror of Next. It needs the descending order: with the ascending one, LIMIT 1 would
      // answer the first voucher of all instead of the one just before.
      sql += QStringLiteral(
                 " AND ((ioutperiod = ? AND COALESCE(coutsign, '') = ? AND CAST(coutno_id AS TEXT) < ?) OR "
                 "(ioutperiod = ? AND COALESCE(coutsign, '') < ?) OR ioutperiod < ?)") +
             kOrderDown;
      p << period << sign << no << period << sign << period;
      break;
  }
  auto rs = env.Conn().OpenRecordset(sql, dbOpenSnapshot, p);
  if (rs->Eof()) return false;
  ReadOutsideKeys(*rs, out);
  return true;
}

QList<VouchHead> LinkedList(VoucherEnv& env, int ibook, const QString& outsideSys) {
  QString sql = QStringLiteral(
      "SELECT ibook, iperiod, isignseq, csign, ino_id, coutsysname FROM GL_accvouch WHERE inid = 1 AND "
      "iperiod BETWEEN 1 AND 12 AND ibook = ?");
  QVariantList p{ibook};
  if (!outsideSys.isEmpty()) {
    sql += QStringLiteral(" AND coutsysname = ?");
    p << outsideSys;
  }
  auto rs = env.Conn().OpenRecordset(sql + QStringLiteral(" ORDER BY ibook, iperiod, isignseq, ino_id"),
                                     dbOpenSnapshot, p);
  QList<VouchHead> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    VouchHead h;
    h.ibook = static_cast<int>(rs->Int(QStringLiteral("ibook")));
    h.iperiod = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
    h.isignseq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
    h.csign = rs->Text(QStringLiteral("csign"));
    h.ino_id = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    h.coutsysname = rs->Text(QStringLiteral("coutsysname"));
    out << h;
  }
  return out;
}

QList<VouchHead> ListFromRecordset(DbRecordset& rs) {
  QList<VouchHead> out;
  // The column is looked up once before the loop; without it csign stays empty in all heads and
  // isignseq alone tells the type.
  const bool hasSign = rs.FieldIndex(QStringLiteral("csign")) >= 0;
  // Starts from the first row wherever the caller left the recordset, and leaves it at the end.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    VouchHead h;
    h.ibook = static_cast<int>(rs.Int(QStringLiteral("ibook")));
    h.iperiod = static_cast<int>(rs.Int(QStringLiteral("iperiod")));
    h.isignseq = static_cast<int>(rs.Int(QStringLiteral("isignseq")));
    h.ino_id = static_cast<int>(rs.Int(QStringLiteral("ino_id")));
    if (hasSign) h.csign = rs.Text(QStringLiteral("csign"));
    out << h;
  }
  return out;
}

// Rounds up to whole groups of five: 5 rows give floor(1.9) = 1, 6 give floor(2.1) = 2, and 0 give
// floor(0.9) = 0. The sum never falls on a whole number, so floating-point rounding cannot tip the
// result.
int SubVoucherCount(int rows) { return static_cast<int>(std::floor(rows / 5.0 + 0.9)); }

}  // namespace PzFind
