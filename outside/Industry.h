// Industry types of an account set and the account classes each one's chart
// is made of: the chart's classes must be those of the industry.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AccountClassDef {
  QString name;     // code.cclass
  QString engName;  // English caption
  bool debit;       // accounts of the class normally keep a debit balance
};

struct IndustryDef {
  int type;      // industry type code
  QString name;  // e.g. "新会计准则"
  QList<AccountClassDef> classes;
};

namespace Industry {

const QList<IndustryDef>& All();
// By code or by name; nullptr when unknown.
const IndustryDef* Find(int type);
const IndustryDef* FindByName(const QString& name);

}  // namespace Industry
