// The individual aging analysis (个人往来账龄分析): the five interval bounds
// kept in GL_bage for the whole account set, their checks and labels, and
// the analysis of one end account at a cut-off date: per department and
// person the balance-side amounts by interval and the opposite side in one
// grouped read, the opposite side taken off the oldest interval first, then
// the person counts, the totals and the shares of each interval.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "outside/Money.h"

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace GrAge {

inline const QString kCaption = QStringLiteral("提示信息");
inline const QString kWindowCaption = QStringLiteral("个人往来账龄分析");
inline const QString kFunc = QStringLiteral("GL1006");
inline const QString kBusy = QStringLiteral("网络共享冲突，请稍候再试！");

// The upper bounds in days of intervals 1 to 5; interval 6 is beyond the fifth.
using Bounds = std::array<int, 5>;
Bounds DefaultBounds();  // 30, 60, 90, 120, 365

// "1-30 天", "31-60 天" … "366 天以上".
QStringList Labels(const Bounds& b);
// The whole set rising strictly: "" or the first pair that does not
// ("第3账龄区间的天数大于第4账龄区间的天数，请重输！", "…等于第…").
QString CheckBounds(const Bounds& b);

// A fifth digit typed into a bound.
inline const QString kTooManyDigitsTyped = QStringLiteral("输入的数字超过了四位！");
// A bound entered as `text` on interval k (0..4), the others as `b` holds
// them: "" when accepted, else the first refusal of: not a number
// ("输入了非法的字符！"), negative ("禁止输入负数！"), zero
// ("账龄区间的天数禁止输入零天！"), more than four digits ("输入位数大于四位！"),
// smaller than the bound above ("比前一账龄区间的天数小，请重输！"), and the
// first bound above the second ("第1账龄区间的天数大于第2账龄区间的天数，请重输！").
// An empty text is no entry and passes.
QString CheckEntry(const Bounds& b, int k, const QString& text);

// The stored bounds; the defaults when the table is empty, and a bound the
// table lacks taken from them. Makes the table in a set that has none.
// Throws DbError.
Bounds LoadBounds(DbConnection& conn);
// Rewrites the five rows in one transaction under the account set's aging
// lock. A refused lock or a busy database is tried again after `pause`
// (at most ten attempts in all, then kBusy under "网络信息"); any other
// failure is said as it is. True when stored.
bool StoreBounds(LedgerEnv& env, const Bounds& b, EngineReporter& reporter,
                 const std::function<void()>& pause = {});

struct AgeQuery {
  QString account;  // an end account with person accounting
  QDate cutoff;
  bool unclearedOnly = false;  // lines without a clearing mark only
  bool foreign = false;        // the foreign-currency analysis
  Bounds bounds = DefaultBounds();
};

enum class AgeRowKind { Person, Count, Total, Percent };

struct AgeRow {
  AgeRowKind kind = AgeRowKind::Person;
  QString deptCode, deptName, personCode, personName;  // the texts of the summary rows in personName
  Money home, foreign;                                 // the balances; the count row's count
  // The intervals of the analysed currency; counts as whole units on the
  // count row, shares in percent (four places) on the percent row.
  std::array<Money, 6> intervals{};
};

// Takes `offset` off the oldest interval first; each interval stays zero or
// above and the six add up to their sum less the offset (all zero when the
// offset is not smaller than the sum).
std::array<Money, 6> OffsetOldestFirst(std::array<Money, 6> amounts, Money offset);
// The same over any number of slots, oldest last, in place (the customer
// and supplier aging keeps its own ranges); nothing when empty.
void OffsetOldestFirst(std::span<Money> amounts, Money offset);

// The persons with a positive open balance in key order, then "人    数",
// "合    计" and "百分比(%)". Throws DbError.
// The account's balance side and currency come from the chart.
std::vector<AgeRow> Analyse(LedgerEnv& env, const AgeQuery& q);
// The same over `conn` for an account on the debit (or credit) side; the
// foreign analysis only where the account keeps a currency (`foreign`).
std::vector<AgeRow> Analyse(DbConnection& conn, const AgeQuery& q, bool debitSide, bool foreign);

// The statement and values of the grouped read (for the plan a benchmark prints).
struct Statement {
  QString text;
  QVariantList params;
};
Statement AnalysisStatement(const AgeQuery& q, bool debitSide);

// The grid: headings (部门, 姓名, 余额 or 折合本位币余额 and 外币余额, the six
// labels) and a row's cells ("##,##0.00", zero empty).
QStringList Headings(const AgeQuery& q);
QStringList Cells(const AgeRow& row, bool foreign);

}  // namespace GrAge
