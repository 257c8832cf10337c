// The customer aging offscreen: the conditions' refusals as a table, the
// object kinds and the currencies offered, the menu's launcher through the
// conditions into the result window (slot headings from the stored ranges,
// percentages, 详细 with its accounts and 小计 rows, 比率 and the style
// switching columns without recomputing, 全部 over the listed objects), the
// range editor reached from the conditions, 查询 reusing the window, the
// function id held by the window alone, and the table printed to a PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "PartnerFixture.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/RefListDialog.h"
#include "partner/PartnerAgeConditions.h"
#include "partner/ui/frmDwLqOpen.h"
#include "partner/ui/frmDwZlCond.h"
#include "partner/ui/frmDwZlFx.h"
#include "partner/ui/frmSetRange.h"
#include "support/ExportUi.h"
#include "support/GridText.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

using namespace partner;
using gridtext::Artifact;

namespace {

std::string Shown(const ReVivo* g) { return gridtext::Shown(g); }

// The visible headings of grid row `r`, "|" between them.
std::string Headings(const ReVivo* g, int r) {
  QStringList out;
  for (int c = 0; c < g->Cols(); ++c)
    if (g->ColWidth(c) > 0) out << g->TextMatrix(r, c);
  return out.join(QLatin1Char('|')).toStdString();
}

class PartnerAgeWindowTest : public PartnerFixture {
 protected:
  void SetUp() override {
    PartnerFixture::SetUp();
    if (IsSkipped()) return;
    // Bounds 30 and 90 and the open-ended range above them.
    LoadAgeSlots(conn(), AgeKind::Customer, silent_);
    conn().Execute(QStringLiteral("DELETE FROM AP_billage WHERE cFlag = 'GR'"));
    for (const auto& [num, bound, label] :
         {std::tuple{"01", 30, "1-30天"}, std::tuple{"02", 90, "31-90天"}, std::tuple{"03", 0, "91天以上"}})
      conn().Execute(
          QStringLiteral("INSERT INTO AP_billage (cNum, iCount, cDays, cFlag) VALUES (?, ?, ?, 'GR')"),
          {QString::fromLatin1(num), bound, QString::fromUtf8(label)});
  }
  void TearDown() override {
    if (window_) {
      window_->HoldFunction({});
      delete window_.data();
    }
    PartnerFixture::TearDown();
  }
  // The customer aging through its launcher, the conditions set by `fill`
  // before 确定.
  frmDwZlFx* Open(const std::function<void(frmDwZlCond&)>& fill,
                  const QString& runMode = QStringLiteral("XM")) {
    auto watch = WhenShows<frmDwZlCond>([fill](frmDwZlCond* form) {
      form->txtLastDate->setText(QString::number(form->txtLastDate->text().left(4).toInt()) +
                                 QStringLiteral("-03-31"));
      if (fill) fill(*form);
      form->accept();
    });
    QWidget* w = ShowDwZlfx(Env(), Side::Customer, runMode, nullptr, [](QWidget* w) {
      w->resize(1400, 420);
      w->show();
    });
    EXPECT_TRUE(watch->shown);
    window_ = qobject_cast<frmDwZlFx*>(w);
    if (window_) window_->SetReporter(&silent_);
    return window_;
  }
  SilentReporter silent_;
  QPointer<frmDwZlFx> window_;
};

TEST_P(PartnerAgeWindowTest, TheConditionsRefuseWhatTheyCannotAnalyse) {
  const QString y = QString::number(set_->year());
  struct Case {
    int kind;  // index of the object kind
    const char* start;
    const char* end;  // null: 范围 not ticked
    QString date;
    const char* message;  // "" accepted
  };
  const std::vector<Case> cases = {
      {0, "宏远商贸", nullptr, y + "-03-31", ""},
      {0, "999", nullptr, y + "-03-31", "起始分析对象输入有误！"},
      {0, "", "999", y + "-03-31", "终止分析对象输入有误！"},
      {0, "002", "001", y + "-03-31", "起始分析对象应小于等于终止分析对象！"},
      {0, "", "", "", "日期不能为空!"},
      {0, "", "", y + "-02-30", "日期非法!"},
      {0, "", "", y + "-01-01", ""},
      {0, "", "", QString::number(set_->year() - 1) + "-12-31", "分析的截止日期必须大于本账套的启动日期！"},
      {0, "", "", y + "-12-31", ""},
      {0, "", "", QString::number(set_->year() + 1) + "-01-01", "分析的截止日期必须在本年度范围内！"},
      {1, "零售客户", nullptr, y + "-03-31", ""},
      {3, "华南", nullptr, y + "-03-31", "起始分析对象输入有误！"},
      {4, "01", "02", y + "-03-31", ""},
      {6, "李四", nullptr, y + "-03-31", ""},
      {7, "王五", nullptr, y + "-03-31", "起始分析对象输入有误！"},
  };
  for (const Case& c : cases) {
    frmDwZlCond form(Env(), AgeKind::Customer);
    form.cboClass->setCurrentIndex(c.kind);
    form.txtRange1->setText(QString::fromUtf8(c.start));
    if (c.end) {
      form.chkRange->setChecked(true);
      form.txtRange2->setText(QString::fromUtf8(c.end));
    }
    form.txtLastDate->setText(c.date);
    MessageRecorder messages;
    const bool ok = form.Check();
    const QString expected = QString::fromUtf8(c.message);
    EXPECT_EQ(ok, expected.isEmpty()) << c.start << " " << c.date.toStdString();
    EXPECT_EQ(messages.Texts(), expected.isEmpty() ? QStringList() : QStringList{expected})
        << c.start << " " << c.date.toStdString();
  }
  frmDwZlCond form(Env(), AgeKind::Customer);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("客户往来账龄"));
  QStringList kinds;
  for (int i = 0; i < form.cboClass->count(); ++i) kinds << form.cboClass->itemText(i);
  EXPECT_EQ(kinds, QStringList({"客户", "客户分类", "客户总公司", "地区分类", "部门", "主管部门", "业务员",
                                "主管业务员"}));
  EXPECT_FALSE(form.txtRange2->isEnabled());
  form.chkRange->setChecked(true);
  form.txtRange2->setText(QStringLiteral("002"));
  form.txtRange1->setText(QStringLiteral("001"));
  form.cboClass->setCurrentIndex(1);
  emit form.cboClass->activated(1);
  EXPECT_TRUE(form.txtRange1->text().isEmpty()) << "another kind empties both boxes";
  EXPECT_FALSE(form.chkRange->isChecked());
  EXPECT_FALSE(form.txtRange2->isEnabled());
  // 1122 keeps no foreign currency: the home currency alone.
  EXPECT_EQ(form.cboWB->count(), 1);
  EXPECT_EQ(form.cboWB->currentText(), Env().Options().CurName());
  // The ranges read-only, as stored.
  ASSERT_EQ(form.grdQJ->rowCount(), 3);
  EXPECT_EQ(form.grdQJ->item(1, 1)->text(), QStringLiteral("31-90天"));
  EXPECT_EQ(form.grdQJ->item(2, 2)->text(), QString());
}

// Classes and districts are picked through the archive reference like the
// partners: the chosen code lands in the box and the conditions accept it.
TEST_P(PartnerAgeWindowTest, ClassesAndDistrictsArePickedThroughTheReference) {
  struct Case {
    int kind;           // index of the object kind: 1 客户分类, 3 地区分类
    const char* typed;  // the box's text before the reference opens
    int openRow;        // the row the reference opens on
    const char* title;
    const char* code;  // the code the box holds afterwards
  };
  for (const Case& c : {Case{1, "", 0, "客户分类参照", "02"}, Case{3, "华东", 1, "地区分类参照", "02"},
                        Case{3, "01", 0, "地区分类参照", "01"}}) {
    frmDwZlCond form(Env(), AgeKind::Customer);
    form.show();
    form.cboClass->setCurrentIndex(c.kind);
    emit form.cboClass->activated(c.kind);
    ASSERT_TRUE(form.cmdRange[0]->isEnabled()) << c.kind;
    EXPECT_FALSE(form.cmdRange[1]->isEnabled()) << "the end box's button waits for 范围";
    form.txtRange1->setText(QString::fromUtf8(c.typed));
    auto watch = WhenShows<RefListDialog>([&c](RefListDialog* w) {
      auto* dlg = w;
      EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.title));
      EXPECT_EQ(dlg->CurrentRow(), c.openRow);
      ASSERT_EQ(dlg->RowCount(), 2);
      dlg->SetCurrentRow(QString::fromUtf8(c.code) == QStringLiteral("02") ? 1 : 0);
      w->grab().save(Artifact(QStringLiteral("partner_age_class_ref.png")));
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::mouseClick(form.cmdRange[0], Qt::LeftButton);
    EXPECT_TRUE(watch->shown) << c.kind;
    EXPECT_EQ(form.txtRange1->text(), QString::fromUtf8(c.code)) << c.kind << " " << c.typed;
    form.txtLastDate->setText(QString::number(set_->year()) + QStringLiteral("-03-31"));
    MessageRecorder messages;
    EXPECT_TRUE(form.Check()) << c.kind;
    EXPECT_TRUE(messages.Texts().isEmpty());
    // 范围 opens the end box's reference too; a cancelled reference empties it.
    form.chkRange->setChecked(true);
    EXPECT_TRUE(form.cmdRange[1]->isEnabled());
    form.txtRange2->setText(QStringLiteral("01"));
    auto cancel = WhenRefShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(form.cmdRange[1], Qt::LeftButton);
    EXPECT_TRUE(cancel->shown);
    EXPECT_EQ(form.txtRange2->text(), QString());
  }
}

TEST_P(PartnerAgeWindowTest, TheMenuOpensTheAnalysisWithItsSlotsSharesAndTotals) {
  // 001 owes 1000.00 opened on the first day, 500.00 of January 15 and has
  // paid 800.00; 002 owes 300.00 and 200.00 of February 20 (the 100.00 of
  // March is not posted).
  frmDwZlFx* w = Open({});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("客户往来账龄"));
  EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("DWWL客户往来账龄"));
  EXPECT_EQ(w->iCols(), 4);
  ReVivo* g = w->Grid();
  EXPECT_EQ(g->Cols(), 21) << "4 × 4 slot columns and five more";
  EXPECT_EQ(Headings(g, 0), "客户|客户|余额|1-30天|1-30天|31-90天|31-90天|91天以上|91天以上|信用额度");
  EXPECT_EQ(Headings(g, 1), "编号|名称|余额|金额|％|金额|％|金额|％|信用额度");
  const std::string all = Shown(g);
  // 001's receipt takes all its debit; 002's sale of February 20 is 40 days old.
  EXPECT_EQ(all,
            "001|宏远商贸||||||||5000\n"
            "002|东方电子|200.00|||200.00|100.00|||\n"
            "数量总计： |——|2|||1||||\n"
            "金额总计： |——|200.00|||200.00|100.00|||");
  // The detail: every partner's accounts above its 小计 row.
  w->DetailTool()->setChecked(true);
  EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("科目"));
  ASSERT_GE(w->Rows().size(), 2u);
  EXPECT_EQ(w->Rows()[0].kind, AgeRowKind::Account);
  EXPECT_TRUE(w->Rows()[1].code.startsWith(QStringLiteral("小计：")));
  w->DetailTool()->setChecked(false);
  EXPECT_EQ(Shown(g), all);
  // 比率 released hides the shares without recomputing.
  const size_t rows = w->Rows().size();
  w->RatioTool()->setChecked(false);
  EXPECT_EQ(Headings(g, 1), "编号|名称|余额|金额|金额|金额|信用额度");
  EXPECT_EQ(w->Rows().size(), rows);
  w->RatioTool()->setChecked(true);
  w->grab().save(Artifact(QStringLiteral("partner_age_window.png")));
  // Printed and put out as shown.
  const QString pdf = Artifact(QStringLiteral("partner_age.pdf"));
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  EXPECT_TRUE(QFile::exists(pdf));
  ExportUi ui;
  ui.exportPath = Artifact(QStringLiteral("partner_age.csv"));
  QFile::remove(ui.exportPath);
  w->SetPrintUi(&ui);
  w->rDataOut();
  QFile csv(ui.exportPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char(' ')).toStdString();
  const QString text = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("东方电子"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("200"))) << text.toStdString();
  // Each slot's amount and share named by the slot, not "金额_", "金额__".
  EXPECT_EQ(text.mid(text.startsWith(QChar(0xFEFF)) ? 1 : 0).section(QStringLiteral("\r\n"), 0, 0),
            QStringLiteral("客户编号,客户名称,余额,_1_30天金额,_1_30天％,_31_90天金额,_31_90天％,"
                           "_91天以上金额,_91天以上％,信用额度"));
  w->SetPrintUi(nullptr);
}

// A foreign-currency account: the conditions offer its currency, the
// window opens in 外币金额式 with the foreign columns, and 金额式 hides them
// again without recomputing.
// A read that fails is said, leaves no rows and gives the account list and
// 详细 back; the next read fills the table again.
TEST_P(PartnerAgeWindowTest, AFailedAnalysisIsSaidAndGivesTheBoxesBack) {
  frmDwZlFx* w = Open({});
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->Rows().empty());
  const size_t rows = w->Rows().size();
  RecordingReporter said;
  w->SetReporter(&said);
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME COLUMN ccus_id TO ccus_gone"));
  w->Load();
  EXPECT_TRUE(w->Rows().empty());
  EXPECT_EQ(Shown(w->Grid()), "");
  ASSERT_EQ(said.said.size(), 1);
  EXPECT_EQ(said.said[0].caption, QStringLiteral("提示信息"));
  EXPECT_TRUE(said.said[0].text.startsWith(QStringLiteral("数据库操作发生异常错误！错误原因为")))
      << said.said[0].text.toStdString();
  EXPECT_TRUE(w->CombItem()->isEnabled());
  EXPECT_TRUE(w->DetailTool()->isEnabled());
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME COLUMN ccus_gone TO ccus_id"));
  w->Load();
  EXPECT_EQ(w->Rows().size(), rows);
  w->SetReporter(&silent_);
}

TEST_P(PartnerAgeWindowTest, TheForeignStyleShowsTheForeignColumnsWithoutRecomputing) {
  conn().Execute(QStringLiteral("UPDATE code SET cexch_name = '美元' WHERE ccode = '1122'"));
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cexch_name = '美元', md_f = md / 5 "
                                "WHERE ccode = '1122' AND ccus_id = '002'"));
  ASSERT_EQ(Env().GetKmAttr(QStringLiteral("1122"), 10).toString(), QStringLiteral("美元"));
  frmDwZlFx* w = Open([](frmDwZlCond& f) {
    ASSERT_EQ(f.cboWB->count(), 2);
    f.cboWB->setCurrentIndex(1);
  });
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->BBFlag());
  EXPECT_EQ(w->StyleCombo()->currentText(), QStringLiteral("外币金额式"));
  ReVivo* g = w->Grid();
  EXPECT_EQ(Headings(g, 1), "编号|名称|外币|金额|外币|％|金额|％|外币|％|金额|％|外币|％|金额|％|信用额度");
  // Only the lines in 美元; 200.00 of February is 40.00 in the currency.
  EXPECT_EQ(Shown(g).substr(0, Shown(g).find('\n')), "002|东方电子|40.00|200.00|||||40.00|100.00|200.00|100.00|||||");
  const size_t rows = w->Rows().size();
  w->StyleCombo()->setCurrentIndex(0);
  EXPECT_FALSE(w->BBFlag());
  EXPECT_EQ(Headings(g, 1), "编号|名称|余额|金额|％|金额|％|金额|％|信用额度");
  EXPECT_EQ(w->Rows().size(), rows);
  w->StyleCombo()->setCurrentIndex(1);
  w->grab().save(Artifact(QStringLiteral("partner_age_foreign.png")));
}

TEST_P(PartnerAgeWindowTest, OneObjectThenAllOfTheListAndTheRangeEditorFromTheConditions) {
  frmDwZlFx* w = Open([](frmDwZlCond& f) { f.txtRange1->setText(QStringLiteral("002")); });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ObjectList()->currentText(), QStringLiteral("002  东方电子"));
  ASSERT_EQ(w->Rows().size(), 3u) << "the partner and the two totals";
  EXPECT_EQ(w->Rows()[0].code, QStringLiteral("002"));
  // The list runs from the start object on; 全部 takes every entry of it.
  EXPECT_EQ(w->ObjectList()->count(), 2);
  w->ChooseObject(0);
  EXPECT_EQ(w->Rows().size(), 3u);
  // 查询: the same window, the editor reached from the conditions.
  auto watch = WhenShows<frmDwZlCond>([](frmDwZlCond* form) {
    form->OnRangeEditor = [](frmSetRange& editor) {
      editor.EnterDays(3, QStringLiteral("365"));
      editor.Exit();
    };
    form->ComdZL->click();
    EXPECT_EQ(form->grdQJ->rowCount(), 4) << "the list shows the editor's ranges";
    form->txtRange1->clear();
    form->accept();
  });
  ShowDwZlfx(Env(), Side::Customer, QStringLiteral("XM"), nullptr, {});
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(w->iCols(), 5) << "the headings follow the new ranges";
  EXPECT_EQ(w->Rows().size(), 4u) << "both partners and the totals";
  EXPECT_EQ(w->ObjectList()->count(), 3);
}

TEST_P(PartnerAgeWindowTest, TheWindowHoldsTheFunctionIdAndGivesItBackWhenItCloses) {
  ZwMain::gLoginSession = std::make_unique<LoginSession>();
  int result = 0;
  ZwMain::gLoginSession->Login("GL", set_->supervisor().id, set_->portalToken(set_->supervisor().id),
                               set_->accId(), QString::number(set_->year()),
                               QString::number(set_->year()) + QStringLiteral("-03-20"), "", result);
  ASSERT_EQ(result, -1) << ZwMain::gLoginSession->ErrDescription().toStdString();
  frmDwZlFx* w = Open({}, QStringLiteral("ZW"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL1605"));
  // Esc on the conditions shown again by 查询 leaves the id with the window.
  auto watch = WhenRefShows([](QWidget* dlg) { qobject_cast<QDialog*>(dlg)->reject(); });
  w->rSearch();
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL1605"));
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull()) << "the window goes when closed";
  // Given back: a second opening takes it again.
  frmDwZlFx* again = Open({}, QStringLiteral("ZW"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->HeldFunction(), QStringLiteral("GL1605"));
  again->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ZwMain::gLoginSession.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerAgeWindowTest, kTestEngines, TestEngineName);

}  // namespace
