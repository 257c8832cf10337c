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
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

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
#include "support/PlatformInput.h"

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
    QList<QPointer<books::KeyedGeneralFrame>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<books::KeyedGeneralFrame*>(w)) windows << l;
    for (const QPointer<books::KeyedGeneralFrame>& w : windows)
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
  auto watch = WhenShows<frmGrAgeCond>([this, &said](frmGrAgeCond* dlg) {
    dlg->SetReporter(&reporter_);
    EXPECT_EQ(dlg->cboKM->findText(QStringLiteral("1221 "), Qt::MatchStartsWith), -1) << "end accounts only";
    EXPECT_EQ(dlg->lblQJ[5]->text(), QStringLiteral("366 天以上"));
    dlg->txtLastDate->setText(QStringLiteral("2025.02.30"));
    EXPECT_FALSE(dlg->Confirm());
    said << reporter_.LastText();
    dlg->txtLastDate->setText(QStringLiteral("2025-3-31"));
    // 确定 takes a bound not yet committed as leaving its box would.
    dlg->txtDays[0]->setValue(70);
    EXPECT_FALSE(dlg->Confirm());
    said << reporter_.LastText();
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

// The interval editor says why a bound is refused, as it is typed or
// committed (Enter), and keeps the refused text for correction with 确定
// disabled; the labels never show an interval that does not rise. The
// boxes used to stop a fifth digit, put 0 back to the old bound and take
// 20 after 30 without a word (the label then read "31-20 天").
TEST_P(GrAgeWindowTest, TheIntervalEditorSaysWhyABoundIsRefused) {
  struct Case {
    int box;            // 0..4, the bounds 30 60 90 120 365 stored
    const char* typed;  // over the box's selected text
    const char* said;   // "" for nothing
    const char* kept;   // the box's text after Enter
    bool refused;       // 确定 disabled, the bound still pending
    const char* label;  // the interval's label after Enter
  };
  const Case cases[] = {
      {4, "12345", "输入的数字超过了四位！", "1234", false, "121-1234 天"},
      {0, "0", "账龄区间的天数禁止输入零天！", "0", true, "1-30 天"},
      {1, "20", "比前一账龄区间的天数小，请重输！", "20", true, "31-60 天"},
      {0, "70", "第1账龄区间的天数大于第2账龄区间的天数，请重输！", "70", true, "1-30 天"},
      {2, "150", "第3账龄区间的天数大于第4账龄区间的天数，请重输！", "150", true, "61-90 天"},
      {1, "45", "", "45", false, "31-45 天"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " into bound " + std::to_string(c.box + 1));
    frmGrAgeCond dlg(Env());
    RecordingReporter said;
    dlg.SetReporter(&said);
    dlg.show();
    QSpinBox* box = dlg.txtDays[static_cast<size_t>(c.box)];
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    QTest::keyClick(box, Qt::Key_Return);
    QStringList texts;
    for (const RecordingReporter::Said& m : said.said) texts << m.text;
    EXPECT_EQ(texts, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
    EXPECT_EQ(dlg.EntryPending(), c.refused);
    EXPECT_EQ(dlg.cmdOK->isEnabled(), !c.refused);
    EXPECT_EQ(dlg.lblQJ[static_cast<size_t>(c.box)]->text(), QString::fromUtf8(c.label));
    EXPECT_TRUE(dlg.isVisible()) << "Enter in a bound does not press 确定";
    if (c.refused) {
      EXPECT_FALSE(dlg.Confirm());
      EXPECT_EQ(GrAge::LoadBounds(conn()), GrAge::DefaultBounds()) << "nothing refused is stored";
    }
  }
  // The spinner goes past four digits; the commit refuses that too.
  frmGrAgeCond dlg(Env());
  RecordingReporter said;
  dlg.SetReporter(&said);
  dlg.show();
  dlg.txtDays[4]->setFocus();
  dlg.txtDays[4]->setValue(9999);
  dlg.txtDays[4]->stepUp();
  QTest::keyClick(dlg.txtDays[4], Qt::Key_Return);
  ASSERT_FALSE(said.said.isEmpty());
  EXPECT_EQ(said.said.last().text, QStringLiteral("输入位数大于四位！"));
  EXPECT_FALSE(dlg.cmdOK->isEnabled());
}

using platforminput::Answered;
using platforminput::Click;
using platforminput::Key;
using platforminput::Type;

// A bound refused (by its fifth digit as typed, or by a check when the box
// is left) and corrected is taken however the box is then left: Enter, Tab,
// a click on another control or on 确定 itself, with the real message box
// shown and answered. The box is corrected the way a user does it: all of
// its text selected by Ctrl+A and the new bound typed over it. The editor
// used to judge only what the spin box had taken in its last focus change,
// so that after a message the corrected box could show 400 while the labels,
// the stored bounds and the analysis kept 1234.
TEST_P(GrAgeWindowTest, ABoundCorrectedAfterItsMessageIsTakenHoweverTheBoxIsLeft) {
  enum class Leave { Enter, Tab, ClickElsewhere, ClickOK };
  struct Case {
    int box;            // 0..4; the bounds 30 60 90 120 365 stored
    const char* typed;  // over the box's text
    bool spinUp;        // then the spinner's Up once
    const char* said;   // the refusal, while typing or on leaving
    const char* fix;    // typed over the refused text
    GrAge::Bounds stored;
    const char* label;  // the interval's caption, in the dialog and the analysis
    const char* next;   // the caption of the interval after it
  };
  const Case cases[] = {
      {4,
       "12345",
       false,
       "输入的数字超过了四位！",
       "400",
       {30, 60, 90, 120, 400},
       "121-400 天",
       "401 天以上"},
      {0, "0", false, "账龄区间的天数禁止输入零天！", "20", {20, 60, 90, 120, 365}, "1-20 天", "21-60 天"},
      {4, "9999", true, "输入位数大于四位！", "999", {30, 60, 90, 120, 999}, "121-999 天", "1000 天以上"},
      {1,
       "20",
       false,
       "比前一账龄区间的天数小，请重输！",
       "45",
       {30, 45, 90, 120, 365},
       "31-45 天",
       "46-90 天"},
      {0,
       "70",
       false,
       "第1账龄区间的天数大于第2账龄区间的天数，请重输！",
       "50",
       {50, 60, 90, 120, 365},
       "1-50 天",
       "51-60 天"},
      {2,
       "150",
       false,
       "第3账龄区间的天数大于第4账龄区间的天数，请重输！",
       "100",
       {30, 60, 100, 120, 365},
       "61-100 天",
       "101-120 天"},
      {1,
       "90",
       false,
       "第2账龄区间的天数等于第3账龄区间的天数，请重输！",
       "75",
       {30, 75, 90, 120, 365},
       "31-75 天",
       "76-90 天"},
  };
  const std::pair<Leave, const char*> ways[] = {{Leave::Enter, "Enter"},
                                                {Leave::Tab, "Tab"},
                                                {Leave::ClickElsewhere, "a click on 截止日期"},
                                                {Leave::ClickOK, "确定"}};
  for (const Case& c : cases)
    for (const auto& [way, wayName] : ways) {
      SCOPED_TRACE(std::string(c.typed) + " into bound " + std::to_string(c.box + 1) + ", left by " +
                   wayName);
      conn().Execute(QStringLiteral("DELETE FROM GL_bage"));
      frmGrAgeCond dlg(Env());
      dlg.show();
      dlg.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
      QSpinBox* box = dlg.txtDays[static_cast<size_t>(c.box)];
      QLabel* label = dlg.lblQJ[static_cast<size_t>(c.box)];
      box->setFocus();
      box->selectAll();
      const auto leave = [&] {
        switch (way) {
          case Leave::Enter:
            Key(&dlg, Qt::Key_Return);
            break;
          case Leave::Tab:
            Key(&dlg, Qt::Key_Tab);
            break;
          case Leave::ClickElsewhere:
            Click(dlg.txtLastDate);
            break;
          case Leave::ClickOK:
            Click(dlg.cmdOK);
            break;
        }
      };
      const bool saidWhileTyping = !c.spinUp && QString::fromLatin1(c.typed).size() > 4;
      EXPECT_EQ(Answered([&] {
                  Type(&dlg, QString::fromLatin1(c.typed));
                  if (c.spinUp) Key(&dlg, Qt::Key_Up);
                  if (!saidWhileTyping) leave();
                }),
                QStringList{QString::fromUtf8(c.said)});
      EXPECT_TRUE(dlg.isVisible()) << "a refused bound keeps the dialog";
      EXPECT_EQ(GrAge::LoadBounds(conn()), GrAge::DefaultBounds()) << "nothing refused is stored";
      EXPECT_EQ(Answered([&] {
                  Key(&dlg, Qt::Key_A, Qt::ControlModifier);
                  Type(&dlg, QString::fromLatin1(c.fix));
                  leave();
                }),
                QStringList{});
      EXPECT_EQ(box->text(), QString::fromLatin1(c.fix));
      if (way != Leave::ClickOK) {
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
        EXPECT_FALSE(dlg.EntryPending());
        EXPECT_TRUE(dlg.cmdOK->isEnabled());
        EXPECT_EQ(Answered([&] { Click(dlg.cmdOK); }), QStringList{});
      }
      EXPECT_FALSE(dlg.isVisible()) << "确定 took the bounds";
      EXPECT_EQ(dlg.result(), QDialog::Accepted);
      EXPECT_EQ(GrAge::LoadBounds(conn()), c.stored);
      EXPECT_EQ(dlg.query.bounds, c.stored);
      frmGrZlFx w(Env());
      w.SetReporter(&reporter_);
      w.frmGRDo(dlg.query);
      const ReVivo* grid = w.Grid();
      ASSERT_GT(grid->FixedRows(), 0);
      const int captionsAt = 3 + c.box;  // after 部门, 姓名 and 余额
      EXPECT_EQ(grid->TextMatrix(grid->FixedRows() - 1, captionsAt), QString::fromUtf8(c.label));
      EXPECT_EQ(grid->TextMatrix(grid->FixedRows() - 1, captionsAt + 1), QString::fromUtf8(c.next));
    }
}

// A read that fails is said under the analysis's caption and leaves the
// table without rows; the next read fills it again.
TEST_P(GrAgeWindowTest, AFailedAnalysisIsSaidAndLeavesNoRows) {
  frmGrZlFx w(Env());
  w.SetReporter(&reporter_);
  GrAge::AgeQuery q;
  q.account = QStringLiteral("122101");
  q.cutoff = QDate(set_->year(), 3, 31);
  w.frmGRDo(q);
  ASSERT_EQ(w.Rows().size(), 4u);
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME COLUMN cperson_id TO cperson_gone"));
  w.frmGRDo(q);
  EXPECT_TRUE(w.Rows().empty());
  EXPECT_EQ(Shown(w.Grid()), "");
  ASSERT_EQ(reporter_.said.size(), 1);
  EXPECT_EQ(reporter_.said[0].icon, EngineReporter::Icon::Error);
  EXPECT_EQ(reporter_.said[0].caption, GrAge::kCaption);
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME COLUMN cperson_gone TO cperson_id"));
  w.frmGRDo(q);
  EXPECT_EQ(w.Rows().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrAgeWindowTest, kTestEngines, TestEngineName);

}  // namespace
