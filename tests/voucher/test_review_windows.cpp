// The review windows over the engines: the conditions window's checks and
// search, the list's counts and its cancel of audit, the entry window's
// audit commands and batch, and the compare audit with its table. Each
// window is also left as a picture in the artefact folder.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "ReviewFixture.h"
#include "voucher/VoucherLogin.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmInfor.h"
#include "voucher/ui/frmPZT.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmYHCheck.h"
#include "voucher/ui/frmpzcx.h"

namespace {

class GrantingLogin : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};

void Picture(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(dir + QLatin1Char('/') + name);
}

// Runs `step` on the next modal window once it is open (the work before it
// may run the event loop itself).
void OnNextModal(std::function<void(QWidget*)> step) {
  QTimer::singleShot(10, [step] {
    if (QWidget* w = QApplication::activeModalWidget())
      step(w);
    else
      OnNextModal(step);
  });
}

class ReviewWindowTest : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    env_->user = QStringLiteral("auditor");
    for (int no = 1; no <= 4; ++no) Voucher2(3, no, {{"cdigest", QStringLiteral("报销差旅费%1").arg(no)}});
    SetStored(3, 2, "ccheck = 'auditor'");
    SetStored(3, 4, "iflag = 2");
    task_.PzState = 1;
    task_.CurAuthId = QStringLiteral("GL0204");
    task_.EditState = 0;
  }
  QList<VouchListRow> Month3() {
    VouchQueryCond c;
    c.month = 3;
    return VoucherQuery::Search(conn_, c);
  }
};

TEST_F(ReviewWindowTest, ConditionsWindowRefusesBadValuesAndLeavesTheFoundList) {
  frmpzcx w(*env_, msg_, task_, 3);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("凭证审核"));
  EXPECT_TRUE(w.optBooked->isHidden());
  EXPECT_TRUE(w.cmdFZX->isHidden());
  w.txtNo->setText(QStringLiteral("99999"));
  w.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证号超出限制范围<32767"));
  w.txtNo->setText(QStringLiteral("32767"));
  w.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("没有符合条件的凭证"));
  w.txtNo->clear();
  // A bad date counts only in date mode.
  w.txtBeginDate->setText(QStringLiteral("2026.13.01"));
  w.optDate->setChecked(true);
  w.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("起始日期不合法"));
  w.OptMonth->setChecked(true);
  msg_.shown.clear();
  w.cmdOK_Click();
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
  EXPECT_EQ(w.Cancelled(), 0);
  EXPECT_FALSE(w.NotYetConfirmed());
  EXPECT_EQ(w.Rows().size(), 4);
  // The query task offers the line conditions and starts on posted vouchers.
  task_.PzState = 2;
  frmpzcx query(*env_, msg_, task_, 3);
  EXPECT_EQ(query.windowTitle(), QStringLiteral("凭证查询"));
  EXPECT_TRUE(query.optBooked->isChecked());
  query.cmdFZX_Click();
  query.txtCusTomer->setText(QStringLiteral("C99"));
  query.cmdOK_Click();
  EXPECT_EQ(msg_.Last(), QStringLiteral("客户不合法"));
  query.txtCusTomer->setText(QStringLiteral("o'brien|"));  // pasted: taken literally, never as SQL
  query.txtCusTomer->clear();
  query.txtDigest->setText(QStringLiteral("差旅费3"));
  query.optBook->setChecked(true);
  query.cmdOK_Click();
  ASSERT_EQ(query.Rows().size(), 1);
  EXPECT_EQ(query.Rows()[0].ino_id, 3);
  query.show();
  Picture(&query, QStringLiteral("review_conditions.png"));
}

TEST_F(ReviewWindowTest, ListCountsItsAuditedVouchersAndCancelsTheOperatorsAudit) {
  frmPZT list(*env_, msg_, task_, Month3());
  GrantingLogin login;
  list.SetLogin(&login);
  EXPECT_EQ(list.labSHSum->text(), QStringLiteral("凭证共 4 张"));
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 1 张"));
  EXPECT_EQ(list.labSH->text(), QStringLiteral("未审核 3 张"));
  VouchListModel* m = list.Model();
  EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("记 - 0002"));
  EXPECT_EQ(m->data(m->index(3, 8), Qt::DisplayRole).toString(), QStringLiteral("有错"));
  EXPECT_EQ(m->data(m->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("100.00"));
  EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
  list.show();
  Picture(&list, QStringLiteral("review_list.png"));
  // An unaudited row: nothing happens.
  list.SetCurrentRow(0);
  list.cmdNoCheck_Click();
  EXPECT_TRUE(msg_.shown.isEmpty());
  list.SetCurrentRow(1);
  list.cmdNoCheck_Click();
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 0 张"));
  EXPECT_EQ(list.labSH->text(), QStringLiteral("未审核 4 张"));
  EXPECT_FALSE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
  list.SetCurrentRow(2);
  list.cmdOK_Click();
  EXPECT_EQ(list.Chosen(), 2);
  EXPECT_EQ(list.Cancelled(), 0);
}

TEST_F(ReviewWindowTest, EntryWindowAuditsMovesOnAndRunsTheBatch) {
  frmPz w(*env_, msg_, task_);
  w.SetLoginDate(QDate(2026, 3, 10));
  w.SetReviewList(Month3(), 0, nullptr);
  ASSERT_TRUE(w.OpenByState());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("审核凭证"));
  EXPECT_TRUE(w.Action(QStringLiteral("menuSHpz"))->isEnabled());
  w.ToolbarClick(QStringLiteral("Key4"));  // 审核
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_EQ(w.Head().ino_id, 2);  // moved on to the next voucher
  w.ToolbarClick(QStringLiteral("Key4"));
  EXPECT_EQ(msg_.Last(), QStringLiteral("已复核凭证不需再次复核"));
  w.ToolbarClick(QStringLiteral("Key5"));  // 取消审核 of the own audit
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());
  EXPECT_EQ(w.Bill()->HeadText(9), QString());
  w.ToolbarClick(QStringLiteral("Key6"));  // 标错
  EXPECT_EQ(Stored(3, 2, "iflag").toInt(), 2);
  w.show();
  Picture(&w, QStringLiteral("review_audit_window.png"));
  QString summary;
  OnNextModal([&summary](QWidget* m) {
    if (auto* infor = qobject_cast<frmInfor*>(m)) {
      summary = infor->Label1->text();
      Picture(infor, QStringLiteral("review_batch_result.png"));
    }
    m->close();
  });
  w.BatchReview(frmPz::BatchKind::Audit);
  EXPECT_EQ(Stored(3, 3, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_TRUE(Stored(3, 2, "ccheck").isNull());  // marked in error
  EXPECT_EQ(summary, QStringLiteral("本次共选择[ 4 ]张凭证进行审核\r\n原已审核凭证有[ 1 ]张\r\n本次审核成功的凭证有[ 1 ]张\r\n"
                                    "本次未能审核的凭证有[ 2 ]张"));
}

TEST_F(ReviewWindowTest, CompareAuditAuditsAgreeingLinesAndShowsWhereTheyDiffer) {
  frmPZT list(*env_, msg_, task_, Month3());
  GrantingLogin login;
  list.SetLogin(&login);
  list.SetCurrentRow(0);
  frmYHCheck check(*env_, msg_, task_, list);
  check.SetLogin(&login);
  ASSERT_TRUE(check.LoadRow());
  EXPECT_EQ(check.lblPZNum->text(), QStringLiteral("凭证号：记 - 0001"));
  QTableWidget* g = check.SuperGrid1;
  auto typeLine = [g](int row, const QString& code, const QString& dir, const QString& amount) {
    g->item(row, 7)->setText(code);
    g->item(row, 14)->setText(dir);
    g->item(row, 15)->setText(amount);
  };
  typeLine(0, QStringLiteral("6001"), QStringLiteral("贷"), QStringLiteral("100"));
  check.cmdAdd_Click();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("主营业务收入"));
  typeLine(1, QStringLiteral("1001"), QStringLiteral("借"), QStringLiteral("10"));  // planted difference
  QString marks;
  OnNextModal([&marks](QWidget* m) {
    if (auto* table = qobject_cast<frmYHCheckTable*>(m)) {
      for (int r = 0; r < table->SuperGrid1->rowCount(); ++r) marks += table->SuperGrid1->item(r, 0)->text();
      marks += QLatin1Char('|');
      for (int r = 0; r < table->OldPZGrid->rowCount(); ++r)
        marks += table->OldPZGrid->item(r, 0)->text().isEmpty() ? QStringLiteral("_") : table->OldPZGrid->item(r, 0)->text();
      table->show();
      Picture(table, QStringLiteral("review_compare_table.png"));
    }
    m->close();
  });
  check.cmdCheck_Click();  // does not agree: the table, nothing written
  EXPECT_EQ(marks, QStringLiteral("YX|_1"));
  EXPECT_TRUE(Stored(3, 1, "ccheck").isNull());
  check.show();
  Picture(&check, QStringLiteral("review_compare_entry.png"));
  g->item(1, 15)->setText(QStringLiteral("1,00.00"));
  g->item(1, 15)->setText(QStringLiteral("100.00"));
  check.cmdCheck_Click();
  EXPECT_EQ(Stored(3, 1, "ccheck").toString(), QStringLiteral("auditor"));
  EXPECT_EQ(list.labSHed->text(), QStringLiteral("已审核 2 张"));
  EXPECT_EQ(list.CurrentRow(), 1);  // on to the next row of the list
  EXPECT_EQ(check.lblPZNum->text(), QStringLiteral("凭证号：记 - 0002"));
}

}  // namespace
