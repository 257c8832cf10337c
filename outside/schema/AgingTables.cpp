// The aging intervals of the current-account analyses: the upper bound in
// days of intervals 1 to 5, shared by every user of the account set.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> AgingTables() {
  std::vector<TableDef> out;
  out.push_back(TableDef(QStringLiteral("GL_bage"), QStringLiteral("inum:i! ilength:i!"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("inum")}));
  return out;
}

}  // namespace AccSchemaParts
