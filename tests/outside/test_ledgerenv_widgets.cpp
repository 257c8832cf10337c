// Account lists for combos and the date-box check on real widgets.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "ledgerenv_fixture.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace {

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
       false,
       {QStringLiteral("1002 银行存款"), QStringLiteral("100201 工商银行"),
        QStringLiteral("10020101 基本户")}},
      {34, true, {QStringLiteral("10020101 基本户")}},
      {15, false, {QStringLiteral("1122 应收账款")}},
      {16, false, {QStringLiteral("2202 应付账款")}},
      {11, false, {QStringLiteral("6602 管理费用")}},
      {18, false, {QStringLiteral("1604 在建工程")}},
      {14, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(e.KmComboItems(c.kind, {}, c.endOnly), c.want) << c.kind;
  EXPECT_EQ(e.KmComboItems(18, QStringLiteral("01")), QStringList()) << "another project class";
  EXPECT_EQ(e.KmComboItems(0).size(), 8);
  EXPECT_EQ(e.KmComboItems(44), e.KmComboItems(0));
}

TEST_F(LedgerEnvTest, FillKmComboSelectsTheFirstAccount) {
  LedgerEnv& e = Bind();
  QComboBox combo;
  combo.addItem(QStringLiteral("旧项目"));
  LedgerEnvWidgets::FillKmCombo(e, &combo, 34, {}, true);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.currentText(), QStringLiteral("10020101 基本户"));
}

TEST(LedgerEnvWidgetsDate, CheckDateBoxRefusesAndTellsWhy) {
  const LedgerEnv e;
  QLineEdit box;
  box.setText(QStringLiteral("2026/3/5"));
  EXPECT_TRUE(LedgerEnvWidgets::CheckDateBox(e, &box));

  box.setText(QStringLiteral("2026-02-30"));
  QString shown;
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  EXPECT_FALSE(LedgerEnvWidgets::CheckDateBox(e, &box));
  EXPECT_EQ(shown, LedgerEnvWidgets::BadDateText());
  EXPECT_EQ(box.selectedText(), QStringLiteral("2026-02-30")) << "the text is selected for retyping";

  box.setText(QString());
  EXPECT_FALSE(LedgerEnvWidgets::CheckDateBox(e, &box, false));
}

}  // namespace
