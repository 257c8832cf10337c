// What the partner books' one condition form shows for a book code and how
// its 确定 turns the boxes' texts into a typed query: the layout by kind,
// the resolution of typed objects to archive codes, and the checks with
// their messages. The form window only gathers the texts.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "partner/PartnerQuery.h"
#include "project/XmFilter.h"

class LedgerEnv;

namespace partner {

// Which boxes the form shows for a code.
struct FormSpec {
  bool accounts = true;           // 科目
  bool allAccounts = true;        // "全部" first in the account list
  bool months = true;             // 月份
  bool balance = true;            // 余额 and 余额方向 (balance tables)
  bool item = true;               // the first object box
  QString itemCaption;            // its label: the side word, "部门", "业务员", "分类", "地区分类"
  bool itemUpper = false;         // the upper end of the first range (departments)
  bool secondRange = false;       // the partner range beside the departments
  bool secondUpper = false;       // the three-column book's upper partner
  bool statisticOptions = false;  // "客户为统计项" / "部门为统计项" or "项目为统计项"
  QString otherStatistic;         // "部门为统计项", "项目为统计项"
  QStringList detailItems;        // 明细对象
  bool detailEnabled = true;
  bool projectClass = false;  // 项目大类
  bool accountRange = false;  // "科目范围", the accounts of a partner's book
  bool projectRange = false;  // "项目范围", the filter rows of the project class
  bool creditLine = false;    // 显示信用额度
  bool analysis = false;      // 金额分析 / 余额分析
};
FormSpec FormSpecOf(int code, bool partnerIsStatistic = true);

// The boxes as the user left them.
struct FormInput {
  QString accountText;  // "code name" or "全部"
  int m1 = 1, m2 = 1;   // positions of the month lists plus 1
  QString lowerText, upperText;
  bool debitBalances = false, creditBalances = false;
  // txtItem, TxtItem1, TxtItem2, TxtItem3 as typed.
  QString item, itemUpper, item2, item3;
  bool partnerIsStatistic = true;  // OptKH rather than OptCXXM
  QString detailText;              // 明细对象 shown
  QString projectClassText;        // "code  name" of 项目大类
  bool creditLine = false, includeUnposted = false;
  bool amountAnalysis = false;
  // The accounts ticked in 科目范围 while its frame is shown ("code name").
  QStringList accountRange;
  // The project filter rows of 项目范围.
  std::vector<XmFilter::Row> projectRows;
};

// The project classes 项目大类 offers for the account box's text ("全部" or
// "code name"): every class, or the account's own ("class  name" each).
// Database failures (DbError) reach the caller.
QStringList ProjectClassItems(LedgerEnv& env, const QString& accountText);
inline const QString kProjectSetupText = QStringLiteral(" 项目或项目大类的设置不全，请检查！");

// The entries 科目范围 offers: the end-level accounts among `accounts`
// ("code name" each; "全部" and upper-level accounts left out).
QStringList AccountRangeItems(LedgerEnv& env, const QStringList& accounts);

// The first month of the books in the login year (the ledger's start month
// in its first year, else 1).
int StartMonth(LedgerEnv& env);

// 确定: the query of `in` for book `code`, or the check that stops it (a
// refusal, or the not-found question with the box to go back to).
QueryCheck ResolveQuery(LedgerEnv& env, int code, const FormInput& in, PartnerQuery& out);

}  // namespace partner
