// Loading vouchers for the bill and finding the voucher of a linked query.
#include "voucher/VoucherLoader.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace {
// The index counts from 0, so index 3 is item 4. A null stays an invalid value instead of turning
// into 0 or an empty text, which keeps an unfilled item apart from one that holds zero.
QVariant DefineFromDb(const QVariant& v, int index) {
  if (v.isNull()) return {};
  // Items 4 and 6 are dates, 5 an integer, 7 a number; the rest texts.
  if (index == 3 || index == 5) return basPubV::StrToDate(v.toString());
  if (index == 4) return v.toInt();
  if (index == 6) return v.toDouble();
  return v.toString();
}
}  // namespace

// The three references are kept, not copied, so the objects behind them must outlive the loader.
// Load looks at the task's state on every call.
VoucherLoader::VoucherLoader(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

// Takes the header from the row the recordset stands on and does not move it. For a stored
// voucher, iperiod and isignseq stay as the caller set them, because they were keys of the query;
// for an outside voucher both are derived here.
void VoucherLoader::readHead(const DbRecordset& rs, VouchHead& h, bool outside) {
  auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
  // The caller picks the value that stands for null, so a missing idoc becomes -1 and a missing
  // ioutperiod 255, while a stored 0 remains 0.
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
    // An outside row supplies only the voucher type, so the sequence comes from the type's own
    // data; without a type it is 0.
    h.isignseq = h.csign.isEmpty() ? 0 : type.SignSeq;
    h.ino_id = intOr("ino_id", 0);
    h.dbill_date = basPubV::DateToStr(rs.Fields(QStringLiteral("doutbilldate")));
    // The caller's header may still hold names from an earlier voucher, and these two are not read
    // from the outside row, so they are emptied.
    h.ccheck.clear();
    h.cbook.clear();
  } else {
    h.ibook = intOr("ibook", 0);
    h.ino_id = intOr("ino_id", 0);
    h.dbill_date = basPubV::DateToStr(rs.Fields(QStringLiteral("dbill_date")));
    h.cbook = text("cbook");
    h.ccheck = text("ccheck");
  }
  // Set after both branches, since each fills ino_id for itself.
  h.LoadedNo = h.ino_id;
  h.idoc = intOr("idoc", -1);
  h.iflag = MarkFromDb(rs.Fields(QStringLiteral("iflag")));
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

namespace {
// The fields of a stored line, in the order LineReader keeps their positions.
enum LineField : int {
  // The order must match kLineFieldNames entry for entry. fDefine1 is both the number of named
  // fields (34) and the position of the first user-defined item, so the ten items take positions
  // 34 to 43 and kLineFields is 44.
  fInid, fCdigest, fCcode, fMd, fMc, fMdF, fMcF, fNdS, fNcS, fCoutsysver, fCexchName, fNfrat, fCsettle, fCnId,
  fDtDate, fCdeptId, fCpersonId, fCcusId, fCsupId, fCitemId, fCitemClass, fCname, fIflagbank, fIflagperson,
  fDoutdate, fCoutbillsign, fCoutid, fBvalueedit, fBcodeedit, fCcodecontrol, fBPCSedit, fBDeptedit, fBItemedit,
  fBCusSupInput, fDefine1, kLineFields = fDefine1 + 10
};
// A field added here needs its enumerator at the same place before fDefine1; otherwise later
// fields are read from the wrong columns without an error.
const char* const kLineFieldNames[fDefine1] = {
    "inid", "cdigest", "ccode", "md", "mc", "md_f", "mc_f", "nd_s", "nc_s", "coutsysver", "cexch_name", "nfrat",
    "csettle", "cn_id", "dt_date", "cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_id", "citem_class",
    "cname", "iflagbank", "iflagperson", "doutdate", "coutbillsign", "coutid", "bvalueedit", "bcodeedit",
    "ccodecontrol", "bPCSedit", "bDeptedit", "bItemedit", "bCusSupInput"};
}  // namespace

// A column that is not found leaves a negative position and raises nothing yet; Read decides
// whether its absence matters.
VoucherLoader::LineReader::LineReader(const DbRecordset& rs, bool outside) : outside_(outside), at_(kLineFields) {
  for (int f = 0; f < fDefine1; ++f) at_[f] = rs.FieldIndex(QString::fromLatin1(kLineFieldNames[f]));
  for (int i = 0; i < 10; ++i) at_[fDefine1 + i] = rs.FieldIndex(QStringLiteral("cDefine%1").arg(i + 1));
}

// The recordset must have the same column layout as the one given to the constructor, because only
// positions are used here.
VoucherEntry VoucherLoader::LineReader::Read(const DbRecordset& rs) const {
  auto field = [&](int f) {
    // Only the named fields may go through this lambda: the name list ends before the user-defined
    // items, which are read separately below.
    if (at_[f] < 0) throw DbError(-1, QStringLiteral("字段不存在：") + QString::fromLatin1(kLineFieldNames[f]));
    return rs.Fields(at_[f]);
  };
  auto text = [&](int f) { return field(f).toString(); };
  auto money = [&](int f) { return Money::FromDb(field(f)); };
  auto flag = [&](int f) { return field(f).toLongLong() != 0; };
  VoucherEntry e;
  e.inid = static_cast<int>(field(fInid).toLongLong());
  e.cdigest = text(fCdigest);
  e.ccode = text(fCcode);
  e.md = money(fMd);
  e.mc = money(fMc);
  e.md_f = money(fMdF);
  e.mc_f = money(fMcF);
  e.nd_s = field(fNdS).toDouble();
  e.nc_s = field(fNcS).toDouble();
  // A line stored negated on its account's fixed side is shown as entered.
  if (text(fCoutsysver) == QLatin1String("false")) {
    // A credit of 100 kept as a debit of -100 is first moved back to the credit side, still as
    // -100, and the negation then makes it 100. Foreign amounts and quantities change sides
    // together with it.
    std::swap(e.md, e.mc);
    std::swap(e.md_f, e.mc_f);
    std::swap(e.nd_s, e.nc_s);
    e.SetNegatedAmounts(e);
  }
  e.cexch_name = text(fCexchName);
  e.nfrat = field(fNfrat).toDouble();
  e.csettle = text(fCsettle);
  e.cn_id = text(fCnId);
  e.dt_date = basPubV::StrToDate(text(fDtDate));
  e.cdept_id = text(fCdeptId);
  e.cperson_id = text(fCpersonId);
  e.ccus_id = text(fCcusId);
  e.csup_id = text(fCsupId);
  e.citem_id = text(fCitemId);
  e.citem_class = text(fCitemClass);
  e.cname = text(fCname);
  // Asking for these columns in an outside table that lacks them would throw, so they are skipped
  // and the entry keeps its initial values.
  if (!outside_) {
    e.iflagbank = field(fIflagbank);
    e.iflagperson = field(fIflagperson);
  }
  e.doutdate = basPubV::StrToDate(text(fDoutdate));
  e.coutbillsign = text(fCoutbillsign);
  e.coutid = text(fCoutid);
  e.bvalueedit = flag(fBvalueedit);
  e.bcodeedit = flag(fBcodeedit);
  e.ccodecontrol = text(fCcodecontrol);
  e.bPCSedit = flag(fBPCSedit);
  e.bDeptedit = flag(fBDeptedit);
  e.bItemedit = flag(fBItemedit);
  e.bCusSupInput = flag(fBCusSupInput);
  // A missing item column is no error: the item keeps its initial value.
  for (int i = 0; i < 10; ++i)
    if (at_[fDefine1 + i] >= 0) e.cDefine[i] = DefineFromDb(rs.Fields(at_[fDefine1 + i]), i);
  return e;
}

VoucherEntry VoucherLoader::EntryFromRow(const DbRecordset& rs, bool outside) {
  return LineReader(rs, outside).Read(rs);
}

// Starts at the current row without rewinding and appends to the list, so the caller must clear
// the entries first and leave the recordset on the first line.
void VoucherLoader::readEntries(DbRecordset& rs, Voucher& v, bool outside) {
  const LineReader line(rs, outside);
  for (; !rs.Eof(); rs.MoveNext()) v.entries << line.Read(rs);
}

// The keys come from v.head, which is then overwritten from the row found. The old entries and
// cash splits are cleared before the query, so after a false answer the voucher is no longer what
// it was and may be partly filled. A DbError is shown here and answered with false.
bool VoucherLoader::Load(Voucher& v) {
  VouchHead& h = v.head;
  const bool outside = task_.PzState == PzMode::Transfer || task_.PzState == PzMode::OutsideFill;
  DbConnection& conn = env_.Conn();
  try {
    v.entries.clear();
    v.cash.clear();
    std::unique_ptr<DbRecordset> rs;
    QString cashSql;
    QVariantList keys;
    if (outside) {
      // A table name cannot be bound as a parameter, so it is checked as an identifier before it
      // is joined into the SQL; the key values are all bound.
      const QString src = DbConnection::CheckIdentifier(task_.OutTableName);
      // The header's iperiod carries the outside period here. The same list serves the cash query,
      // whose placeholders stand in the same order, and it is filled before readHead rewrites the
      // header.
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
      // The join to the source lines supplies coutsysver, which tells whether a split belongs to a
      // line stored negated.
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
      // The cash query asks for the book last, on the joined line, so the keys are listed again in
      // that order; parameters are matched by position alone.
      keys = {h.iperiod, h.isignseq, h.ino_id, h.ibook};
      cashSql = QStringLiteral(
          "SELECT c.inid, c.cCashItem, c.md, c.mc, a.coutsysver FROM GL_CashTable c JOIN GL_accvouch a ON "
          "a.iperiod = c.iperiod AND a.isignseq = c.isignseq AND a.ino_id = c.ino_id AND a.inid = c.inid "
          "WHERE "
          "c.iperiod = ? AND c.isignseq = ? AND c.ino_id = ? AND a.ibook = ? ORDER BY c.inid");
    }
    // Must come before readEntries, which runs the recordset to its end and leaves no row for the
    // header.
    readHead(*rs, h, outside);
    readEntries(*rs, v, outside);
    auto cash = conn.OpenRecordset(cashSql, dbOpenSnapshot, keys);
    for (; !cash->Eof(); cash->MoveNext()) {
      const Money md = Money::FromDb(cash->Fields(QStringLiteral("md")));
      // A split has one signed amount, taken from the debit unless that is zero: debit 0 and
      // credit 250 give 250.
      Money je = md.IsZero() ? Money::FromDb(cash->Fields(QStringLiteral("mc"))) : md;
      // Follows the same mark as the entries: a split stored as -100 for a negated line becomes
      // 100 and agrees with the line as shown.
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

// For "GL" the keys are book, period, voucher type and number; for any other system they are
// system name, outside period, outside type and outside number. The header is written only after a
// row was found, so a refusal leaves it unchanged. Unlike Load, this method catches no DbError; it
// reaches the caller.
bool VoucherLoader::FindLinked(const QString& sysName, const QVariant& k1, const QVariant& k2,
                               const QVariant& k3, const QVariant& k4, VouchHead& head) {
  // An empty text counts as missing, just like a null or an invalid value.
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
    // The condition and its value are added together, so placeholders and parameters stay equal in
    // number. Without k2 the voucher is sought in every outside period.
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
    // Parsed with a success flag because a failed conversion also gives 0: a text such as "12a" is
    // refused instead of searching for book 0. The third key is a voucher type and stays text.
    const int book = k1.toString().toInt(&ok1);
    const int period = k2.toString().toInt(&ok2);
    const int no = k4.toString().toInt(&ok4);
    if (!ok1 || !ok2 || !ok4) {
      msg_.Show(QStringLiteral("联查凭证所给参数不正确"));
      return false;
    }
    // Stored lines are keyed by the type's sequence number, so the type text is translated before
    // the query.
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
  // These four are the keys Load needs for a stored voucher, so the same header can be passed on
  // to it.
  head.ibook = static_cast<int>(rs->Int(QStringLiteral("ibook")));
  head.iperiod = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
  head.isignseq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
  head.ino_id = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
  return true;
}
