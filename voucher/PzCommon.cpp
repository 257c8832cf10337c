// Storing and calling common vouchers (GL_bfreq).
#include "voucher/PzCommon.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/Log.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherTask.h"
#include "voucher/basPubV.h"

namespace {

bool CodeExists(DbConnection& conn, const QString& code) {
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_bfreq WHERE c_id = ? AND inid = 1"), {code});
}
}  // namespace

namespace PzCommon {

// Checks run in a fixed order and the first failure is the one reported: empty code, code in use,
// empty description. Store does not repeat these checks, so the caller must have an empty answer
// from here before storing.
QString CheckNewCode(DbConnection& conn, const QString& code, const QString& text) {
  if (code.trimmed().isEmpty()) return QStringLiteral("常用凭证代号不能为空");
  if (CodeExists(conn, code.trimmed())) return QStringLiteral("常用凭证代号已存在");
  if (text.trimmed().isEmpty()) return QStringLiteral("常用凭证说明不能为空");
  return {};
}

QString CheckCallCode(DbConnection& conn, const QString& code) {
  if (code.trimmed().isEmpty()) return QStringLiteral("请输入常用凭证编号");
  if (!CodeExists(conn, code.trimmed())) return QStringLiteral("该编号的常用凭证不存在");
  return {};
}

// Writes one GL_bfreq row per entry inside a single transaction. A DbError leaves the try block
// before Commit, so no partial voucher stays under the code. A voucher without entries inserts
// nothing and still answers true, and its code remains free.
bool Store(VoucherEnv& env, VoucherMessages& msg, const Voucher& v, const QString& code,
           const QString& text) {
  DbConnection& conn = env.Conn();
  try {
    DbTransaction tr(conn);
    int n = 0;
    for (const VoucherEntry& e : v.entries) {
      // The type, description and attachment count are repeated on every row; Call takes them back
      // from the first one. `++n` gives the first entry inid 1, the row CodeExists looks for.
      // Empty settlement and auxiliary codes are written as NULL.
      conn.Execute(
          QStringLiteral("INSERT INTO GL_bfreq (c_id, csign, ctext, idoc, inid, cdigest, cCode, md, mc, "
                         "csettle, cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class) VALUES "
                         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {code.trimmed(), v.head.csign, text.trimmed(), v.head.idoc, ++n, e.cdigest, e.ccode, e.md.ToDb(),
           e.mc.ToDb(), DbNullIfEmpty(e.csettle), DbNullIfEmpty(e.cdept_id), DbNullIfEmpty(e.cperson_id), DbNullIfEmpty(e.ccus_id), DbNullIfEmpty(e.csup_id),
           DbNullIfEmpty(e.citem_id), DbNullIfEmpty(e.citem_class)});
    }
    tr.Commit();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg.Show(QStringLiteral("生成[常用凭证]时发生网络冲突，请稍候再试"), VoucherMessages::Icon::Information);
    return false;
  }
}

// Builds the voucher in memory and writes no voucher rows. When the code has no row, `out` is left
// as the caller passed it; otherwise its earlier content is discarded.
bool Call(VoucherEnv& env, const VoucherTask& task, const QString& code, const QDate& loginDate,
          Voucher& out) {
  auto rs =
      env.Conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_bfreq WHERE c_id = ? ORDER BY c_id, inid"),
                               dbOpenSnapshot, {code.trimmed()});
  if (rs->Eof()) return false;
  out = Voucher();
  VouchHead& h = out.head;
  h.csign = rs->Text(QStringLiteral("csign"));
  const VoucherType t = env.GetPzlbInfo(h.csign);
  h.isignseq = t.SignSeq;
  h.SignTitle = t.TypeName;
  h.ibook = 0;
  h.dbill_date = basPubV::DateToStr(loginDate);
  h.iperiod = env.GetPeriod(loginDate);
  // Type and period must already be set on the head, since the proposed number is asked for that
  // pair. Under hand numbering the operator types it, so both the number and LoadedNo start at 0.
  h.ino_id = env.Options().ManualProofNo ? 0 : env.GetNewVouchNo(h.iperiod, h.csign, false, task.CurAuthId);
  h.LoadedNo = h.ino_id;
  // A missing attachment count becomes -1, which keeps it apart from a real count of 0.
  h.idoc = rs->IsNull(QStringLiteral("idoc")) ? -1 : static_cast<int>(rs->Int(QStringLiteral("idoc")));
  h.iflag = VoucherMark::Valid;
  h.cbill = env.UserName();
  h.ioutyear = 0;
  // 255 stands for "no outside period", the same value PzFind gives an outside voucher whose
  // period is NULL.
  h.ioutperiod = 255;
  h.bvouchedit = h.bvouchaddordele = h.bvouchmoneyhold = true;
  int n = 0;
  // Entries are numbered afresh in stored order, so the new voucher runs 1..n whatever inid values
  // the rows carry.
  for (; !rs->Eof(); rs->MoveNext()) {
    VoucherEntry e;
    e.inid = ++n;
    e.cdigest = rs->Text(QStringLiteral("cdigest"));
    e.ccode = rs->Text(QStringLiteral("cCode"));
    e.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    e.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    e.csettle = rs->Text(QStringLiteral("csettle"));
    // The account is looked up as it is set up now, with a new record for each line so nothing
    // carries over from the line before. Its flags decide which stored auxiliary codes are still
    // taken.
    VoucherAccount km;
    env.GetKmInfo(e.ccode, km);
    // A person account takes the department as well. With only IsPerson set, both cdept_id and
    // cperson_id are kept; with only IsDept set, the person code is dropped.
    if (km.IsDept || km.IsPerson) e.cdept_id = rs->Text(QStringLiteral("cdept_id"));
    if (km.IsPerson) e.cperson_id = rs->Text(QStringLiteral("cperson_id"));
    if (km.IsCus) e.ccus_id = rs->Text(QStringLiteral("ccus_id"));
    if (km.IsSup) e.csup_id = rs->Text(QStringLiteral("csup_id"));
    // The account's item class only decides whether the item is kept; the class put on the entry
    // is the stored one.
    if (!km.ItemClass.isEmpty()) {
      e.citem_id = rs->Text(QStringLiteral("citem_id"));
      e.citem_class = rs->Text(QStringLiteral("citem_class"));
    }
    e.bvalueedit = e.bcodeedit = e.bPCSedit = e.bDeptedit = e.bItemedit = true;
    e.bCusSupInput = false;
    out.entries << e;
  }
  return true;
}

}  // namespace PzCommon
