// The industry types the system knows and the account classes of each.
#include "outside/Industry.h"

namespace Industry {
namespace {
IndustryDef fund(int type, const QString& name) {
  return {type,
          name,
          {{QStringLiteral("资产"), QStringLiteral("Assets"), true},
           {QStringLiteral("负债"), QStringLiteral("Liabilities"), false},
           {QStringLiteral("净资产"), QStringLiteral("Net assets"), false},
           {QStringLiteral("收入"), QStringLiteral("Revenue"), false},
           {QStringLiteral("支出"), QStringLiteral("Expenditure"), true}}};
}
}  // namespace

const QList<IndustryDef>& All() {
  static const QList<IndustryDef> all = {
      {1,
       QStringLiteral("新会计准则"),
       {{QStringLiteral("资产"), QStringLiteral("Assets"), true},
        {QStringLiteral("负债"), QStringLiteral("Liabilities"), false},
        {QStringLiteral("共同"), QStringLiteral("Common"), true},
        {QStringLiteral("权益"), QStringLiteral("Equity"), false},
        {QStringLiteral("成本"), QStringLiteral("Cost"), true},
        {QStringLiteral("损益"), QStringLiteral("Profit and loss"), true}}},
      {2,
       QStringLiteral("小企业会计准则"),
       {{QStringLiteral("资产"), QStringLiteral("Assets"), true},
        {QStringLiteral("负债"), QStringLiteral("Liabilities"), false},
        {QStringLiteral("权益"), QStringLiteral("Equity"), false},
        {QStringLiteral("成本"), QStringLiteral("Cost"), true},
        {QStringLiteral("损益"), QStringLiteral("Profit and loss"), true}}},
      // Non-profit books: expenses shared out and income and expenditure
      // closed by their own transfers.
      {19,
       QStringLiteral("民间非营利组织会计制度"),
       {{QStringLiteral("资产"), QStringLiteral("Assets"), true},
        {QStringLiteral("负债"), QStringLiteral("Liabilities"), false},
        {QStringLiteral("净资产"), QStringLiteral("Net assets"), false},
        {QStringLiteral("收入"), QStringLiteral("Revenue"), false},
        {QStringLiteral("支出"), QStringLiteral("Expenditure"), true}}},
      // Fund accounting (26 to 29): the fund's balance is carried forward in
      // place of profit and loss.
      fund(26, QStringLiteral("社会保险基金会计制度")),
      fund(27, QStringLiteral("住房公积金会计制度")),
      fund(28, QStringLiteral("新型农村合作医疗基金会计制度")),
      fund(29, QStringLiteral("工会会计制度")),
  };
  static const QList<IndustryDef> withLawFirms = [] {
    QList<IndustryDef> out = all;
    // Law firms keep a small enterprise's classes.
    out.push_back({30, QStringLiteral("律师事务所会计核算办法"), all[1].classes});
    return out;
  }();
  return withLawFirms;
}

const IndustryDef* Find(int type) {
  for (const IndustryDef& d : All()) {
    if (d.type == type) return &d;
  }
  return nullptr;
}

const IndustryDef* FindByName(const QString& name) {
  for (const IndustryDef& d : All()) {
    if (d.name == name.trimmed()) return &d;
  }
  return nullptr;
}

}  // namespace Industry
