// The aging ranges of the customer and supplier analyses: one row per range
// of a kind ("GR" customers, "GP" suppliers), numbered "01", "02" …, with its
// upper bound in days (0 on the open-ended last range) and its label.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> BillAgeTables() {
  std::vector<TableDef> out;
  out.push_back(TableDef(QStringLiteral("AP_billage"), QStringLiteral("cNum! iCount=0 cDays cFlag!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cFlag"), QStringLiteral("cNum")}));
  return out;
}

}  // namespace AccSchemaParts
