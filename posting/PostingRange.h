// The posting range of the wizard: per voucher type, the voucher numbers to
// post, typed as "1-5,8,12-". The text becomes structured pieces here and
// reaches SQL only as bound numbers.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace jiz {

// One piece of a range: from..to, 0 meaning an open end (both 0 never occurs).
struct RangePiece {
  int from = 0;
  int to = 0;
  bool operator==(const RangePiece&) const = default;
};

// The numbers of one voucher type to post.
struct TypeRange {
  int signSeq = 0;
  QList<RangePiece> pieces;
};

inline constexpr int kMaxVoucherNo = 32767;

// The number at the start of a range piece: 0 when there is none or when the
// digits are followed by a character other than a blank or a point; -1 when
// it exceeds kMaxVoucherNo.
int RangeNumber(const QString& piece);

// The pieces of one range text; nullopt when the text yields no condition
// (nothing usable, or a number above kMaxVoucherNo), which the wizard
// refuses with "记账范围错误！".
std::optional<QList<RangePiece>> ParseRange(const QString& text);

// The SQL condition over `alias`.isignseq and `alias`.ino_id of the chosen
// types, its values appended to `params`; "1=1" for an empty list (every
// voucher of the period).
QString RangeCondition(const QList<TypeRange>& ranges, const QString& alias, QVariantList& params);

}  // namespace jiz
