// The posting windows driven as a user would: the wizard's three steps, the
// not-postable list, the trial balance and the undo window with its checks.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTimer>

#include "PostingFixture.h"
#include "bookframe/ui/rMenu.h"
#include "outside/ui/ZwMainUi.h"
#include "outside/ui/frmInpt.h"
#include "posting/Ssph.h"
#include "posting/ui/AccountFind.h"
#include "posting/ui/PostingPrint.h"
#include "posting/ui/frmPrintHz.h"
#include "posting/ui/frmPzhzCond.h"
#include "posting/ui/frmPzhzDf.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmPzhzZx.h"
#include "posting/ui/frmSSPHb.h"
#include "posting/ui/frmZYHZ.h"
#include "posting/ui/frmZYHZcon.h"
#include "posting/ui/frmpost1.h"
#include "posting/ui/frmposterror1.h"
#include "posting/ui/frmunpost.h"
#include "posting/ui/jizInput.h"

namespace {

void Shot(QWidget& w, const QString& name) {
  w.show();
  QApplication::processEvents();
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name);
}

class PostingWindowTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    AddVoucher(1, QStringLiteral("收"),
               {{.code = QStringLiteral("1001"), .md = 300}, {.code = QStringLiteral("6001"), .mc = 300}});
    AddVoucher(1, QStringLiteral("付"),
               {{.code = QStringLiteral("6602"), .md = 120}, {.code = QStringLiteral("1001"), .mc = 120}},
               {.audited = false, .signedByCashier = false});
    AddVoucher(1, QStringLiteral("转"),
               {{.code = QStringLiteral("660201"), .md = 80, .dept = QStringLiteral("01")},
                {.code = QStringLiteral("4001"), .mc = 80}});
  }
};

TEST_F(PostingWindowTest, TheWizardChoosesReportsAndPostsTheRange) {
  frmpost1 w(Env(), QStringLiteral("演示主管"), &reporter_);
  bool trialShown = false;
  w.OpeningTrialBalance = [&] {
    trialShown = true;
    return true;
  };
  ASSERT_TRUE(w.CreateData());
  ASSERT_EQ(w.grdDis->rowCount(), 3);
  EXPECT_EQ(w.grdDis->item(0, 0)->text(), Env().Periods().MonthText(0));
  EXPECT_EQ(w.grdDis->item(1, 2)->text(), QStringLiteral("1-1"));
  EXPECT_EQ(w.grdDis->item(1, 4)->text(), QString());  // nothing audited of that type
  w.cmdSelectAll->click();
  EXPECT_EQ(w.grdDis->item(0, 5)->text(), QStringLiteral("1-1"));
  Shot(w, QStringLiteral("posting_wizard_range.png"));

  w.grdDis->item(2, 5)->setText(QStringLiteral("abc"));
  w.cmdNext->click();
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("记账范围错误！"));

  w.grdDis->item(2, 5)->setText(QString());
  w.cmdNext->click();
  ASSERT_EQ(w.Page, 1);
  EXPECT_EQ(w.lblpz->text(), QStringLiteral("凭证张数：1"));
  QStringList codes;
  for (int r = 2; r < w.KvGrdHz->rowCount(); ++r) codes << w.KvGrdHz->item(r, 1)->text();
  EXPECT_EQ(codes, (QStringList{"1001", "6001"}));
  EXPECT_EQ(w.KvGrdHz->item(2, 5)->text(), QStringLiteral("300.00"));
  Shot(w, QStringLiteral("posting_wizard_report.png"));

  // Where the first caption's text stands (the middle of its label).
  const auto captionY = [&w] { return w.lblStep[0]->mapTo(&w, QPoint(0, w.lblStep[0]->height() / 2)).y(); };
  const int captionsAt = captionY();
  w.cmdNext->click();
  ASSERT_EQ(w.Page, 2);
  EXPECT_EQ(w.cmdNext->text(), QStringLiteral("记账"));
  // The step captions stay at the top (they moved to the middle of the window).
  QApplication::processEvents();
  EXPECT_EQ(captionY(), captionsAt);
  EXPECT_EQ(w.lblStep[2]->text(), QStringLiteral("记   账"));
  EXPECT_TRUE(w.pbjiz->isVisible());
  Shot(w, QStringLiteral("posting_wizard_post.png"));
  EXPECT_LE(w.pbjiz->value(), 0);
  w.cmdNext->click();
  EXPECT_TRUE(trialShown);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("记账完毕！"));
  // The window's own bar followed the posting to its end (it never moved:
  // the progress went to a box of its own, shown only past half a second).
  EXPECT_EQ(w.pbjiz->value(), 100);
  EXPECT_EQ(w.lbljiz->text(), QStringLiteral("正在记明细账"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toInt(), 2);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The posting used to choose the range again at 记账, so a voucher audited
// on another station after the report (凭证张数：2) was posted with the
// others although the user never saw it.
TEST_F(PostingWindowTest, TheWizardPostsTheVouchersOfItsReportAndSaysWhichNoLongerQualify) {
  frmpost1 w(Env(), QStringLiteral("演示主管"), &reporter_);
  w.OpeningTrialBalance = [] { return true; };
  ASSERT_TRUE(w.CreateData());
  w.cmdNext->click();
  ASSERT_EQ(w.Page, 1);
  EXPECT_EQ(w.lblpz->text(), QStringLiteral("凭证张数：2"));
  w.cmdNext->click();
  ASSERT_EQ(w.Page, 2);

  // Meanwhile another station audits and signs 付 1 and cancels the audit of 转 1.
  conn().Execute(
      QStringLiteral("UPDATE GL_accvouch SET ccheck = '李审核', ccashier = '王出纳' WHERE csign = '付'"));
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL WHERE csign = '转'"));
  w.cmdNext->click();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("记账完毕！\n记账报告中有 1 张凭证已不再符合记账条件"
                                                 "（已取消审核或签字、作废或标错），未记账。"));
  EXPECT_EQ(conn()
                .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1 AND csign = '收'"))
                .toInt(),
            2);
  EXPECT_EQ(conn()
                .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1 AND csign <> '收'"))
                .toInt(),
            0);
}

TEST_F(PostingWindowTest, AnUnbalancedOpeningKeepsTheWizardAtItsLastStep) {
  frmpost1 w(Env(), QStringLiteral("演示主管"), &reporter_);
  w.OpeningTrialBalance = [] { return false; };
  ASSERT_TRUE(w.CreateData());
  w.cmdNext->click();
  w.cmdNext->click();
  w.cmdNext->click();
  EXPECT_EQ(w.Page, 2);
  EXPECT_FALSE(jiz::HasPostedVouchers(conn()));
  w.cmdUp->click();
  EXPECT_EQ(w.Page, 1);
}

TEST_F(PostingWindowTest, NothingPostableShowsTheListThenSaysSo) {
  frmpost1 w(Env(), QStringLiteral("演示主管"), &reporter_);
  int listed = 0;
  w.ShowNotPostable = [&](int, const QList<jiz::TypeRange>&) { ++listed; };
  ASSERT_TRUE(w.CreateData());
  w.grdDis->item(1, 5)->setText(QStringLiteral("1"));
  w.cmdNext->click();
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("无可记账凭证！"));
  EXPECT_EQ(w.Page, 0);

  // Choosing fails in the database: said, and the wizard stays usable at
  // the range.
  conn().Execute(QStringLiteral("ALTER TABLE GL_mpostcond1 RENAME TO GL_mpostcond1_gone"));
  w.cmdNext->click();
  conn().Execute(QStringLiteral("ALTER TABLE GL_mpostcond1_gone RENAME TO GL_mpostcond1"));
  EXPECT_TRUE(reporter_.LastText().contains(QStringLiteral("GL_mpostcond1")))
      << qPrintable(reporter_.LastText());
  EXPECT_EQ(w.Page, 0);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(listed, 1);

  frmposterror1 list(Env(), 1, {{2, {{1, 1}}}});
  ASSERT_EQ(list.MSGrid1->rowCount(), 1);
  EXPECT_EQ(list.MSGrid1->item(0, 0)->text(), QStringLiteral("付"));
  EXPECT_EQ(list.MSGrid1->item(0, 2)->text(), QStringLiteral("未审核凭证"));
  EXPECT_EQ(list.lbl1->text(), QStringLiteral("本次记账范围内共有凭证 1 张"));
  Shot(list, QStringLiteral("posting_not_postable.png"));
}

TEST_F(PostingWindowTest, TheTrialBalanceWindowShowsBothSidesAndItsResult) {
  SetOpening(QStringLiteral("1001"), QStringLiteral("借"), 1000);
  SetOpening(QStringLiteral("4001"), QStringLiteral("贷"), 1000);
  SsphInfo info;
  Ssph(conn(), Env().KmClasses(), 0, 1, info);
  frmSSPHb w(Env(), 0);
  w.Fill(info);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("期初试算平衡表"));
  EXPECT_TRUE(w.IsBalanced());
  EXPECT_EQ(w.lblResult->text(), QStringLiteral("试算结果平衡"));
  EXPECT_EQ(w.lblKMLX.value(0)->text(), QStringLiteral("资产 = "));
  EXPECT_EQ(w.lblye.value(0)->text(), QStringLiteral("借 1,000.00"));
  Shot(w, QStringLiteral("posting_trial_balance.png"));
}

TEST_F(PostingWindowTest, PageSetupSaysPrintSettingsThatCannotBeRead) {
  QStringList said;
  ZwMain::SetMessageHook([&said](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
  // Said before any dialog opens.
  Env().GetPrnSet(QStringLiteral("GLPzhzJe"));  // the table exists
  conn().Execute(QStringLiteral("ALTER TABLE GL_UserPrnSet RENAME TO GL_UserPrnSet_gone"));
  conn().Execute(QStringLiteral("CREATE TABLE GL_UserPrnSet (cUser TEXT, cFormat TEXT)"));
  PostingPrint::Setup(Env(), QStringLiteral("GLPzhzJe"));
  EXPECT_EQ(said.size(), 1);
  conn().Execute(QStringLiteral("DROP TABLE GL_UserPrnSet"));
  conn().Execute(QStringLiteral("ALTER TABLE GL_UserPrnSet_gone RENAME TO GL_UserPrnSet"));
  ZwMain::SetMessageHook({});
}

// Return in the trial balance confirms it; printing (which ends in a print
// error without a printer) is asked for by its button only.
TEST_F(PostingWindowTest, ReturnInTheTrialBalanceConfirmsInsteadOfPrinting) {
  QStringList said;
  ZwMain::SetMessageHook([&said](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
  SsphInfo info;
  Ssph(conn(), Env().KmClasses(), 0, 1, info);
  frmSSPHb w(Env(), 0);
  w.Fill(info);
  w.show();
  QApplication::processEvents();
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
  ZwMain::SetMessageHook({});
}

// A database failure while the trial balance is read or printed is said and
// counts as not balanced (posting stops there); it never escapes the window.
TEST_F(PostingWindowTest, TheTrialBalanceSaysADatabaseFailureAndCountsItAsUnbalanced) {
  QStringList said;
  ZwMain::SetMessageHook([&said](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
  frmSSPHb w(Env(), 0);
  Env().WorkDb().Close();
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("打印")) b->click();
  EXPECT_EQ(said.size(), 1);

  said.clear();
  conn().Execute(QStringLiteral("ALTER TABLE GL_accsum RENAME TO GL_accsum_gone"));
  EXPECT_FALSE(frmSSPHb::ShowTrialBalance(Env(), 0, nullptr));
  EXPECT_EQ(said.size(), 1);
  conn().Execute(QStringLiteral("ALTER TABLE GL_accsum_gone RENAME TO GL_accsum"));
  ZwMain::SetMessageHook({});
}

TEST_F(PostingWindowTest, UndoChecksTheMonthTheSupervisorAndThePasswordBeforeItRuns) {
  request_.period = 1;
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  EXPECT_EQ(frmunpost::MonthStartCaption(QStringLiteral("2025.03")), QStringLiteral("2025年03月初状态"));

  int asked = 0;
  bool accept = false;
  frmunpost w(
      Env(), 1,
      [&] {
        ++asked;
        return accept;
      },
      &reporter_);
  Shot(w, QStringLiteral("posting_undo.png"));
  EXPECT_TRUE(w.optLast->isEnabled());
  // No mode chosen: nothing happens.
  EXPECT_FALSE(w.Commit());
  EXPECT_EQ(asked, 0);

  w.optLast->setChecked(true);
  Env().User().IsMaster = false;
  EXPECT_FALSE(w.Commit());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("非主管人员，不能进行恢复记账前状态的操作！"));
  EXPECT_EQ(asked, 0);

  Env().User().IsMaster = true;
  EXPECT_FALSE(w.Commit());  // password refused or cancelled
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(jiz::HasPostedVouchers(conn()));

  CloseMonth(1);
  EXPECT_FALSE(w.Commit());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("本月已结账，不能恢复记账前状态！"));
  EXPECT_EQ(asked, 1);
  CloseMonth(1, false);

  // The month's state cannot be read: said, nothing undone, the window open.
  conn().Execute(QStringLiteral("ALTER TABLE GL_mend RENAME TO GL_mend_gone"));
  EXPECT_FALSE(w.Commit());
  EXPECT_TRUE(reporter_.LastText().contains(QStringLiteral("GL_mend"))) << qPrintable(reporter_.LastText());
  conn().Execute(QStringLiteral("ALTER TABLE GL_mend_gone RENAME TO GL_mend"));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(jiz::HasPostedVouchers(conn()));

  accept = true;
  EXPECT_LE(w.pbUnpost->value(), 0);
  EXPECT_TRUE(w.Commit());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("恢复记账完毕！"));
  EXPECT_EQ(w.pbUnpost->value(), 95);  // its last step: the marks of the lines follow
  EXPECT_FALSE(jiz::HasPostedVouchers(conn()));
}

TEST_F(PostingWindowTest, TheSummaryWindowShowsTheMonthAndOpensItsDetailViews) {
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("660201"), .md = 40, .dept = QStringLiteral("02")},
              {.code = QStringLiteral("100202"), .mc = 40, .mcF = 5.5}},
             {}, QStringLiteral("王会计"), 3);
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);  // posted and unposted
  cond->txtEndKmgrade->setText(QStringLiteral("2"));
  ASSERT_TRUE(cond->Search().has_value());
  frmPzhzKm w(Env(), std::move(cond), &reporter_);
  QList<QWidget*> children;
  w.ShowChild = [&](QWidget* c) { children << c; };
  w.Recompute();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("科目汇总(包括未记账凭证)"));
  EXPECT_EQ(w.rqNo->text(), QStringLiteral(" 共4张凭证,其中作废凭证0张,原始单据共6张"));
  QStringList labels;
  for (int r = 2; r < w.kvGrdDis->rowCount(); ++r) labels << w.kvGrdDis->item(r, 2)->text();
  EXPECT_EQ(labels, (QStringList{"1001", "1002", "100202", "资产小计", "4001", "权益小计", "6001", "6602",
                                 "660201", "损益小计", "  美元", "合计"}));
  Shot(w, QStringLiteral("posting_summary.png"));

  EXPECT_FALSE(w.rFind(QStringLiteral("66")));
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("未找到所输科目，请重新输入！"));
  ASSERT_TRUE(w.rFind(QStringLiteral("1001")));
  EXPECT_EQ(w.rEspecial(), nullptr);
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("此行没有专项数据！"));
  ASSERT_TRUE(w.rFind(QStringLiteral("660201")));
  std::unique_ptr<QWidget> detail(w.rEspecial());
  auto* zx = qobject_cast<frmPzhzZx*>(detail.get());
  ASSERT_NE(zx, nullptr);
  EXPECT_EQ(zx->kvGrdDis->rowCount(), 5);  // headers, the account, departments 01 and 02
  EXPECT_EQ(zx->kvGrdDis->item(3, 5)->text(), QStringLiteral("  01  "));
  Shot(*zx, QStringLiteral("posting_special_detail.png"));

  ASSERT_TRUE(w.rFind(QStringLiteral("1001")));
  std::unique_ptr<QWidget> counter(w.rDetail1());
  auto* df = qobject_cast<frmPzhzDf*>(counter.get());
  ASSERT_NE(df, nullptr);
  EXPECT_EQ(df->kvGrdDis->item(0, 0)->text(), QStringLiteral("借方"));
  EXPECT_EQ(df->kvGrdDis->item(3, 0)->text(), QStringLiteral("6001"));
  EXPECT_FALSE(df->SetLevel(QStringLiteral("2.0")));
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("科目级别必须是在1和4之间的整数"));
  Shot(*df, QStringLiteral("posting_counter_accounts.png"));
}

// 设置 and 打印 of the summary open its print dialog: the caption names the
// mode, the chosen layout's sample shows, the button sets up the page of
// the chosen layout's format or prints in that layout, and the dialog stays
// open until 退出; the window's toolbar waits meanwhile.
TEST_F(PostingWindowTest, TheSummaryPrintDialogChoosesTheLayoutForSetupAndPrinting) {
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);
  ASSERT_TRUE(cond->Search().has_value());
  frmPzhzKm w(Env(), std::move(cond), &reporter_);
  w.Recompute();
  struct Case {
    bool setup;
    bool quantities;
    const char* caption;
    const char* button;
    const char* ran;
  };
  const Case cases[] = {
      {true, false, "科目汇总打印设置", "设置", "setup GLPzhzJe"},
      {true, true, "科目汇总打印设置", "设置", "setup GLPzHzSlWb"},
      {false, false, "打印科目汇总结果", "打印", "print amounts"},
      {false, true, "打印科目汇总结果", "打印", "print full"},
  };
  for (const Case& c : cases) {
    QStringList ran;
    bool shown = false;
    w.ShowPrintDialog = [&](frmPrintHz& dlg) {
      shown = true;
      EXPECT_FALSE(w.Toolbar1->isEnabled());
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
      EXPECT_EQ(dlg.Command1->text(), QString::fromUtf8(c.button));
      EXPECT_EQ(dlg.Command2->text(), QStringLiteral("退出"));
      EXPECT_TRUE(dlg.Command1->isDefault());
      EXPECT_TRUE(dlg.Option1->isChecked());
      // The real runs open a page setup or reach a printer: recorded here.
      dlg.PageSetup = [&](const QString& format) { ran << QStringLiteral("setup ") + format; };
      auto print = dlg.Print;
      ASSERT_TRUE(static_cast<bool>(print));
      dlg.Print = [&](bool amounts) { ran << (amounts ? QStringLiteral("print amounts") : QStringLiteral("print full")); };
      dlg.show();
      QApplication::processEvents();
      if (c.quantities) QTest::mouseClick(dlg.Option2, Qt::LeftButton);
      EXPECT_EQ(dlg.Image2->isVisible(), !c.quantities);
      EXPECT_EQ(dlg.Image3->isVisible(), c.quantities);
      if (!c.setup && !c.quantities) Shot(dlg, QStringLiteral("posting_summary_print_dialog.png"));
      QTest::mouseClick(dlg.Command1, Qt::LeftButton);
      EXPECT_TRUE(dlg.isVisible());  // stays open for another run
      QTest::mouseClick(dlg.Command2, Qt::LeftButton);
      EXPECT_FALSE(dlg.isVisible());
    };
    if (c.setup) w.rSetup(); else w.rPrint();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ran, QStringList{QString::fromUtf8(c.ran)}) << c.caption;
    EXPECT_TRUE(w.Toolbar1->isEnabled());
  }
}

TEST_F(PostingWindowTest, TheSummaryFindsAnAccountThroughItsDialogOffersItsMenuAndKeepsItsWidths) {
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("660201"), .md = 40, .dept = QStringLiteral("02")},
              {.code = QStringLiteral("1001"), .mc = 40}});
  auto open = [this] {
    auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
    cond->Option5->setChecked(true);
    EXPECT_TRUE(cond->Search().has_value());
    auto w = std::make_unique<frmPzhzKm>(Env(), std::move(cond), &reporter_);
    w->Recompute();
    return w;
  };
  auto w = open();

  // The dialog takes a code or a name of the chart and nothing else.
  AccountFindDialog dlg(Env(), reporter_, QStringLiteral("定位"), w.get());
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("定位"));
  dlg.Text1->setText(QStringLiteral("没有这个科目"));
  dlg.Confirm();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("请输入合法的科目！"));
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(dlg.Code().isEmpty());
  const QString cashName =
      conn().Scalar(QStringLiteral("SELECT ccode_name FROM code WHERE ccode = '1001'")).toString();
  dlg.Text1->setText(cashName);
  dlg.Confirm();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Code(), QStringLiteral("1001"));

  // 定位 asks again after a code no row has, and stops at the row found.
  QStringList answers{QStringLiteral("66"), QStringLiteral("1001")};
  int asked = 0;
  w->AskAccount = [&] {
    ++asked;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  };
  w->kvGrdDis->setCurrentCell(w->kvGrdDis->rowCount() - 1, 2);
  EXPECT_TRUE(rMenu::RunCommand(w.get(), QStringLiteral("rFind")));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(w->kvGrdDis->item(w->kvGrdDis->currentRow(), 2)->text(), QStringLiteral("1001"));
  EXPECT_TRUE(reporter_.Texts().contains(QStringLiteral("未找到所输科目，请重新输入！")));
  // An empty answer ends the search without a message.
  const int said = reporter_.said.size();
  w->rFind();
  EXPECT_EQ(reporter_.said.size(), said);

  // Every entry of its right-click menu reaches a command of the window.
  for (const char* entry : {"rSetup", "rPrint", "rPreview", "rDataOut", "rSearch", "rFind", "rCode", "rView1",
                            "rDetail1", "rHelp"})
    EXPECT_GE(w->metaObject()->indexOfMethod((QByteArray(entry) + "()").constData()), 0) << entry;

  // Widths the user left, a hidden name column included, come back.
  w->rCode();
  w->kvGrdDis->setColumnWidth(7, 150);
  const bool chineseHidden = w->kvGrdDis->isColumnHidden(3);
  w->close();
  auto again = open();
  EXPECT_EQ(again->kvGrdDis->isColumnHidden(3), chineseHidden);
  EXPECT_EQ(again->kvGrdDis->isColumnHidden(4), !chineseHidden);
  EXPECT_EQ(again->kvGrdDis->columnWidth(7), 150);
  again->SetStdColWidths();
  EXPECT_EQ(again->kvGrdDis->columnWidth(7), 120);
}

TEST_F(PostingWindowTest, TheDigestSummaryGroupsByDigestAndFormatsEveryAmountOnce) {
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"),
               .md = 1234.5,
               .dept = QStringLiteral("01"),
               .digest = QStringLiteral("差旅费报销")},
              {.code = QStringLiteral("1001"), .mc = 1234.5}});
  auto cond = std::make_unique<frmZYHZcon>(Env(), &reporter_);
  cond->txtKm->setText(QStringLiteral("6602"));
  cond->txtZyLen->setText(QStringLiteral("2"));
  ASSERT_TRUE(cond->Confirm().has_value()) << reporter_.LastText().toStdString();
  frmZYHZ w(Env(), std::move(cond), &reporter_);
  w.LoadData();
  ASSERT_EQ(w.ReVivo1->rowCount(), 5);  // two headings, 差旅, 摘要 (the fixture's 120 and 80), 合计
  EXPECT_EQ(w.ReVivo1->item(2, 0)->text(), QStringLiteral("差旅"));
  // Amounts of 1,000 and more are shown, not blanked by a second formatting.
  EXPECT_EQ(w.ReVivo1->item(2, 3)->text(), QStringLiteral("1,234.50"));
  EXPECT_EQ(w.ReVivo1->item(4, 0)->text(), QStringLiteral("合计"));
  EXPECT_EQ(w.ReVivo1->item(4, 5)->text(), QStringLiteral("1,434.50"));
  Shot(w, QStringLiteral("posting_digest_summary.png"));
}

// The supervisor's password is compared exactly (by the verifier, the login
// object's hash check); wrong tries are counted and three end the asking.
TEST(SupervisorPasswordTest, WrongPasswordsAreCountedAndAnsweredAndGivingUpEndsTheAsking) {
  QStringList said;
  ZwMain::SetMessageHook([&said](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
  QStringList answers;
  int asked = 0;
  bool giveUp = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<frmInpt*>(QApplication::activeModalWidget());
    if (!box) return;
    EXPECT_EQ(box->Label1->text(), QStringLiteral("请输入主管口令："));
    EXPECT_EQ(box->Text1->maxLength(), 10);
    EXPECT_EQ(box->Text1->echoMode(), QLineEdit::Password);
    ++asked;
    if (giveUp) {
      box->Command2->click();
      return;
    }
    box->Text1->setText(answers.value(asked - 1));
    box->Command1->click();
  });
  timer.start();
  const auto verify = [](const QString& typed) { return typed == QStringLiteral("Right-1"); };

  answers = {"a", "b", "c", "Right-1"};
  EXPECT_FALSE(jiz::ConfirmSupervisorPassword(nullptr, verify));
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(said, QStringList(3, QStringLiteral("主管口令错误！")));

  // Another letter case is another password.
  asked = 0;
  said.clear();
  answers = {"right-1", "Right-1"};
  EXPECT_TRUE(jiz::ConfirmSupervisorPassword(nullptr, verify));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(said.size(), 1);

  asked = 0;
  said.clear();
  giveUp = true;
  EXPECT_FALSE(jiz::ConfirmSupervisorPassword(nullptr, verify));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(said.isEmpty());
  ZwMain::SetMessageHook({});
}

TEST(PostingPrintTest, BothSpellingsOfAFormatReachTheSameStoredSettings) {
  EXPECT_EQ(PostingPrint::StoredName(QStringLiteral("GLPzhzJe")),
            PostingPrint::StoredName(QStringLiteral("GLPzHzJe")));
  EXPECT_EQ(PostingPrint::StoredName(QStringLiteral("GLPzHzMx")),
            PostingPrint::StoredName(QStringLiteral("GLPzhzMx")));
  EXPECT_EQ(PostingPrint::StoredName(QStringLiteral("GLOther")), QStringLiteral("GLOther"));
}

}  // namespace
