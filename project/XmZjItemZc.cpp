// 项目资产明细表's reads; see XmZjItemZc.h.
#include "project/XmZjItemZc.h"

#include <QHash>

#include "bookframe/YujMod.h"
#include "outside/AccountYearRead.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/SysDb.h"

namespace project {

namespace {

// Carries the message to the caller as a DbError with code -1, the same type the database's own
// failures use, so one handler shows both.
[[noreturn]] void Refuse(const QString& text) { throw DbError(-1, text); }

// The joined read of one year's asset details and their valid voucher
// lines, in the order of the voucher lines.
CodeRules::SqlPredicate Statement(DbConnection& conn, const XmClassInfo& info, const ItemZcCond& c) {
  // Text and parameters grow side by side: each condition appends its placeholders and its values
  // in the same step. A new condition must keep that order, since the values bind by position.
  CodeRules::SqlPredicate s;
  s.text = QStringLiteral(
      "SELECT A.dbill_date, A.csign, A.ino_id, A.iperiod, A.citem_id, A.cStructure, A.cArea, A.curBuildCost, "
      "A.cName, A.cType, A.cUnit, A.iNumber, A.curInstall, A.curEquipment, A.bIfInstall, B.cbill, B.ccheck, "
      "B.ibook "
      "FROM GL_XmZcDetail A INNER JOIN GL_accvouch B ON A.iperiod = B.iperiod AND A.csign = B.csign "
      "AND A.ino_id = B.ino_id AND A.inid = B.inid "
      "WHERE (B.iflag = 2 OR B.iflag IS NULL) AND A.dbill_date < ? AND A.citem_class = ?");
  // Before the next day: a date kept with its time of day counts on its day.
  s.params << c.date.addDays(1) << c.itemClass;
  // The project filter works on the class's item table under the alias "it", the name its
  // predicate is built with, and narrows the details through their project code. An empty filter
  // adds nothing.
  if (!XmFilter::IsEmpty(c.filter)) {
    const CodeRules::SqlPredicate p = XmFilter::Predicate(conn, c.itemClass, c.filter, QStringLiteral("it"));
    s.text += QStringLiteral(" AND A.citem_id IN (SELECT it.%1 FROM %2 it WHERE %3)")
                  .arg(DbConnection::CheckIdentifier(info.ItemCodeField),
                       DbConnection::CheckIdentifier(info.ItemTable), p.text);
    s.params += p.params;
  }
  // No accounts means no restriction. The clause is left out then instead of being built from an
  // empty list.
  if (!c.accounts.isEmpty()) {
    const CodeRules::SqlPredicate in =
        CodeRules::CodeIn(DialectOf(conn), QStringLiteral("A.ccode"), c.accounts);
    s.text += QStringLiteral(" AND ") + in.text;
    s.params += in.params;
  }
  // The two bounds are inclusive and independent of each other, so one alone leaves the other end
  // open. A lower bound above the upper one matches no line.
  if (!c.lower.isEmpty()) {
    s.text += QStringLiteral(" AND B.citem_id >= ?");
    s.params << c.lower;
  }
  if (!c.upper.isEmpty()) {
    s.text += QStringLiteral(" AND B.citem_id <= ?");
    s.params << c.upper;
  }
  // Date and voucher come before the project, so lines of one project need not stand together.
  // Projects A, A, B, A in this order make three runs and three 小计 rows, two of them for A.
  s.text += QStringLiteral(" ORDER BY A.dbill_date, A.csign, A.ino_id, A.inid, A.iID, A.citem_id, A.ccode");
  return s;
}

// Keys are trimmed just as ReadYear trims the project code of a line; without that on both sides
// padded codes would not meet. If two rows trim to one code, the later name stays.
QHash<QString, QString> ItemNames(DbConnection& conn, const XmClassInfo& info) {
  QHash<QString, QString> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3")
                                   .arg(DbConnection::CheckIdentifier(info.ItemCodeField),
                                        DbConnection::CheckIdentifier(info.ItemNameField),
                                        DbConnection::CheckIdentifier(info.ItemTable)),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out.insert(rs->Fields(0).toString().trimmed(), rs->Fields(1).toString().trimmed());
  return out;
}

// The rows and running sums, carried from one year's read to the next, so
// that a run of one project goes on across the turn of the year.
class Builder {
 public:
  explicit Builder(ItemZcTable& t) : t_(t) {}

  void Add(ItemZcLine line) {
    // A change of project closes the run before the new line is added, so the subtotal holds the
    // old project's amounts alone. The test for an empty previous_ keeps a subtotal from standing
    // above the very first line.
    if (line.item != previous_ && !previous_.isEmpty()) Subtotal();
    previous_ = line.item;
    // Installation and equipment price count together as the equipment cost, both in the sums and
    // in cell 15 of the line.
    const Money equip = line.install + line.equipment;
    subBuild_ += line.buildCost;
    subEquip_ += equip;
    build_ += line.buildCost;
    equip_ += equip;
    ItemZcRow r;
    r.no = ++no_;
    // The line is moved away here, so every read of it, the sums and previous_, has to come
    // before.
    r.line = std::move(line);
    t_.rows.push_back(std::move(r));
  }

  // Closes the last run, which no change of project ends. 资产总计 carries buildings and equipment
  // together in its building amount: with 100 and 30 the 合计 row holds 100 and 30 and the last row
  // 130. Without any line the three summary rows still appear, with zeros.
  void Finish() {
    Subtotal();
    Summary(ItemZcRow::Type::Total, build_, equip_);
    Summary(ItemZcRow::Type::GrandTotal, build_ + equip_, Money());
  }

 private:
  // Only the run's sums start again; build_ and equip_ go on to the end of the table.
  void Subtotal() {
    Summary(ItemZcRow::Type::Subtotal, subBuild_, subEquip_);
    subBuild_ = subEquip_ = Money();
  }
  void Summary(ItemZcRow::Type type, Money build, Money equip) {
    ItemZcRow r;
    r.type = type;
    r.build = build;
    r.equip = equip;
    t_.rows.push_back(std::move(r));
  }

  ItemZcTable& t_;
  QString previous_;
  int no_ = 0;
  Money subBuild_, subEquip_, build_, equip_;
};

// Walks one year's read; false when stopped.
bool ReadYear(DbConnection& conn, int year, const XmClassInfo& info, const ItemZcCond& c,
              const QHash<QString, QString>& names, Builder& b,
              const std::function<bool(const QString&)>& say) {
  const CodeRules::SqlPredicate s = Statement(conn, info, c);
  auto rs = conn.OpenRecordset(s.text, dbOpenForwardOnly, s.params);
  for (int n = 1; !rs->Eof(); rs->MoveNext(), ++n) {
    ItemZcLine l;
    l.year = year;
    l.date = rs->Fields(0).toDate();
    // A value that does not convert to a date directly is read from its first ten characters as
    // yyyy-MM-dd, which drops a time of day after it.
    if (!l.date.isValid()) l.date = QDate::fromString(rs->Fields(0).toString().left(10), Qt::ISODate);
    l.csign = rs->Fields(1).toString().trimmed();
    l.inoId = rs->Fields(2).toInt();
    l.iperiod = rs->Fields(3).toInt();
    l.item = rs->Fields(4).toString().trimmed();
    // A project missing from the names read for the login year gets an empty name; its line stays
    // in the table.
    l.itemName = names.value(l.item);
    l.structure = rs->Fields(5).toString().trimmed();
    l.area = rs->Fields(6).toString().trimmed();
    l.buildCost = Money::FromDb(rs->Fields(7));
    l.name = rs->Fields(8).toString().trimmed();
    l.type = rs->Fields(9).toString().trimmed();
    l.unit = rs->Fields(10).toString().trimmed();
    l.number = rs->Fields(11).toDouble();
    l.install = Money::FromDb(rs->Fields(12));
    l.equipment = Money::FromDb(rs->Fields(13));
    l.installed = rs->Fields(14).toInt() != 0;
    l.bill = rs->Fields(15).toString().trimmed();
    l.check = rs->Fields(16).toString().trimmed();
    l.posted = rs->Fields(17).toInt() != 0;
    // The caller is asked on every 256th line of a year, before that line is added. A stop there
    // leaves the year's first 255 lines in the table.
    if (n % 256 == 0 &&
        say(QStringLiteral("正在调入项目：%1(%2)的 %3_%4%5 号凭证数据...")
                .arg(l.itemName, l.item, l.date.toString(QStringLiteral("yyyy-MM-dd")), l.csign)
                .arg(l.inoId, 4, 10, QLatin1Char('0'))))
      return false;
    b.Add(std::move(l));
  }
  return true;
}

}  // namespace

// The checks run from cheap to costly, and the filter is looked up only for a class that is set
// and not preset. Both end dates of the year are accepted.
QString CheckItemZcCond(LedgerEnv& env, const ItemZcCond& c) {
  if (c.itemClass.trimmed().isEmpty()) return QStringLiteral("请先设置项目大类.");
  if (c.itemClass == QLatin1String("ch")) return QStringLiteral("预置的项目大类不能查询！");
  if (XmFilter::Codes(env.Conn(), c.itemClass, c.filter).isEmpty()) return QStringLiteral("没有项目,请重选.");
  const KjqjInfo& k = env.Periods();
  if (!c.date.isValid() || c.date < k.PeriodDate(0, 0) || c.date > k.PeriodDate(11, 1))
    return QStringLiteral("您所输日期不在本年度时间范围内，请重输！");
  return {};
}

QString ResolveItemZcBounds(LedgerEnv& env, ItemZcCond& c, const QString& lowerText,
                            const QString& upperText) {
  QString* bounds[2] = {&c.lower, &c.upper};
  const QString texts[2] = {lowerText.trimmed(), upperText.trimmed()};
  for (int i = 0; i < 2; ++i) {
    // Each bound is cleared before its text is looked up, so a blank box removes an earlier bound.
    // When the lower text is refused, the upper bound has not been touched yet.
    bounds[i]->clear();
    if (texts[i].isEmpty()) continue;
    *bounds[i] = env.FindXm(c.itemClass, texts[i], 0);
    if (bounds[i]->isEmpty()) return QStringLiteral("项目[%1]不存在，请重输！").arg(texts[i]);
  }
  return {};
}

ItemZcTable RunItemZc(LedgerEnv& env, const ItemZcCond& c,
                      const std::function<bool(const QString&)>& progress) {
  const auto say = [&progress](const QString& text) { return progress && progress(text); };
  // The condition is checked again here, so a caller that skipped CheckItemZcCond gets its message
  // as an exception before any detail is read.
  if (const QString r = CheckItemZcCond(env, c); !r.isEmpty()) Refuse(r);
  XmClassInfo info;
  if (!env.GetXmClass(c.itemClass, info)) Refuse(QStringLiteral("项目大类%1不存在").arg(c.itemClass));
  ItemZcTable t;
  const int year = env.LoginDate().Year;
  for (int y : SysDb::AccountYears(env.SysConn(), env.Options().AccId()))
    if (y < year) t.years << y;
  // The login year is added last and on its own, so it is read even if the list of account years
  // does not name it, and its lines follow those of the earlier years.
  t.years << year;
  // One set of names, from the login year's item table, serves every year, so a project carries
  // the same name throughout the table.
  const QHash<QString, QString> names = ItemNames(env.Conn(), info);
  Builder b(t);
  for (int y : t.years) {
    // The comma expression sets the flag and then returns the table as filled so far. Finish is
    // skipped on this path, which is why a stopped table has no summary rows.
    if (say(QStringLiteral("正在调入%1年度的数据...").arg(y))) return t.stopped = true, t;
    if (y == year) {
      if (!ReadYear(env.Conn(), y, info, c, names, b, say)) return t.stopped = true, t;
      continue;
    }
    // The statement for an earlier year is built with that year's connection, so filter and
    // dialect follow its database, while the class's table and field names come from the login
    // year.
    const auto old = AccountYearRead::OpenYearReadOnly(env, y);
    if (!ReadYear(*old, y, info, c, names, b, say)) return t.stopped = true, t;
  }
  b.Finish();
  return t;
}

QStringList ItemZcRowTexts(const ItemZcRow& r, int quanDecimals) {
  QStringList out(19);
  if (r.type != ItemZcRow::Type::Line) {
    // Indexed by the value of ItemZcRow::Type, so the captions must keep the order of the enum.
    // The first is a filler for Line, which is handled below.
    static const char* const kCaptions[] = {"", "小计", "合计", "资产总计"};
    out[0] = QString::fromUtf8(kCaptions[static_cast<int>(r.type)]);
    out[8] = YujMod::FormatMoney(r.build, false);
    // The grand total holds both costs in its building amount, so its equipment cell stays empty
    // instead of showing a zero.
    if (r.type != ItemZcRow::Type::GrandTotal) out[15] = YujMod::FormatMoney(r.equip, false);
    return out;
  }
  const ItemZcLine& l = r.line;
  out[0] = QString::number(r.no);
  out[1] = l.date.toString(QStringLiteral("yyyy-MM-dd"));
  // The voucher number is padded to four digits: sign 记 and number 7 give 记-0007. A longer number
  // is shown whole.
  out[2] = l.csign + QLatin1Char('-') + QStringLiteral("%1").arg(l.inoId, 4, 10, QLatin1Char('0'));
  out[4] = l.item;
  out[5] = l.itemName;
  out[6] = l.structure;
  out[7] = l.area;
  out[8] = YujMod::FormatMoney(l.buildCost);
  out[9] = l.name;
  out[10] = l.type;
  out[11] = l.unit;
  out[12] = YujMod::FormatQuan(l.number, quanDecimals);
  out[13] = YujMod::FormatMoney(l.install);
  out[14] = YujMod::FormatMoney(l.equipment);
  out[15] = YujMod::FormatMoney(l.install + l.equipment);
  out[16] = l.installed ? QStringLiteral("是") : QStringLiteral("否");
  out[17] = l.bill;
  out[18] = l.check;
  return out;
}

}  // namespace project
