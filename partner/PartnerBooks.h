// The customer and supplier books as the menus reach them: the one-byte
// book codes of the balance tables and detail ledgers with their titles,
// sides and kinds, the function ids the launchers take by run mode, the menu
// items that pass each code, and the side tools and batch prints beside
// them. Windows and launchers ask here; nothing here opens a window.
#pragma once

#include <QList>
#include <QString>

namespace partner {

inline const QString kCaption = QStringLiteral("提示信息");

enum class Side { Customer = 0, Supplier = 1 };

// The units digit of a book code.
enum class BookKind {
  ByAccount = 1,    // the partners of each account
  ByPartner = 2,    // the accounts of one partner
  ThreeColumn = 3,  // one partner month by month
  ByDept = 4,
  ByProject = 5,
  BySalesman = 6,
  ByClass = 7,
  ByDistrict = 8,
  MultiColumn = 9,  // detail ledgers only
};

// Codes 1-8 and 11-18 are the customer and supplier balance tables, 21-29
// and 31-39 the customer and supplier detail ledgers.
bool IsBookCode(int code);
// The book's title ("客户科目余额表" ... "供应商多栏明细账"); "" for any other code.
QString GetDwTitle(int code);
Side SideOf(int code);
BookKind KindOf(int code);
// Balance tables open the balance window, detail ledgers the detail window.
inline bool IsBalanceBook(int code) { return code < 20; }
// The code of the same kind on the other window: a balance table's detail
// ledger (1 -> 21) and back; 0 where there is none (3 and 9 keep theirs).
int CounterpartOf(int code);
// "客户" / "供应商", and the voucher-line column of the side.
QString SideWord(Side side);
QString SideColumn(Side side);

// The function id a query book's launcher takes in `runMode`: "GL1601" /
// "GL1701" in "ZW" and "ZZ", "CV1601", "CV1701", "CV1602", "CV1702" in "WL";
// "" where no id is taken ("XJ", "XM").
QString FunctionId(int code, const QString& runMode);
// The tags that find a book's condition form and result window again.
QString ConditionTag(int code);
QString WindowTag(int code);

// The query books' menu items: barDWWLYEB1..8, barGYSYEB1..8, barDWWLMXZ1..9
// and barGYSMXZ1..9 with their codes.
struct QueryItem {
  QString bar;
  int code = 0;
};
const QList<QueryItem>& QueryItems();
// The code behind a menu item; 0 for none.
int CodeOfBar(const QString& bar);

// The clearing, dunning and aging entries of each side, with their titles
// and the bars that open them.
enum class SideTool { Clearing, Dunning, Aging };
struct ToolItem {
  QString bar;
  SideTool tool;
  Side side;
};
const QList<ToolItem>& ToolItems();
// "客户往来两清" / "供应商往来两清", "客户往来催款" / "供应商往来对账",
// "客户往来账龄" / "供应商往来账龄".
QString ToolTitle(SideTool tool, Side side);
QString ToolFunctionId(SideTool tool, Side side, const QString& runMode);

// The four batch prints of 账簿打印.
struct BatchItem {
  QString bar;
  Side side;
  bool detail;               // true detail ledgers, false multi-column ledgers
  QString caption;           // "客户往来明细账簿打印" ...
  QString noAccountMessage;  // said when no account qualifies
  QString FunctionId(const QString& runMode) const;
};
const QList<BatchItem>& BatchItems();

}  // namespace partner
