// The automatic transfer definitions of an account set: one row per
// definition line. The account roles of the fixed-layout kinds live on the
// chart of accounts (code.itrans, code.bexchange).
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> TransferTables() {
  std::vector<TableDef> out;
  // iType: 10 custom, 20 corresponding, 30 period profit and loss, 40 cost of
  // sales, 50 exchange gain and loss, 60 selling-price cost of sales.
  // ctran_id: transfer number ("0001" ...; "1" for the single-row kinds).
  out.push_back(
      TableDef(QStringLiteral("GL_bautotran"),
               QStringLiteral("i_id+ iType:i! ctran_id! inid:i! cSign ctext cDigest idoc:i cCode cDept_id "
                              "cPerson_id ccus_id csup_id cItem_Class cItem_id bd_c:b cformula cformula_f "
                              "cformula_s"))
          .Unique(QStringLiteral("PrimaryKey"),
                  {QStringLiteral("iType"), QStringLiteral("ctran_id"), QStringLiteral("inid")}));
  return out;
}

}  // namespace AccSchemaParts
