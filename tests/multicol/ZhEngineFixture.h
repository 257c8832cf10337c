// The vouchers and definition of the comprehensive computation's tests and
// windows: two balance-showing groups over expenses and goods, posted
// through April with one unposted line, and the rows of a run as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DlEngineFixture.h"
#include "ZhBuilders.h"
#include "multicol/ZhEngine.h"
#include "multicol/ZhLayout.h"
#include "outside/LedgerEnv.h"

using namespace basSynDL;
using namespace zhtest;

class ZhEngineTest : public dltest::DlTest {
 protected:
  void SetUp() override {
    DlTest::SetUp();
    env = std::make_unique<LedgerEnv>();
    env->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
              QDate(set_->year(), 12, 31));
  }
  void TearDown() override {
    env.reset();
    DlTest::TearDown();
  }

  // 费用 (6601, balances) with 广告费 by amount and 运输费 by balance on the
  // debit side; 商品 (1405, balances) with 甲商品 on both sides with
  // quantities; 净额 = 费用借合计 - 商品贷合计, 比率 = 费用借合计 / 商品_甲商品出.
  static SynDef Def() {
    SynDef d;
    d.gGroups = {Group(1, "费用", "6601", true), Group(2, "商品", "1405", true)};
    d.gSubCols = {Sub(1, "660101", "广告费"), Sub(1, "660102", "运输费", true, false),
                  Sub(2, "140501", "甲商品入", true, true, "", "", 1),
                  Sub(2, "140501", "甲商品出", false, true, "", "", 1)};
    d.gCalcCols = {Calc(1, "净额"), Calc(2, "比率")};
    d.gCalcOps = {Operand(1, 1, U("费用借合计"), "-"), Operand(1, 2, U("商品贷合计")),
                  Operand(2, 1, U("费用借合计"), "/"), Operand(2, 2, U("商品_甲商品出"))};
    return d;
  }

  // Rows as text: kind letter, then "column=text" of the non-empty cells.
  QString Run(SynDef d, const ZhQuery& q, books::BookResult* result = nullptr, int stopAfter = -1) {
    std::array<QString, 10> names;
    const ZhLayout layout = InitSynGrid(d, names, basDLZ::DlWidths{}, set_->year());
    QString out;
    int rows = 0;
    const auto r = LoadSynData(*env, d, layout, q, reporter_, [&](const ZhRow& row) {
      static const char kinds[] = {'O', 'L', 'M', 'Y'};
      out += QLatin1Char(kinds[int(row.kind)]);
      if (row.unposted) out += QLatin1Char('*');
      for (int c = 0; c < row.cells.size(); ++c)
        if (!row.cells[c].isEmpty()) out += QStringLiteral(" %1=%2").arg(c).arg(row.cells[c]);
      out += QLatin1Char('\n');
      return ++rows != stopAfter;
    });
    if (result) *result = r;
    return out;
  }

  void Vouchers() {
    using dltest::Line;
    Opening(QStringLiteral("140501"), QStringLiteral("借"), 100000, 0, 10);
    Voucher(1, QStringLiteral("记"), 5,
            {Line{QStringLiteral("660101"), 5000, 0}, Line{QStringLiteral("140501"), 0, 5000, 0, 1}});
    Voucher(3, QStringLiteral("记"), 8,
            {Line{QStringLiteral("660102"), 3000, 0}, Line{QStringLiteral("140501"), 0, 3000, 0, 0.5}});
    Voucher(3, QStringLiteral("记"), 9,
            {Line{QStringLiteral("140501"), 20000, 0, 0, 2}, Line{QStringLiteral("660102"), 0, 20000}});
    Voucher(4, QStringLiteral("记"), 2,
            {Line{QStringLiteral("660101"), 1000, 0}, Line{QStringLiteral("140502"), 0, 1000}});
    PostThrough(4);
    Voucher(4, QStringLiteral("记"), 20,
            {Line{QStringLiteral("660101"), 500, 0}, Line{QStringLiteral("140502"), 0, 500}});
  }

  std::unique_ptr<LedgerEnv> env;
};
