// Module ZwMain, the services the books share: the counter-account query of
// a voucher line, the account set's pre-printed paper family and the
// pre-printed layout look-ups.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class DbConnection;
class LedgerEnv;
struct ProgramState;

namespace ZwMain {

// A statement with its values, ready for DbConnection::OpenRecordset.
struct BoundSql {
  QString sql;
  QVariantList params;
  bool IsEmpty() const { return sql.isEmpty(); }
};

// The query of the counter-account lines of a voucher line: the lines of the
// other side of the voucher, defined only when the line is the only one on
// its side. Empty when there are none or on any error.
// includeUnposted 1 = unposted lines count too; endDate (ISO text) and
// endPeriod (> 0) are optional bounds.
BoundSql GetDFKmSql(DbConnection& conn, const QString& account, int period, const QString& csign, int inoId,
                    int includeUnposted, int firstPeriod, const QString& endDate = {}, int endPeriod = 0);

// The pre-printed family code of an sTDBM value: 0..6, 7 for any other text.
int TdFormatCode(const QString& sTDBM);
// "height,width" as two whole numbers; nothing for a malformed text.
std::optional<std::pair<int, int>> ParseSelfDefineSize(const QString& text);
// The pre-printed family of the account set: 0..6 from option sTDBM, 7 when
// the option is unknown or cannot be read, or when a Y5 family lacks valid
// self-defined sizes (those are then left unchanged). For the Y5 families it
// also sets the self-defined sizes of the environment's State().
int GetTdFormat(LedgerEnv& env);
// Same, reading options through a function (system id "GL", option name)
// and setting the sizes in `state`.
int GetTdFormatFrom(const std::function<QString(const QString&)>& glOption, ProgramState& state);

// Whether the pre-printed layout `tableId` has its table row / any row.
bool ExistBookType(DbConnection& conn, int tableId);
bool ExistBookTypeRows(DbConnection& conn, int tableId);

}  // namespace ZwMain
