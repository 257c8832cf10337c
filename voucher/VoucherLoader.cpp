// Loading vouchers for the bill and finding the voucher of a linked query.
#include "voucher/VoucherLoader.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace {
QVariant DefineFromDb(const QVariant& v, int index) {
  if (v.isNull()) return {};
  // Items 4 and 6 are dates, 5 an integer, 7 a number; the rest texts.
  if (index == 3 || index == 5) return basPubV::StrToDate(v.toString());
  if (index == 4) return v.toInt();
  if (index == 6) return v.toDouble();
  return v.toString();
}
}  // namespace

VoucherLoader::VoucherLoader(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

void VoucherLoader::readHead(const DbRecordset& rs, VouchHead& h, bool outside) {
  auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
  auto intOr = [&rs](const char* c, int null) {
    const QVariant v = rs.Fields(QString::fromLatin1(c));
    return v.isNull() ? null : v.toInt();
  };
  h.csign = text("csign");
  const VoucherType type = env_.GetPzlbInfo(h.csign);
  h.SignTitle = type.TypeName;
  if (outside) {
    h.ibook = 0;
    h.iperiod = intOr("ioutperiod", 255);
    h.isignseq = h.csign.isEmpty() ? 0 : type.SignSeq;
    h.ino_id = intOr("ino_id", 0);
    h.dbill_date = basPubV::DateToStr(rs.Fields(QStringLiteral("doutbilldate")));
    h.ccheck.clear();
    h.cbook.clear();
  } else {
    h.ibook = intOr("ibook", 0);
    h.ino_id = intOr("ino_id", 0);
    h.dbill_date = basPubV::DateToStr(rs.Fields(QStringLiteral("dbill_date")));
    h.cbook = text("cbook");
    h.ccheck = text("ccheck");
  }
  h.LoadedNo = h.ino_id;
  h.idoc = intOr("idoc", -1);
  h.iflag = intOr("iflag", 255);
  h.ctext1 = text("ctext1");
  h.ctext2 = text("ctext2");
  h.ccashier = text("ccashier");
  h.cbill = text("cbill");
  h.coutaccset = text("coutaccset");
  h.ioutyear = intOr("ioutyear", 0);
  h.coutsysname = text("coutsysname");
  h.coutsysver = text("coutsysver");
  h.ioutperiod = intOr("ioutperiod", 255);
  h.coutsign = text("coutsign");
  h.coutno_id = text("coutno_id");
  h.bvouchedit = intOr("bvouchedit", 0) != 0;
  h.bvouchaddordele = intOr("bvouchaddordele", 0) != 0;
  h.bvouchmoneyhold = intOr("bvouchmoneyhold", 0) != 0;
}

VoucherEntry VoucherLoader::EntryFromRow(const DbRecordset& rs, bool outside) {
  auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
  auto money = [&rs](const char* c) { return Money::FromDb(rs.Fields(QString::fromLatin1(c))); };
  VoucherEntry e;
  e.inid = static_cast<int>(rs.Int(QStringLiteral("inid")));
  e.cdigest = text("cdigest");
  e.ccode = text("ccode");
  e.md = money("md");
  e.mc = money("mc");
  e.md_f = money("md_f");
  e.mc_f = money("mc_f");
  e.nd_s = rs.Dbl(QStringLiteral("nd_s"));
  e.nc_s = rs.Dbl(QStringLiteral("nc_s"));
  // A line stored negated on its account's fixed side is shown as entered.
  if (text("coutsysver") == QLatin1String("false")) {
    std::swap(e.md, e.mc);
    std::swap(e.md_f, e.mc_f);
    std::swap(e.nd_s, e.nc_s);
    e.md = -e.md;
    e.mc = -e.mc;
    e.md_f = -e.md_f;
    e.mc_f = -e.mc_f;
    e.nd_s = -e.nd_s;
    e.nc_s = -e.nc_s;
  }
  e.cexch_name = text("cexch_name");
  e.nfrat = rs.Dbl(QStringLiteral("nfrat"));
  e.csettle = text("csettle");
  e.cn_id = text("cn_id");
  e.dt_date = basPubV::StrToDate(text("dt_date"));
  e.cdept_id = text("cdept_id");
  e.cperson_id = text("cperson_id");
  e.ccus_id = text("ccus_id");
  e.csup_id = text("csup_id");
  e.citem_id = text("citem_id");
  e.citem_class = text("citem_class");
  e.cname = text("cname");
  if (!outside) {
    e.iflagbank = rs.Fields(QStringLiteral("iflagbank"));
    e.iflagperson = rs.Fields(QStringLiteral("iflagperson"));
  }
  e.doutdate = basPubV::StrToDate(text("doutdate"));
  e.coutbillsign = text("coutbillsign");
  e.coutid = text("coutid");
  e.bvalueedit = rs.Int(QStringLiteral("bvalueedit")) != 0;
  e.bcodeedit = rs.Int(QStringLiteral("bcodeedit")) != 0;
  e.ccodecontrol = text("ccodecontrol");
  e.bPCSedit = rs.Int(QStringLiteral("bPCSedit")) != 0;
  e.bDeptedit = rs.Int(QStringLiteral("bDeptedit")) != 0;
  e.bItemedit = rs.Int(QStringLiteral("bItemedit")) != 0;
  e.bCusSupInput = rs.Int(QStringLiteral("bCusSupInput")) != 0;
  for (int i = 0; i < 10; ++i) {
    const QString col = QStringLiteral("cDefine%1").arg(i + 1);
    if (rs.FieldIndex(col) >= 0) e.cDefine[i] = DefineFromDb(rs.Fields(col), i);
  }
  return e;
}

void VoucherLoader::readEntries(DbRecordset& rs, Voucher& v, bool outside) {
  for (; !rs.Eof(); rs.MoveNext()) v.entries << EntryFromRow(rs, outside);
}

bool VoucherLoader::Load(Voucher& v) {
  VouchHead& h = v.head;
  const bool outside = task_.PzState == 5 || task_.PzState == 8;
  DbConnection& conn = env_.Conn();
  try {
    v.entries.clear();
    v.cash.clear();
    std::unique_ptr<DbRecordset> rs;
    QString cashSql;
    QVariantList keys;
    if (outside) {
      const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
      keys = {h.coutsysname, h.iperiod, h.coutsign, h.coutno_id};
      rs = conn.OpenRecordset(
          QStringLiteral("SELECT * FROM ") + src +
              QStringLiteral(" WHERE coutsysname = ? AND ioutperiod = ? AND coutsign = ? AND "
                             "coutno_id = ? ORDER BY inid"),
          dbOpenSnapshot, keys);
      if (rs->Eof()) {
        msg_.Show(QStringLiteral("当前外部凭证不存在"));
        return false;
      }
      cashSql = QStringLiteral("SELECT c.inid, c.cCashItem, c.md, c.mc, s.coutsysver FROM ") +
                DbConnection::CheckIdentifier(task_.TmpWbVouchCashName) + QStringLiteral(" c JOIN ") + src +
                QStringLiteral(
                    " s ON s.ioutperiod = c.ioutperiod AND s.coutsign = c.coutsign AND s.coutno_id = "
                    "c.coutno_id AND s.inid = c.inid WHERE s.coutsysname = ? AND c.ioutperiod = ? AND "
                    "c.coutsign = ? AND c.coutno_id = ? ORDER BY c.inid, c.i_ID");
    } else {
      keys = {h.ibook, h.iperiod, h.isignseq, h.ino_id};
      rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM GL_accvouch WHERE ibook = ? AND iperiod = ? AND "
                                             "isignseq = ? AND ino_id = ? ORDER BY inid"),
                              dbOpenSnapshot, keys);
      if (rs->Eof()) {
        msg_.Show(QStringLiteral("当前凭证已不存在"));
        return false;
      }
      keys = {h.iperiod, h.isignseq, h.ino_id, h.ibook};
      cashSql = QStringLiteral(
          "SELECT c.inid, c.cCashItem, c.md, c.mc, a.coutsysver FROM GL_CashTable c JOIN GL_accvouch a ON "
          "a.iperiod = c.iperiod AND a.isignseq = c.isignseq AND a.ino_id = c.ino_id AND a.inid = c.inid "
          "WHERE "
          "c.iperiod = ? AND c.isignseq = ? AND c.ino_id = ? AND a.ibook = ? ORDER BY c.inid");
    }
    readHead(*rs, h, outside);
    readEntries(*rs, v, outside);
    auto cash = conn.OpenRecordset(cashSql, dbOpenSnapshot, keys);
    for (; !cash->Eof(); cash->MoveNext()) {
      const Money md = Money::FromDb(cash->Fields(QStringLiteral("md")));
      Money je = md.IsZero() ? Money::FromDb(cash->Fields(QStringLiteral("mc"))) : md;
      if (cash->Text(QStringLiteral("coutsysver")) == QLatin1String("false")) je = -je;
      v.cash.append(
          {static_cast<int>(cash->Int(QStringLiteral("inid"))), cash->Text(QStringLiteral("cCashItem")), je});
    }
    return true;
  } catch (const DbError& e) {
    msg_.Show(e.Text(), VoucherMessages::Icon::Error, QStringLiteral("Fun: CurToTempdb"));
    return false;
  }
}

bool VoucherLoader::FindLinked(const QString& sysName, const QVariant& k1, const QVariant& k2,
                               const QVariant& k3, const QVariant& k4, VouchHead& head) {
  auto given = [](const QVariant& k) { return k.isValid() && !k.isNull() && !k.toString().isEmpty(); };
  DbConnection& conn = env_.Conn();
  std::unique_ptr<DbRecordset> rs;
  if (sysName != QLatin1String("GL")) {
    if (!given(k1) || !given(k3) || !given(k4)) {
      msg_.Show(QStringLiteral("调用联查凭证必须给出最后4个参数(第6个参数[K2]可省)"));
      return false;
    }
    QString sql = QStringLiteral(
        "SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE inid = 1 AND "
        "(iflag IS NULL OR iflag = 2) AND coutsysname = ? AND coutsign = ? AND coutno_id = ?");
    QVariantList p = {k1.toString(), k3.toString(), k4.toString()};
    if (given(k2)) {
      sql += QStringLiteral(" AND ioutperiod = ?");
      p << k2.toInt();
    }
    rs = conn.OpenRecordset(sql, dbOpenSnapshot, p);
    if (rs->Eof()) {
      msg_.Show(QStringLiteral("指定联查的凭证不存在"));
      return false;
    }
  } else {
    if (!given(k1) || !given(k2) || !given(k3) || !given(k4)) {
      msg_.Show(QStringLiteral("调用联查凭证必须给出最后4个参数"));
      return false;
    }
    bool ok1 = false, ok2 = false, ok4 = false;
    const int book = k1.toString().toInt(&ok1);
    const int period = k2.toString().toInt(&ok2);
    const int no = k4.toString().toInt(&ok4);
    if (!ok1 || !ok2 || !ok4) {
      msg_.Show(QStringLiteral("联查凭证所给参数不正确"));
      return false;
    }
    const int seq = env_.GetPzlbInfo(k3.toString()).SignSeq;
    rs = conn.OpenRecordset(
        QStringLiteral("SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE inid = 1 "
                       "AND ibook = ? AND iperiod = ? AND isignseq = ? AND ino_id = ?"),
        dbOpenSnapshot, {book, period, seq, no});
    if (rs->Eof()) {
      msg_.Show(QStringLiteral("联查凭证不存在"));
      return false;
    }
  }
  head.ibook = static_cast<int>(rs->Int(QStringLiteral("ibook")));
  head.iperiod = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
  head.isignseq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
  head.ino_id = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
  return true;
}
