// Settings the ledger environment keeps per operator in the account set:
// page settings per report format, saved grid column widths and named
// query conditions.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> UserPrefTables() {
  std::vector<TableDef> out;
  // Six texts per format: paper code, "True"/"False" portrait, margins in
  // 0.1 mm (left, top, right, bottom).
  out.push_back(
      TableDef(QStringLiteral("GL_UserPrnSet"),
               QStringLiteral("cUser! cFormat! cPaper cPortrait cLeft cTop cRight cBottom"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cUser"), QStringLiteral("cFormat")}));
  // Widths in twips, comma separated, per grid key and book-format index.
  out.push_back(TableDef(QStringLiteral("GL_UserColWidth"), QStringLiteral("cUser! cKey! iFormat! cWidths"))
                    .Unique(QStringLiteral("PrimaryKey"),
                            {QStringLiteral("cUser"), QStringLiteral("cKey"), QStringLiteral("iFormat")}));
  // Named query conditions of a book (key "ZMX" detail ledger ...): one row
  // per entry, the control's number, its text and its comparison.
  out.push_back(
      TableDef(QStringLiteral("GL_UserCond"),
               QStringLiteral("cUser! cBook! cName! iobjectnum:i! cVal coperator"))
          .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cUser"), QStringLiteral("cBook"),
                                                 QStringLiteral("cName"), QStringLiteral("iobjectnum")}));
  return out;
}

}  // namespace AccSchemaParts
