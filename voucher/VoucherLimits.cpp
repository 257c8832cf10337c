// Byte widths of the stored voucher texts; see VoucherLimits.h.
#include "voucher/VoucherLimits.h"

#include <QVariant>
#include <array>

#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/TextChecks.h"
#include "voucher/basPubV.h"

namespace {

// One checked text: the caption its refusal shows, its width in bytes and the member that holds
// it. The member pointer lets one loop walk a whole table of fields, and the order of a table
// decides which of several faults is reported.
template <typename Record>
struct Limit {
  const char* caption;
  int bytes;
  QString Record::*field;
};

const Limit<VouchHead> kHead[] = {
    {"凭证类别", 2, &VouchHead::csign},          {"表头文本1", 10, &VouchHead::ctext1},
    {"表头文本2", 10, &VouchHead::ctext2},       {"制单人", 20, &VouchHead::cbill},
    {"记账人", 20, &VouchHead::cbook},           {"审核人", 20, &VouchHead::ccheck},
    {"出纳", 20, &VouchHead::ccashier},          {"外部账套号", 3, &VouchHead::coutaccset},
    {"外部系统标识", 10, &VouchHead::coutsysname}, {"外部凭证类型", 20, &VouchHead::coutsign},
    {"外部凭证号", 30, &VouchHead::coutno_id},
};

const Limit<VoucherEntry> kEntry[] = {
    {"摘要", 60, &VoucherEntry::cdigest},           {"科目编码", 15, &VoucherEntry::ccode},
    {"币种", 8, &VoucherEntry::cexch_name},         {"结算方式", 3, &VoucherEntry::csettle},
    {"票号", 10, &VoucherEntry::cn_id},             {"部门", 12, &VoucherEntry::cdept_id},
    {"客户", 20, &VoucherEntry::ccus_id},           {"供应商", 12, &VoucherEntry::csup_id},
    {"项目", 20, &VoucherEntry::citem_id},          {"项目大类", 2, &VoucherEntry::citem_class},
    {"职员", 8, &VoucherEntry::cperson_id},         {"业务员", 20, &VoucherEntry::cname},
    {"外部单据类型", 20, &VoucherEntry::coutbillsign}, {"外部单据号", 50, &VoucherEntry::coutid},
    {"受控科目", 50, &VoucherEntry::ccodecontrol},
};

// The text user-defined items 1-3 and 8-10; the others hold dates and numbers.
constexpr int kDefineBytes[10] = {20, 20, 20, 0, 0, 0, 0, 4, 8, 60};

// The four amount sides of a line, as CheckAmounts and the month's refusal name them.
constexpr std::array<Money VoucherEntry::*, 4> kSides = {&VoucherEntry::md, &VoucherEntry::mc,
                                                         &VoucherEntry::md_f, &VoucherEntry::mc_f};
// Indexed by the same side number as kSides, so the two lists must keep the same order, or a
// refusal names the wrong side.
const char* const kSideNames[4] = {"借方金额", "贷方金额", "外币借方金额", "外币贷方金额"};

// Each side's amounts without their signs, summed without overflow: a sum
// past the month's limit stops growing just beyond it, and an amount past
// the line limit counts as that much at once.
std::array<std::int64_t, 4> SideTotals(const Voucher& v) {
  // One unit past the limit is enough for CheckAmounts to see the excess. With a limit of 100
  // units, 70 + 50 is held at 101, and further amounts leave it there.
  constexpr std::int64_t kFull = AmountLimits::kMonthMaxUnits + 1;
  std::array<std::int64_t, 4> t{};
  for (const VoucherEntry& e : v.entries)
    for (std::size_t s = 0; s < kSides.size(); ++s) {
      const Money m = e.*kSides[s];
      // FitsLine is asked first, so Abs and Units run only on amounts that passed it. The running
      // total is never above kFull when the next amount is added.
      t[s] = std::min(t[s] + (AmountLimits::FitsLine(m) ? m.Abs().Units() : kFull), kFull);
    }
  return t;
}

// The arg calls bind to the literal alone, before the joining, so a percent sign in the prefix or
// caption is never taken for a placeholder.
QString TooWide(const QString& prefix, const QString& caption, int limit, int bytes) {
  return prefix + caption + QStringLiteral("超过%1个字节(现有%2个字节)").arg(limit).arg(bytes);
}

}  // namespace

namespace VoucherLimits {

// Stops at the first fault: header texts first, then each entry's fixed texts and its user-defined
// items. A text of exactly the limit passes: in 摘要, 30 double-byte characters make 60 bytes and
// fit, while 31 make 62 and are refused.
QString Check(const Voucher& v) {
  for (const auto& l : kHead) {
    const int bytes = basPubV::GetByteLen(v.head.*l.field);
    if (bytes > l.bytes) return TooWide(QStringLiteral("凭证头: "), QString::fromUtf8(l.caption), l.bytes, bytes);
  }
  int n = 0;
  for (const VoucherEntry& e : v.entries) {
    const QString prefix = QStringLiteral("第 %1 条分录: ").arg(++n);
    for (const auto& l : kEntry) {
      const int bytes = basPubV::GetByteLen(e.*l.field);
      if (bytes > l.bytes) return TooWide(prefix, QString::fromUtf8(l.caption), l.bytes, bytes);
    }
    for (int k = 0; k < 10; ++k) {
      const QVariant& d = e.cDefine[k];
      // A width of 0 marks the date and number items, which have no byte limit. A text item that
      // is empty or holds another type is passed over as well.
      if (kDefineBytes[k] == 0 || d.typeId() != QMetaType::QString) continue;
      const int bytes = basPubV::GetByteLen(d.toString());
      if (bytes > kDefineBytes[k])
        return TooWide(prefix, QStringLiteral("自定义项%1").arg(k + 1), kDefineBytes[k], bytes);
    }
  }
  // Reached only when all widths fit, so a text that is too wide is reported ahead of a control
  // character in an earlier field.
  return ControlChars(v);
}

QString ControlChars(const Voucher& v) {
  const auto has = [](const QString& text) { return TextChecks::HasControlChar(text); };
  const QString control = QStringLiteral("含有控制字符");
  for (const auto& l : kHead) {
    if (has(v.head.*l.field)) return QStringLiteral("凭证头: ") + QString::fromUtf8(l.caption) + control;
  }
  int n = 0;
  for (const VoucherEntry& e : v.entries) {
    const QString prefix = QStringLiteral("第 %1 条分录: ").arg(++n);
    for (const auto& l : kEntry) {
      if (has(e.*l.field)) return prefix + QString::fromUtf8(l.caption) + control;
    }
    for (int k = 0; k < 10; ++k) {
      const QVariant& d = e.cDefine[k];
      // No width is consulted here, so text held in a date or number item is searched too.
      if (d.typeId() == QMetaType::QString && has(d.toString()))
        return prefix + QStringLiteral("自定义项%1").arg(k + 1) + control;
    }
  }
  for (const CashSplit& c : v.cash) {
    // Cash flow items are searched here although Check measures no width for them; the message
    // gives no entry number.
    if (has(c.cCashItem)) return QStringLiteral("现金流量项目") + control;
  }
  return {};
}

QString CheckAmounts(const Voucher& v) {
  int n = 0;
  for (const VoucherEntry& e : v.entries) {
    ++n;
    for (const auto side : kSides)
      if (!AmountLimits::FitsLine(e.*side))
        return QStringLiteral("第 %1 条分录: ").arg(n) + AmountLimits::LineLimitText();
  }
  // Every amount has passed the line limit by now, so a refusal below comes from the sum of a side
  // and not from one oversized amount.
  const auto totals = SideTotals(v);
  for (std::size_t s = 0; s < totals.size(); ++s)
    if (totals[s] > AmountLimits::kMonthMaxUnits)
      return QStringLiteral("金额超出范围：凭证的%1合计超过一个月可记录的%2")
          .arg(QString::fromUtf8(kSideNames[s]), AmountLimits::MonthLimitText());
  return {};
}

// The side must be 0 to 3, in the order of kSides; the index is used as given.
QString SideName(int side) { return QString::fromUtf8(kSideNames[side]); }

bool IsMonthFullError(const DbError& e) { return e.Number() == kMonthFullNumber; }

}  // namespace VoucherLimits
