// The partner book codes and their launch data; see PartnerBooks.h.
#include "partner/PartnerBooks.h"

#include <QStringList>

namespace partner {

namespace {

// Everything here is derived from the book code: the tens digit gives the side and the kind of
// window, the units digit the BookKind. Titles, counterpart codes, function ids and window tags
// are computed from it, and the menu tables map bar names to codes, tools and batch prints. The
// functions keep no state beyond constant lists built on first use. Run modes "ZW" and "ZZ" are
// treated alike.
bool ZwLike(const QString& runMode) {
  return runMode == QLatin1String("ZW") || runMode == QLatin1String("ZZ");
}

}  // namespace

// Units 9 is valid in the detail decades alone, so 29 passes and 9 or 19 fails; units 0 fails
// everywhere. A negative code fails too, because its remainder is never 1 or more.
bool IsBookCode(int code) {
  const int kind = code % 10;
  switch (code / 10) {
    case 0:
    case 1:
      return kind >= 1 && kind <= 8;
    case 2:
    case 3:
      return kind >= 1;
    default:
      return false;
  }
}

QString GetDwTitle(int code) {
  // Also guards the list index below: code 20 would give index -1.
  if (!IsBookCode(code)) return {};
  // The order must follow BookKind, whose value less 1 is the index. ByPartner has an empty word,
  // so 12 reads 供应商余额表 while 27 reads 客户分类明细账.
  static const QStringList kKinds = {QStringLiteral("科目"), QString(),
                                     QStringLiteral("三栏"), QStringLiteral("部门"),
                                     QStringLiteral("项目"), QStringLiteral("业务员"),
                                     QStringLiteral("分类"), QStringLiteral("地区分类"),
                                     QStringLiteral("多栏")};
  const QString kind = kKinds[code % 10 - 1];
  const QString what = IsBalanceBook(code) ? QStringLiteral("余额表") : QStringLiteral("明细账");
  return SideWord(SideOf(code)) + kind + what;
}

// Does not validate: 20 and 30 come out as Supplier, so test IsBookCode first where the code may
// be foreign.
Side SideOf(int code) { return code < 10 || (code > 20 && code < 30) ? Side::Customer : Side::Supplier; }

// A plain cast of the units digit; a code such as 10 gives a value that no enumerator names.
BookKind KindOf(int code) { return static_cast<BookKind>(code % 10); }

// The two windows lie 20 apart on both sides, so 14 goes to 34 and 34 back to 14. Multi-column
// ledgers have no balance table, hence 0.
int CounterpartOf(int code) {
  if (!IsBookCode(code)) return 0;
  const BookKind kind = KindOf(code);
  if (kind == BookKind::MultiColumn) return 0;
  return IsBalanceBook(code) ? code + 20 : code - 20;
}

QString SideWord(Side side) {
  return side == Side::Customer ? QStringLiteral("客户") : QStringLiteral("供应商");
}

// BatchPairs splices this name into its SQL for both GL_accvouch and GL_accass, so it must be a
// column of both tables.
QString SideColumn(Side side) {
  return side == Side::Customer ? QStringLiteral("ccus_id") : QStringLiteral("csup_id");
}

// In "ZW" and "ZZ" the balance table and detail ledger of a side share an id; "WL" separates them.
// Code 25 gives "GL1601" in the first case and "CV1602" in the second.
QString FunctionId(int code, const QString& runMode) {
  if (ZwLike(runMode))
    return SideOf(code) == Side::Customer ? QStringLiteral("GL1601") : QStringLiteral("GL1701");
  if (runMode == QLatin1String("WL")) {
    // The tests rely on their order: each bound assumes the lower decades have already returned.
    if (code <= 9) return QStringLiteral("CV1601");
    if (code < 20) return QStringLiteral("CV1701");
    if (code < 30) return QStringLiteral("CV1602");
    return QStringLiteral("CV1702");
  }
  return {};
}

QString ConditionTag(int code) { return QStringLiteral("DWZZMXTJ") + QString::number(code); }
QString WindowTag(int code) { return QStringLiteral("DWZZMX") + QString::number(code); }

const QList<QueryItem>& QueryItems() {
  static const QList<QueryItem> kItems = [] {
    QList<QueryItem> out;
    const struct {
      const char* stem;
      int first, count;
    } families[] = {{"barDWWLYEB", 1, 8}, {"barGYSYEB", 11, 8}, {"barDWWLMXZ", 21, 9}, {"barGYSMXZ", 31, 9}};
    // Bar numbers count from 1 and codes from the family's first, so barGYSMXZ3 carries 31 + 3 - 1
    // = 33. The counts 8 and 9 match the kinds IsBookCode accepts.
    for (const auto& f : families)
      for (int n = 1; n <= f.count; ++n)
        out.push_back({QString::fromLatin1(f.stem) + QString::number(n), f.first + n - 1});
    return out;
  }();
  return kItems;
}

// An exact, case-sensitive match; 0 can stand for none because it is no valid book code.
int CodeOfBar(const QString& bar) {
  for (const QueryItem& i : QueryItems())
    if (i.bar == bar) return i.code;
  return 0;
}

const QList<ToolItem>& ToolItems() {
  static const QList<ToolItem> kItems = {
      {QStringLiteral("barDWWLLQ"), SideTool::Clearing, Side::Customer},
      {QStringLiteral("barGYSLQ"), SideTool::Clearing, Side::Supplier},
      {QStringLiteral("barDWWLCKD"), SideTool::Dunning, Side::Customer},
      {QStringLiteral("barGYSCKD"), SideTool::Dunning, Side::Supplier},
      {QStringLiteral("barDWWLZLFX"), SideTool::Aging, Side::Customer},
      {QStringLiteral("barGYSZLFX"), SideTool::Aging, Side::Supplier},
  };
  return kItems;
}

QString ToolTitle(SideTool tool, Side side) {
  const bool cus = side == Side::Customer;
  switch (tool) {
    case SideTool::Clearing:
      return cus ? QStringLiteral("客户往来两清") : QStringLiteral("供应商往来两清");
    case SideTool::Dunning:
      return cus ? QStringLiteral("客户往来催款") : QStringLiteral("供应商往来对账");
    case SideTool::Aging:
      return cus ? QStringLiteral("客户往来账龄") : QStringLiteral("供应商往来账龄");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

QString ToolFunctionId(SideTool tool, Side side, const QString& runMode) {
  // The number comes from the enumerator's position: Clearing 03, Dunning 04, Aging 05. Reordering
  // SideTool would change the ids. Aging for suppliers in "WL" gives "CV1705".
  const QString digits = QString::number(3 + static_cast<int>(tool)).rightJustified(2, QLatin1Char('0'));
  const QString group = side == Side::Customer ? QStringLiteral("16") : QStringLiteral("17");
  if (ZwLike(runMode)) return QStringLiteral("GL") + group + digits;
  if (runMode == QLatin1String("WL")) return QStringLiteral("CV") + group + digits;
  return {};
}

QString BatchItem::FunctionId(const QString& runMode) const {
  const QString group = side == Side::Customer ? QStringLiteral("16") : QStringLiteral("17");
  // The batch prints take 06 and 07, following the 03 to 05 of the side tools within the same
  // group.
  const QString digits = detail ? QStringLiteral("06") : QStringLiteral("07");
  if (ZwLike(runMode)) return QStringLiteral("GL") + group + digits;
  if (runMode == QLatin1String("WL")) return QStringLiteral("CV") + group + digits;
  return {};
}

const QList<BatchItem>& BatchItems() {
  // The messages are declared before the list because its initializer copies them.
  static const QString kNoDetail = QStringLiteral("无往来科目，不能打印明细账！");
  static const QString kNoMulti = QStringLiteral("没有合适的往来科目，不能打印多栏账！");
  static const QList<BatchItem> kItems = {
      {QStringLiteral("barDYDWWLMXZ"), Side::Customer, true, QStringLiteral("客户往来明细账簿打印"),
       kNoDetail},
      {QStringLiteral("barDYDWWLDLZ"), Side::Customer, false, QStringLiteral("客户往来多栏账簿打印"),
       kNoMulti},
      {QStringLiteral("barDYGYSMXZ"), Side::Supplier, true, QStringLiteral("供应商往来明细账簿打印"),
       kNoDetail},
      {QStringLiteral("barDYGYSDLZ"), Side::Supplier, false, QStringLiteral("供应商往来多栏账簿打印"),
       kNoMulti},
  };
  return kItems;
}

}  // namespace partner
