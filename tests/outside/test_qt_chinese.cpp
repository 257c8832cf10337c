// Qt's standard buttons read in Chinese once the programs' start-up has
// installed Qt's translations (the test entry does the same).
#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// "是(&Y)" and "&Yes" both lose their mnemonic marks.
QString Shown(const QAbstractButton* button) {
  QString text = button->text();
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  text.remove(QLatin1Char('&'));
  return text;
}
}  // namespace

TEST(QtChinese, MessageBoxButtonsReadInChinese) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("系统提示"), QStringLiteral("是否继续？"),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  box.show();
  EXPECT_EQ(Shown(box.button(QMessageBox::Ok)), QStringLiteral("确定"));
  EXPECT_EQ(Shown(box.button(QMessageBox::Cancel)), QStringLiteral("取消"));
  EXPECT_EQ(Shown(box.button(QMessageBox::Yes)), QStringLiteral("是"));
  EXPECT_EQ(Shown(box.button(QMessageBox::No)), QStringLiteral("否"));
}
