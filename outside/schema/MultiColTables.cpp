// Multi-column ledger definitions: one row per analysis column, the values
// of the whole definition repeated on every row of it.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> MultiColTables() {
  std::vector<TableDef> out;
  // inid numbers the columns 1..n; bb_e true puts the analysis columns in
  // front of the balance; is_f is the output content (0 amount, 1 quantity,
  // 2 foreign, 3 quantity and foreign).
  out.push_back(TableDef(QStringLiteral("GL_bmulti"),
                         QStringLiteral("i_id+ cName! inid:i! ctext cCode! bb_e bd bC Byex cCodes! cNames "
                                        "bSingle bDouble bd_c is_f:i=0"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cName"), QStringLiteral("inid")})
                    .Index(QStringLiteral("ccode"), {QStringLiteral("cCode")}));
  return out;
}

}  // namespace AccSchemaParts
