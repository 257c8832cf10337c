// The industry types the system knows and the account classes of each.
#include "outside/Industry.h"

namespace Industry {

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
      {26,
       QStringLiteral("社会保险基金会计制度"),
       {{QStringLiteral("资产"), QStringLiteral("Assets"), true},
        {QStringLiteral("负债"), QStringLiteral("Liabilities"), false},
        {QStringLiteral("净资产"), QStringLiteral("Net assets"), false},
        {QStringLiteral("收入"), QStringLiteral("Revenue"), false},
        {QStringLiteral("支出"), QStringLiteral("Expenditure"), true}}},
  };
  return all;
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
