// Account lists for combos and the date-box check on real widgets.
#include <QComboBox>
#include <QLineEdit>

#include "ledgerenv_fixture.h"
#include "outside/EngineReporter.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace {

// Each row gives a kind, the leaf switch endOnly and the exact list expected, in order. An entry
// is the account's code, one blank and its name, so a renamed fixture account breaks its row.
TEST_F(LedgerEnvTest, AccountListsByAuxiliaryKind) {
  LedgerEnv& e = Bind();
  struct Case {
    int kind;
    bool endOnly;
    QStringList want;
  };
  const Case cases[] = {
      {33, false, {QStringLiteral("1001 库存现金")}},
      {34,
       true,
       {QStringLiteral("10020101 基本户"), QStringLiteral("100202 中国银行美元户")}},  // by code text
      {15, false, {QStringLiteral("1122 应收账款")}},
      {16, false, {QStringLiteral("2202 应付账款")}},
      {14, false, {QStringLiteral("122101 备用金")}},
      {11, false, {QStringLiteral("660201 办公费"), QStringLiteral("660202 差旅费")}},
      {18, false, {QStringLiteral("1604 在建工程")}},
      {22, false, {}},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the kind is printed to tell which row
  // failed.
  for (const Case& c : cases) EXPECT_EQ(e.KmComboItems(c.kind, {}, c.endOnly), c.want) << c.kind;
  EXPECT_EQ(e.KmComboItems(18, QStringLiteral("98")), QStringList()) << "another project class";
  EXPECT_EQ(e.KmComboItems(34).size(), 4) << "bank accounts of every grade";
  // The count is read from the table, so kind 0 must list one entry for each account, however many
  // the fixture holds.
  EXPECT_EQ(e.KmComboItems(0).size(), acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt());
  EXPECT_EQ(e.KmComboItems(44), e.KmComboItems(0));
}

TEST_F(LedgerEnvTest, FillKmComboSelectsTheFirstAccount) {
  LedgerEnv& e = Bind();
  QComboBox combo;
  // The stale entry shows that filling replaces the list: with it left in, the count below would
  // be 2.
  combo.addItem(QStringLiteral("旧项目"));
  LedgerEnvWidgets::FillKmCombo(e, &combo, 33);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.currentText(), QStringLiteral("1001 库存现金"));
}

TEST(LedgerEnvWidgetsDate, CheckDateBoxRefusesAndTellsWhyThroughTheReporter) {
  const LedgerEnv e;
  QLineEdit box;
  RecordingReporter reporter;
  // Slashes and a month or day of one digit are accepted.
  box.setText(QStringLiteral("2026/3/5"));
  EXPECT_TRUE(LedgerEnvWidgets::CheckDateBox(e, &box, &reporter));
  EXPECT_TRUE(reporter.said.isEmpty());

  // Well formed, but February has no 30th, so the calendar decides and not the pattern.
  box.setText(QStringLiteral("2026-02-30"));
  EXPECT_FALSE(LedgerEnvWidgets::CheckDateBox(e, &box, &reporter));
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].icon, EngineReporter::Icon::Information);
  EXPECT_EQ(reporter.said[0].caption, QStringLiteral("提示信息"));
  EXPECT_EQ(reporter.said[0].text, LedgerEnvWidgets::BadDateText());
  EXPECT_EQ(box.selectedText(), QStringLiteral("2026-02-30")) << "the text is selected for retyping";

  // Without a reporter the box is refused the same way, silently.
  box.setText(QString());
  // Empty text is refused too. The size checked next is still 1 from the refusal before.
  EXPECT_FALSE(LedgerEnvWidgets::CheckDateBox(e, &box, nullptr));
  EXPECT_EQ(reporter.said.size(), 1);
}

}  // namespace
