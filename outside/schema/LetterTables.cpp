// The account set's dunning-letter text: one free text printed on every
// individual dunning letter and statement.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> LetterTables() {
  std::vector<TableDef> out;
  out.push_back(TableDef(QStringLiteral("GL_btext"), QStringLiteral("ctext:t"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("ctext")}));
  return out;
}

}  // namespace AccSchemaParts
