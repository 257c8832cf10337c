// Module ZwMain, the services of the books: counter-account query,
// pre-printed format family, pre-printed layout look-ups.
#include "bookframe/ZwMainBooks.h"

#include <QStringList>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace ZwMain {

namespace {

// The date of a text with "-", "." or "/" separators; invalid otherwise.
QDate ParseAnyDate(const QString& text) {
  // Both replacements run before the parse because one pattern serves all three separators:
  // "2024/3/5" and "2024.3.5" both become "2024-3-5". Trailing text such as a time of day makes
  // the date invalid.
  QString t = text.trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
  return QDate::fromString(t, QStringLiteral("yyyy-M-d"));
}

}  // namespace

// Works in three steps: read the account's own line to learn its side, check that this side of the
// voucher holds a single line, then build the query for the opposite side. The first two queries
// run here; the last is only returned, and the caller runs it.
BoundSql GetDFKmSql(DbConnection& conn, const QString& account, int period, const QString& csign, int inoId,
                    int includeUnposted, int firstPeriod, const QString& endDate, int endPeriod) {
  try {
    // The clauses and their values must grow in the same order, since the placeholders are
    // positional. With firstPeriod 1, endDate "2024/3/5" and endPeriod 3 the values are 1,
    // "2024-03-05", 3.
    QString tail = QStringLiteral(" and iperiod<=12 and iperiod>=?");
    QVariantList tailParams{firstPeriod};
    if (!endDate.trimmed().isEmpty()) {
      const QDate d = ParseAnyDate(endDate);
      // A bound that cannot be read gives no query at all, rather than one that silently ignores
      // the bound.
      if (!d.isValid()) return {};
      tail += QStringLiteral(" and dbill_date<=?");
      tailParams << d.toString(Qt::ISODate);
    }
    if (endPeriod > 0) {
      tail += QStringLiteral(" and iperiod<=?");
      tailParams << endPeriod;
    }
    if (includeUnposted != 1) tail += QStringLiteral(" and ibook=1");
    tail += QStringLiteral(" order by isignseq,ino_id,inid");

    const QString voucher = QStringLiteral(" from gl_accvouch where iperiod=? and csign=? and ino_id=?");
    const QVariantList voucherParams{period, csign, inoId};
    // NULL needs its own test, as a comparison with 2 does not select rows where iflag is NULL.
    const QString live = QStringLiteral(" and (iflag=2 or iflag is null)");

    // The account's placeholder stands between the voucher's and those of the tail, so its value
    // is inserted at the same place.
    auto line = conn.OpenRecordset(
        QStringLiteral("Select md,mc") + voucher + QStringLiteral(" and ccode=?") + live + tail,
        dbOpenSnapshot, QVariantList(voucherParams) << account << tailParams);
    // An account found on no line, or on several lines of the voucher, has no single side to start
    // from.
    if (line->RecordCount() != 1) return {};
    const bool debit = line->Int(QStringLiteral("md")) != 0;
    const bool credit = line->Int(QStringLiteral("mc")) != 0;
    line->Close();
    if (!debit && !credit) return {};

    // The debit side wins when both amounts are non-zero.
    const QString sameSide = debit ? QStringLiteral(" and md<>0") : QStringLiteral(" and mc<>0");
    const QString otherSide = debit ? QStringLiteral(" and mc<>0") : QStringLiteral(" and md<>0");
    const QVariantList params = QVariantList(voucherParams) << tailParams;
    auto side = conn.OpenRecordset(QStringLiteral("Select *") + voucher + sameSide + live + tail,
                                   dbOpenSnapshot, params);
    // This count leaves out the account condition, so any second line on the same side, whatever
    // its account, ends the search.
    if (side->RecordCount() != 1) return {};
    // Swapping the side condition adds no placeholder, so the values of the previous query fit
    // this one unchanged.
    return {QStringLiteral("Select *") + voucher + otherSide + live + tail, params};
  } catch (const DbError&) {
    return {};
  }
}

int TdFormatCode(const QString& sTDBM) {
  // The position in the list is the code, so the order must stay as it is: GetTdFormatFrom tests
  // for 5 and 6, the two Y5 entries. A family appended here would take index 7, the code for
  // unknown texts.
  static const QStringList kFamilies{QStringLiteral("《帐簿套打格式》"),  QStringLiteral("岚禾7.0连续套打"),
                                     QStringLiteral("岚禾7.0非连续套打"), QStringLiteral("上海连续套打"),
                                     QStringLiteral("上海非连续套打"),    QStringLiteral("岚禾Y5连续套打"),
                                     QStringLiteral("岚禾Y5非连续套打")};
  const qsizetype i = kFamilies.indexOf(sTDBM);
  return i < 0 ? 7 : static_cast<int>(i);
}

std::optional<std::pair<int, int>> ParseSelfDefineSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  // An empty option splits into one empty part and so counts as malformed, as does a text with
  // three numbers.
  if (parts.size() != 2) return std::nullopt;
  bool ok1 = false;
  bool ok2 = false;
  const int first = parts[0].trimmed().toInt(&ok1);
  const int second = parts[1].trimmed().toInt(&ok2);
  if (!ok1 || !ok2) return std::nullopt;
  return std::make_pair(first, second);
}

int GetTdFormatFrom(const std::function<QString(const QString&)>& glOption, ProgramState& state) {
  try {
    const int code = TdFormatCode(glOption(QStringLiteral("sTDBM")));
    // The other families return before any size option is read and leave `state` untouched.
    if (code != 5 && code != 6) return code;
    const auto continuous = ParseSelfDefineSize(glOption(QStringLiteral("cY5SelfDefineSize")));
    const auto size1 = ParseSelfDefineSize(glOption(QStringLiteral("cY5SelfDefineSize1")));
    const auto size2 = ParseSelfDefineSize(glOption(QStringLiteral("cY5SelfDefineSize2")));
    // All three sizes must parse for either Y5 family, although the first is only checked and not
    // stored. Testing before the assignments keeps `state` from being half updated.
    if (!continuous || !size1 || !size2) return 7;
    state.selfDef1Height = size1->first;
    state.selfDef1Width = size1->second;
    state.selfDef2Height = size2->first;
    state.selfDef2Width = size2->second;
    return code;
  } catch (...) {
    return 7;
  }
}

bool ExistBookType(DbConnection& conn, int tableId) {
  try {
    // The row with ifield_id 0 describes the layout as a whole; basPrnUse takes margins, paper and
    // template names from it. A database error reads the same as a missing row.
    return conn.Exists(QStringLiteral("select 1 from gl_mybooktype where itable_id=? and ifield_id=0"),
                       {tableId});
  } catch (const DbError&) {
    return false;
  }
}

bool ExistBookTypeRows(DbConnection& conn, int tableId) {
  try {
    return conn.Exists(QStringLiteral("select 1 from GL_mybooktype where itable_id=?"), {tableId});
  } catch (const DbError&) {
    return false;
  }
}

int GetTdFormat(LedgerEnv& env) {
  // The lambda holds `env` by reference, which is enough because it is used only during this call.
  return GetTdFormatFrom([&env](const QString& name) { return env.GetOption(QStringLiteral("GL"), name); },
                         env.State());
}

}  // namespace ZwMain
