// Comprehensive multi-column ledger definitions: one row per sub-column of a
// column group (cType 1), per operand of a calculated column (cType 2) and
// per listed user-defined item (cType 3), the definition-wide values
// repeated on every row.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> MultiGroupTables() {
  std::vector<TableDef> out;
  out.push_back(
      TableDef(QStringLiteral("GL_bMultiGroup"),
               QStringLiteral("cname! ctext cAss cClass cType:i! iGroupNum:i! cSubName ccode cDef "
                              "bye iSubNum:i! bd_c cCodes cAss_Code cDef_name cnames is_f:i=0 "
                              "bSingle bDouble"))
          .Unique(QStringLiteral("Pkey"), {QStringLiteral("cname"), QStringLiteral("cType"),
                                           QStringLiteral("iGroupNum"), QStringLiteral("iSubNum")}));
  return out;
}

}  // namespace AccSchemaParts
