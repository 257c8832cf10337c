// The reconciliation's error rows. Each row belongs to the station that ran
// the check (cstation) and to that station's run (irun): a run empties only
// its own station's rows, so two stations reconciling at once never remove
// or mix each other's findings.
#include "outside/AccSchema.h"

namespace AccSchemaParts {

std::vector<TableDef> ReconTables() {
  std::vector<TableDef> out;
  // iTotal and iDetail carry amounts (four decimals) or quantities, as the
  // message says; cMsg tells which.
  out.push_back(TableDef(QStringLiteral("gl_merror"),
                         QStringLiteral("i_id+ cchecktype cMonth cCode ccode_name cassname iTotal:n iDetail:n cMsg "
                                        "cstation! irun:i!"))
                    .Index(QStringLiteral("merror_station"), {QStringLiteral("cstation"), QStringLiteral("irun")}));
  return out;
}

}  // namespace AccSchemaParts
