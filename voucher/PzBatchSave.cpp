// Generation of ledger vouchers from the outside-voucher table.
#include "voucher/PzBatchSave.h"

#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/Log.h"
#include "voucher/MonthTotals.h"
#include "voucher/OppositeAccounts.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLimits.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherValidator.h"
#include "voucher/basPubV.h"

namespace {

using Icon = VoucherMessages::Icon;

// Null-safe on both engines ("IS ?" is SQLite's alone).
const QString kKeys = QStringLiteral(
    " WHERE coutsysname IS NOT DISTINCT FROM ? AND ioutperiod IS NOT DISTINCT FROM ? AND coutsign IS NOT "
    "DISTINCT FROM ? AND coutno_id IS NOT DISTINCT FROM ?");
// The null test is needed because "iflag <> 1" is not true for a null. write() sets iflag to 1,
// which takes the rows out of this condition.
const QString kWaitingFlag = QStringLiteral(" AND (iflag IS NULL OR iflag <> 1)");


QVariantList KeyValues(const PzBatchSave::Waiting& w) {
  // The order must follow the placeholders of kKeys.
  return {w.coutsysname, w.ioutperiod, w.coutsign, w.coutno_id};
}

}  // namespace

PzBatchSave::PzBatchSave(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

// The whole list is read before anything is generated, so it can be out of date when a voucher's
// turn comes. The lock in Run and the second read in write() deal with vouchers taken in the
// meantime.
QList<PzBatchSave::Waiting> PzBatchSave::WaitingVouchers() const {
  const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
  QString sql =
      QStringLiteral(
          "SELECT DISTINCT coutsysname, ioutperiod, doutbilldate, csign, coutsign, coutno_id FROM ") +
      src + QStringLiteral(" WHERE (iflag IS NULL OR iflag <> 1)");
  QVariantList p;
  // The fill mode is limited to the operator's own rows of the current system; other modes take
  // every waiting voucher in the table.
  if (task_.PzState == PzMode::OutsideFill) {
    sql += QStringLiteral(" AND coutsysname = ? AND cbill = ?");
    p = {task_.CurSysName, env_.UserName()};
  }
  sql += QStringLiteral(" ORDER BY coutsysname, ioutperiod, doutbilldate, csign, coutsign, coutno_id");
  auto rs = env_.Conn().OpenRecordset(sql, dbOpenSnapshot, p);
  QList<Waiting> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    Waiting w;
    w.coutsysname = rs->Text(QStringLiteral("coutsysname"));
    w.ioutperiod = static_cast<int>(rs->Int(QStringLiteral("ioutperiod")));
    w.doutbilldate = basPubV::DateToStr(rs->Fields(QStringLiteral("doutbilldate")));
    w.csign = rs->Text(QStringLiteral("csign"));
    w.coutsign = rs->Text(QStringLiteral("coutsign"));
    w.coutno_id = rs->Text(QStringLiteral("coutno_id"));
    // Two bill dates on one voucher would list it twice: keep the first.
    if (!out.isEmpty() && out.last().coutsysname == w.coutsysname && out.last().ioutperiod == w.ioutperiod &&
        out.last().coutsign == w.coutsign && out.last().coutno_id == w.coutno_id)
      continue;
    out << w;
  }
  return out;
}

// Reads back the number write() put on the rows it marked. MAX over no rows is null, which gives 0
// for a voucher not yet generated.
int PzBatchSave::GeneratedNumber(const VouchHead& head) const {
  const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
  const QVariant no = env_.Conn().Scalar(
      QStringLiteral("SELECT MAX(ino_id) FROM ") + src + kKeys + QStringLiteral(" AND iflag = 1"),
      {head.coutsysname, head.ioutperiod, head.coutsign, head.coutno_id});
  return no.isNull() ? 0 : no.toInt();
}

bool PzBatchSave::monthClosed(int period) const {
  try {
    auto rs = env_.Conn().OpenRecordset(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = ?"),
                                        dbOpenSnapshot, {period});
    // A month without a row in GL_mend counts as open.
    return !rs->Eof() && rs->Int(QStringLiteral("bflag")) != 0;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return true;  // an unreadable month is not written into
  }
}

// The header comes from the first waiting row and the lines from all of them. When nothing is
// waiting, the voucher holds only its keys and has no entries, so callers must be ready for an
// empty list.
Voucher PzBatchSave::readVoucher(const Waiting& w) const {
  const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral("SELECT * FROM ") + src + kKeys + kWaitingFlag + QStringLiteral(" ORDER BY inid"),
      dbOpenSnapshot, KeyValues(w));
  Voucher v;
  VouchHead& h = v.head;
  h.coutsysname = w.coutsysname;
  h.ioutperiod = w.ioutperiod;
  h.iperiod = w.ioutperiod;
  h.coutsign = w.coutsign;
  h.coutno_id = w.coutno_id;
  if (rs->Eof()) return v;
  h.csign = rs->Text(QStringLiteral("csign"));
  h.isignseq = env_.GetPzlbInfo(h.csign).SignSeq;
  h.dbill_date = basPubV::DateToStr(rs->Fields(QStringLiteral("doutbilldate")));
  // Null becomes -1, which keeps a missing count apart from a stored 0.
  h.idoc = rs->IsNull(QStringLiteral("idoc")) ? -1 : static_cast<int>(rs->Int(QStringLiteral("idoc")));
  h.ctext1 = rs->Text(QStringLiteral("ctext1"));
  h.ctext2 = rs->Text(QStringLiteral("ctext2"));
  h.ccashier = rs->Text(QStringLiteral("ccashier"));
  // The maker is the operator generating the voucher, not the name in the outside row.
  h.cbill = env_.UserName();
  h.coutaccset = rs->Text(QStringLiteral("coutaccset"));
  h.ioutyear = static_cast<int>(rs->Int(QStringLiteral("ioutyear")));
  h.coutsysver = rs->Text(QStringLiteral("coutsysver"));
  h.bvouchedit = rs->Int(QStringLiteral("bvouchedit")) != 0;
  h.bvouchaddordele = rs->Int(QStringLiteral("bvouchaddordele")) != 0;
  h.bvouchmoneyhold = rs->Int(QStringLiteral("bvouchmoneyhold")) != 0;
  const VoucherLoader::LineReader line(*rs, true);
  // The recordset still stands on the first row, which served the header, so that row is read as a
  // line too.
  for (; !rs->Eof(); rs->MoveNext()) {
    VoucherEntry e = line.Read(*rs);
    // Lines without amounts are not copied (as the single save does).
    if (e.HasAmount()) v.entries << e;
  }
  return v;
}

// Turns one waiting voucher into ledger lines within one transaction. The lines are prepared
// first, then the month's totals are taken, the number is settled, the lines are inserted, and the
// outside rows are marked. The caller must hold the locks on the voucher and on the number.
// `number` may come back changed when systemNumber is true. False means the hook refused; database
// failures are thrown.
bool PzBatchSave::write(const Waiting& w, int& number, bool systemNumber) {
  DbConnection& conn = env_.Conn();
  const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
  // This read serves the header and the opposite-account lists. The lines that are stored come
  // from the second read, inside the transaction.
  const Voucher v = readVoucher(w);
  const QString debitList = basOperate::GetCodeEqual(v.entries, true);
  const QString creditList = basOperate::GetCodeEqual(v.entries, false);
  // Asked once for the voucher; without the column, no line runs a look-up that names it.
  const bool fixedSides = conn.ColumnExists(QStringLiteral("code"), QStringLiteral("cclassany_engl"));

  VouchHead h = v.head;
  h.ibook = 0;
  h.iperiod = w.ioutperiod;
  h.ino_id = number;
  h.cbook.clear();
  h.ccheck.clear();
  h.iflag = VoucherMark::Valid;
  // Only the ledger header loses the name. `w` keeps it, since the outside rows are found by it
  // when they are marked.
  if (h.coutsysname == QLatin1String("GL")) h.coutsysname.clear();
  const QString insert = VoucherStore::LineInsertSql();

  DbTransaction tx(conn);
  MonthTotals::Sides added;
  // The lines wait here because their header needs the final number, which is known only after the
  // month's totals have been taken.
  QList<QVariantList> lineValues;  // each line's values after the header's
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT * FROM ") + src + kKeys + kWaitingFlag + QStringLiteral(" ORDER BY inid"),
      dbOpenSnapshot, KeyValues(w));
  QHash<int, int> lineOf;  // outside inid -> ledger line
  int line = 0;
  const VoucherLoader::LineReader reader(*rs, true);
  for (; !rs->Eof(); rs->MoveNext()) {
    VoucherEntry e = reader.Read(*rs);
    if (!e.HasAmount()) continue;
    ++line;
    lineOf.insert(e.inid, line);
    if (progress_) progress_(h.dbill_date, h.csign, number, line);
    // Auxiliary codes are kept only where the account keeps them.
    VoucherAccount km;
    env_.GetKmInfo(e.ccode, km);
    // A person account keeps the department as well, so the department goes only when the account
    // has neither.
    if (!km.IsDept && !km.IsPerson) e.cdept_id.clear();
    if (!km.IsPerson) e.cperson_id.clear();
    if (!km.IsCus) e.ccus_id.clear();
    if (!km.IsSup) e.csup_id.clear();
    if (km.ItemClass.isEmpty()) {
      e.citem_id.clear();
      e.citem_class.clear();
    }
    e.iflagbank = QVariant();
    e.iflagperson = QVariant();
    const QString ver = rs->Text(QStringLiteral("coutsysver"));
    StoredAmounts a;
    // A marker of "true" or "false" says the fixed-side rule has been applied to the row already.
    // Its amounts are then taken from the row itself, together with the marker, and Apply is not
    // run on them.
    if (task_.PzState == PzMode::Transfer || ver == QLatin1String("true") || ver == QLatin1String("false")) {
      // Kept exactly as the outside system stored them.
      a.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      a.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      a.md_f = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
      a.mc_f = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
      a.nd_s = rs->Dbl(QStringLiteral("nd_s"));
      a.nc_s = rs->Dbl(QStringLiteral("nc_s"));
      a.coutsysver = ver;
    } else {
      // With an empty side Apply leaves the amounts as entered and sets no marker.
      a = StoredAmounts::Apply(e, fixedSides ? basOperate::GetFixedSide(conn, e.ccode) : QString());
    }
    // Foreign amounts and quantities only where the account keeps them.
    if (km.CurrencyName.isEmpty()) {
      e.cexch_name.clear();
      e.nfrat = 0;
      a.md_f = a.mc_f = Money();
    } else {
      e.cexch_name = km.CurrencyName;
    }
    if (km.Measure.isEmpty()) a.nd_s = a.nc_s = 0;
    // The side the line was entered on decides, not the side a fixed-side
    // account keeps it on: a credit stored as a negative debit is a credit.
    QVariantList p;
    // A credit line lists the debit accounts and any other line the credit accounts.
    VoucherStore::AppendLineValues(p, e, line, a, !e.mc.IsZero() ? debitList : creditList);
    lineValues << p;
    // The totals are built from the amounts as they will be stored, after turning and clearing, so
    // that they agree with the ledger lines.
    added.Add(a);
  }
  // Nothing waiting any more: another station generated the voucher since
  // it was read. Marking it again would point its rows at a voucher that
  // does not exist.
  if (line == 0) throw DbError(-1, QStringLiteral("此凭证已生成记账凭证"));
  // The month's room before the lines, as the single save takes it: the
  // month's savers then take their turns from here to the commit, and a
  // system number another station stored meanwhile gives the next.
  MonthTotals::Take(conn, h.iperiod, added);
  // A number typed by the operator is not replaced here. If no further number is on offer, the old
  // one stays, and a clash then shows when the lines are inserted.
  if (systemNumber) {
    const int next = basOperate::NumberAfterLoss(env_, w.ioutperiod, h.csign, number, task_.CurAuthId);
    if (next > 0) {
      // The old number is given back before it is overwritten, because the callers give back just
      // the number they end up with.
      env_.LockVouchNo(w.ioutperiod, h.csign, QString::number(number), true);
      number = next;
    }
  }
  // Set again because the number may have changed since the header was prepared; the header values
  // must be built after this.
  h.ino_id = number;
  const QVariantList head = VoucherStore::HeadValues(h);
  for (const QVariantList& p : lineValues) conn.Execute(insert, head + p);
  // The mark goes by the voucher's keys, so rows skipped for having no amount are marked too and
  // do not stay waiting. The number stored here is the one GeneratedNumber returns.
  conn.Execute(QStringLiteral("UPDATE ") + src + QStringLiteral(" SET iflag = 1, ino_id = ?") + kKeys,
               QVariantList{number} + KeyValues(w));
  // Only a system that fills its own vouchers here is asked to accept them.
  if (task_.PzState == PzMode::OutsideFill && hook_ && !hook_(h.iperiod, h.csign, number)) return false;
  if (!task_.TmpWbVouchCashName.isEmpty()) {
    const QString wb = DbConnection::CheckIdentifier(task_.TmpWbVouchCashName);
    auto cash =
        conn.OpenRecordset(QStringLiteral("SELECT inid, cCashItem, md, mc FROM ") + wb +
                               QStringLiteral(" WHERE ioutperiod = ? AND coutsign = ? AND coutno_id = ?"),
                           dbOpenSnapshot, {w.ioutperiod, w.coutsign, w.coutno_id});
    for (; !cash->Eof(); cash->MoveNext()) {
      const int outInid = static_cast<int>(cash->Int(QStringLiteral("inid")));
      // A cash row whose line was not taken over has no ledger line to belong to and is left out.
      if (!lineOf.contains(outInid)) continue;
      conn.Execute(
          QStringLiteral("INSERT INTO GL_CashTable (iperiod, isignseq, ino_id, inid, cCashItem, md, mc) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {h.iperiod, h.isignseq, number, lineOf.value(outInid), cash->Fields(QStringLiteral("cCashItem")),
           cash->Fields(QStringLiteral("md")), cash->Fields(QStringLiteral("mc"))});
    }
  }
  // The month's totals, the lines, the mark on the outside rows and the cash rows take effect
  // together. A refusal or an exception leaves before this point.
  tx.Commit();
  return true;
}

// Repeats the whole write with a new number as long as the old one turns out to be taken. If 12
// was stored by another station and 13 is next, 12 is given back and everything is prepared again
// under 13. Each attempt has its own transaction. The caller sees the last number tried through
// `number`.
bool PzBatchSave::writeNumbered(const Waiting& w, const QString& csign, int& number) {
  for (;;) {
    try {
      return write(w, number, true);
    } catch (const DbError& e) {
      // Other failures would not be cured by a new number and go straight to the caller.
      if (!DbIsUniqueViolation(e)) throw;
      const int next = basOperate::NumberAfterLoss(env_, w.ioutperiod, csign, number, task_.CurAuthId);
      // A negative answer means the month has no number left for this type, which gets its own
      // text in place of the database error.
      if (next < 0) throw DbError(-1, basOperate::NumbersUsedUpText(w.ioutperiod, csign));
      // Zero offers no other number, so the original failure is passed on; trying again with the
      // same number could loop without end.
      if (next == 0) throw;
      env_.LockVouchNo(w.ioutperiod, csign, QString::number(number), true);
      number = next;
    }
  }
}

// Gives back what LockVouch took, so it must name the same outside keys and system. Ledger numbers
// are given back separately, with true as the fourth argument.
void PzBatchSave::releaseVoucher(const Waiting& w) {
  env_.LockVouchNo(w.ioutperiod, w.coutsign, w.coutno_id, false, w.coutsysname);
}

// Works through the list one voucher at a time, and a voucher that fails is counted without
// holding up the rest. A closed month is different: it ends the run at once. Vouchers generated
// before it stay, and those after it are in neither count.
PzBatchSave::Result PzBatchSave::Run() {
  Result r;
  const QList<Waiting> list = WaitingVouchers();
  if (list.isEmpty()) {
    msg_.Show(QStringLiteral("没有未生成的凭证,不需生成!"), Icon::Information);
    r.nothing = true;
    return r;
  }
  // The validator needs somewhere to send its messages; in a batch they are not shown, and the
  // voucher just counts as failed.
  SilentMessages quiet;
  for (const Waiting& w : list) {
    if (monthClosed(w.ioutperiod)) {
      msg_.Show(QStringLiteral("某凭证的制单日期所在月份已经结账，请修改日期后，再成批保存！"));
      r.stopped = true;
      return r;
    }
    // Without the lock there is nothing to give back, so this path skips the release at the end of
    // the loop.
    if (!env_.LockVouch(w.ioutperiod, w.coutsign, w.coutno_id, task_.CurAuthId, w.coutsysname)) {
      ++r.failed;
      continue;
    }
    bool ok = false;
    int number = 0;
    try {
      const Voucher v = readVoucher(w);
      VoucherValidator check(env_, quiet, task_);
      // A number is asked for only after the checks have passed, so a voucher that fails them uses
      // none. It keeps number 0, which skips both the write and the return of the number.
      if (!v.entries.isEmpty() && VoucherLimits::Check(v).isEmpty() && check.CPPzValid(v))
        number = env_.GetNewVouchNo(w.ioutperiod, v.head.csign, true, task_.CurAuthId);
      // The number is passed by reference, so the release below works on the one finally used.
      if (number >= 1) ok = writeNumbered(w, v.head.csign, number);
    } catch (const DbError& e) {
      Log::Failure(glVoucher, e);
      ok = false;
    }
    if (number >= 1) env_.LockVouchNo(w.ioutperiod, w.csign, QString::number(number), true);
    releaseVoucher(w);
    // Each voucher adds to exactly one counter, whether it was refused, threw or was stored.
    ++(ok ? r.generated : r.failed);
  }
  return r;
}

QString PzBatchSave::ResultText(const Result& r) {
  // The total is the sum of both counters: 7 generated and 3 failed are reported as 10.
  return QStringLiteral(
             "本次共有[ %1 ]张未生成凭证\r\n本次生成成功的凭证有[ %2 ]张\r\n本次未能生成的凭证有[ %3 ]张")
      .arg(r.generated + r.failed)
      .arg(r.generated)
      .arg(r.failed);
}

// Generates the one voucher on screen, telling the operator the reason at each check. From the
// lock onwards every return must release the voucher, or it would stay locked. `validated` skips
// the rule check but not the limits. On success the caller's head receives the type and number of
// the ledger voucher.
bool PzBatchSave::GenerateShown(VouchHead& head, bool validated) {
  const Waiting w{head.coutsysname, head.ioutperiod, head.dbill_date,
                  head.csign,       head.coutsign,   head.coutno_id};
  if (monthClosed(head.ioutperiod)) {
    msg_.Show(QStringLiteral("制单日期所在月份已经结账[总账系统]，请重新输入日期"));
    return false;
  }
  basOperate::GetFlagInfor(env_, msg_, task_, head);
  if (!env_.LockVouch(head.ioutperiod, head.coutsign, head.coutno_id, task_.CurAuthId, head.coutsysname))
    return false;
  // Void on an outside voucher means it has been used, the same mark this method sets on the head
  // after its own success.
  if (head.iflag == VoucherMark::Void) {
    msg_.Show(QStringLiteral("此凭证已生成记账凭证"), Icon::Information);
    releaseVoucher(w);
    return false;
  }
  Voucher v;
  try {
    v = readVoucher(w);
  } catch (const DbError& e) {
    releaseVoucher(w);
    msg_.Show(e.Text());
    return false;
  }
  // Both checks run before the loop starts; if both object, the first text is the one shown.
  for (const QString& refused : {VoucherLimits::Check(v), VoucherLimits::CheckAmounts(v)}) {
    if (refused.isEmpty()) continue;
    releaseVoucher(w);
    msg_.Show(refused);
    return false;
  }
  if (!validated) {
    VoucherValidator check(env_, msg_, task_);
    if (!check.PzValid(v, true)) {
      releaseVoucher(w);
      return false;
    }
  }
  const QDate date = basPubV::StrToDate(v.head.dbill_date);
  // The date order matters only when the option asks for it, and is tested with the type and date
  // read from the outside rows.
  if (env_.Options().MakShtSort &&
      !basOperate::IsSerial(env_, msg_, task_, v.head, v.head.csign, date, true)) {
    releaseVoucher(w);
    msg_.Show(QStringLiteral("日期不序时,[") + v.head.csign + QStringLiteral("]类凭证的最后制单日期已超过[") +
              basPubV::DateToStr(date) + QStringLiteral("]"));
    return false;
  }
  int number = 0;
  if (env_.Options().ManualProofNo) {
    // With manual numbering the operator's number must be held before it is used; any other answer
    // ends the attempt.
    if (basOperate::LockPzNo(env_, msg_, head.ioutperiod, v.head.csign, head.ino_id, task_.CurAuthId) !=
        basOperate::NumberLock::Held) {
      releaseVoucher(w);
      return false;
    }
    number = head.ino_id;
  } else {
    number = env_.GetNewVouchNo(head.ioutperiod, v.head.csign, true, task_.CurAuthId);
    if (number <= 0) msg_.Show(basOperate::NumbersUsedUpText(head.ioutperiod, v.head.csign));
  }
  // Both ways of numbering meet here, so no number below 1 reaches the write.
  if (number <= 0) {
    releaseVoucher(w);
    return false;
  }
  bool ok = false;
  try {
    // A manual number gets a single attempt: if it is taken, the operator is told and no other
    // number is chosen. A system number may be replaced, so `number` can differ afterwards.
    ok = env_.Options().ManualProofNo ? write(w, number, false) : writeNumbered(w, v.head.csign, number);
    // False without an exception comes from the hook, the one place where write() returns false.
    if (!ok) msg_.Show(QStringLiteral("外部系统处理出错"), Icon::Warning);
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "outside voucher save failed:" << Log::Describe(e);
    msg_.Show(basOperate::IsNumberTaken(e) ? basOperate::NumberTakenText() : e.Text(), Icon::Error);
    ok = false;
  }
  if (!ok) msg_.Show(QStringLiteral("凭证未保存，请稍候再试......"), Icon::Information);
  // The number and the voucher are given back after success and failure alike, before the result
  // is examined.
  env_.LockVouchNo(head.ioutperiod, v.head.csign, QString::number(number), true);
  releaseVoucher(w);
  if (!ok) return false;
  // The caller's head is brought into line with the table. LoadedNo takes the same number as
  // ino_id, so the two agree after the save.
  head.iflag = VoucherMark::Void;
  head.csign = v.head.csign;
  head.ino_id = number;
  head.LoadedNo = number;
  return true;
}
