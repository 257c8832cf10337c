// Preparation of the outside vouchers an operator fills through the component.
#include "voucher/OutsideVouchers.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace OutsideVouchers {

// Checks and completes one operator's waiting rows of one system before they are filled in. The
// rows are read once as a snapshot; each gets its period from the bill date if it has no valid
// one, and a missing project class from its account. The first row whose valid period contradicts
// its bill date ends the run with a message. The null amounts and texts are filled last, in one
// statement over the same row filter as the read.
bool Prepare(VoucherEnv& env, VoucherMessages& msg, const QString& sysName, const QString& tableName) {
  if (tableName.isEmpty()) {
    msg.Show(QStringLiteral("外部凭证表不存在"));
    return false;
  }
  DbConnection& conn = env.Conn();
  // A table name cannot be bound as a parameter and is joined into the SQL text below, so it
  // passes through CheckIdentifier first.
  const QString table = DbConnection::CheckIdentifier(tableName);
  const QString mine = QStringLiteral(
      " WHERE coutsysname = ? AND cbill IS NOT NULL AND cbill = ? AND (iflag IS NULL OR iflag <> 1)");
  const QVariantList mineParams = {sysName, env.UserName()};
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT coutsysname, ioutperiod, coutsign, coutno_id, inid, "
                                        "doutbilldate, ccode, citem_id, citem_class FROM ") +
                             table + mine + QStringLiteral(" ORDER BY ioutperiod, coutsign, coutno_id, inid"),
                         dbOpenSnapshot, mineParams);
  if (rs->Eof()) {
    msg.Show(QStringLiteral("在外部凭证表中没有当前操作员传送的记录"));
    return false;
  }
  // Parts of the key may be null, and "= ?" would match no row for them; IS also matches null with
  // null. The values are therefore taken as raw fields, not as texts.
  const QString byKey = QStringLiteral(
      " WHERE coutsysname = ? AND ioutperiod IS ? AND coutsign IS ? AND coutno_id IS ? AND inid IS ?");
  for (; !rs->Eof(); rs->MoveNext()) {
    const QVariant period = rs->Fields(QStringLiteral("ioutperiod"));
    const QVariantList key = {rs->Fields(QStringLiteral("coutsysname")), period,
                              rs->Fields(QStringLiteral("coutsign")), rs->Fields(QStringLiteral("coutno_id")),
                              rs->Fields(QStringLiteral("inid"))};
    const QString billText = rs->Text(QStringLiteral("doutbilldate"));
    if (!billText.isEmpty()) {
      const int p = env.GetPeriod(basPubV::StrToDate(billText));
      // Null counts as 0 and so falls into the range that is replaced. With a bill date in period
      // 3, a stored null or 13 becomes 3, while a stored 5 is refused.
      const int stored = period.isNull() ? 0 : period.toInt();
      // A period outside 1..12 (or none) is taken from the bill date.
      if (stored < 1 || stored > 12) {
        conn.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ioutperiod = ?") + byKey,
                     QVariantList{p} + key);
      } else if (stored != p) {
        msg.Show(QStringLiteral("在外部凭证表中的记录期间与制单日期不一致\r[ ") +
                 basPubV::DateToStr(billText) + QStringLiteral(" - ") + rs->Text(QStringLiteral("coutsign")) +
                 QStringLiteral(" - ") + rs->Text(QStringLiteral("coutno_id")) + QStringLiteral(" ]"));
        return false;
      }
    }
    const QString code = rs->Text(QStringLiteral("ccode"));
    // A class is filled in where the column is null and the row names both an account and a
    // project; a class already there is left alone.
    if (!code.isEmpty() && !rs->Text(QStringLiteral("citem_id")).isEmpty() &&
        rs->IsNull(QStringLiteral("citem_class"))) {
      VoucherAccount km;
      const QString found = env.FindKm(code);
      if (!found.isEmpty() && env.GetKmInfo(found, km) && !km.ItemClass.isEmpty()) {
        QVariantList p = key;
        // The snapshot still shows the old period, but the update above may have changed it in the
        // table. The key must then carry the new period, or this update would find no row.
        if (!billText.isEmpty() && (period.isNull() || period.toInt() < 1 || period.toInt() > 12))
          p[1] = env.GetPeriod(basPubV::StrToDate(billText));
        conn.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET citem_class = ?") + byKey,
                     QVariantList{km.ItemClass} + p);
      }
    }
  }
  // COALESCE replaces nulls alone, so values already present stay and a second run changes nothing
  // more.
  conn.Execute(
      QStringLiteral("UPDATE ") + table +
          QStringLiteral(" SET md = COALESCE(md, 0), mc = COALESCE(mc, 0), md_f = COALESCE(md_f, 0), mc_f = "
                         "COALESCE(mc_f, 0), idoc = COALESCE(idoc, 0), nfrat = COALESCE(nfrat, 0), nd_s = "
                         "COALESCE(nd_s, 0), nc_s = COALESCE(nc_s, 0), ccode = COALESCE(ccode, ''), cdigest "
                         "= COALESCE(cdigest, '')") +
          mine,
      mineParams);
  return true;
}

}  // namespace OutsideVouchers
