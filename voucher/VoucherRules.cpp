// Modify, void and audit rules of stored vouchers.
#include "voucher/VoucherRules.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace basOperate {

namespace {
// LockVouch gets the voucher number as text. An outside number (coutno_id) is passed as it stands,
// while ino_id is an int and is converted here.
QString NoText(int n) { return QString::number(n); }
}  // namespace

// Returning true lets the edit go on. The tests run from the state on screen, through the freshly
// read marks, to the maker, and the lock comes last, so a refusal leaves no lock behind. After
// success the lock is still held, and releasing it is up to the caller.
bool CheckPzModify(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, VouchHead& head,
                   bool numberCellActive) {
  const EditMode es = task.EditState;
  const PzMode ps = task.PzState;
  // These states pass without a read or a lock. Changed is what a successful call sets below, so
  // asking again during the same edit neither repeats the question nor locks twice.
  if (es == EditMode::None || es == EditMode::New || es == EditMode::Changed) return true;
  auto refuse = [&msg](const QString& text) {
    msg.Show(text);
    return false;
  };
  if (es == EditMode::Posted || es == EditMode::PostedOutside) return refuse(QStringLiteral("已记账凭证不能修改"));
  // Refreshes the marks in head before they are judged, since another station may have audited,
  // signed or voided the voucher after it was shown. In Transfer mode nothing is read, and iflag
  // is judged as the caller filled it.
  GetFlagInfor(env, msg, task, head);
  if (ps == PzMode::Fill && es == EditMode::OutsideShown) return refuse(QStringLiteral("外部凭证在总账系统中不能修改"));
  if (ps == PzMode::OutsideQuery && es == EditMode::Shown) return refuse(QStringLiteral("外部系统不能修改总账填制的凭证"));
  // 255 stands for a NULL iflag, so any stored mark, whatever its value, blocks the edit in these
  // two modes.
  if ((ps == PzMode::Transfer || ps == PzMode::OutsideFill) && head.iflag != 255) return refuse(QStringLiteral("已生成的凭证不能修改"));
  if (ps == PzMode::OutsideQuery && !head.bvouchedit) return refuse(QStringLiteral("此凭证不能修改"));
  if (ps == PzMode::OutsideFill && !head.bvouchedit) {
    // With manual numbering, an outside voucher closed to editing still lets the number cell
    // through. This exit skips the lock, the change to Changed and the new maker.
    if (!head.coutsysname.isEmpty() && env.Options().ManualProofNo && numberCellActive) return true;
    return refuse(QStringLiteral("此凭证不能修改"));
  }
  if (ps == PzMode::Fill || ps == PzMode::OutsideQuery) {
    if (!head.ccheck.isEmpty()) return refuse(QStringLiteral("已复核的凭证不能修改,取消复核后方可修改"));
    // Just mark 1 (void) refuses here. A voucher marked in error (2) stays editable, so that it
    // can be corrected.
    if (head.iflag == 1) return refuse(QStringLiteral("已作废的凭证不能修改,取消作废后方可修改"));
    if (!head.ccashier.isEmpty()) return refuse(QStringLiteral("出纳签字凭证不能修改,取消签字后方可修改"));
    // For another user's voucher, OutsideQuery refuses whatever the options say. Fill needs the
    // ProofModify option and then a yes to the question.
    if (head.cbill != env.UserName()) {
      if (ps == PzMode::OutsideQuery || !env.Options().ProofModify) return refuse(QStringLiteral("不能修改他人填制的凭证"));
      if (!msg.Ask(QStringLiteral("是否需要修改他人填制的凭证"))) return false;
    }
  }
  if (ps == PzMode::Transfer || ps == PzMode::OutsideFill) {
    if (!env.LockVouch(head.iperiod, head.coutsign, head.coutno_id, task.CurAuthId, head.coutsysname))
      return false;
  } else if (ps == PzMode::Fill || ps == PzMode::OutsideQuery) {
    if (!env.LockVouch(head.iperiod, head.csign, NoText(head.ino_id), task.CurAuthId)) return false;
  }
  if (es == EditMode::Shown || es == EditMode::OutsideShown) task.EditState = EditMode::Changed;
  // Whoever modifies the voucher becomes its maker in head, which later maker checks will see.
  head.cbill = env.UserName();
  return true;
}

// Updates head in place from the stored voucher. When no row is found, head keeps the values it
// came with. A database error is shown here and not passed on.
void GetFlagInfor(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, VouchHead& head) {
  if (task.PzState == PzMode::Transfer) return;
  try {
    DbConnection& conn = env.Conn();
    if (task.PzState == PzMode::OutsideFill || task.PzState == PzMode::Print) {
      // A table name cannot be bound as a parameter, so it goes through CheckIdentifier before
      // being joined into the SQL.
      const QString table = DbConnection::CheckIdentifier(task.OutTableName);
      // The outside period belongs to the key: two periods may reuse a number.
      auto rs =
          conn.OpenRecordset(QStringLiteral("SELECT iflag FROM ") + table +
                                 QStringLiteral(" WHERE coutsysname = ? AND ioutperiod = ? AND coutsign = ? "
                                                "AND coutno_id = ?"),
                             dbOpenSnapshot, {head.coutsysname, head.iperiod, head.coutsign, head.coutno_id});
      if (!rs->Eof())
        head.iflag = rs->IsNull(QStringLiteral("iflag")) ? 255 : rs->Int(QStringLiteral("iflag"));
      return;
    }
    // The line with inid = 1 is read on behalf of the whole voucher.
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT ibook, ccheck, ccashier, cbook, iflag FROM GL_accvouch WHERE ibook = ? AND "
                       "iperiod = ? AND isignseq = ? AND ino_id = ? AND inid = 1"),
        dbOpenSnapshot, {head.ibook, head.iperiod, head.isignseq, head.ino_id});
    if (rs->Eof()) return;
    head.ibook = static_cast<int>(rs->Int(QStringLiteral("ibook")));
    head.ccheck = rs->Text(QStringLiteral("ccheck"));
    head.ccashier = rs->Text(QStringLiteral("ccashier"));
    head.cbook = rs->Text(QStringLiteral("cbook"));
    head.iflag =
        rs->IsNull(QStringLiteral("iflag")) ? 255 : static_cast<int>(rs->Int(QStringLiteral("iflag")));
  } catch (const DbError& e) {
    msg.Show(e.Text(), VoucherMessages::Icon::Information, QStringLiteral("GetFlagInfor"));
  }
}

bool SetVoidFlag(VoucherEnv& env, VoucherMessages& msg, const VouchHead& head, bool doVoid) {
  DbConnection& conn = env.Conn();
  try {
    DbTransaction tx(conn);
    // Voiding also clears the audit and the cashier signature. Restoring does not bring them back,
    // so both must be given again. Either way the current user becomes the maker, the first bound
    // value.
    const QString set = doVoid ? QStringLiteral("iflag = 1, ccheck = NULL, ccashier = NULL, cbill = ?")
                               : QStringLiteral("iflag = NULL, cbill = ?");
    // There is no inid condition, so all lines of the voucher change together.
    const int rows =
        conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ") + set +
                         QStringLiteral(" WHERE ibook = ? AND iperiod = ? AND isignseq = ? AND ino_id = ?"),
                     {env.UserName(), head.ibook, head.iperiod, head.isignseq, head.ino_id});
    if (rows == 0) {
      // Posted or deleted by another station since it was read: nothing
      // changed, and the voucher must not be shown as if it had.
      msg.Show(QStringLiteral("该凭证已被其他工作站记账或删除，未能%1。")
                   .arg(doVoid ? QStringLiteral("作废") : QStringLiteral("恢复")),
               VoucherMessages::Icon::Information);
      return false;
    }
    tx.Commit();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg.Show(QStringLiteral("网络上有其他人正在保存凭证，请稍候再试......"),
             VoucherMessages::Icon::Information);
    return false;
  }
}

// Checks that voucher dates rise with the numbers within one period and type. With quiet set the
// answer is the same but no message appears, and a database error counts as out of order.
bool IsSerial(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const VouchHead& head,
              const QString& csign, const QDate& billDate, bool quiet) {
  if (env.Options().ManualProofNo) return true;
  const PzMode ps = task.PzState;
  const bool isNew = (ps == PzMode::Fill && task.EditState == EditMode::New) || ((ps == PzMode::Transfer || ps == PzMode::OutsideFill) && !csign.isEmpty());
  const bool isChanged = (ps == PzMode::Fill && task.EditState == EditMode::Changed) || ps == PzMode::OutsideQuery;
  if (!isNew && !isChanged) return true;
  try {
    DbConnection& conn = env.Conn();
    const int period = env.GetPeriod(billDate);
    const QString bill = billDate.toString(QStringLiteral("yyyy-MM-dd"));
    if (isNew) {
      const QVariant maxDate =
          conn.Scalar(QStringLiteral("SELECT MAX(dbill_date) FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 "
                                     "AND iperiod = ? AND csign = ?"),
                      {period, csign});
      // Dates are compared as text, which follows date order because yyyy-MM-dd puts the year
      // first at fixed width. With a latest date of 2024-03-15, a new voucher of 03-15 passes and
      // one of 03-14 is refused.
      if (maxDate.isNull() || bill >= maxDate.toString()) return true;
      if (!quiet)
        msg.Show(QStringLiteral("日期不序时,[") + csign + QStringLiteral("]类凭证已制单到[") +
                 basPubV::DateToStr(maxDate) + QStringLiteral("]"));
      return false;
    }
    auto rs =
        conn.OpenRecordset(QStringLiteral("SELECT dbill_date, ino_id FROM GL_accvouch WHERE iperiod = ? AND "
                                          "csign = ? AND inid = 1 ORDER BY dbill_date, ino_id"),
                           dbOpenSnapshot, {period, csign});
    QStringList dates;
    int at = -1;
    for (; !rs->Eof(); rs->MoveNext()) {
      if (rs->Int(QStringLiteral("ino_id")) == head.ino_id) at = static_cast<int>(dates.size());
      dates << rs->Text(QStringLiteral("dbill_date"));
    }
    // A voucher not found under this period and type has no neighbours to be compared with, so it
    // passes.
    if (at < 0) return true;
    // The allowed range runs between the neighbours in date order, both ends included. With 03-05,
    // 03-10 and 03-20 stored and at = 1, the new date may lie from 03-05 to 03-20. The first and
    // last vouchers take a period date for the missing neighbour.
    const QString lower =
        at > 0 ? dates[at - 1] : env.PeriodDate(head.iperiod - 1, 0).toString(QStringLiteral("yyyy-MM-dd"));
    const QString upper = at + 1 < dates.size()
                              ? dates[at + 1]
                              : env.PeriodDate(head.iperiod - 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
    if (lower <= bill && bill <= upper) return true;
    if (!quiet)
      msg.Show(QStringLiteral("日期不序时,此张凭证制单日期必须在[") + basPubV::DateToStr(lower) +
               QStringLiteral(" - ") + basPubV::DateToStr(upper) + QStringLiteral("]"));
    return false;
  } catch (const DbError& e) {
    if (!quiet) msg.Show(e.Text(), VoucherMessages::Icon::Information, QStringLiteral("IsSerial"));
    return false;
  }
}

// A master may handle any maker's vouchers. Other users need a row naming that maker, even when
// the maker is themselves. A DbError is not caught here and reaches the caller.
bool CheckSHRight(VoucherEnv& env, const QString& userName, const QString& maker) {
  if (env.IsMaster()) return true;
  return env.Conn().Exists(
      QStringLiteral("SELECT 1 FROM GL_mcodeauth WHERE username = ? AND itype = 2 AND cauth = ?"),
      {userName, maker});
}

}  // namespace basOperate
