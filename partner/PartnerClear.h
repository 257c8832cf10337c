// Clearing of customer and supplier accounts (客户往来两清 / 供应商往来两清):
// the individual clearing engine keyed by (account, partner), with the
// many-to-many pass in front of its passes. Lines sharing the chosen keys
// (project, department, bill number) are cleared together when their
// debits equal their credits; then 专认 by bill number, 逐笔 and 全额. The
// marks are those of the individual clearing (null open, 1..12 automatic,
// 13..24 by hand) in iflagperson, on lines carrying the side's partner.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "individual/GrClear.h"
#include "individual/GrClearAuto.h"
#include "partner/PartnerBooks.h"

class EngineReporter;
class LedgerEnv;

namespace partner {

// The clearing scope of a side: accounts flagged bcus / bsup, key ccus_id
// / csup_id, marks in iflagperson, locks held under "GL1603" / "GL1703"
// ("CV1603" / "CV1703" in "WL", none in other run modes).
GrClear::ClearScope ClearScopeOf(Side side, const QString& runMode);

// The switches and restrictions of an automatic clearing run.
struct AutoOptions {
  int month = 12;  // lines of periods up to it take part
  bool byDept = false, byItem = false, byBill = false;
  QString dept, item, bill;  // the many-to-many pass restricted to these; empty: all
  bool byBillPass = true;    // 专认勾对
  bool oneToOne = true;      // 逐笔勾对
  bool runningTotal = true;  // 全额勾对
  bool AnyKey() const { return byDept || byItem || byBill; }
};

// The many-to-many pass over one partner's lines: the open lines sharing
// every chosen key (a line without a value of a chosen key takes no part; a
// given restriction leaves other lines out) are cleared
// together, with the period of their latest date, when their debits equal
// their credits and are not zero. Nothing when no key is chosen.
int ClearManyToMany(std::vector<GrClear::OpenLine>& lines, const AutoOptions& o);
// 专认勾对 of the partner clearing: the many-to-many pass by bill number alone.
int ClearByBillNumber(std::vector<GrClear::OpenLine>& lines);

// The four passes in their order; an unchosen one clears nothing, so that
// every result row has one count per pass at a fixed place.
enum PassIndex { kManyToMany = 0, kByBill = 1, kOneToOne = 2, kRunningTotal = 3 };
std::vector<GrClear::ClearPass> PartnerPasses(const AutoOptions& o);

// Runs the automatic clearing of every account and partner of the side.
GrClear::AutoResult AutoClear(LedgerEnv& env, Side side, const QString& runMode, const AutoOptions& o,
                              EngineReporter& reporter);

// The cells of a result row: "code(name)", the partner's short name, then
// 专认, 逐笔, 全额 and the many-to-many count under each chosen key of
// 部门, 项目 and 票号; a zero count is an empty cell.
QStringList ResultHeaders(Side side);
QStringList ResultCells(LedgerEnv& env, Side side, const GrClear::KeyCount& row, const AutoOptions& o);

// The undo back to `month` over every account of the side, under the
// side's clearing locks; -1 when another station holds one (reported).
int UndoToMonth(LedgerEnv& env, Side side, const QString& runMode, int month, EngineReporter& reporter);

}  // namespace partner
