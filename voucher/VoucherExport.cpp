// The export table of vouchers; see VoucherExport.h.
#include "voucher/VoucherExport.h"

#include <QDate>
#include <QHash>
#include <cmath>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherPrintEnv.h"
#include "voucher/VoucherPrintTable.h"
#include "voucher/basPubV.h"

namespace VoucherExport {

namespace {

// Writes the lines of the chosen vouchers into a work table, one row per entry line, and describes
// its columns for the file. Columns puts the list together from the fixed head, the user-defined
// items and the fixed tail. Build creates the table from that same list and keeps a map from
// column name to position. Each value is placed through the map and the row is inserted by
// position, so list, table and insert must share one order. Optional cells depend on what the
// line's account keeps, and cells not set stay NULL.
struct Fixed {
  const char* name;
  const char* type;  // T<n> text, D double, I integer, L long, B byte, Y yes/no
  const char* file;  // file column name from position 11 on ("" for 1 to 10)
};

// Order matters: the first ten entries leave the file name blank because Columns fills them by
// position, and from the eleventh on the F number equals the position, up to F23 for the 23rd.
const Fixed kHead[] = {{"dbill_date", "T10", ""},
                       {"csign", "T2", ""},
                       {"ino_id", "T10", ""},
                       {"cdoc", "T4", ""},
                       {"cdigest", "T60", ""},
                       {"ccode", "T15", ""},
                       {"md", "D", ""},
                       {"mc", "D", ""},
                       {"ns", "D", ""},
                       {"mf", "D", ""},
                       {"nfrat", "D", "F11汇率"},
                       {"cbill", "T20", "F12制单人"},
                       {"csettle", "T3", "F13结算方式"},
                       {"cn_id", "T10", "F14票号"},
                       {"dt_date", "T10", "F15发生日期"},
                       {"cdept_id", "T12", "F16部门编码"},
                       {"cperson_id", "T12", "F17个人编码"},
                       {"ccus_id", "T20", "F18客户编码"},
                       {"csup_id", "T12", "F19供应商编码"},
                       {"cname", "T20", "F20业务员"},
                       {"citem_id", "T20", "F21项目编码"},
                       {"ctext1", "T10", "F22自定义项1"},
                       {"ctext2", "T10", "F23自定义项2"}};
// F24 to F33 belong to the ten user-defined items, so the tail starts at F34 however many of them
// exist. With two items defined, coutsysname is the 26th column but is still named F34.
const Fixed kTail[] = {{"coutsysname", "T10", "F34外部系统标识"},
                       {"coutsign", "T20", "F35业务类型"},
                       {"coutbillsign", "T20", "F36单据类型"},
                       {"doutDate", "T10", "F37单据日期"},
                       {"coutid", "T50", "F38单据号"},
                       {"bvouchedit", "Y", "F39凭证是否可改"},
                       {"bvouchaddordele", "Y", "F40分录是否可增删"},
                       {"bvouchmoneyhold", "Y", "F41合计金额是否保值"},
                       {"bvalueedit", "Y", "F42数值是否可改"},
                       {"bcodeedit", "Y", "F43科目是否可改"},
                       {"ccodecontrol", "T50", "F44受控科目"},
                       {"bPCSedit", "Y", "F45往来是否可改"},
                       {"bDeptedit", "Y", "F46部门是否可改"},
                       {"bItemedit", "Y", "F47项目是否可改"},
                       {"bCusSupInput", "Y", "F48往来项是否必输"},
                       {"zth", "T3", "F49账套号"},
                       {"hsdw", "T100", "F50核算单位"},
                       {"kjnd", "I", "F51会计年度"},
                       {"iperiod", "B", "F52会计期间"},
                       {"isignseq", "B", "F53类别顺序号"},
                       {"coutno_id", "T30", "F54凭证号"},
                       {"ccheck", "T20", "F55审核人"},
                       {"cbook", "T20", "F56记账人"},
                       {"ibook", "B", "F57是否记账"},
                       {"ccashier", "T20", "F58出纳人"},
                       {"inid", "I", "F59行号"},
                       {"cexch_name", "T8", "F60外币名称"},
                       {"dj", "D", "F61单价"},
                       {"ccode_name", "T100", "F62科目名称"},
                       {"cdept_name", "T100", "F63部门名称"},
                       {"cperson_name", "T20", "F64个人名称"},
                       {"ccus_name", "T98", "F65客户简称"},
                       {"csup_name", "T60", "F66供应商简称"},
                       {"citem_name", "T60", "F67项目名称"},
                       {"citem_class", "T2", "F68项目大类编码"},
                       {"citemcls_name", "T50", "F69项目大类名称"},
                       {"ccode_equal", "T50", "F70对方科目"},
                       {"iflagbank", "B", "F71银行两清标志"},
                       {"iflagPerson", "B", "F72往来两清标志"},
                       {"bdelete", "Y", "F73银行核销标志"},
                       {"coutsys_name", "T50", "F74外部系统名称"},
                       {"coutaccset", "T3", "F75外部账套号"},
                       {"ioutYear", "I", "F76外部会计年度"},
                       {"ioutperiod", "B", "F77外部会计期间"},
                       {"doutbilldate", "T10", "F78外部制单日期"},
                       {"coutsysver", "T10", "F79外部系统版本"},
                       {"iFlag", "T8", "F80凭证标识"},
                       {"i_id", "L", "F81分录自动编号"},
                       {"Vouch_id", "L", "F82唯一标识"}};

// Splits the short type code: the first letter picks type and size, and for T the digits after it
// are the size, so "T60" gives type 10, size 60. File names are read as UTF-8 since they hold
// Chinese text.
Column make(const Fixed& f) {
  Column c;
  c.name = QLatin1String(f.name);
  c.fileName = QString::fromUtf8(f.file);
  switch (f.type[0]) {
    case 'T':
      c.type = 10;
      c.size = QString::fromLatin1(f.type + 1).toInt();
      break;
    case 'D':
      c.type = 7;
      c.size = 8;
      break;
    case 'I':
      c.type = 3;
      c.size = 2;
      break;
    case 'L':
      c.type = 4;
      c.size = 4;
      break;
    case 'B':
      c.type = 2;
      c.size = 1;
      break;
    default:
      c.type = 1;
      c.size = 1;
      break;
  }
  return c;
}

// Gives an empty string both for NULL and for text that does not read as a date; 5 March 2024
// becomes "2024-03-05".
QString isoDate(const QVariant& v) {
  if (v.isNull()) return {};
  const QDate d = basPubV::StrToDate(v.toString());
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString amount(const QVariant& v) { return Money::FromDb(v).Format(4); }

// A double column as the file's figure: every significant digit, never the
// short six-digit form (1234567.5 is not 1.23457e+06).
QString figure(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// The result drives both the table layout and the file's column names, so a column added here also
// needs a value in Build, or it stays NULL.
QList<Column> Columns(VoucherPrintEnv& env) {
  QList<Column> out;
  for (const Fixed& f : kHead) out << make(f);
  const VoucherPrintOptions& o = env.options;
  // A unit name equal to the account set's id gets an underscore: id "001" with name "001" gives
  // "001_".
  const QString company = o.unitName == o.accId ? o.unitName + QLatin1Char('_') : o.unitName;
  // These ten names do not describe their own columns one to one. The first five carry a title and
  // data of the account set, and the next five each name two columns, so the sixth column's name
  // covers F1 and F2.
  const QStringList first = {QStringLiteral("凭证输出"),
                             QStringLiteral("D800"),
                             o.accId,
                             company,
                             QString::number(o.year),
                             QStringLiteral("F1日期F2类别"),
                             QStringLiteral("F3凭证号F4附单据数"),
                             QStringLiteral("F5摘要F6科目编码"),
                             QStringLiteral("F7借方F8贷方"),
                             QStringLiteral("F9数量F10外币")};
  for (int i = 0; i < first.size(); ++i) out[i].fileName = first[i];
  // An undefined item adds no column, so an item's number does not tell its position in the list.
  for (int k = 1; k <= 10; ++k) {
    QString type, caption;
    int length = 0;
    if (!env.env->DefineInfo(k, type, length, caption)) continue;
    Column c;
    c.name = QStringLiteral("cDefine%1").arg(k);
    // Item 1 becomes F24 and item 10 becomes F33, filling the gap between head and tail.
    c.fileName = QStringLiteral("F%1自由项%2").arg(23 + k).arg(k);
    // Text keeps the type a new Column starts with; a defined length of 0 is raised to 1.
    if (type == QStringLiteral("文本")) {
      c.size = std::max(1, length);
    } else if (type == QStringLiteral("日期")) {
      c.size = 10;
    } else if (type == QStringLiteral("整型")) {
      c.type = 3;
      c.size = 2;
    } else if (type == QStringLiteral("数字")) {
      c.type = 7;
      c.size = 8;
    } else {
      // An item of another data type gets no column, and Build then skips its values because the
      // map lacks the name.
      continue;
    }
    out << c;
  }
  for (const Fixed& f : kTail) out << make(f);
  return out;
}

// When the choice is refused, the reader has already reported why, and the result comes back
// without ok set and before a work table is touched.
Result Build(VoucherPrintEnv& env, const VoucherChoice& choice, EngineReporter& rep) {
  Result res;
  const auto vouchers = VoucherChoiceReader::Vouchers(*env.env, choice, rep);
  if (!vouchers) return res;
  VoucherEnv& ve = *env.env;
  const VoucherPrintOptions& o = env.options;
  res.columns = Columns(env);
  res.table = VoucherPrintTable::NextTableName(QStringLiteral("VouchExportTable"));
  QStringList defs, marks;
  // Keys are lower case because the names used below differ in case from the column list, as with
  // "cdefine1" and "cDefine1".
  QHash<QString, int> pos;
  for (const Column& c : std::as_const(res.columns)) {
    // The size of defs before the append is this column's index: dbill_date gets 0, csign 1.
    pos.insert(c.name.toLower(), static_cast<int>(defs.size()));
    // Every value is kept as the text the file gets.
    defs << c.name + QStringLiteral(" TEXT");
    marks << QStringLiteral("?");
  }
  DbConnection& work = *env.workDb;
  work.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + res.table);
  work.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(res.table, defs.join(QStringLiteral(", "))));
  // The insert names no columns, so the values must come in exactly the order of defs.
  const QString insert =
      QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(res.table, marks.join(QLatin1Char(',')));
  // Each account is looked up once per export. An unknown code is cached too, with default flags,
  // so its lines leave the account-dependent cells empty.
  QHash<QString, VoucherAccount> accounts;
  // Opened after the table is created, so one transaction covers the inserts of all vouchers.
  DbTransaction tx(work);
  for (const VouchHead& h : *vouchers) {
    auto l = ve.Conn().OpenRecordset(
        QStringLiteral(
            "SELECT * FROM GL_accvouch WHERE ibook = ? AND iperiod = ? AND isignseq = ? AND ino_id = ? "
            "ORDER BY inid"),
        dbOpenSnapshot, {h.ibook, h.iperiod, h.isignseq, h.ino_id});
    for (; !l->Eof(); l->MoveNext()) {
      // A new row of null values for each line, so nothing carries over from the line before.
      QVariantList row(defs.size());
      // The name must be in the column list: the map answers 0 for an unknown one, which is the
      // place of dbill_date.
      auto set = [&](const char* col, const QVariant& v) {
        row[pos.value(QString::fromLatin1(col).toLower())] = v;
      };
      auto copy = [&](const char* col) { set(col, l->Fields(QLatin1String(col))); };
      const QString code = l->Text(QStringLiteral("ccode"));
      auto it = accounts.find(code);
      if (it == accounts.end()) {
        VoucherAccount a;
        if (!ve.GetKmInfo(code, a)) a.Code = code;
        it = accounts.insert(code, a);
      }
      const VoucherAccount& a = it.value();
      // Decides further down whether the edit flags and the outside columns come from the stored
      // line.
      const bool outside = !l->IsNull(QStringLiteral("coutsysname"));
      const bool partner = a.IsPerson || a.IsCus || a.IsSup;
      const bool currency = !a.CurrencyName.isEmpty();
      const bool unit = !a.Measure.isEmpty();
      set("dbill_date", isoDate(l->Fields(QStringLiteral("dbill_date"))));
      copy("csign");
      set("ino_id", QStringLiteral("%1").arg(l->Int(QStringLiteral("ino_id")), 4, 10, QLatin1Char('0')));
      // NULL and -1 both leave the cell blank, while a stored 0 is written as "0".
      const int idoc =
          l->IsNull(QStringLiteral("idoc")) ? -1 : static_cast<int>(l->Int(QStringLiteral("idoc")));
      set("cdoc", idoc == -1 ? QString(QLatin1String("")) : QString::number(idoc));
      copy("cdigest");
      set("ccode", code);
      set("md", amount(l->Fields(QStringLiteral("md"))));
      set("mc", amount(l->Fields(QStringLiteral("mc"))));
      // The file has one quantity and one foreign amount for both sides, so debit and credit are
      // added: 0 and 5 give 5, and a reversal's -5 keeps its sign.
      const double qty = l->Dbl(QStringLiteral("nd_s")) + l->Dbl(QStringLiteral("nc_s"));
      const Money fgn =
          Money::FromDb(l->Fields(QStringLiteral("md_f"))) + Money::FromDb(l->Fields(QStringLiteral("mc_f")));
      if (unit) set("ns", figure(qty));
      if (currency) {
        set("mf", fgn.Format(4));
        copy("nfrat");
      }
      copy("cbill");
      if (a.IsBankBook) copy("csettle");
      if (a.IsBankBook || partner) {
        copy("cn_id");
        set("dt_date", isoDate(l->Fields(QStringLiteral("dt_date"))));
      }
      // A person account also exports the department, even when it is not kept by department.
      if (a.IsPerson || a.IsDept) copy("cdept_id");
      if (a.IsPerson) copy("cperson_id");
      if (a.IsCus) copy("ccus_id");
      if (a.IsSup) copy("csup_id");
      if (partner) copy("cname");
      const QString cls = l->Text(QStringLiteral("citem_class"));
      const QString item = l->Text(QStringLiteral("citem_id"));
      // The project code needs a class on the account as well as class and code on the line.
      const bool hasItem = !a.ItemClass.isEmpty() && !cls.isEmpty() && !item.isEmpty();
      if (hasItem) set("citem_id", item);
      copy("ctext1");
      copy("ctext2");
      for (int k = 1; k <= 10; ++k) {
        const QString col = QStringLiteral("cdefine%1").arg(k);
        // UseDefine counts from 0, so item k is at k - 1.
        if (!pos.contains(col) || !a.UseDefine[k - 1] || l->IsNull(col)) continue;
        QString type, caption;
        int length = 0;
        // The answer is not tested, since the column exists only because Columns found the item
        // defined. Only the type is used, to turn dates into the file's form.
        ve.DefineInfo(k, type, length, caption);
        row[pos.value(col)] = type == QStringLiteral("日期") ? isoDate(l->Fields(col)) : l->Text(col);
      }
      // Vouchers made in the ledger export all eight flags as 1; outside ones pass on what is
      // stored.
      for (const char* c : {"bvouchedit", "bvouchaddordele", "bvouchmoneyhold", "bvalueedit", "bcodeedit",
                            "bPCSedit", "bDeptedit", "bItemedit"})
        set(c, outside ? l->Fields(QLatin1String(c)) : QVariant(1));
      // For ledger vouchers these columns stay NULL, bCusSupInput included, as it is not among the
      // eight flags above.
      if (outside) {
        for (const char* c : {"coutsysname", "coutsign", "coutbillsign", "coutid", "ccodecontrol",
                              "bCusSupInput", "coutno_id", "coutaccset", "coutsysver"})
          copy(c);
        set("ioutYear", l->Fields(QStringLiteral("ioutyear")));
        set("ioutperiod", l->Fields(QStringLiteral("ioutperiod")));
        set("doutDate", isoDate(l->Fields(QStringLiteral("doutdate"))));
        set("doutbilldate", isoDate(l->Fields(QStringLiteral("doutbilldate"))));
        set("coutsys_name", ve.GetSysName(l->Text(QStringLiteral("coutsysname"))));
      }
      set("zth", o.accId);
      set("hsdw", o.unitName);
      set("kjnd", o.year);
      for (const char* c : {"iperiod", "isignseq", "ccheck", "cbook", "ibook", "ccashier", "inid",
                            "ccode_equal", "iflagbank", "bdelete", "i_id"})
        copy(c);
      set("iflagPerson", l->Fields(QStringLiteral("iflagperson")));
      if (currency) copy("cexch_name");
      // Unit price is the foreign amount for a currency account, otherwise the home amount, over
      // the quantity. A zero quantity is skipped to avoid the division, and the sign is dropped:
      // -1200 over 8 gives 150.
      if (unit && qty != 0) {
        const Money base = currency ? fgn
                                    : Money::FromDb(l->Fields(QStringLiteral("md"))) +
                                          Money::FromDb(l->Fields(QStringLiteral("mc")));
        set("dj", figure(std::abs(base.ToDouble() / qty)));
      }
      set("ccode_name", env.kmName ? env.kmName(code, 3) : QString());
      // The name columns follow what the line stores, not the account's flags, so a department
      // name can appear while cdept_id stays empty.
      const QString dept = l->Text(QStringLiteral("cdept_id"));
      if (!dept.isEmpty()) set("cdept_name", ve.BmName(dept));
      const QString person = l->Text(QStringLiteral("cperson_id"));
      if (!person.isEmpty()) set("cperson_name", ve.NameOf(QStringLiteral("person"), person));
      const QString cus = l->Text(QStringLiteral("ccus_id"));
      if (!cus.isEmpty()) set("ccus_name", ve.NameOf(QStringLiteral("cus"), cus));
      const QString sup = l->Text(QStringLiteral("csup_id"));
      if (!sup.isEmpty()) set("csup_name", ve.NameOf(QStringLiteral("ven"), sup));
      if (!item.isEmpty()) {
        set("citem_name", ve.NameOf(QStringLiteral("item"), item, cls));
        set("citem_class", cls);
        set("citemcls_name", ve.NameOf(QStringLiteral("itemclass"), cls, cls));
      }
      // Only 1 and 2 give a word; NULL and other values give an empty text. The Vouch_id set after
      // it packs period, type and number into one figure: period 3, type 2, number 15 gives
      // 3020015.
      const QVariant flag = l->Fields(QStringLiteral("iflag"));
      set("iFlag", flag.isNull()       ? QString(QLatin1String(""))
                   : flag.toInt() == 1 ? QStringLiteral("作废")
                   : flag.toInt() == 2 ? QStringLiteral("有错误")
                                       : QString(QLatin1String("")));
      set("Vouch_id", static_cast<qint64>(h.iperiod) * 1000000 + h.isignseq * 10000 + h.ino_id);
      work.Execute(insert, row);
      ++res.rows;
    }
  }
  // ok is set only after the commit. It does not promise rows: listed vouchers without stored
  // lines give ok with rows at 0.
  tx.Commit();
  res.ok = true;
  return res;
}

}  // namespace VoucherExport
