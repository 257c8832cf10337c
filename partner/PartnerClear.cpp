// Customer and supplier clearing; see PartnerClear.h.
#include "partner/PartnerClear.h"

#include <map>
#include <tuple>

#include "outside/LedgerEnv.h"
#include "partner/PartnerQuery.h"

namespace partner {

// Fits customer and supplier accounts to the shared GrClear engine. The side and run mode become a
// clearing scope, the options become a list of four passes, and both go to the engine together
// with the last month. The passes run over one vector of open lines, and the many-to-many pass
// skips lines that already carry a mark. The result cells read the counts back by pass position,
// so the order of the list and PassIndex must agree.
GrClear::ClearScope ClearScopeOf(Side side, const QString& runMode) {
  const bool cus = side == Side::Customer;
  GrClear::ClearScope s{cus ? QStringLiteral("bcus") : QStringLiteral("bsup"), QStringLiteral("iflagperson"),
                        {SideColumn(side)}, ToolFunctionId(SideTool::Clearing, side, runMode)};
  s.nothingOpen = QStringLiteral("该单位无往来发生，无法进行两清！");
  return s;
}

int ClearManyToMany(std::vector<GrClear::OpenLine>& lines, const AutoOptions& o) {
  if (!o.AnyKey()) return 0;
  using Key = std::tuple<QString, QString, QString>;
  // Lines come in date order, so a group's last member is its latest.
  std::map<Key, std::vector<size_t>> groups;
  for (size_t i = 0; i < lines.size(); ++i) {
    const GrClear::OpenLine& l = lines[i];
    if (l.mark != 0) continue;
    // A line without a value of a chosen key shares it with no other line.
    const auto apart = [](bool chosen, const QString& value, const QString& only) {
      return chosen && (value.isEmpty() || (!only.isEmpty() && value != only));
    };
    if (apart(o.byBill, l.bill, o.bill) || apart(o.byDept, l.dept, o.dept) || apart(o.byItem, l.item, o.item))
      continue;
    // An unchosen key is stored as an empty string and so splits nothing. With department and bill
    // chosen, lines of department 01 and bill 77 share the key ("", "01", "77") whatever their
    // projects.
    groups[{o.byItem ? l.item : QString(), o.byDept ? l.dept : QString(), o.byBill ? l.bill : QString()}]
        .push_back(i);
  }
  return GrClear::ClearBalancedGroups(lines, groups, false);
}

int ClearByBillNumber(std::vector<GrClear::OpenLine>& lines) {
  // Fresh options carry no bill restriction, so this pass covers every bill number even when the
  // many-to-many pass was limited to one.
  AutoOptions o;
  o.byBill = true;
  return ClearManyToMany(lines, o);
}

std::vector<GrClear::ClearPass> PartnerPasses(const AutoOptions& o) {
  const auto none = [](std::vector<GrClear::OpenLine>&) { return 0; };
  std::vector<GrClear::ClearPass> p;
  // The options are captured by value, so the pass does not depend on the caller's object staying
  // alive.
  p.push_back([o](std::vector<GrClear::OpenLine>& lines) { return ClearManyToMany(lines, o); });
  p.push_back(o.byBillPass ? GrClear::ClearPass(&ClearByBillNumber) : GrClear::ClearPass(none));
  p.push_back(o.oneToOne ? GrClear::ClearPass(&GrClear::ClearOneToOne) : GrClear::ClearPass(none));
  p.push_back(o.runningTotal ? GrClear::ClearPass(&GrClear::ClearRunningTotal) : GrClear::ClearPass(none));
  return p;
}

GrClear::AutoResult AutoClear(LedgerEnv& env, Side side, const QString& runMode, const AutoOptions& o,
                              EngineReporter& reporter) {
  return GrClear::AutoClear(env, ClearScopeOf(side, runMode), PartnerPasses(o), o.month, reporter);
}

QStringList ResultHeaders(Side side) {
  return {QStringLiteral("科目"),     SideWord(side),           QStringLiteral("专认勾对"),
          QStringLiteral("逐笔勾对"), QStringLiteral("全额勾对"), QStringLiteral("部门勾对"),
          QStringLiteral("项目勾对"), QStringLiteral("票号勾对")};
}

QStringList ResultCells(LedgerEnv& env, Side side, const GrClear::KeyCount& row, const AutoOptions& o) {
  const auto count = [&](int pass, bool shown = true) {
    // A row with fewer counts than passes gives an empty cell instead of a read past the end.
    const int n = shown && pass < static_cast<int>(row.cleared.size()) ? row.cleared[pass] : 0;
    return n == 0 ? QString() : QString::number(n);
  };
  return {row.code + QLatin1Char('(') + env.GetKmName(row.code) + QLatin1Char(')'),
          DwName(env, side, row.keys.value(0)),
          count(kByBill),
          count(kOneToOne),
          count(kRunningTotal),
          count(kManyToMany, o.byDept),
          count(kManyToMany, o.byItem),
          count(kManyToMany, o.byBill)};
}

int UndoToMonth(LedgerEnv& env, Side side, const QString& runMode, int month, EngineReporter& reporter) {
  return GrClear::UndoToMonth(env, ClearScopeOf(side, runMode), month, reporter);
}

}  // namespace partner
