// Renumbering of a month's unposted vouchers and deletion of voided ones.
#include "voucher/PzRenumber.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "voucher/MonthTotals.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"

namespace {
// Pads to four digits, so 7 becomes "0007"; a longer number is shown in full.
QString No4(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
}  // namespace

PzRenumber::PzRenumber(VoucherEnv& env, VoucherMessages& msg, int period)
    : env_(env), msg_(msg), period_(period) {}

// A type with no posted voucher in the month has no entry here, so callers read it with a default
// of 0 and its numbering starts at 1.
QHash<int, int> PzRenumber::BaseNumbers() const {
  QHash<int, int> base;
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral("SELECT isignseq, MAX(ino_id) AS n FROM GL_accvouch WHERE ibook = 1 AND iperiod = ? "
                     "GROUP BY isignseq"),
      dbOpenSnapshot, {period_});
  for (; !rs->Eof(); rs->MoveNext())
    base.insert(static_cast<int>(rs->Int(QStringLiteral("isignseq"))),
                static_cast<int>(rs->Int(QStringLiteral("n"))));
  return base;
}

// Reads the posted maximum first, then marks each voided voucher against it.
QList<PzRenumber::VoidedVoucher> PzRenumber::VoidedVouchers() const {
  const QHash<int, int> base = BaseNumbers();
  QList<VoidedVoucher> out;
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral("SELECT dbill_date, isignseq, csign, ino_id, cbill FROM GL_accvouch WHERE ibook = 0 AND "
                     "iflag = 1 AND inid = 1 AND iperiod = ? ORDER BY isignseq, ino_id, dbill_date"),
      dbOpenSnapshot, {period_});
  for (; !rs->Eof(); rs->MoveNext()) {
    VoidedVoucher v;
    v.billDate = rs->Text(QStringLiteral("dbill_date"));
    v.isignseq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
    v.csign = rs->Text(QStringLiteral("csign"));
    v.ino_id = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    v.maker = rs->Text(QStringLiteral("cbill"));
    // With 12 as the last posted number of the type, voided voucher 13 may go but 12 or lower may
    // not. Delete does not look at this flag, so the caller has to respect it.
    v.deletable = v.ino_id > base.value(v.isignseq, 0);
    out << v;
  }
  return out;
}

// Removes everything hanging on the voucher before its own lines, in one transaction, because the
// earlier steps still look the voucher up in GL_accvouch.
bool PzRenumber::Delete(const VoidedVoucher& v) {
  DbConnection& conn = env_.Conn();
  try {
    DbTransaction tr(conn);
    const QVariantList keys{period_, v.isignseq, v.ino_id};
    // The cash rows are matched by period, type order and number, and EXISTS requires an unposted
    // voucher with that key. Run after the voucher's lines were deleted, it would match nothing
    // and leave the cash rows behind.
    conn.Execute(
        QStringLiteral("DELETE FROM GL_CashTable WHERE iperiod = ? AND isignseq = ? AND ino_id = ? AND "
                       "EXISTS (SELECT 1 FROM GL_accvouch a WHERE a.ibook = 0 AND a.iperiod = "
                       "GL_CashTable.iperiod AND a.isignseq = GL_CashTable.isignseq AND a.ino_id = "
                       "GL_CashTable.ino_id)"),
        keys);
    // Project-asset details are keyed by the voucher as well: they go with it.
    if (conn.TableExists(QStringLiteral("GL_XmZcDetail")))
      conn.Execute(QStringLiteral("DELETE FROM GL_XmZcDetail WHERE iPeriod = ? AND cSign = ? AND iNo_id = ?"),
                   {period_, v.csign, v.ino_id});
    // The voucher's totals are asked for by its key while its lines still exist, so this has to
    // stay ahead of the delete below.
    MonthTotals::Release(conn, period_, MonthTotals::OfVoucher(conn, 0, period_, v.isignseq, v.ino_id));
    conn.Execute(
        QStringLiteral("DELETE FROM GL_accvouch WHERE ibook = 0 AND iperiod = ? AND isignseq = ? AND "
                       "ino_id = ?"),
        keys);
    tr.Commit();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg_.Show(v.csign + QLatin1Char('-') + No4(v.ino_id) + QStringLiteral("号凭证整理失败！") + e.Text(),
              VoucherMessages::Icon::Error, QString());
    return false;
  }
}

// Gives one voucher a new number in its cash rows, its project-asset rows and its own lines. The
// caller must pass a `to` that no voucher of the type holds in the month; closeGaps ensures this
// by going upwards.
bool PzRenumber::move(int isignseq, const QString& csign, int from, int to) {
  DbConnection& conn = env_.Conn();
  try {
    DbTransaction tr(conn);
    // Comes first because EXISTS finds the voucher under its old number; once GL_accvouch carries
    // `to`, these cash rows would no longer be matched.
    conn.Execute(QStringLiteral("UPDATE GL_CashTable SET ino_id = ? WHERE iperiod = ? AND isignseq = ? AND "
                                "ino_id = ? AND EXISTS (SELECT 1 FROM GL_accvouch a WHERE a.ibook = 0 AND "
                                "a.iperiod = GL_CashTable.iperiod AND a.isignseq = GL_CashTable.isignseq AND "
                                "a.ino_id = GL_CashTable.ino_id)"),
                 {to, period_, isignseq, from});
    // This table is keyed by the type's csign, not by isignseq, which is why both are passed in.
    if (conn.TableExists(QStringLiteral("GL_XmZcDetail")))
      conn.Execute(QStringLiteral(
                       "UPDATE GL_XmZcDetail SET iNo_id = ? WHERE iPeriod = ? AND cSign = ? AND iNo_id = ?"),
                   {to, period_, csign, from});
    // The target number is free (every lower unposted voucher of the type
    // has been placed already), so the line key cannot collide.
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ino_id = ? WHERE ibook = 0 AND iperiod = ? AND "
                                "isignseq = ? AND ino_id = ?"),
                 {to, period_, isignseq, from});
    tr.Commit();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("整理断号失败！") + e.Text(), VoucherMessages::Icon::Error, QString());
    return false;
  }
}

// The count is handed to closeGaps by reference, so vouchers already moved are still reported when
// a later read throws. Errors in a single move are caught in `move` and do not arrive here.
int PzRenumber::CloseGaps() {
  int moved = 0;
  // A read of the month that fails ends the gap closing as a failed move
  // does; what was moved so far stays, each voucher in its transaction.
  try {
    closeGaps(moved);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("整理断号失败！") + e.Text(), VoucherMessages::Icon::Error, QString());
  }
  return moved;
}

// Works through one voucher type after another, lowest number first. The types are gathered into a
// list before the first move, so the renumbering does not disturb the reading.
void PzRenumber::closeGaps(int& moved) {
  const QHash<int, int> base = BaseNumbers();
  DbConnection& conn = env_.Conn();
  QList<QPair<int, QString>> types;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT DISTINCT isignseq, csign FROM GL_accvouch WHERE ibook = 0 AND inid = 1 AND "
                     "iperiod = ? ORDER BY isignseq"),
      dbOpenSnapshot, {period_});
  for (; !rs->Eof(); rs->MoveNext())
    types.append({static_cast<int>(rs->Int(QStringLiteral("isignseq"))), rs->Text(QStringLiteral("csign"))});

  for (const auto& [seq, csign] : types) {
    const int b = base.value(seq, 0);
    // 32767 is the highest voucher number, so after a type has posted it there is no number left
    // to move anything to.
    if (b >= 32767) continue;
    // b + k is the next number to fill. With 5 posted last and 7, 9, 10 unposted, 7 goes to 6, 9
    // to 7 and 10 to 8; at k = 4 nothing from 9 upwards is left and the type is done. Unposted
    // numbers at or below b are not touched.
    for (int k = 1;; ++k) {
      // Asked again in each round so that it sees the moves just made. MIN over no rows is NULL,
      // which ends the type.
      const QVariant next = conn.Scalar(
          QStringLiteral(
              "SELECT MIN(ino_id) FROM GL_accvouch WHERE ibook = 0 AND inid = 1 AND iperiod = ? AND "
              "isignseq = ? AND ino_id >= ?"),
          {period_, seq, b + k});
      if (next.isNull()) break;
      const int n = next.toInt();
      // The voucher already has the right number; it is not counted as moved.
      if (n == b + k) continue;
      // Ends this type only, after `move` has shown its message; the next types are still worked
      // through.
      if (!move(seq, csign, n, b + k)) break;
      ++moved;
    }
  }
}
