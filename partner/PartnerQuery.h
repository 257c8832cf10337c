// The query of a partner book as its condition form hands it to the window:
// typed, with every object resolved to archive codes, balance bounds parsed
// as amounts, and the choice of statistic and detail object as an item
// kind, never as table names or SQL text. The form's checks and the
// archive look-ups that turn typed texts into codes are here too.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "outside/Money.h"
#include "partner/PartnerBooks.h"

class LedgerEnv;

namespace partner {

// What a level of a book is kept by.
enum class Item { Account, Partner, Dept, Project, Salesman, PartnerClass, District };

struct PartnerQuery {
  int code = 2;  // the book code
  // The account chosen; "" for all accounts of the side (an upper-level
  // account takes in its sub-accounts).
  QString account;
  int m1 = 1, m2 = 1;  // periods 1..12
  // The statistic item (first level) and the detail item (second level).
  Item first = Item::Partner, second = Item::Account;
  // Object filters, each left out when empty: one partner; a partner range
  // (the upper code exact); a department range whose upper code takes in
  // its sub-departments; a salesman (person code); a partner class or a
  // district with their sub-classes; the project class of project books.
  QString partner;
  QString partnerFrom, partnerTo;
  QString deptFrom, deptTo;
  QString salesman;
  QString partnerClass;
  QString district;
  QString projectClass;
  // Closing balance bounds (either side, compared unsigned) and direction:
  // 0 any, 1 debit balances only, 2 credit balances only.
  std::optional<Money> lower, upper;
  int direction = 0;
  // 科目范围 of the books by partner: the end-level accounts chosen; the
  // book keeps to them (empty: no choice made).
  QStringList accounts;
  // 项目范围 of the project books: the projects of the class that the
  // filter rows let through; restricted with none, the book is empty.
  bool projectsRestricted = false;
  QStringList projects;
  bool includeUnposted = false;
  bool creditLine = false;  // 显示信用额度
  // Multi-column books: amount analysis (true) or balance analysis.
  bool amountAnalysis = false;
  // The period text of the window's title ("1月-3月" ...).
  QString periodText;

  Side side() const { return SideOf(code); }
  BookKind kind() const { return KindOf(code); }
};

// What the form checks on 确定; message empty when the input may go on.
struct QueryCheck {
  QString message;
  bool question = false;  // a yes/no question rather than a refusal
  int focus = 0;          // the box that takes the focus (1 first, 2 upper, 3 second, 4 second upper)
  bool ok() const { return message.isEmpty(); }
};

// A typed balance bound: "" gives no bound; a number (thousands separators
// allowed) its amount; anything else is refused with "余额必须输入数字！".
QueryCheck ParseBound(const QString& text, std::optional<Money>& out);
// Both bounds: "余额区间输入错误，后者必须大于前者！" when the upper lies below the lower.
QueryCheck CheckBounds(const std::optional<Money>& lower, const std::optional<Money>& upper);
// The refusal of a three-column or multi-column book without its partner:
// "必须输入客户条件才能查询！" / "必须输入供应商条件才能查询！".
QString PartnerRequiredText(Side side);
// "未找到名称为'" + text + "'的查询对象，输入其它条件查询吗？"
QString NotFoundText(const QString& typed);
inline const QString kNoAccountText = QStringLiteral("请先设置该往来科目，然后才能查询该科目账表！");
inline const QString kNoProjectText =
    QStringLiteral("由于项目大类和项目尚未正确定义，目前无法查询项目账表！");
inline const QString kNoSalesmanDataText = QStringLiteral("该业务员没有数据！");

// ---- look-ups: a typed code or name to the archive's code ("" for none);
// the text goes to the database as a bound value. --------------------------
QString LookupDw(LedgerEnv& env, Side side, const QString& text);
// The partner's short name ("" for none).
QString DwName(LedgerEnv& env, Side side, const QString& code);
QString LookupDwClass(LedgerEnv& env, Side side, const QString& text);
QString LookupDistrict(LedgerEnv& env, const QString& text);
QString LookupBm(LedgerEnv& env, const QString& text);
// The salesman's person code; "" for none.
QString LookupSalesman(LedgerEnv& env, const QString& text);
// Whether any valid voucher line names the salesman.
bool SalesmanHasLines(LedgerEnv& env, const QString& personCode);

// The second item list of a result window (明细对象's counterpart under
// the title): "code  name" of the side's partners (kinds 2, 3 and 9), the
// salesmen of the lines (6), the side's partner classes (7) or the
// districts (8), in code order; with `lower` or `upper` the partners from
// the one up to the other. Empty for the kinds that show no list (1, 4, 5).
QStringList ItemEntries(LedgerEnv& env, int code, const QString& lower = {}, const QString& upper = {});
// Whether the list offers "全部" first: every kind but the one-partner books
// (2, 3, 9), which always show one partner.
bool ItemListHasAll(int code);
// The query's item the list shows ("" for all), and the query of another
// entry's code ("" for "全部").
QString ItemOf(const PartnerQuery& q);
void SetItem(PartnerQuery& q, const QString& code);

// The accounts a book of `code` lists ("code name"), by the side and kind:
// customer or supplier accounts, with departments for kind 4, with projects
// for kind 5, their parents one grade up for the multi-column books.
QStringList AccountItems(LedgerEnv& env, int code);

}  // namespace partner
