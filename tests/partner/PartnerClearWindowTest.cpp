// The customer clearing window opened by its launcher: the form's refusals,
// the lines of the partner with totals and balance, the tick repainted from
// the database, the automatic clearing with its result rows and the undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "PartnerClearFixture.h"
#include "bookframe/ui/rMenuToolbar.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/RefListDialog.h"
#include "partner/ui/frmDwLq.h"
#include "partner/ui/frmDwLqCond.h"
#include "partner/ui/frmDwLqOpen.h"
#include "support/ClearingWalk.h"
#include "support/GridText.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/ShownShot.h"

using namespace partner;
using gridtext::Artifact;

namespace {
QString Shown(const ReVivo* g) { return QString::fromStdString(gridtext::Shown(g)); }
}  // namespace

class PartnerClearWindowTest : public PartnerClearFixture {
 protected:
  // Opens the customer clearing through its launcher, the form answered
  // with partner `who`.
  frmDwLq* Open(const QString& who, bool showCleared = false) {
    auto watch = WhenShows<frmDwLqCond>([who, showCleared](frmDwLqCond* form) {
      form->txtKH->setText(who);
      form->chkLQ->setChecked(showCleared);
      form->accept();
    });
    QWidget* w = ShowDwLq(Env(), Side::Customer, QStringLiteral("XM"), nullptr, {});
    EXPECT_TRUE(watch->shown);
    return window_ = qobject_cast<frmDwLq*>(w);
  }
  void TearDown() override {
    if (window_) delete window_.data();
    PartnerClearFixture::TearDown();
  }
  QPointer<frmDwLq> window_;
};

TEST_P(PartnerClearWindowTest, TheFormRefusesWhatNamesNoPartnerAndTheSameKeysExcludeEachOther) {
  struct Case {
    const char* typed;
    const char* message;  // "" accepted
  };
  const std::vector<Case> cases = {{"", "请输入要两清的单位名称！"},
                                   {"999", "所输入的单位名称未找到，请输入其他名称！"},
                                   {"宏远商贸", ""},
                                   {"002", ""}};
  for (const Case& c : cases) {
    frmDwLqCond form(Env(), Side::Customer);
    form.txtKH->setText(QString::fromUtf8(c.typed));
    MessageRecorder messages;
    const bool ok = form.Check();
    const QString expected = QString::fromUtf8(c.message);
    EXPECT_EQ(ok, expected.isEmpty()) << c.typed;
    EXPECT_EQ(messages.Texts(), expected.isEmpty() ? QStringList() : QStringList{expected}) << c.typed;
  }
  frmDwLqCond form(Env(), Side::Customer);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("客户往来两清"));
  EXPECT_FALSE(form.chkBM->isEnabled());  // 1122 keeps no departments
  form.chkPH->setChecked(true);
  form.txtPH->setText(QStringLiteral("B7"));
  form.txtKH->setText(QStringLiteral("001"));
  ASSERT_TRUE(form.Check());
  EXPECT_TRUE(form.Chosen().opts.byBill);
  EXPECT_EQ(form.Chosen().opts.bill, QStringLiteral("B7"));
  EXPECT_EQ(form.Chosen().opts.month, 12);
  EXPECT_EQ(form.Chosen().partner, QStringLiteral("001"));
}

TEST_P(PartnerClearWindowTest, F2InThePartnerBoxPicksFromTheSidesReference) {
  frmDwLqCond form(Env(), Side::Supplier);
  form.txtKH->setText(QStringLiteral("广州"));
  auto watch = WhenShows<RefListDialog>([](RefListDialog* dlg) {
    ASSERT_EQ(dlg->RowCount(), 2);  // the suppliers
    dlg->SetCurrentRow(1);
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  });
  form.show();
  form.activateWindow();
  form.txtKH->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(form.txtKH, Qt::Key_F2);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(form.txtKH->text(), QStringLiteral("002"));
  // No apostrophe is typed into a box.
  QTest::keyClicks(form.txtPH, QStringLiteral("A'1"));
  EXPECT_EQ(form.txtPH->text(), QStringLiteral("A1"));
}

TEST_P(PartnerClearWindowTest, TheWindowListsTicksClearsAndUndoes) {
  Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .bill = "F1", .digest = "销售货物"});
  Line(DwLine{.period = 2, .day = 6, .creditFen = 100000, .digest = "收款"});
  Line(DwLine{.period = 2, .day = 9, .creditFen = 50000, .digest = "收款", .mark = 2});
  Line(DwLine{.period = 3, .creditFen = 1, .cus = "002"});
  frmDwLq* w = Open(QStringLiteral("宏远商贸"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("客户往来两清"));
  EXPECT_EQ(Shown(w->Grid()), QStringLiteral("2025.01.05|转-0001|销售货物_F1|1,500.00||\n"
                                             "2025.02.06|转-0001|收款||1,000.00|\n"
                                             "||合计|1,500.00|1,000.00|"));
  EXPECT_EQ(w->BalanceLabel()->text(), QStringLiteral("借500.00"));
  EXPECT_EQ(w->PartnerPicker()->currentText(), QStringLiteral("001  宏远商贸"));

  // A tick another station made first: the row shows it, nothing is undone.
  const qint64 received =
      conn()
          .Scalar(QStringLiteral("SELECT i_id FROM GL_accvouch WHERE cdigest = '收款' AND "
                                 "iflagperson IS NULL"))
          .toLongLong();
  ASSERT_TRUE(GrClear::SetMark(Second(), ClearScopeOf(Side::Customer, QStringLiteral("XM")),
                               QStringLiteral("1122"), received, true)
                  .done);
  w->TickRow(3);
  EXPECT_EQ(w->Grid()->TextMatrix(3, frmGRWLLQ::kMark), QStringLiteral("Y"));
  EXPECT_EQ(MarkOf(received), 14);
  w->TickRow(3);  // and off again
  EXPECT_EQ(w->Grid()->TextMatrix(3, frmGRWLLQ::kMark), QString());
  EXPECT_EQ(MarkOf(received), 0);

  w->show();
  w->resize(1000, 400);
  QApplication::processEvents();
  w->grab().save(Artifact(QStringLiteral("partner_clearing.png")));

  // The automatic clearing: the open 1,000.00 cannot be cleared; the
  // second customer's line neither.
  Line(DwLine{.period = 3, .creditFen = 500000, .bill = "F1"});
  Line(DwLine{.period = 4, .debitFen = 350000, .bill = "F1"});
  auto watch = WhenShows<frmZDGDResult>([](frmZDGDResult* dlg) {
    auto* result = dlg;
    EXPECT_EQ(result->windowTitle(), QStringLiteral("客户往来勾对结果"));
    ASSERT_EQ(result->MSGrid1->rowCount(), 1);
    EXPECT_EQ(result->MSGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("客户"));
    EXPECT_EQ(result->MSGrid1->item(0, 0)->text(), QStringLiteral("1122(应收账款)"));
    EXPECT_EQ(result->MSGrid1->item(0, 1)->text(), QStringLiteral("宏远商贸"));
    EXPECT_EQ(result->MSGrid1->item(0, 2)->text(), QStringLiteral("3"));
    EXPECT_TRUE(SaveShownShot(result, Artifact(QStringLiteral("partner_clearing_result.png"))));
    dlg->close();
  });
  w->rAutoCheck();
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(Shown(w->Grid()), QStringLiteral("2025.02.06|转-0001|收款||1,000.00|\n||合计||1,000.00|"));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson = 4")).toInt(),
            3);

  EXPECT_EQ(w->UndoTo(3), 3);
  EXPECT_EQ(w->Grid()->Rows(), 2 + 4 + 1);
  EXPECT_EQ(MarkOf(received), 0);
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson = 2")).toInt(),
            1);
}

// The title band at 1000 px with a long account and partner name and a
// foreign balance: every text of the band shows whole, none under another.
TEST_P(PartnerClearWindowTest, TheTitleBandShowsItsTextsWholeAt1000Pixels) {
  conn().Execute(QStringLiteral("UPDATE code SET ccode_name = ?, cexch_name = '美元' WHERE ccode = '1122'"),
                 {QStringLiteral("应收账款——华东地区重点客户往来款项")});
  conn().Execute(QStringLiteral("UPDATE Customer SET cCusName = ?, cCusAbbName = ? WHERE cCusCode = '001'"),
                 {QStringLiteral("北京宏远商贸有限责任公司华东分公司第一营业部"),
                  QStringLiteral("北京宏远商贸有限责任公司华东分公司第一营业部")});
  Line(DwLine{.period = 1, .day = 5, .debitFen = 123456789012, .digest = "销售货物"});
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cexch_name = '美元', md_f = md"));
  frmDwLq* w = Open(QStringLiteral("001"));
  ASSERT_NE(w, nullptr);
  // Laid out as soon as its texts are set, before any event is handled: a
  // window printed or grabbed at once shows them whole too.
  w->resize(1000, 400);
  w->grab().save(Artifact(QStringLiteral("partner_clearing_band.png")));
  QWidget* band = w->findChild<QWidget*>(QStringLiteral("Picture2"));
  ASSERT_NE(band, nullptr);
  EXPECT_LE(band->width(), 1000);
  QList<QWidget*> texts;
  for (QWidget* c : band->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c->isVisible() && (qobject_cast<QLabel*>(c) || qobject_cast<QComboBox*>(c))) texts << c;
  ASSERT_GE(texts.size(), 9);
  for (QWidget* c : texts) {
    const QString text = qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text()
                                                  : qobject_cast<QComboBox*>(c)->currentText();
    EXPECT_GE(c->width(), c->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    EXPECT_TRUE(band->rect().contains(c->geometry())) << text.toStdString();
    for (QWidget* other : texts) {
      EXPECT_TRUE(other == c || !c->geometry().intersects(other->geometry())) << text.toStdString();
    }
  }
  EXPECT_EQ(w->BalanceLabel()->text(), QStringLiteral("借1,234,567,890.12"));
}

// The toolbar's menu: a right click on it offers 文字标签, which switches
// the captions off and, chosen again, puts every one back. The window had
// no way back once they were gone.
TEST_P(PartnerClearWindowTest, TheToolbarMenuTakesTheCaptionsAwayAndPutsThemBack) {
  Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .digest = "销售货物"});
  frmDwLq* w = Open(QStringLiteral("001"));
  ASSERT_NE(w, nullptr);
  w->show();
  QToolBar* bar = rMenu::Toolbar1(w);
  ASSERT_NE(bar, nullptr);
  QStringList captions;
  for (QAction* a : bar->actions())
    if (!a->isSeparator()) captions << a->text();
  ASSERT_EQ(captions.size(), 11);
  EXPECT_EQ(captions.first(), QStringLiteral("打印"));
  const auto shown = [bar] {
    QStringList out;
    for (QAction* a : bar->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  // Each right click pops the menu up for this window; its entry is chosen.
  const auto rightClickAndChoose = [bar](bool* checked) {
    QTimer::singleShot(0, [checked] {
      *checked = rMenu::ToolbarEntry()->isChecked();
      rMenu::ToolbarEntry()->trigger();
      rMenu::ToolbarMenu().close();
    });
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(bar->width() - 5, bar->height() / 2));
  };
  bool checked = false;
  rightClickAndChoose(&checked);
  EXPECT_TRUE(checked) << "the captions were there";
  EXPECT_EQ(shown(), QStringList(captions.size(), QString()));
  rightClickAndChoose(&checked);
  EXPECT_FALSE(checked) << "the captions were gone";
  EXPECT_EQ(shown(), captions);
  w->grab().save(Artifact(QStringLiteral("partner_clearing_toolbar.png")));
}

// The salesman beside the lines: the lines naming one, ordered within the
// day by him, his name in the two columns after the voucher, the amounts
// and the mark two columns further right; ticking still works there.
TEST_P(PartnerClearWindowTest, TheChosenItemShowsBesideTheLines) {
  const qint64 sale = Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .digest = "销售货物"});
  const qint64 paid = Line(DwLine{.period = 2, .day = 6, .creditFen = 100000, .digest = "收款"});
  Line(DwLine{.period = 2, .day = 7, .creditFen = 20000, .digest = "无业务员"});
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cname = '002' WHERE i_id = ?"), {sale});
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cname = '001' WHERE i_id = ?"), {paid});
  auto watch = WhenShows<frmDwLqCond>([](frmDwLqCond* form) {
    EXPECT_TRUE(form->OptDW->isChecked());
    EXPECT_FALSE(form->OptBM->isEnabled()) << "1122 keeps no departments";
    EXPECT_FALSE(form->OptXM->isEnabled()) << "nor projects";
    form->txtKH->setText(QStringLiteral("001"));
    form->OptYWY->setChecked(true);
    form->accept();
  });
  window_ = qobject_cast<frmDwLq*>(ShowDwLq(Env(), Side::Customer, QStringLiteral("XM"), nullptr, {}));
  ASSERT_TRUE(watch->shown);
  ASSERT_NE(window_, nullptr);
  ReVivo* g = window_->Grid();
  EXPECT_EQ(g->Cols(), frmGRWLLQ::kCols + 2);
  EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("业务员"));
  EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("名称"));
  EXPECT_EQ(g->ColWidth(3), 0) << "a salesman has no code column";
  EXPECT_EQ(Shown(g), QStringLiteral("2025.01.05|转-0001|李四|销售货物_002|1,500.00||\n"
                                     "2025.02.06|转-0001|张三|收款_001||1,000.00|\n"
                                     "|||合计|1,500.00|1,000.00|"));
  window_->TickRow(2);
  EXPECT_EQ(g->TextMatrix(2, frmGRWLLQ::kMark + 2), QStringLiteral("Y"));
  EXPECT_EQ(
      conn().Scalar(QStringLiteral("SELECT iflagperson FROM GL_accvouch WHERE i_id = ?"), {sale}).toInt(),
      13);
  window_->grab().save(Artifact(QStringLiteral("partner_clearing_salesman.png")));
}

// Every command of the toolbar as a user gives it, each dialog answered as
// a user would: 查询, 自动 and 返回, 检查, 取消 back to the first month, 预览,
// 退出.
TEST_P(PartnerClearWindowTest, EveryToolbarCommandDoesItsPartFromTheButton) {
  Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .bill = "F1", .digest = "销售货物"});
  Line(DwLine{.period = 2, .day = 6, .creditFen = 150000, .bill = "F1", .digest = "收款"});
  frmDwLq* w = Open(QStringLiteral("宏远商贸"));
  ASSERT_NE(w, nullptr);

  {  // 查询: the cleared lines are asked for too.
    EXPECT_TRUE(PressAnswered(w, "TB_Find", [](QWidget* dlg) {
      auto* form = qobject_cast<frmDwLqCond*>(dlg);
      ASSERT_NE(form, nullptr);
      form->chkLQ->setChecked(true);
      EXPECT_TRUE(ClickButton(dlg, QStringLiteral("确定")));
    }));
    EXPECT_EQ(w->Grid()->Rows(), 2 + 2 + 1);
  }
  {  // 自动, and 返回 of its result.
    EXPECT_TRUE(PressAnswered(w, "TB_Auto", [](QWidget* dlg) {
      ASSERT_NE(qobject_cast<frmZDGDResult*>(dlg), nullptr);
      EXPECT_TRUE(ClickButton(dlg, QStringLiteral("返回")));
    }));
    EXPECT_EQ(AutoCleared(conn()), 2);
    EXPECT_EQ(w->Grid()->TextMatrix(2, frmGRWLLQ::kMark), QStringLiteral("○"));
  }
  {  // 检查: the ticked debits and credits agree.
    MessageRecorder messages;
    ToolOf(w, "TB_Check")->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("往来两清检查平衡")});
  }
  {  // 取消 back to the first month: no question.
    EXPECT_TRUE(PressAnswered(w, "TB_Undo", [](QWidget* dlg) {
      ASSERT_NE(qobject_cast<frmGrUnGD*>(dlg), nullptr);
      EXPECT_EQ(dlg->windowTitle(), QStringLiteral("客户往来反两清"));
      EXPECT_TRUE(ClickButton(dlg, QStringLiteral("确定")));
    }));
    EXPECT_EQ(AutoCleared(conn()), 0);
    EXPECT_EQ(w->Grid()->TextMatrix(2, frmGRWLLQ::kMark), QString());
  }
  // 预览 shows the list on one page.
  ExpectOnePagePreview(w, w->RTPrn1(), "TB_View",
                       Artifact(QStringLiteral("partner_clearing_walk_preview.png")));
  // 退出 closes the window.
  ToolOf(w, "TB_Exit")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window_);
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerClearWindowTest, kTestEngines, TestEngineName);
