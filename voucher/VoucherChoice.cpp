// Reading a print or export choice; see VoucherChoice.h.
#include "voucher/VoucherChoice.h"

#include <QSet>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherNoList.h"

namespace VoucherChoiceReader {

namespace {
// Resolves a choice into the voucher headers that print and export then walk through. Current and
// List hand back headers the caller supplied, while a range is parsed, queried through
// RangeCondition and filtered by number. Headers read for a range carry only the four key fields.
const QString kCaption = QStringLiteral("凭证");
}

// Appends one value to params for each question mark, in the same order, so a caller adding its
// own conditions must keep that order.
QString RangeCondition(VoucherEnv& env, const VoucherChoice& choice, QVariantList& params) {
  QString sql = QStringLiteral("ibook = ? AND iperiod BETWEEN ? AND ?");
  // Months are clamped, so 0 to 13 reads as 1 to 12; a first month after the last selects nothing.
  params << (choice.posted ? 1 : 0) << std::max(1, choice.firstPeriod) << std::min(12, choice.lastPeriod);
  if (!choice.maker.isEmpty()) {
    sql += QStringLiteral(" AND cbill = ?");
    params << choice.maker;
  }
  if (!choice.csign.isEmpty()) {
    sql += QStringLiteral(" AND isignseq = ?");
    params << env.GetPzlbInfo(choice.csign).SignSeq;
  }
  if (choice.onlyOwnSystem && choice.sysName != QLatin1String("GL")) {
    sql += QStringLiteral(" AND coutsysname = ?");
    params << choice.sysName;
  }
  return sql;
}

std::optional<QList<VouchHead>> Vouchers(VoucherEnv& env, const VoucherChoice& choice, EngineReporter& rep) {
  QList<VouchHead> out;
  if (choice.mode == VoucherChoice::Mode::Current) {
    out << choice.current;
    return out;
  }
  if (choice.mode == VoucherChoice::Mode::List) {
    out = choice.list;
  } else {
    const auto numbers = VoucherNoList::Parse(choice.numbers);
    if (!numbers) {
      rep.Error(kCaption, QStringLiteral("凭证范围字符串非法"));
      return std::nullopt;
    }
    const QSet<int> wanted(numbers->begin(), numbers->end());
    QVariantList params;
    // The table holds a row per entry line, so grouping gives each voucher once. RangeCondition
    // fills params while this text is built, before the query uses them.
    const QString sql =
        QStringLiteral("SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE ") +
        RangeCondition(env, choice, params) +
        QStringLiteral(" GROUP BY ibook, iperiod, isignseq, ino_id ORDER BY iperiod, isignseq, ino_id");
    auto rs = env.Conn().OpenRecordset(sql, dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) {
      VouchHead h;
      h.ibook = static_cast<int>(rs->Int(QStringLiteral("ibook")));
      h.iperiod = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
      h.isignseq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
      h.ino_id = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
      // An empty parsed list sets no limit on numbers.
      if (wanted.isEmpty() || wanted.contains(h.ino_id)) out << h;
    }
  }
  if (out.isEmpty()) {
    rep.Error(kCaption, QStringLiteral("所选的凭证不存在"));
    return std::nullopt;
  }
  return out;
}

}  // namespace VoucherChoiceReader
