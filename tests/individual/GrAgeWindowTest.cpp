// The aging analysis offscreen: from the menu item through its condition
// dialog (refused date and bounds, the bounds stored) to the filled table,
// 查询 recomputing into the same window, the function given back on close,
// and the table printed to a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "GrYeFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "individual/GrAge.h"
#include "individual/ui/frmGrAgeCond.h"
#include "individual/ui/frmGrYeOpen.h"
#include "individual/ui/frmGrZlFx.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "printctl/IPrintUi.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"

namespace {

using gridtext::Artifact;
using gridtext::Shown;

class GrAgeWindowTest : public GrYeFixture {
 protected:
  void SetUp() override {
    GrYeFixture::SetUp();
    individual::RegisterIndividualBalanceWindows([this] { return &Env(); }, {});
    // 张三 owes 300.00 of 40 days and 200.00 of 100 days, less 100.00 paid.
    int no = 0;
    for (const auto& [age, md, mc] :
         {std::tuple{40, 30000, 0}, std::tuple{100, 20000, 0}, std::tuple{3, 0, 10000}}) {
      const QDate d = QDate(set_->year(), 3, 31).addDays(1 - age);
      conn().Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                         "dbill_date, cdigest, ccode, md, mc, cdept_id, cperson_id) VALUES (1, ?, '转', 3, "
                         "?, 1, ?, '借款', '122101', ?, ?, '01', '001')"),
          {d.month(), ++no, d, Money::FromFen(md), Money::FromFen(mc)});
    }
  }
  void TearDown() override {
    QList<QPointer<frmBmZZCommon>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmBmZZCommon*>(w)) windows << l;
    for (const QPointer<frmBmZZCommon>& w : windows)
      if (w) {
        w->HoldFunction({});
        w->close();
        delete w.data();
      }
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    GrYeFixture::TearDown();
  }
  frmGrZlFx* Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<frmGrZlFx*>(w)) return t;
    return nullptr;
  }
  QStringList taken_, released_;
  RecordingReporter reporter_;
};

TEST_P(GrAgeWindowTest, TheMenuItemOpensTheDialogThenTheAnalysisWhichGivesItsFunctionBack) {
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barGRWLZLFX"));
  ASSERT_NE(l, nullptr);
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = [this](const QString& id) {
    taken_ << id;
    return true;
  };
  ls.release = [this](const QString& id) { released_ << id; };
  mdlBmXm::AddDataChecks(ls, Env());
  QStringList said;
  auto watch = WhenRefShows([this, &said](QWidget* w) {
    auto* dlg = qobject_cast<frmGrAgeCond*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->SetReporter(&reporter_);
    EXPECT_EQ(dlg->cboKM->findText(QStringLiteral("1221 "), Qt::MatchStartsWith), -1) << "end accounts only";
    EXPECT_EQ(dlg->lblQJ[5]->text(), QStringLiteral("366 天以上"));
    dlg->txtLastDate->setText(QStringLiteral("2025.02.30"));
    EXPECT_FALSE(dlg->Confirm());
    said << reporter_.LastText();
    dlg->txtLastDate->setText(QStringLiteral("2025-3-31"));
    dlg->txtDays[1]->setValue(20);
    EXPECT_FALSE(dlg->Confirm());
    said << reporter_.LastText();
    dlg->txtDays[1]->setValue(60);
    dlg->txtDays[0]->setValue(50);
    EXPECT_EQ(dlg->lblQJ[1]->text(), QStringLiteral("51-60 天"));
    dlg->show();
    QApplication::processEvents();
    dlg->grab().save(Artifact(QStringLiteral("gr_zlfx_cond.png")));
    dlg->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(said, QStringList({QStringLiteral("日期非法！"),
                               QStringLiteral("第1账龄区间的天数大于第2账龄区间的天数，请重输！")}));
  EXPECT_EQ(GrAge::LoadBounds(conn()), (GrAge::Bounds{50, 60, 90, 120, 365})) << "the bounds are stored";
  frmGrZlFx* w = Window();
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("个人往来账龄分析"));
  EXPECT_EQ(taken_, QStringList({"GL1006"}));
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL1006"));
  EXPECT_EQ(w->MonthLabel()->text(), QStringLiteral("截止日期：2025.03.31"));
  EXPECT_EQ(Shown(w->Grid()),
            "行政部|张三|400.00|300.00|||100.00||\n"
            "|人    数|1.00|1.00|||1.00||\n"
            "|合    计|400.00|300.00|||100.00||\n"
            "|百分比(%)||75.00|||25.00||");
  w->resize(1300, 420);
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(Artifact(QStringLiteral("gr_zlfx.png"))));

  NoPrintDialogs ui;
  w->SetPrintUi(&ui);
  const QString pdf = Artifact(QStringLiteral("gr_zlfx_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  EXPECT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString()
                                  << reporter_.LastText().toStdString();

  // 查询 recomputes into the same window.
  auto again = WhenRefShows([](QWidget* d) {
    auto* dlg = qobject_cast<frmGrAgeCond*>(d);
    dlg->txtDays[0]->setValue(30);
    dlg->cmdOK->click();
  });
  w->rSearch();
  EXPECT_TRUE(again->shown);
  EXPECT_EQ(Window(), w);
  // With 30 days the first interval ends before the 40-day line.
  EXPECT_EQ(Shown(w->Grid()).substr(0, Shown(w->Grid()).find('\n')), "行政部|张三|400.00||300.00||100.00||");
  QStringList released;
  w->HoldFunction(QStringLiteral("GL1006"), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  EXPECT_EQ(released, QStringList({QStringLiteral("GL1006")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, GrAgeWindowTest, kTestEngines, TestEngineName);

}  // namespace
