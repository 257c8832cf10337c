// The comprehensive multi-column ledger's computation: the openings of the
// sub-columns and groups, one run of the book engine over the lines of the
// sub-column accounts, each line matched to its sub-column with every
// balance-showing group's balance on its row, and after each month with
// rows 本月合计 and 本年累计 with their calculated columns. Rows go to a
// sink as they are made; nothing of the ledger is held.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "books/BookCondition.h"
#include "books/BookSink.h"
#include "multicol/ZhDef.h"
#include "multicol/ZhLayout.h"

class EngineReporter;
class LedgerEnv;

namespace basSynDL {

struct ZhQuery {
  bool includeUnposted = false;  // 包含未记账凭证
  int startMonth = 1, endMonth = 12;
  // The auxiliary kind and code of the query (the code resolved), and
  // whether the definition fixes the kind: only then are the sub-columns'
  // fixed codes tested on the lines.
  SynAss assKind = SynAss::None;
  QString itemClass, assCode;
  bool assFixed = false;
  int quanDecimals = 2, priceDecimals = 2;
};

struct ZhRow {
  enum class Kind { Opening, Line, MonthTotal, YearTotal };
  Kind kind = Kind::Line;
  QStringList cells;  // one text per grid column
  // A line row: its voucher's keys (the drill) and whether it is unposted
  // (shown light green); the year is "" on every other row.
  QString year;
  bool unposted = false;
  int period = 0;
  QDate date;
  QString csign;
  int inoId = 0;
};

// The book condition of the lines `def` reads for `query`: the list of the
// sub-columns' accounts over the months, with the query's auxiliary item.
books::BookCondition SynLinesCondition(const SynDef& def, const ZhQuery& query);

// Computes the ledger of `def` (laid out as `layout`) for `query`, handing
// each row to `sink` (false from it stops). A stop asked through `reporter`
// or the sink ends the run after the line being read: no total rows for
// that month. A database failure ends it with a Failed result and its text.
books::BookResult LoadSynData(LedgerEnv& env, SynDef& def, const ZhLayout& layout, const ZhQuery& query,
                              EngineReporter& reporter, const std::function<bool(const ZhRow&)>& sink);

}  // namespace basSynDL
