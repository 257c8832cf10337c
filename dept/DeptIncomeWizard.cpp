// The condition wizard's lists and steps; see DeptIncomeWizard.h.
#include "dept/DeptIncomeWizard.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace dept {
namespace {

// Joins the first two columns of each row with one blank. A query passed here must select the code
// first and the name second, because ItemCode later cuts the item at that blank.
QStringList Items(DbConnection& conn, const QString& sql) {
  QStringList out;
  for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly); !rs->Eof(); rs->MoveNext())
    out << rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString();
  return out;
}

}  // namespace

QStringList IncomeAccountItems(DbConnection& conn) {
  return Items(conn, QStringLiteral("SELECT ccode, ccode_name FROM code WHERE bdept = 1 ORDER BY ccode"));
}

QStringList IncomeDeptItems(DbConnection& conn) {
  return Items(conn, QStringLiteral("SELECT cDepCode, cDepName FROM Department ORDER BY cDepCode"));
}

QString NoIncomeAccountsText() { return QStringLiteral("没有部门核算的科目！"); }
QString NoDeptsText() { return QStringLiteral("没有定义部门目录！"); }

// An item without a blank comes back whole, and an empty one gives an empty code.
QString ItemCode(const QString& item) { return item.section(QLatin1Char(' '), 0, 0); }

IncomeStep NextIncomePage(IncomePage page, int chosenAccounts, int chosenDepts) {
  switch (page) {
    case IncomePage::Accounts:
      if (chosenAccounts < 1) return {page, false, QStringLiteral("请输入科目!")};
      return {IncomePage::Departments};
    case IncomePage::Departments:
      if (chosenDepts < 1) return {page, false, QStringLiteral("请选择部门")};
      // The limit itself is refused: 69 departments go on to the months, 70 stay here. This
      // refusal alone turns the icon off.
      if (chosenDepts >= kMaxIncomeDepts)
        return {page, false, QStringLiteral("所选部门个数应小于70."), false};
      return {IncomePage::Months};
    case IncomePage::Months:
      // The page stays the same and only `finish` tells the caller that the wizard is done; the
      // months are not checked here.
      return {IncomePage::Months, true};
  }
  return {page};
}

IncomePage PreviousIncomePage(IncomePage page) {
  return page == IncomePage::Months ? IncomePage::Departments : IncomePage::Accounts;
}

}  // namespace dept
