// The department multi-column ledger's conditions and rows: the parent
// accounts offered, the refusals of 确认 and of the saved-condition buttons
// as a table, the saved condition "BMD" there and back, and golden rows of
// one department over the fixture year in both analyses.
#include <gtest/gtest.h>

#include "DeptMultiFixture.h"
#include "dept/DeptMulti.h"
#include "outside/EngineReporter.h"

namespace {

class DeptMultiTest : public DeptMultiFixture {
 protected:
  // The rows of a run, one a line, cells joined by "|" with the empty
  // cells at the end left out.
  QString Rows(const DeptMulti::DlCond& c, books::BookResult* result = nullptr) {
    basDLZ::DlLedger ledger(conn());
    EXPECT_TRUE(ledger.InitDlCols(basDLZ::DlMode::Dept, c.account, c.amount));
    ledger.InitDlGrid(basDLZ::DlWidths{}, std::nullopt, set_->year());
    headings_.clear();
    for (const basDLZ::DlGridColumn& g : ledger.Layout().columns) headings_ << g.top + QLatin1Char('/') + g.bottom;
    const books::BookResult r = ledger.LoadDlData(DeptMulti::Query(c), reporter_);
    if (result) *result = r;
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    QStringList out;
    for (int i = 0; i < ledger.Rows().Size(); ++i) {
      QStringList cells = ledger.RowTexts(i);
      while (!cells.isEmpty() && cells.constLast().isEmpty()) cells.removeLast();
      out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
  }
  DeptMulti::DlCond Cond(const QString& dept, int m1, int m2, bool include = false, bool amount = false) {
    DeptMulti::DlCond c;
    const DeptGeneral::CondCheck r = DeptMulti::Check(Env(), QStringLiteral("6602 管理费用"), dept, include, false, c);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    c.m1 = m1;
    c.m2 = m2;
    c.amount = amount;
    return c;
  }
  QStringList headings_;
  RecordingReporter reporter_;
};

TEST_P(DeptMultiTest, TheParentAccountsOfTheDepartmentAccountsEachOnce) {
  EXPECT_EQ(DeptMulti::ParentAccounts(Env()), QStringList{QStringLiteral("6602 管理费用")});
}

TEST_P(DeptMultiTest, WhatConfirmAndTheSavedConditionButtonsRefuse) {
  const struct {
    const char* account;
    const char* dept;
    bool include, forSave;
    const char* message;  // "" passes
    int focus;
  } cases[] = {
      {"6602 管理费用", "", false, false, "部门不能为空！", 1},
      {"6602 管理费用", "  ", false, true, "部门为空，不能保存或增加！", 1},
      {"6602 管理费用", "研发部", false, false, "非法部门！", 1},
      {"6602 管理费用", "99", false, true, "部门非法，不能保存或增加！", 1},
      {"6602 管理费用", "后勤部", false, false, "部门(04 后勤部)下的科目(6602 管理费用)无发生，请重新选择！", 3},
      // A department with nothing may still be saved.
      {"6602 管理费用", "后勤部", false, true, "", 0},
      {"6602 管理费用", "行政部", false, false, "", 0},
      {"6602 管理费用", "01", true, false, "", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.dept) + (k.forSave ? " (save)" : ""));
    DeptMulti::DlCond c;
    const DeptGeneral::CondCheck r = DeptMulti::Check(Env(), QString::fromUtf8(k.account), QString::fromUtf8(k.dept),
                                                      k.include, k.forSave, c);
    EXPECT_EQ(r.message, QString::fromUtf8(k.message));
    EXPECT_EQ(r.ok, QString::fromUtf8(k.message).isEmpty());
    EXPECT_EQ(r.focus, k.focus);
    if (r.ok) {
      EXPECT_EQ(c.account, QStringLiteral("6602"));
    }
  }
  DeptMulti::DlCond c;
  ASSERT_TRUE(DeptMulti::Check(Env(), QStringLiteral("6602 管理费用"), QStringLiteral("01"), true, false, c).ok);
  EXPECT_EQ(c.dept.code, QStringLiteral("01"));
  EXPECT_EQ(c.dept.name, QStringLiteral("行政部"));
}

TEST_P(DeptMultiTest, TheSavedConditionKeepsAParentWithLikeAndAStar) {
  DeptMulti::DlCond c = Cond(QStringLiteral("行政部"), 2, 3, true, true);
  const QList<CondItem> items = DeptMulti::Items(c, false);
  QStringList shown;
  for (const CondItem& i : items) shown << QString::number(i.ObjectNum) + i.Operator + i.Value;
  EXPECT_EQ(shown, QStringList({"1like6602*", "2=01", "3>=2", "4<=3", "5金额", "61"}));
  EXPECT_EQ(DeptMulti::Items(c, true).first().Operator, QStringLiteral("="));
  EXPECT_EQ(DeptMulti::Items(c, true).first().Value, QStringLiteral("6602"));
  EXPECT_EQ(DeptMulti::AccountOfItem(items.first().Value), QStringLiteral("6602"));
  EXPECT_EQ(DeptMulti::MonthCaption(Env(), c), QStringLiteral("月份：") + Env().MonthComboItems().value(1) +
                                                   QLatin1Char('-') + Env().MonthComboItems().value(2));
}

// 行政部 over the quarter: the opening brought forward, January's voucher of
// both sub-accounts on one row, February's return, month and cumulative
// rows; 财务部's line and the unposted one stay out.
TEST_P(DeptMultiTest, GoldenRowsOfOneDepartment) {
  const QString rows = Rows(Cond(QStringLiteral("行政部"), 1, 3));
  EXPECT_EQ(headings_.mid(4).join(QLatin1Char(',')).toStdString(),
            "借方/借方,贷方/贷方,方向/方向,余额/余额,办公费(660201)/办公费(660201),差旅费(660202)/差旅费(660202)");
  // Balance analysis: the opening lies in its column and in the cumulative
  // figures; a return on the debit column's account counts against it.
  EXPECT_EQ(rows.toStdString(),
            "|||上年结转|||借|300.00|300.00\n"
            "01|05|记-0001|办公用品|100.00||借|400.00|100.00\n"
            "01|05|记-0001|出差|40.00||借|440.00||40.00\n"
            "01|||本月合计|140.00||借|440.00|100.00|40.00\n"
            "01|||本年累计|140.00||借|440.00|400.00|40.00\n"
            "02|10|记-0001|退回||20.00|借|420.00|-20.00\n"
            "02|||本月合计||20.00|借|420.00|-20.00\n"
            "02|||本年累计|140.00|20.00|借|420.00|380.00|40.00");
}

TEST_P(DeptMultiTest, UnpostedLinesAndAmountAnalysis) {
  // From February with the unposted line: the opening is the balance at
  // the start month, the unposted line marked.
  EXPECT_EQ(Rows(Cond(QStringLiteral("01"), 2, 3, true)).toStdString(),
            "|||期初余额|||借|440.00|400.00|40.00\n"
            "02|10|记-0001|退回||20.00|借|420.00|-20.00\n"
            "02|||本月合计||20.00|借|420.00|-20.00\n"
            "02|||本年累计|140.00|20.00|借|420.00|380.00|40.00\n"
            "03|20|记-0001|*未记账|10.00||借|430.00||10.00\n"
            "03|||本月合计|10.00||借|430.00||10.00\n"
            "03|||本年累计|150.00|20.00|借|430.00|380.00|50.00");
  // Amount analysis: a column takes its own side only and no opening.
  EXPECT_EQ(Rows(Cond(QStringLiteral("01"), 1, 2, false, true)).toStdString(),
            "|||上年结转|||借|300.00\n"
            "01|05|记-0001|办公用品|100.00||借|400.00|100.00\n"
            "01|05|记-0001|出差|40.00||借|440.00||40.00\n"
            "01|||本月合计|140.00||借|440.00|100.00|40.00\n"
            "01|||本年累计|140.00||借|440.00|100.00|40.00\n"
            "02|10|记-0001|退回||20.00|借|420.00\n"
            "02|||本月合计||20.00|借|420.00\n"
            "02|||本年累计|140.00|20.00|借|420.00|100.00|40.00");
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptMultiTest, kTestEngines, TestEngineName);

}  // namespace
