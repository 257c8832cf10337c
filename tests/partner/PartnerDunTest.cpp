// The customer dunning letter and the supplier statement: the rows of a
// letter checked by hand, the cut-off and its refusals, and the window
// opened by its launcher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "PartnerClearFixture.h"
#include "outside/ui/ReVivo.h"
#include "partner/PartnerDun.h"
#include "partner/ui/frmDwCkd.h"
#include "partner/ui/frmDwCkdCond.h"
#include "partner/ui/frmDwLqOpen.h"
#include "support/GridText.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

using namespace partner;

namespace {
QString Shown(const ReVivo* g) { return QString::fromStdString(gridtext::Shown(g)); }
}  // namespace

class PartnerDunTest : public PartnerClearFixture {
 protected:
  // Each line differs in one respect that a query option or filter turns on, so a wrong filter
  // shows up as an extra or missing row. Amounts are in fen: 150000 is 1,500.00.
  void Letter() {
    Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .bill = "F1", .digest = "销售货物"});
    Line(DwLine{.period = 2, .day = 6, .creditFen = 100000, .digest = "收款"});
    // Mark 2 makes this a cleared line, listed only when showCleared is set.
    Line(DwLine{.period = 2, .day = 9, .creditFen = 20000, .digest = "收款", .mark = 2});
    // With ibook 0 the line is unposted and appears only under includeUnposted.
    Line(DwLine{.period = 3, .day = 1, .debitFen = 70000, .digest = "赊销", .ibook = 0});
    // No expected list contains this line, whichever options are set.
    Line(DwLine{.period = 3, .day = 2, .debitFen = 5000, .digest = "作废", .iflag = 1});
    // April lies past the March cut-off, so only the query without a cut-off counts it.
    Line(DwLine{.period = 4, .day = 2, .creditFen = 60050, .digest = "预收"});
    // One fen for customer 002 must stay out of every letter for 001.
    Line(DwLine{.period = 1, .creditFen = 1, .cus = "002"});
  }
  // The window goes before the base fixture does; the QPointer is null if the test never opened
  // one or it has already closed.
  void TearDown() override {
    if (window_) delete window_.data();
    PartnerClearFixture::TearDown();
  }
  QPointer<frmDwCkd> window_;
};

TEST_P(PartnerDunTest, TheLettersRowsCheckedByHand) {
  Letter();
  struct Case {
    const char* name;
    DunQuery q;
    // Both lists run in parallel, one entry per letter line, with 0 on the side that line does not
    // use.
    std::vector<int> debits, credits;  // fen of the listed lines, in order
    qint64 balanceFen;                 // debit positive
  };
  // Balances are debits less credits. The first case gives 150000 - 100000 - 60050 = -10050, a
  // credit balance; adding the unposted 70000 to March's 50000 gives 120000.
  const std::vector<Case> cases = {
      {"open posted lines of every date", {.code = "1122", .partner = "001"}, {150000, 0, 0}, {0, 100000, 60050}, -10050},
      {"up to the end of March", {.code = "1122", .partner = "001", .cutoff = QDate(2025, 3, 31)}, {150000, 0}, {0, 100000},
       50000},
      {"cleared too",
       {.code = "1122", .partner = "001", .cutoff = QDate(2025, 3, 31), .showCleared = true},
       {150000, 0, 0},
       {0, 100000, 20000},
       30000},
      {"unposted too",
       {.code = "1122", .partner = "001", .cutoff = QDate(2025, 3, 31), .includeUnposted = true},
       {150000, 0, 70000},
       {0, 100000, 0},
       120000},
      {"another customer", {.code = "1122", .partner = "002"}, {0}, {1}, -1},
  };
  for (const Case& c : cases) {
    const GrDun::Letter l = LoadDunLetter(Env(), Side::Customer, c.q);
    EXPECT_EQ(l.title, QStringLiteral("客户往来催款单")) << c.name;
    // A size mismatch has to stop the test here, because the loop indexes the expected lists by
    // the letter's own line count.
    ASSERT_EQ(l.lines.size(), c.debits.size()) << c.name;
    for (size_t i = 0; i < l.lines.size(); ++i) {
      EXPECT_EQ(l.lines[i].md, Money::FromFen(c.debits[i])) << c.name << " line " << i;
      EXPECT_EQ(l.lines[i].mc, Money::FromFen(c.credits[i])) << c.name << " line " << i;
    }
    EXPECT_EQ(l.sums.md - l.sums.mc, Money::FromFen(c.balanceFen)) << c.name;
  }
  // A credit balance of 100.50 stands in the credit column.
  const GrDun::Letter l = LoadDunLetter(Env(), Side::Customer, {.code = "1122", .partner = "001"});
  // The cell holds the amount without a sign; the column alone tells the side.
  EXPECT_EQ(GrDun::BalanceCells(l.sums).value(7), QStringLiteral("100.50"));
  EXPECT_EQ(GrDun::BalanceCells(l.sums).value(5), QString());
  EXPECT_EQ(LoadDunLetter(Env(), Side::Supplier, {.code = "2202", .partner = "001"}).title,
            QStringLiteral("供应商往来对账单"));
}

TEST_P(PartnerDunTest, TheCutOffAndThePartnerAreCheckedInTheForm) {
  struct Case {
    const char* partner;
    const char* date;
    const char* message;  // "" accepted
  };
  // The partner may be given by code or by name, and an empty date is accepted. The two range
  // refusals sit one day outside 2025 on either side, while its last day passes.
  const std::vector<Case> cases = {
      {"", "2025-03-01", "请输入要分析的客户名称！"},
      {"无此客户", "2025-03-01", "请输入要分析的客户名称！"},
      {"宏远商贸", "2025-13-01", "日期非法！"},
      {"001", "2024-12-31", "分析的截止日期必须大于本账套的启动日期！"},
      {"001", "2026-01-01", "分析的截止日期必须在本年度范围内！"},
      {"001", "", ""},
      {"东方电子", "2025-12-31", ""},
  };
  for (const Case& c : cases) {
    frmDwCkdCond form(Env(), Side::Customer);
    form.Txtkh->setText(QString::fromUtf8(c.partner));
    form.TxtJZRQ->setText(QString::fromUtf8(c.date));
    // Recording has to start before Check() runs, since that is where the messages are raised.
    MessageRecorder messages;
    const bool ok = form.Check();
    const QString expected = QString::fromUtf8(c.message);
    EXPECT_EQ(ok, expected.isEmpty()) << c.partner << " " << c.date;
    // Comparing the whole list also proves that a refusal gives exactly one message and an
    // accepted form none.
    EXPECT_EQ(messages.Texts(), expected.isEmpty() ? QStringList() : QStringList{expected}) << c.partner << " " << c.date;
  }
}

TEST_P(PartnerDunTest, TheLauncherOpensTheLetterAndAnotherPartnerReloadsIt) {
  Letter();
  // The answer is arranged before the launcher is called, because the condition form appears
  // inside that call and must be filled and accepted there.
  auto watch = WhenShows<frmDwCkdCond>([](frmDwCkdCond* form) {
    form->Txtkh->setText(QStringLiteral("宏远商贸"));
    form->TxtJZRQ->setText(QStringLiteral("2025-03-31"));
    form->ChkLQ->setChecked(true);
    form->TxtHZ->setText(QStringLiteral("请于月底前核对"));
    form->accept();
  });
  window_ = qobject_cast<frmDwCkd*>(ShowDwCkd(Env(), Side::Customer, QStringLiteral("XM"), nullptr, {}));
  ASSERT_NE(window_, nullptr);
  EXPECT_TRUE(watch->shown);
  // Ticking ChkLQ brings in the cleared 200.00, marked ○, so the balance is 1,500.00 - 1,000.00 -
  // 200.00 = 300.00. The bill number follows the digest after an underscore, and the unposted and
  // April lines stay out.
  EXPECT_EQ(Shown(window_->Grid()), QStringLiteral("2025.01.05|转-0001|销售货物_F1|1,500.00||\n"
                                                   "2025.02.06|转-0001|收款||1,000.00|\n"
                                                   "2025.02.09|转-0002|收款||200.00|○\n"
                                                   "||合计|1,500.00|1,200.00|\n"
                                                   "||余额|300.00||"));
  EXPECT_EQ(window_->Confirmation()->text(), QStringLiteral("函证信息：请于月底前核对"));
  window_->show();
  window_->resize(1000, 400);
  // Pending show and resize events are handled first, so the picture is taken at the new size. It
  // is saved for viewing, not compared.
  QApplication::processEvents();
  window_->grab().save(gridtext::Artifact(QStringLiteral("partner_dunning.png")));

  window_->PartnerPicker()->setCurrentIndex(window_->PartnerPicker()->findData(QStringLiteral("002")));
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is emitted
  // by hand to trigger the reload.
  emit window_->PartnerPicker()->activated(window_->PartnerPicker()->currentIndex());
  EXPECT_EQ(window_->Letter().lines.size(), 1u);
  // Customer 002's single line is the one-fen credit keyed in Letter().
  EXPECT_EQ(window_->Letter().lines[0].mc, Money::FromFen(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerDunTest, kTestEngines, TestEngineName);
