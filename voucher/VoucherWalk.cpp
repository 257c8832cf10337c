// The walking searches, each a LIMIT 1 query on the first-line index.
#include "voucher/VoucherWalk.h"

#include <limits>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace VoucherWalk {

namespace {
// First lines only, so that each voucher is one entry of the walking index
// (ibook, iperiod, isignseq, ino_id WHERE inid = 1; on the server without
// ibook, which is read from the first lines passed over).
const QString kFirstRows =
    QStringLiteral("SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE inid = 1 AND ibook = ? ");
const QString kForward = QStringLiteral(" ORDER BY iperiod, isignseq, ino_id LIMIT 1");
const QString kBackward = QStringLiteral(" ORDER BY iperiod DESC, isignseq DESC, ino_id DESC LIMIT 1");
constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
constexpr qint64 kHighest = std::numeric_limits<qint64>::max();
}  // namespace

Query Build(Step step, const VouchHead& from) {
  QString sql = kFirstRows;
  QVariantList p;
  // Next and previous compare (period, type, number) as one row value: the
  // same order as "same period and type and a higher number, or same period
  // and a later type, or a later period", and a range the index can seek.
  // Vouchers live in periods 1 to 12; a key outside them is moved to the
  // nearest end, so that the other bound stays the only one on iperiod.
  switch (step) {
    case Step::First:
    case Step::Last:
      sql += QStringLiteral("AND iperiod BETWEEN 1 AND 12") + (step == Step::First ? kForward : kBackward);
      p = {0};
      break;
    case Step::Next:
      sql += QStringLiteral("AND (iperiod, isignseq, ino_id) > (?, ?, ?) AND iperiod <= 12") + kForward;
      if (from.iperiod < 1)
        p = {from.ibook, 1, kLowest, kLowest};
      else
        p = {from.ibook, from.iperiod, from.isignseq, from.ino_id};
      break;
    case Step::Prev:
      sql += QStringLiteral("AND (iperiod, isignseq, ino_id) < (?, ?, ?) AND iperiod >= 1") + kBackward;
      if (from.iperiod > 12)
        p = {from.ibook, 12, kHighest, kHighest};
      else
        p = {from.ibook, from.iperiod, from.isignseq, from.ino_id};
      break;
  }
  return {sql, p};
}

bool Find(DbConnection& conn, Step step, const VouchHead& from, VouchHead& out) {
  const Query q = Build(step, from);
  auto rs = conn.OpenRecordset(q.sql, dbOpenForwardOnly, q.params);
  if (rs->Eof()) return false;
  out = VouchHead();
  out.ibook = static_cast<int>(rs->Int(QStringLiteral("ibook")));
  out.iperiod = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
  out.isignseq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
  out.ino_id = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
  return true;
}

}  // namespace VoucherWalk
