// Building the voucher print table; see VoucherPrintTable.h.
#include "voucher/VoucherPrintTable.h"

#include <QAtomicInt>
#include <QDate>
#include <QHash>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "voucher/AmountText.h"
#include "voucher/BillCells.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherPrintEnv.h"
#include "voucher/basPubV.h"

namespace VoucherPrintTable {

namespace {

// Columns of the table in order. md, mc and yb hold ten-thousandths; the
// c-columns hold the same amounts as printed.
const char* const kColumns[][2] = {
    {"hzccode", "TEXT"},    {"DC", "INTEGER"},       {"iflag", "TEXT"},       {"csign", "TEXT"},
    {"ctext1", "TEXT"},     {"ctext2", "TEXT"},      {"cYear", "TEXT"},       {"cMonth", "TEXT"},
    {"cDay", "TEXT"},       {"hzcdigest", "TEXT"},   {"cdigest", "TEXT"},     {"ccode", "TEXT"},
    {"mxccode", "TEXT"},    {"yjccode", "TEXT"},     {"md", "INTEGER"},       {"mc", "INTEGER"},
    {"yb", "INTEGER"},      {"nfrat", "TEXT"},       {"ns", "TEXT"},          {"dj", "TEXT"},
    {"cDoc", "TEXT"},       {"jzr", "TEXT"},         {"shr", "TEXT"},         {"cnr", "TEXT"},
    {"zdr", "TEXT"},        {"hsdw", "TEXT"},        {"bbbm", "TEXT"},        {"rq", "TEXT"},
    {"ino_id", "INTEGER"},  {"inid", "INTEGER"},     {"Vouch_ID", "INTEGER"}, {"ibook", "INTEGER"},
    {"iperiod", "INTEGER"}, {"isignseq", "INTEGER"}, {"cno", "TEXT"},         {"cmd", "TEXT"},
    {"cmc", "TEXT"},        {"cyb", "TEXT"},         {"hjjf", "TEXT"},        {"hjdf", "TEXT"},
    {"dxje", "TEXT"},       {"ctypeword", "TEXT"}};

// Keeps null and empty apart: a null string becomes NULL in the table, an empty one stays an empty
// text. Functions here return QString() where a field is to be NULL.
QVariant textOrNull(const QString& s) {
  return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// The decimals come from options and currency rules; the clamp keeps a stray setting within 0 to
// 10.
QString fixed(double v, int decimals) { return QString::number(v, 'f', std::clamp(decimals, 0, 10)); }

// A value that cannot be read as a date gives a null string rather than a wrong date.
QString dottedDate(const QVariant& v) {
  const QDate d = basPubV::StrToDate(v.toString());
  return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// One printed line before the fields common to the whole voucher are added. `dc` is true for the
// debit side. `ns` without a value means that no quantity is printed, which also leaves the unit
// price blank.
struct PrnRow {
  QString hzccode;
  bool dc = false;
  QString hzcdigest, cdigest, ccode, mxccode, yjccode;
  Money md, mc, yb;
  QString nfrat;
  std::optional<double> ns;
  Money djBase;  // amount the unit price is taken from
  int inid = 0;
};

// Turns stored lines into print rows for one build. Accounts and names are cached for its
// lifetime, so a change in the archives shows only in the next build. It holds references to the
// environment and the choice, which must outlive it. Its methods move the cursor of the recordset
// they are given and do not put it back.
class Builder {
 public:
  Builder(VoucherPrintEnv& env, const VoucherPrintChoice& choice)
      : env_(env), ve_(*env.env), choice_(choice) {}

  // An unknown code is cached as well, with nothing but its code, so it is not asked for again and
  // prints without details. The reference may become invalid with the next new account: rowsOf()
  // holds it for one line only and calls nothing meanwhile that adds an account.
  const VoucherAccount& account(const QString& code) {
    auto it = accounts_.find(code);
    if (it == accounts_.end()) {
      VoucherAccount a;
      if (!ve_.GetKmInfo(code, a)) a.Code = code;
      it = accounts_.insert(code, a);
    }
    return it.value();
  }

  // The first line whose account has a currency or a measure decides, and the cursor stays on it.
  bool isQuantityVoucher(DbRecordset& lines, int first, int end) {
    for (int i = first; i < end; ++i) {
      lines.Move(i);
      const VoucherAccount& a = account(lines.Text(QStringLiteral("ccode")));
      if (!a.CurrencyName.isEmpty() || !a.Measure.isEmpty()) return true;
    }
    return false;
  }

  // Names repeat from voucher to voucher: each is looked up once a build.
  QString kmName(const QString& code, int style) {
    // The style belongs to the key, since one code has several names: "3|1002" and "4|1002" are
    // separate entries.
    const QString key = QString::number(style) + QLatin1Char('|') + code;
    auto it = names_.constFind(key);
    if (it != names_.constEnd()) return *it;
    const QString name = env_.kmName ? env_.kmName(code, style) : QString();
    names_.insert(key, name);
    return name;
  }

  QString nameOf(const QString& kind, const QString& code, const QString& cls = {}) {
    // Shares names_ with kmName(). The keys cannot meet, as these start with a word and those with
    // a number. The class is part of the key because two item classes may use the same item code.
    const QString key = kind + QLatin1Char('|') + cls + QLatin1Char('|') + code;
    auto it = names_.constFind(key);
    if (it != names_.constEnd()) return *it;
    const QString name = kind == QLatin1String("dept") ? ve_.BmName(code) : ve_.NameOf(kind, code, cls);
    names_.insert(key, name);
    return name;
  }

  QString defineText(int k, const QVariant& v) {
    QString type, caption;
    int length = 0;
    // Only a defined field of the date type is reformatted; other types, and fields without a
    // definition, print as stored.
    if (ve_.DefineInfo(k, type, length, caption) && type == QStringLiteral("日期")) return dottedDate(v);
    return v.toString();
  }

  // Each name brings its own leading blank, so the result is appended straight to an account name
  // and is empty when nothing applies. A code on the line counts only if the account keeps that
  // kind of detail.
  QString auxNames(DbRecordset& l, const VoucherAccount& a) {
    QString s;
    auto add = [&s](const QString& t) {
      if (!t.isEmpty()) s += QLatin1Char(' ') + t;
    };
    const QString dept = l.Text(QStringLiteral("cdept_id"));
    // An account kept by person prints the department too, ahead of the person's name.
    if (!dept.isEmpty() && (a.IsPerson || a.IsDept)) add(nameOf(QStringLiteral("dept"), dept));
    const QString person = l.Text(QStringLiteral("cperson_id"));
    if (!person.isEmpty() && a.IsPerson) add(nameOf(QStringLiteral("person"), person));
    const QString cus = l.Text(QStringLiteral("ccus_id"));
    if (!cus.isEmpty() && a.IsCus) add(nameOf(QStringLiteral("cus"), cus));
    const QString sup = l.Text(QStringLiteral("csup_id"));
    if (!sup.isEmpty() && a.IsSup) add(nameOf(QStringLiteral("ven"), sup));
    const QString cls = l.Text(QStringLiteral("citem_class"));
    const QString item = l.Text(QStringLiteral("citem_id"));
    if (!a.ItemClass.isEmpty() && !cls.isEmpty() && !item.isEmpty()) {
      // Items of class "ch" are read from Inventory, since their specification is printed with the
      // name, as in "Bolt\M8". This read bypasses names_ and runs for each such line.
      if (cls == QLatin1String("ch")) {
        auto inv = ve_.Conn().OpenRecordset(
            QStringLiteral("SELECT cInvName, cInvStd FROM Inventory WHERE cInvCode = ?"), dbOpenSnapshot,
            {item});
        if (!inv->Eof()) {
          QString t = inv->Text(QStringLiteral("cInvName"));
          // Without a specification the backslash is left out too.
          if (!inv->IsNull(QStringLiteral("cInvStd")))
            t += QLatin1Char('\\') + inv->Text(QStringLiteral("cInvStd"));
          add(t);
        }
      } else {
        add(nameOf(QStringLiteral("item"), item, cls));
      }
    }
    return s;
  }

  // Appends the details in a fixed order: settlement, document number, date, partner name, own
  // fields. A bank account gets the first three; a person, customer or supplier account that is no
  // bank account gets number, date and name but no settlement.
  QString digestWithDetails(DbRecordset& l, const VoucherAccount& a) {
    QString s = l.Text(QStringLiteral("cdigest"));
    auto add = [&s](const QString& t) { s += QLatin1Char(' ') + t; };
    const bool partner = a.IsPerson || a.IsCus || a.IsSup;
    if (a.IsBankBook && !l.IsNull(QStringLiteral("csettle"))) add(l.Text(QStringLiteral("csettle")));
    if (a.IsBankBook || partner) {
      if (!l.IsNull(QStringLiteral("cn_id"))) add(l.Text(QStringLiteral("cn_id")));
      if (!l.IsNull(QStringLiteral("dt_date"))) add(dottedDate(l.Fields(QStringLiteral("dt_date"))));
    }
    if (partner && !l.IsNull(QStringLiteral("cname"))) add(l.Text(QStringLiteral("cname")));
    // Asked of every line of every voucher: the names are made once.
    static const std::array<QString, 10> kDefines = [] {
      std::array<QString, 10> names;
      for (int k = 1; k <= 10; ++k) names[static_cast<size_t>(k - 1)] = QStringLiteral("cDefine%1").arg(k);
      return names;
    }();
    for (int k = 1; k <= 10; ++k) {
      const QString& col = kDefines[static_cast<size_t>(k - 1)];
      // UseDefine counts from 0 and the columns from 1: UseDefine[0] decides about cDefine1.
      if (a.UseDefine[k - 1] && !l.IsNull(col)) add(defineText(k, l.Fields(col)));
    }
    return s;
  }

  QString quantityText(double q) const { return fixed(q, env_.options.quanDecDgt); }

  QString unitPrice(const PrnRow& r) const {
    // Without a quantity there is nothing to divide by, and without an amount no price to show;
    // both give NULL in the table.
    if (!r.ns || *r.ns == 0 || r.djBase.IsZero()) return QString();
    // The sign is dropped, so a reversal prints a normal price: 250 for a quantity of -4 gives
    // 62.50 at two decimals.
    return fixed(std::abs(r.djBase.ToDouble() / *r.ns), env_.options.priceDecDgt);
  }

  // Lines of one voucher into its rows, merging by summary account and side.
  std::vector<PrnRow> rowsOf(DbRecordset& l, int first, int end) {
    std::vector<PrnRow> rows;
    // Holds positions in `rows`, not pointers, because the vector may move its rows as it grows.
    QHash<QPair<QString, bool>, size_t> merged;
    const int firstGrade = ve_.GradeLen(0);
    for (int i = first; i < end; ++i) {
      l.Move(i);
      const QString code = l.Text(QStringLiteral("ccode"));
      const VoucherAccount& a = account(code);
      const QString hz = env_.summaryCode ? env_.summaryCode(code) : QString();
      const Money md = Money::FromDb(l.Fields(QStringLiteral("md")));
      const Money mc = Money::FromDb(l.Fields(QStringLiteral("mc")));
      // A line with no debit amount counts as credit, even when its credit is zero as well.
      const bool dc = !md.IsZero();
      // Adding both sides gives the foreign amount whichever side holds it; the quantity below is
      // read the same way.
      const Money fgn =
          Money::FromDb(l.Fields(QStringLiteral("md_f"))) + Money::FromDb(l.Fields(QStringLiteral("mc_f")));
      const double qty = l.Dbl(QStringLiteral("nd_s")) + l.Dbl(QStringLiteral("nc_s"));
      const bool currency = !a.CurrencyName.isEmpty();
      const bool unit = !a.Measure.isEmpty();
      const auto key = qMakePair(hz, dc);
      // Only lines with a summary account merge, and only on the same side. Debits of 100 and 50
      // under one summary account become a row of 150, while a credit of 30 under it starts a row
      // of its own. A summaryCode that answers "" gives one row for each line.
      if (!hz.isEmpty() && merged.contains(key)) {
        PrnRow& r = rows[merged.value(key)];
        // From the second line on the row stands for several, so the details of the first line no
        // longer fit. The digest falls back to the bare text, and the names set below replace
        // those that carried department, person or item.
        r.cdigest = r.hzcdigest;
        const QString top = hz.left(firstGrade);
        r.ccode = kmName(hz, 4);
        r.mxccode = kmName(hz, 3);
        r.yjccode = kmName(top, 3);
        if (choice_.withCodes) {
          r.ccode += QLatin1Char('(') + hz + QLatin1Char(')');
          r.mxccode += QLatin1Char('(') + hz + QLatin1Char(')');
          r.yjccode += QLatin1Char('(') + top + QLatin1Char(')');
        }
        r.md += md;
        r.mc += mc;
        if (currency) r.yb += fgn;
        // Taken anew from the running sums, so the unit price of a merged row is the average over
        // its lines.
        r.djBase = currency ? r.yb : r.md + r.mc;
        if (unit && qty != 0) {
          const double sum = (r.ns ? *r.ns : 0) + qty;
          // Quantities that cancel out, such as 3 and -3, leave the row without a quantity instead
          // of printing a zero.
          if (sum == 0)
            r.ns.reset();
          else
            r.ns = sum;
        }
        continue;
      }
      PrnRow r;
      r.hzccode = hz.isEmpty() ? code : hz;
      r.dc = dc;
      // Counts the printed rows from 1 without gaps; the stored inid serves only to sort the
      // lines.
      r.inid = static_cast<int>(rows.size()) + 1;
      r.hzcdigest = l.Text(QStringLiteral("cdigest"));
      r.cdigest = digestWithDetails(l, a);
      r.ccode = kmName(r.hzccode, 4);
      // The length is measured before code and detail names are added, so the final text may still
      // exceed 80 characters.
      if (r.ccode.size() > 80) r.ccode = kmName(r.hzccode, 5);
      // Uses the line's own account, while ccode above uses the summary account when there is one.
      r.mxccode = kmName(code, 3);
      if (choice_.withCodes) {
        r.ccode += QLatin1Char('(') + code + QLatin1Char(')');
        r.mxccode += QLatin1Char('(') + code + QLatin1Char(')');
      }
      const QString names = auxNames(l, a);
      r.ccode += names;
      r.mxccode += names;
      const QString top = code.left(firstGrade);
      r.yjccode = kmName(top, 3);
      if (choice_.withCodes) r.yjccode += QLatin1Char('(') + top + QLatin1Char(')');
      r.md = md;
      r.mc = mc;
      if (currency) {
        r.yb = fgn;
        const double rate = l.Dbl(QStringLiteral("nfrat"));
        // A rate of 0 means none is stored; nfrat stays null and is written as NULL.
        if (rate != 0) {
          BillCells::ExchRule rule;
          // The currency's own rule sets the decimals of the rate; a currency without a rule
          // prints four.
          const int decimals = ve_.GetExchInfo(a.CurrencyName, rule) ? rule.RateDecDgt : 4;
          r.nfrat = fixed(rate, decimals);
        }
      }
      r.djBase = currency ? r.yb : r.md + r.mc;
      if (unit && qty != 0) r.ns = qty;
      // Must come before push_back: the size is then still the position the new row will get.
      // Lines without a summary account are entered too, but the test above never looks them up.
      merged.insert(key, rows.size());
      rows.push_back(std::move(r));
    }
    return rows;
  }

  VoucherPrintEnv& env_;
  VoucherEnv& ve_;
  const VoucherPrintChoice& choice_;
  QHash<QString, VoucherAccount> accounts_;
  QHash<QString, QString> names_;
};

// The lines of the vouchers to add: one query for a range, read once; one
// query a voucher for the voucher on screen and for a list.
class LineSource {
  // The columns a print row is made of.
  static QString columns() {
    // The columns are read by name, so their order is free, but any column that Builder or Build()
    // reads from a line must be listed here.
    return QStringLiteral(
        "ibook, iperiod, isignseq, ino_id, inid, csign, dbill_date, idoc, iflag, ctext1, ctext2, cbook, "
        "ccheck, "
        "ccashier, cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, nfrat, csettle, cn_id, dt_date, "
        "cname, "
        "cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, cDefine1, cDefine2, cDefine3, "
        "cDefine4, "
        "cDefine5, cDefine6, cDefine7, cDefine8, cDefine9, cDefine10");
  }

 public:
  LineSource(VoucherEnv& env, const VoucherChoice& choice) : env_(env) {
    // In the other modes nothing is read yet and lines_ stays null until the first call of Of().
    if (choice.mode != VoucherChoice::Mode::Range) return;
    QVariantList params;
    // The index below takes each voucher as one unbroken stretch of lines, which rests on this
    // sorting.
    const QString sql = QStringLiteral("SELECT ") + columns() + QStringLiteral(" FROM GL_accvouch WHERE ") +
                        VoucherChoiceReader::RangeCondition(env, choice, params) +
                        QStringLiteral(" ORDER BY iperiod, isignseq, ino_id, inid");
    lines_ = env.Conn().OpenRecordset(sql, dbOpenSnapshot, params);
    std::optional<Key> last;
    int start = 0;
    for (; !lines_->Eof(); lines_->MoveNext()) {
      const Key key = keyOf(lines_->Int(QStringLiteral("ibook")), lines_->Int(QStringLiteral("iperiod")),
                            lines_->Int(QStringLiteral("isignseq")), lines_->Int(QStringLiteral("ino_id")));
      const int pos = lines_->AbsolutePosition();
      // An empty `last` equals no key, so the first line opens a stretch. For lines A, A, B the
      // change at position 2 stores A as [0, 2) and opens B at 2.
      if (key != last) {
        if (last) ranges_.insert_or_assign(*last, std::pair{start, pos});
        last = key;
        start = pos;
      }
    }
    // No further key closes the last voucher, so it is closed here. The position behind the last
    // line serves as its end, 3 in the example.
    if (last) ranges_.insert_or_assign(*last, std::pair{start, lines_->AbsolutePosition()});
    whole_ = true;
  }
  // Positions [first, end) of the voucher's lines in Lines(); empty when it has none.
  std::pair<int, int> Of(const VouchHead& h) {
    if (whole_) {
      const auto it = ranges_.find(keyOf(h.ibook, h.iperiod, h.isignseq, h.ino_id));
      // A voucher in the choice but not among the lines read gets an empty stretch, which Build()
      // skips.
      return it == ranges_.end() ? std::pair{0, 0} : it->second;
    }
    // Replaces the recordset of the previous voucher, so a reference taken from Lines() before
    // this call must not be used after it.
    lines_ = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT ") + columns() +
            QStringLiteral(
                " FROM GL_accvouch WHERE ibook = ? AND iperiod = ? AND isignseq = ? AND ino_id = ? "
                "ORDER BY inid"),
        dbOpenSnapshot, {h.ibook, h.iperiod, h.isignseq, h.ino_id});
    // Counting runs the cursor to the end; readers have to Move() to the line they want.
    int n = 0;
    for (; !lines_->Eof(); lines_->MoveNext()) ++n;
    return {0, n};
  }
  // Valid once Of() has been called, or from the start for a range; before that there is no
  // recordset to refer to.
  DbRecordset& Lines() { return *lines_; }

 private:
  using Key = std::tuple<qint64, qint64, qint64, qint64>;  // book, period, sign sequence, number
  static Key keyOf(qint64 book, qint64 period, qint64 seq, qint64 no) { return {book, period, seq, no}; }
  VoucherEnv& env_;
  std::unique_ptr<DbRecordset> lines_;
  std::map<Key, std::pair<int, int>> ranges_;
  bool whole_ = false;
};

}  // namespace

// The counter is shared by the whole process and atomic, so two builds at once get different
// tables: VouchPrnTable1, VouchPrnTable2. Only distinct numbers matter, hence the relaxed order.
// It starts at 1 again with each program run, which is why Build() drops a table of that name
// before creating it.
QString NextTableName(const QString& base) {
  static QAtomicInt counter;
  return base + QString::number(counter.fetchAndAddRelaxed(1) + 1);
}

// Rounds up: 11 rows at 5 lines need 3 sheets, 10 rows need 2 and no rows none. The test keeps a
// line count of 0 from being divided by.
int SheetCount(int rows, int lines) { return lines > 0 ? (rows + lines - 1) / lines : 0; }

// Picks the vouchers, creates a fresh table in the work database and writes one table row for each
// print row, with the voucher's head fields and totals repeated on each. `working` may be empty.
// Database errors are not caught here and reach the caller.
Result Build(VoucherPrintEnv& env, const VoucherPrintChoice& choice, EngineReporter& rep,
             const std::function<void(const QString&)>& working) {
  Result res;
  const auto vouchers = VoucherChoiceReader::Vouchers(*env.env, choice, rep);
  // Without a choice of vouchers it ends here, before a table is made or a name used up.
  if (!vouchers) return res;
  DbConnection& work = *env.workDb;
  res.table = NextTableName(QStringLiteral("VouchPrnTable"));
  QStringList defs, marks;
  // Columns and placeholders come from the same list, so their numbers agree. The INSERT names no
  // columns, so the values below must follow kColumns in number and order.
  for (const auto& c : kColumns) {
    defs << QLatin1String(c[0]) + QLatin1Char(' ') + QLatin1String(c[1]);
    marks << QStringLiteral("?");
  }
  work.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + res.table);
  work.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(res.table, defs.join(QStringLiteral(", "))));
  const QString insert =
      QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(res.table, marks.join(QLatin1Char(',')));

  const VoucherPrintOptions& o = env.options;
  const QString hsdw = QLatin1Char('[') + o.accId + QLatin1Char(']') + o.unitName;
  // A set kept in 人民币 alone needs no currency note; the null string becomes NULL below.
  const QString bbbm = (o.curName == QStringLiteral("人民币") && !o.foreignCurrencyAcc)
                           ? QString()
                           : QStringLiteral("本币：") + o.curName + QStringLiteral("  单位：元");
  Builder b(env, choice);
  LineSource source(*env.env, choice);
  // The voucher types' names, read once a type, not once a voucher.
  QHash<QString, QString> typeNames;
  const auto typeName = [&](const QString& sign) {
    auto it = typeNames.constFind(sign);
    if (it == typeNames.constEnd()) it = typeNames.insert(sign, env.env->GetPzlbInfo(sign).TypeName);
    return *it;
  };
  // Opened after the table has been created, so it spans the inserts only. One commit for them
  // also spares SQLite a commit for each row.
  DbTransaction tx(work);
  ProgressScope progress(rep, QStringLiteral("正在进行数据准备，请等待..."), vouchers->size());
  int done = 0;
  for (const VouchHead& h : *vouchers) {
    const auto [first, end] = source.Of(h);
    DbRecordset& l = source.Lines();
    bool take = first < end;
    // The voucher on screen prints in whatever format is asked for; the filter applies only to
    // ranges and lists. A voucher left out here still counts in the progress.
    if (take && choice.mode != VoucherChoice::Mode::Current && choice.onlyMatchingFormat)
      take = b.isQuantityVoucher(l, first, end) == choice.quantityFormat;
    if (take) {
      const std::vector<PrnRow> rows = b.rowsOf(l, first, end);
      // rowsOf() leaves the cursor on the last line, while the head fields below are read from the
      // first.
      l.Move(first);
      // Also the Vouch_ID of the rows, so the numbering has no gaps: if the second of three
      // vouchers is filtered out, the third gets 2.
      ++res.vouchers;
      const QDate date = basPubV::StrToDate(l.Text(QStringLiteral("dbill_date")));
      const int flag = static_cast<int>(l.Int(QStringLiteral("iflag")));
      // A flag of 0, or any other value, prints nothing, just as NULL does.
      const QString flagText = l.IsNull(QStringLiteral("iflag")) ? QString()
                               : flag == 1                       ? QStringLiteral("作废")
                               : flag == 2                       ? QStringLiteral("有错误")
                                                                 : QString();
      const QString csign = typeName(l.Text(QStringLiteral("csign")));
      const int no = static_cast<int>(l.Int(QStringLiteral("ino_id")));
      if (working)
        working(QStringLiteral("正在处理 [%1 - %2 - %3] 号凭证")
                    .arg(date.toString(QStringLiteral("yyyy.MM.dd")), l.Text(QStringLiteral("csign")))
                    .arg(no, 4, 10, QLatin1Char('0')));
      // -1 stands for a missing attachment count, which prints as an empty text, while a stored 0
      // prints as "0".
      const int idoc =
          l.IsNull(QStringLiteral("idoc")) ? -1 : static_cast<int>(l.Int(QStringLiteral("idoc")));
      // Summed over all rows before the first is written, because each row carries the total of
      // the whole voucher, on whichever sheet it falls.
      Money debit, credit;
      for (const PrnRow& r : rows) {
        debit += r.md;
        credit += r.mc;
      }
      const QString upper = ChineseUpperAmount(debit);
      // With the option off, all four signature fields are NULL even when the voucher has the
      // names.
      auto fold = [&](const char* col) {
        return o.proofFoldNote ? textOrNull(l.Text(QLatin1String(col)))
                               : QVariant(QMetaType(QMetaType::QString));
      };
      for (const PrnRow& r : rows) {
        // Amounts go in twice, as numbers for reckoning and as finished text for printing; both
        // come from the same Money value and must be changed together.
        const QVariantList values{
            r.hzccode, r.dc ? 1 : 0, textOrNull(flagText.isEmpty() ? QString() : flagText), csign,
            l.Text(QStringLiteral("ctext1")), l.Text(QStringLiteral("ctext2")), QString::number(date.year()),
            QString::number(date.month()), QString::number(date.day()), r.hzcdigest, r.cdigest, r.ccode,
            r.mxccode, r.yjccode, r.md.ToDb(), r.mc.ToDb(), r.yb.ToDb(), textOrNull(r.nfrat),
            r.ns ? QVariant(b.quantityText(*r.ns)) : QVariant(QMetaType(QMetaType::QString)),
            textOrNull(b.unitPrice(r)), idoc == -1 ? QString(QLatin1String("")) : QString::number(idoc),
            fold("cbook"), fold("ccheck"), fold("ccashier"), fold("cbill"), hsdw, textOrNull(bbbm),
            QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day()), no, r.inid,
            res.vouchers, h.ibook, h.iperiod, h.isignseq,
            QStringLiteral("%1").arg(no, 4, 10, QLatin1Char('0')), r.md.Format(2, true, true),
            r.mc.Format(2, true, true), r.yb.Format(2, true, true), debit.Format(2, true, true),
            credit.Format(2, true, true), upper,
            // The type word of the head, "收" in "收字 0001 号".
            l.Text(QStringLiteral("csign"))};
        work.Execute(insert, values);
        ++res.rows;
      }
    }
    // Asked after a voucher is complete, so a stop never leaves half a voucher in the table.
    if (!progress.Step(++done)) {
      // A stop during the last voucher has cut nothing off and does not count as stopped.
      res.stopped = done < vouchers->size();
      break;
    }
  }
  // A stopped build is committed as well and reports ok: the vouchers finished by then can be
  // printed, and `stopped` tells the caller that more were chosen.
  tx.Commit();
  res.ok = true;
  return res;
}

}  // namespace VoucherPrintTable
