// Page settings per report format and saved column widths, both per
// operator, kept in the account set so that they follow the operator from
// station to station.
#include "outside/AccSchema.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace AccSchemaParts {
std::vector<TableDef> UserPrefTables();
}

namespace {
constexpr int kPrnSetSize = 6;
}

void LedgerEnv::ensureUserTables() {
  if (userTablesReady_) return;
  // Account sets made before these tables existed get them on first use.
  for (const TableDef& t : AccSchemaParts::UserPrefTables()) AccSchema::EnsureTable(Conn(), t);
  // Made inside a caller's transaction they may still be rolled back.
  userTablesReady_ = !Conn().InTransaction();
}

QStringList LedgerEnv::GetPrnSet(const QString& formatName) {
  ensureUserTables();
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT cPaper, cPortrait, cLeft, cTop, cRight, cBottom FROM GL_UserPrnSet "
                     "WHERE cUser = ? AND cFormat = ?"),
      dbOpenSnapshot, {userId_, formatName});
  if (rs->Eof()) {
    // Nothing stored: A4 portrait, and no margins (entry 2 empty says so).
    return {QStringLiteral("9"), QStringLiteral("True"), {}, {}, {}, {}};
  }
  QStringList out;
  for (int i = 0; i < kPrnSetSize; ++i) out << rs->Fields(i).toString();
  // A stored row without a paper or orientation is still printable.
  if (out[0].trimmed().isEmpty()) out[0] = QStringLiteral("9");
  if (out[1].trimmed().isEmpty()) out[1] = QStringLiteral("True");
  return out;
}

void LedgerEnv::SavePrnSet(const QString& formatName, const QStringList& settings) {
  ensureUserTables();
  QVariantList values{userId_, formatName};
  for (int i = 0; i < kPrnSetSize; ++i) values << settings.value(i);
  // One statement, so that it also runs inside a caller's transaction.
  Conn().Execute(
      QStringLiteral("INSERT INTO GL_UserPrnSet (cUser, cFormat, cPaper, cPortrait, cLeft, cTop, cRight, "
                     "cBottom) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (cUser, cFormat) DO UPDATE SET "
                     "cPaper = excluded.cPaper, cPortrait = excluded.cPortrait, cLeft = excluded.cLeft, "
                     "cTop = excluded.cTop, cRight = excluded.cRight, cBottom = excluded.cBottom"),
      values);
}

bool LedgerEnv::LoadColWidths(const QString& key, int formatIndex, QList<qint16>& widths) {
  ensureUserTables();
  const QVariant stored = Conn().Scalar(
      QStringLiteral("SELECT cWidths FROM GL_UserColWidth WHERE cUser = ? AND cKey = ? AND iFormat = ?"),
      {userId_, key, formatIndex});
  if (stored.isNull()) return false;
  QList<qint16> out;
  for (const QString& part : stored.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int w = part.trimmed().toInt(&ok);
    if (!ok || w < -32768 || w > 32767) return false;  // a damaged row counts as nothing saved
    out << static_cast<qint16>(w);
  }
  if (out.isEmpty()) return false;
  widths = out;
  return true;
}

void LedgerEnv::SaveColWidths(const QString& key, int formatIndex, const QList<qint16>& widths) {
  if (widths.isEmpty()) return;
  ensureUserTables();
  QStringList parts;
  for (const qint16 w : widths) parts << QString::number(w);
  Conn().Execute(
      QStringLiteral("INSERT INTO GL_UserColWidth (cUser, cKey, iFormat, cWidths) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (cUser, cKey, iFormat) DO UPDATE SET cWidths = excluded.cWidths"),
      {userId_, key, formatIndex, parts.join(QLatin1Char(','))});
}
