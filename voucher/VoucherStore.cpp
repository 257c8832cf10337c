// Storage of vouchers: numbering before the transaction, then every table the
// voucher touches in one transaction on the account-set connection.
#include "voucher/VoucherStore.h"

#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/Log.h"
#include "outside/MonthGuard.h"
#include "outside/TextChecks.h"
#include "voucher/AssetDetails.h"
#include "voucher/MonthTotals.h"
#include "voucher/OppositeAccounts.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLimits.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherRules.h"
#include "voucher/basPubV.h"

namespace {

QVariant Flag(bool b) { return b ? 1 : 0; }

QVariant DefineValue(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDate) return basPubV::DbDate(v.toDate());
  if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return {};
  return v;
}

// The entry columns of a stored line, in the order AppendEntryValues gives
// them: the ledger's lines and the outside tables both have these.
const QString kEntryColumns = QStringLiteral(
    "inid, cdigest, ccode, cexch_name, md_f, mc_f, md, mc, nd_s, nc_s, coutsysver, nfrat, csettle, cn_id, "
    "dt_date, cdept_id, ccus_id, csup_id, citem_id, citem_class, cperson_id, cname, ccode_equal, doutdate, "
    "coutbillsign, coutid, bvalueedit, bcodeedit, ccodecontrol, bPCSedit, bDeptedit, bItemedit, "
    "bCusSupInput, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, cDefine7, cDefine8, "
    "cDefine9, cDefine10");

// A ledger line: the header's columns (HeadValues), the entry's, and the
// clearing marks only the ledger keeps.
const QString kLineColumns = QStringLiteral(
    "ibook, iperiod, csign, isignseq, ino_id, dbill_date, idoc, ctext1, ctext2, cbill, cbook, ccheck, "
    "ccashier, iflag, coutaccset, ioutyear, coutsysname, ioutperiod, coutsign, coutno_id, doutbilldate, "
    "bvouchedit, bvouchaddordele, bvouchmoneyhold, ") + kEntryColumns + QStringLiteral(", iflagbank, iflagperson");

// "INSERT INTO table (columns) VALUES (?, ...)" with a mark per column.
QString InsertSql(const QString& table, const QString& columns) {
  QStringList q;
  for (qsizetype i = columns.count(QLatin1Char(',')); i >= 0; --i) q << QStringLiteral("?");
  return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") +
         q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const QString kAssetColumns = QStringLiteral(
    "iPeriod, cSign, iNo_id, inid, dbill_date, isignseq, cCode, cPerson_id, cDept_id, cCus_id, cSup_id, "
    "cItem_id, cItem_class, cStructure, cArea, curBuildCost, cName, cType, cUnit, iNumber, curInstall, "
    "curEquipment, bIfInstall");

// A chart without the fixed-side column has no fixed sides at all.
bool HasFixedSides(DbConnection& conn) {
  return conn.ColumnExists(QStringLiteral("code"), QStringLiteral("cclassany_engl"));
}

}  // namespace

QString VoucherStore::LineInsertSql() {
  return InsertSql(QStringLiteral("GL_accvouch"), kLineColumns);
}

QVariantList VoucherStore::HeadValues(const VouchHead& h) {
  const QVariant billDate = basPubV::DbDate(basPubV::StrToDate(h.dbill_date));
  return {h.ibook,
          h.iperiod,
          h.csign,
          h.isignseq,
          h.ino_id,
          billDate,
          h.idoc,
          DbNullIfEmpty(h.ctext1),
          DbNullIfEmpty(h.ctext2),
          DbNullIfEmpty(h.cbill),
          DbNullIfEmpty(h.cbook),
          DbNullIfEmpty(h.ccheck),
          DbNullIfEmpty(h.ccashier),
          // A stored change takes an error mark off; a void mark stays.
          h.iflag == VoucherMark::Void ? MarkToDb(h.iflag) : QVariant(),
          DbNullIfEmpty(h.coutaccset),
          h.ioutyear == 0 ? QVariant() : QVariant(h.ioutyear),
          DbNullIfEmpty(h.coutsysname),
          h.ioutperiod == 255 ? QVariant() : QVariant(h.ioutperiod),
          h.coutsign.isNull() ? QString(QLatin1String("")) : h.coutsign,
          DbNullIfEmpty(h.coutno_id),
          billDate,
          Flag(h.bvouchedit),
          Flag(h.bvouchaddordele),
          Flag(h.bvouchmoneyhold)};
}

void VoucherStore::AppendEntryValues(QVariantList& p, const VoucherEntry& e, int line, const StoredAmounts& a,
                                     const QString& equal) {
  p << line << e.cdigest << e.ccode << DbNullIfEmpty(e.cexch_name) << a.md_f.ToDb() << a.mc_f.ToDb() << a.md.ToDb()
    << a.mc.ToDb() << a.nd_s << a.nc_s << DbNullIfEmpty(a.coutsysver) << e.nfrat << DbNullIfEmpty(e.csettle)
    << DbNullIfEmpty(e.cn_id) << basPubV::DbDate(e.dt_date) << DbNullIfEmpty(e.cdept_id) << DbNullIfEmpty(e.ccus_id)
    << DbNullIfEmpty(e.csup_id) << DbNullIfEmpty(e.citem_id) << DbNullIfEmpty(e.citem_class)
    << DbNullIfEmpty(e.cperson_id) << DbNullIfEmpty(e.cname) << DbNullIfEmpty(equal) << basPubV::DbDate(e.doutdate)
    << DbNullIfEmpty(e.coutbillsign) << DbNullIfEmpty(e.coutid) << Flag(e.bvalueedit) << Flag(e.bcodeedit)
    << DbNullIfEmpty(e.ccodecontrol) << Flag(e.bPCSedit) << Flag(e.bDeptedit) << Flag(e.bItemedit)
    << Flag(e.bCusSupInput);
  for (const QVariant& d : e.cDefine) p << DefineValue(d);
}

void VoucherStore::AppendLineValues(QVariantList& p, const VoucherEntry& e, int line, const StoredAmounts& a,
                                    const QString& equal) {
  AppendEntryValues(p, e, line, a, equal);
  p << e.iflagbank << e.iflagperson;
}

VoucherStore::VoucherStore(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

bool VoucherStore::SavePz(Voucher& v) {
  switch (task_.PzState) {
    case PzMode::Transfer:
    case PzMode::OutsideFill:
      return textsStorable(v) && saveOutside(v);
    case PzMode::Fill:
    case PzMode::OutsideQuery:
      return textsStorable(v) && saveLedger(v);
    default:
      return true;
  }
}

bool VoucherStore::textsStorable(const Voucher& v) {
  QString refusal = VoucherLimits::ControlChars(v);
  for (const ChequeWrite& c : cheques_) {
    if (!refusal.isEmpty()) break;
    const struct {
      const char* caption;
      const QString& text;
    } texts[] = {{"支票号", c.ccheque_id},
                 {"领用部门", c.cdept},
                 {"姓名", c.cname},
                 {"用途", c.ctext},
                 {"备注", c.cdesp}};
    for (const auto& t : texts) {
      if (TextChecks::HasControlChar(t.text)) {
        refusal =
            QStringLiteral("支票登记: ") + QString::fromUtf8(t.caption) + QStringLiteral("含有控制字符");
        break;
      }
    }
  }
  if (refusal.isEmpty()) return true;
  msg_.Show(refusal);
  return false;
}

QString VoucherStore::assetTexts(const Voucher& v) {
  if (task_.iZBMsg != 1 || assetTable_.isEmpty()) return {};
  QList<int> inids;
  for (const VoucherEntry& e : v.entries) inids << e.inid;
  try {
    return AssetDetails::StoredTextRefusal(env_.Conn(), assetTable_, inids);
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "reading the asset details failed:" << Log::Describe(e);
    return QStringLiteral("由于") + e.Text() + QStringLiteral("原因，资产明细读取失败，凭证未保存！");
  }
}

void VoucherStore::failed(const DbError& error) {
  qCWarning(glVoucher).noquote() << "voucher save failed:" << Log::Describe(error);
  if (DbIsBusy(error) || MonthGuard::IsClosedError(error) || VoucherLimits::IsMonthFullError(error)) {
    msg_.Show(error.Text());
    return;
  }
  if (basOperate::IsNumberTaken(error)) {
    // The engine's own words name an index; the operator needs to know the
    // number was taken and nothing was stored.
    msg_.Show(basOperate::NumberTakenText());
    return;
  }
  msg_.Show(error.Text() + QStringLiteral("\r\n由于上述原因凭证未保存，请稍候再试......"));
}

bool VoucherStore::takeNewNumber(Voucher& v) {
  VouchHead& h = v.head;
  if (env_.Options().ManualProofNo)
    return basOperate::LockPzNo(env_, msg_, h.iperiod, h.csign, h.ino_id, task_.CurAuthId) ==
           basOperate::NumberLock::Held;
  const int no = env_.GetNewVouchNo(h.iperiod, h.csign, true, task_.CurAuthId);
  if (no <= 0) {
    msg_.Show(basOperate::NumbersUsedUpText(h.iperiod, h.csign));
    return false;
  }
  h.ino_id = no;
  return true;
}

bool VoucherStore::saveLedger(Voucher& v) {
  VouchHead& h = v.head;
  const bool isNew = task_.EditState == EditMode::New;
  const QDate billDate = basPubV::StrToDate(h.dbill_date);
  // A text wider than its column, or an amount larger than a line or a
  // month can carry, is refused before a number is taken.
  for (const QString& refused : {VoucherLimits::Check(v), VoucherLimits::CheckAmounts(v), assetTexts(v)}) {
    if (refused.isEmpty()) continue;
    msg_.Show(refused);
    return false;
  }
  if (isNew) {
    if (env_.Options().MakShtSort && !basOperate::IsSerial(env_, msg_, task_, h, h.csign, billDate, true)) {
      msg_.Show(QStringLiteral("日期不序时,[") + h.csign + QStringLiteral("]类凭证的最后制单日期已超过[") +
                basPubV::DateToStr(billDate) + QStringLiteral("]"));
      return false;
    }
    if (!takeNewNumber(v)) return false;
  } else if (env_.Options().ManualProofNo && h.ino_id != h.LoadedNo) {
    if (basOperate::LockPzNo(env_, msg_, h.iperiod, h.csign, h.ino_id, task_.CurAuthId) !=
        basOperate::NumberLock::Held)
      return false;
  }

  const bool systemNumbers = isNew && !env_.Options().ManualProofNo;
  for (;;) {
    try {
      if (!writeLedger(v, isNew)) {
        env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.ino_id), isNew);
        msg_.Show(QStringLiteral("外部系统处理出错"), VoucherMessages::Icon::Warning);
        msg_.Show(QStringLiteral("凭证未保存，请稍候再试......"));
        return false;
      }
      break;
    } catch (const DbError& e) {
      // Two stations numbering at once: the unique key lets one store the
      // number; the other, its transaction rolled back whole, takes the next
      // free one and tries again, however often it loses: each loss is a
      // voucher another station stored, so the tries end with the numbers.
      int next = 0;
      if (systemNumbers && DbIsUniqueViolation(e)) {
        try {
          next = basOperate::NumberAfterLoss(env_, h.iperiod, h.csign, h.ino_id, task_.CurAuthId);
        } catch (const DbError& again) {
          env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.ino_id), isNew);
          failed(again);
          return false;
        }
      }
      if (next > 0) {
        h.ino_id = next;
        continue;
      }
      env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.ino_id), isNew);
      if (next < 0)
        msg_.Show(basOperate::NumbersUsedUpText(h.iperiod, h.csign));
      else
        failed(e);
      return false;
    }
  }

  // The stored voucher: zero entries dropped, entries and splits renumbered as stored.
  QList<VoucherEntry> kept;
  QList<CashSplit> cash;
  for (const VoucherEntry& e : v.entries) {
    if (!e.HasAmount()) continue;
    VoucherEntry s = e;
    s.inid = static_cast<int>(kept.size()) + 1;
    for (const CashSplit& c : v.cash)
      if (c.inid == e.inid) cash.append({s.inid, c.cCashItem, c.Je});
    kept << s;
  }
  v.entries = kept;
  v.cash = cash;
  cheques_.clear();

  if (h.iflag == VoucherMark::Error) h.iflag = VoucherMark::Valid;
  if (isNew) {
    env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.ino_id), true);
  } else {
    if (h.LoadedNo > 0) env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.LoadedNo), false);
    env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.ino_id), false);
  }
  task_.EditState = ShownState(h);
  h.LoadedNo = h.ino_id;
  return true;
}

bool VoucherStore::writeLedger(Voucher& v, bool isNew) {
  VouchHead& h = v.head;
  DbConnection& conn = env_.Conn();
  const QString debitList = basOperate::GetCodeEqual(v.entries, true);
  const QString creditList = basOperate::GetCodeEqual(v.entries, false);
  const QVariant billDate = basPubV::DbDate(basPubV::StrToDate(h.dbill_date));

  // The amounts as stored (fixed sides read from the chart) before the
  // transaction, which then holds the month only for its writes.
  struct StoredLine {
    const VoucherEntry* entry;
    QString side;
    StoredAmounts amounts;
  };
  QList<StoredLine> lines;
  MonthTotals::Sides added;
  const QHash<QString, QString> sides =
      HasFixedSides(conn) ? basOperate::GetFixedSides(conn, v.entries) : QHash<QString, QString>();
  for (const VoucherEntry& e : v.entries) {
    if (!e.HasAmount()) continue;
    const QString side = sides.value(e.ccode);
    lines.append({&e, side, StoredAmounts::Apply(e, side)});
    added.Add(lines.last().amounts);
  }

  DbTransaction tx(conn);
  // A month closed on another station since the voucher was opened takes no change.
  MonthGuard::Refuse(conn, h.iperiod);
  MonthTotals::Sides removed;
  if (!isNew) {
    removed = MonthTotals::OfVoucher(conn, h.ibook, h.iperiod, h.isignseq, h.LoadedNo);
    // Posted or deleted on another station since it was opened: nothing of
    // it is replaced (its lines would otherwise stand beside the new ones).
    if (conn.Execute(
            QStringLiteral("DELETE FROM GL_accvouch WHERE ibook = ? AND iperiod = ? AND isignseq = ? AND "
                           "ino_id = ?"),
            {h.ibook, h.iperiod, h.isignseq, h.LoadedNo}) == 0)
      throw DbError(-1, QStringLiteral("该凭证已被其他工作站记账或删除，未能保存。"));
    conn.Execute(QStringLiteral("DELETE FROM GL_CashTable WHERE iperiod = ? AND isignseq = ? AND ino_id = ?"),
                 {h.iperiod, h.isignseq, h.LoadedNo});
  }
  // The month's room first: the voucher that does not fit writes nothing,
  // and from here to the commit the month's savers wait for this one in
  // turn, so that a new voucher's number taken now cannot be lost to
  // another station of the month; one taken meanwhile gives the next.
  MonthTotals::Take(conn, h.iperiod, added, removed);
  if (isNew && !env_.Options().ManualProofNo) {
    const int next = basOperate::NumberAfterLoss(env_, h.iperiod, h.csign, h.ino_id, task_.CurAuthId);
    if (next > 0) h.ino_id = next;
  }
  if (task_.iZBMsg == 1 && !assetTable_.isEmpty()) {
    const QString src = DbConnection::CheckIdentifier(assetTable_);
    conn.Execute(
        QStringLiteral("DELETE FROM GL_XmZcDetail WHERE dbill_date = ? AND cSign = ? AND iNo_id = ?"),
        {billDate, h.csign, h.ino_id});
    // A changed voucher may have a new date in its month or a new number:
    // its details are still filed under the number it was loaded with.
    if (!isNew && h.LoadedNo > 0)
      conn.Execute(QStringLiteral("DELETE FROM GL_XmZcDetail WHERE iPeriod = ? AND cSign = ? AND iNo_id = ?"),
                   {h.iperiod, h.csign, h.LoadedNo});
    // Ids continue the table's own numbering; writers are serialised by the transaction.
    conn.Execute(
        QStringLiteral("INSERT INTO GL_XmZcDetail (iID, ") + kAssetColumns +
            QStringLiteral(") SELECT (SELECT COALESCE(MAX(iID), 0) FROM GL_XmZcDetail) + ROW_NUMBER() "
                           "OVER (ORDER BY inid), ?, ?, ?, inid, ?, ?, cCode, cPerson_id, cDept_id, "
                           "cCus_id, cSup_id, cItem_id, cItem_class, cStructure, cArea, curBuildCost, "
                           "cName, cType, cUnit, iNumber, curInstall, curEquipment, bIfInstall FROM ") +
            src,
        {h.iperiod, h.csign, h.ino_id, billDate, h.isignseq});
  }
  // Every line in one statement, and the cash-flow rows in another: the
  // month's other savers wait from the month's room to the commit.
  const QVariantList headValues = HeadValues(h);
  QList<QVariantList> lineRows, cashRows;
  int line = 1;
  for (const StoredLine& l : lines) {
    const VoucherEntry& e = *l.entry;
    const QString& equal = !e.mc.IsZero() ? debitList : creditList;
    QVariantList p = headValues;
    AppendLineValues(p, e, line, l.amounts, equal);
    lineRows << p;
    for (const CashSplit& c : v.cash) {
      if (c.inid != e.inid) continue;
      const auto [md, mc] = StoredAmounts::CashSides(e, l.side, c.Je);
      cashRows.append({h.iperiod, h.isignseq, h.ino_id, line, c.cCashItem, md.ToDb(), mc.ToDb()});
    }
    ++line;
  }
  conn.InsertRows(QStringLiteral("GL_accvouch"), kLineColumns, lineRows);
  if (!sourceTable_.isEmpty()) {
    const QString src = DbConnection::CheckIdentifier(sourceTable_);
    conn.Execute(
        QStringLiteral("UPDATE ") + src +
            QStringLiteral(" SET iflag = 1, ino_id = ?, csign = ? WHERE coutsysname = ? AND ioutperiod = ? "
                           "AND coutsign = ? AND coutno_id = ?"),
        {h.ino_id, h.csign, h.coutsysname, h.ioutperiod, h.coutsign, h.coutno_id});
  }
  if (beforeCommit_ && !beforeCommit_(h.iperiod, h.csign, h.ino_id)) return false;
  conn.InsertRows(QStringLiteral("GL_CashTable"),
                  QStringLiteral("iperiod, isignseq, ino_id, inid, cCashItem, md, mc"), cashRows);
  for (const ChequeWrite& c : cheques_) {
    if (c.registerNew) {
      conn.Execute(
          QStringLiteral("INSERT INTO RP_cheque (ccode, ccheque_id, dbill_date, cdept, cname, mmoney, "
                         "ctext, dout, cdesp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {c.ccode, c.ccheque_id, basPubV::DbDate(c.dbill_date), DbNullIfEmpty(c.cdept), DbNullIfEmpty(c.cname), c.mmoney.ToDb(),
           DbNullIfEmpty(c.ctext), basPubV::DbDate(c.dout), DbNullIfEmpty(c.cdesp)});
    } else {
      conn.Execute(QStringLiteral("UPDATE RP_cheque SET dout = ? WHERE ccode = ? AND ccheque_id = ?"),
                   {basPubV::DbDate(c.dout), c.ccode, c.ccheque_id});
    }
  }
  tx.Commit();
  return true;
}

bool VoucherStore::saveOutside(Voucher& v) {
  VouchHead& h = v.head;
  // Checked here as well as by the validator: the outside tables feed the
  // ledger's lines at their batch save.
  for (const QString& refused : {VoucherLimits::Check(v), VoucherLimits::CheckAmounts(v)}) {
    if (refused.isEmpty()) continue;
    env_.LockVouchNo(h.ioutperiod, h.coutsign, h.coutno_id, false, h.coutsysname);
    msg_.Show(refused);
    return false;
  }
  try {
    writeOutside(v);
  } catch (const DbError& e) {
    env_.LockVouchNo(h.ioutperiod, h.coutsign, h.coutno_id, false, h.coutsysname);
    failed(e);
    return false;
  }
  int n = 1;
  for (VoucherEntry& e : v.entries) {
    for (CashSplit& c : v.cash)
      if (c.inid == e.inid) c.inid = -n;  // renumber without clashing with later entries
    e.inid = n++;
  }
  for (CashSplit& c : v.cash) c.inid = c.inid < 0 ? -c.inid : c.inid;
  env_.LockVouchNo(h.ioutperiod, h.coutsign, h.coutno_id, false, h.coutsysname);
  h.iperiod = h.ioutperiod;
  task_.EditState = ShownState(h);
  return true;
}

void VoucherStore::writeOutside(Voucher& v) {
  const VouchHead& h = v.head;
  DbConnection& conn = env_.Conn();
  const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
  const QString wb = DbConnection::CheckIdentifier(task_.TmpWbVouchCashName);
  const bool transfer = task_.PzState == PzMode::Transfer;
  const QString debitList = basOperate::GetCodeEqual(v.entries, true);
  const QString creditList = basOperate::GetCodeEqual(v.entries, false);
  const QDate billDate = basPubV::StrToDate(h.dbill_date);
  const QHash<QString, QString> sides = !transfer && HasFixedSides(conn)
                                            ? basOperate::GetFixedSides(conn, v.entries)
                                            : QHash<QString, QString>();

  DbTransaction tx(conn);
  conn.Execute(
      QStringLiteral("DELETE FROM ") + src +
          QStringLiteral(" WHERE coutsysname = ? AND ioutperiod = ? AND coutsign = ? AND coutno_id = ?"),
      {h.coutsysname, h.ioutperiod, h.coutsign, h.coutno_id});
  conn.Execute(QStringLiteral("DELETE FROM ") + wb +
                   QStringLiteral(" WHERE ioutperiod = ? AND coutsign = ? AND coutno_id = ?"),
               {h.ioutperiod, h.coutsign, h.coutno_id});
  // The outside table's header columns, then the entry columns a ledger
  // line has too.
  const QString columns =
      QStringLiteral(
          "csign, doutbilldate, idoc, ctext1, ctext2, cbill, ccashier, coutaccset, iflag, "
          "ioutyear, coutsysname, ioutperiod, coutsign, coutno_id, bvouchedit, "
          "bvouchaddordele, bvouchmoneyhold, ") +
      kEntryColumns;
  QList<QVariantList> lineRows, cashRows;
  int line = 1;
  for (const VoucherEntry& e : v.entries) {
    const QString side = sides.value(e.ccode);
    StoredAmounts a = StoredAmounts::Apply(e, side);
    if (transfer) a.coutsysver.clear();
    const QString& equal = !e.mc.IsZero() ? debitList : creditList;
    QVariantList p = {DbNullIfEmpty(h.csign),
                      basPubV::DbDate(billDate),
                      h.idoc,
                      DbNullIfEmpty(h.ctext1),
                      DbNullIfEmpty(h.ctext2),
                      DbNullIfEmpty(h.cbill),
                      DbNullIfEmpty(h.ccashier),
                      DbNullIfEmpty(h.coutaccset),
                      MarkToDb(h.iflag),
                      h.ioutyear,
                      h.coutsysname,
                      h.ioutperiod,
                      h.coutsign,
                      h.coutno_id,
                      Flag(h.bvouchedit),
                      Flag(h.bvouchaddordele),
                      Flag(h.bvouchmoneyhold)};
    AppendEntryValues(p, e, line, a, equal);
    lineRows << p;
    for (const CashSplit& c : v.cash) {
      if (c.inid != e.inid) continue;
      const auto [md, mc] = StoredAmounts::CashSides(e, side, c.Je);
      cashRows.append({h.ioutperiod, h.coutsign, h.coutno_id, line, c.cCashItem, md.ToDb(), mc.ToDb()});
    }
    ++line;
  }
  conn.InsertRows(src, columns, lineRows);
  conn.InsertRows(wb, QStringLiteral("ioutperiod, coutsign, coutno_id, inid, cCashItem, md, mc"), cashRows);
  tx.Commit();
}
