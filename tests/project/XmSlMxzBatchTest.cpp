// The three-column project batch: which pairs of account and project a run
// prints under each choice (a parent account with its sub-accounts'
// projects, openings, every pair), that the has-data tests take the lines
// the print takes, and the batch window printing one document.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "../books/PdfText.h"
#include "XmMxzFixture.h"
#include "outside/Money.h"
#include "support/BatchLedgerTexts.h"
#include "support/BatchWindowRuns.h"
#include "support/EmptyAccounts.h"
#include "support/RunCost.h"
#include "outside/ZwMainCommon.h"
#include "printctl/TablePrintControl.h"
#include "project/XmSlMxzBatch.h"
#include "project/ui/frmXmSLMxzPrn.h"
#include "support/ModalAnswer.h"
#include "support/PrintWidths.h"
#include "support/SamePages.h"
#include "support/TestPaths.h"

namespace {

using dept::BatchEnd;
using project::XmBatchChoice;

class XmSlMxzBatchTest : public XmMxzFixture {
 protected:
  void SetUp() override {
    XmMxzFixture::SetUp();
    if (IsSkipped()) return;
    ProjectYear();
  }
  // The pairs a run prints, "account/project:rows".
  QString Printed(const XmBatchChoice& choice, dept::BatchOutcome* outcome = nullptr) {
    QStringList out;
    dept::BatchHooks hooks;
    hooks.linesOf = [](const QString&) { return 30; };
    hooks.print = [&out](const dept::BatchLedger& l) {
      out << l.account + QLatin1Char('/') + l.key + QLatin1Char(':') + QString::number(l.rows);
      return true;
    };
    const dept::BatchOutcome o = project::RunXmSlBatch(conn(), choice, hooks);
    if (outcome) *outcome = o;
    return out.join(QLatin1Char(' '));
  }
  // A run of a chart or class of 100,000 keys and the pairs it prints.
  struct CostCase {
    const char* what;
    XmBatchChoice choice;
    const char* printed;
  };
  // Each case prints its pairs with two statements to read the projects and
  // the pairs, then those of each printed ledger (the statements are the
  // measure: 300,000 to 700,000 before). The times only bound a run gone
  // astray, loosely enough for a sanitizer build on a busy machine: nothing
  // to print took 2.3 to 2.7 s on the file and 24 to 36 s on a server before
  // (50 ms now), a run that prints reads 8801's 100,000 sub-accounts a
  // ledger (0.8 s now, 6 to 60 s before).
  template <size_t N>
  void ExpectPrintedCheaply(const CostCase (&cases)[N]) {
    for (const CostCase& k : cases) {
      dept::BatchOutcome o;
      const RunCost cost =
          CostOf(conn(), [&] { EXPECT_EQ(Printed(k.choice, &o), QString::fromUtf8(k.printed)) << k.what; });
      ExpectBatchRunCheap(cost, o.ledgers, o.message, k.what);
    }
  }
  // The batch on 160401 over the quarter.
  static void Quarter(project::frmXmSLMxzPrn& dlg) {
    dlg.cboKm->setCurrentIndex(dlg.cboKm->findText(QStringLiteral("160401"), Qt::MatchStartsWith));
    ASSERT_GT(dlg.cboKm->currentIndex(), 0);
    dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(1));
    dlg.cboMonthEnd->setCurrentIndex(dlg.cboMonthEnd->findData(3));
    dlg.optStyle2->setChecked(true);
  }
  static XmBatchChoice Choice(QStringList accounts, const char* project = "", bool allNone = false,
                              bool haveQc = false, int m1 = 1, int m2 = 3) {
    XmBatchChoice c;
    c.base.accounts = std::move(accounts);
    c.base.allNone = allNone;
    c.base.haveQc = haveQc;
    c.base.m1 = m1;
    c.base.m2 = m2;
    c.itemClass = QStringLiteral("01");
    c.project = QString::fromUtf8(project);
    return c;
  }
};

TEST_P(XmSlMxzBatchTest, WhichPairsPrint) {
  const struct {
    const char* what;
    XmBatchChoice choice;
    const char* printed;
  } cases[] = {
      {"one account: its projects with posted lines", Choice({"160401"}), "160401/001:8 160401/002:4"},
      {"a parent account takes its sub-accounts' projects", Choice({"1604"}), "1604/001:9 1604/002:4"},
      {"with openings too", Choice({"1604"}, "", false, true), "1604/001:9 1604/002:4 1604/003:1"},
      {"a chosen project over every account, every pair",
       Choice({"160401", "160402"}, "003", true), "160401/003:1 160402/003:1"},
      {"every project of the class, only those with lines",
       Choice({"160401", "160402"}), "160401/001:8 160401/002:4 160402/001:3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printed(c.choice), QString::fromUtf8(c.printed)) << c.what;
}

// A pair whose only line is unposted has no ledger to print, so it does
// not qualify: the run prints nothing and says so.
TEST_P(XmSlMxzBatchTest, AnUnpostedLineAloneDoesNotQualify) {
  Voucher(3, 10, QStringLiteral("转"),
          {{.code = "160402", .debitFen = 700, .item = "002", .digest = "未审"}, {.code = "1221", .creditFen = 700}},
          /*audited=*/false);
  EXPECT_FALSE(project::HasMovement(conn(), QStringLiteral("160402"), QStringLiteral("01"), QStringLiteral("002"), 1, 3));
  EXPECT_TRUE(project::HasMovement(conn(), QStringLiteral("1604"), QStringLiteral("01"), QStringLiteral("002"), 1, 3));
  dept::BatchOutcome out;
  EXPECT_EQ(Printed(Choice({"160402"}, "002"), &out), QString());
  EXPECT_EQ(out.end, BatchEnd::NothingPrinted);
  EXPECT_EQ(out.message, QStringLiteral("没有打印内容."));
  // Every pair: the empty ledger prints its 期初余额 / 平 row.
  EXPECT_EQ(Printed(Choice({"160402"}, "002", true)), QStringLiteral("160402/002:1"));
}

// The window prints every qualifying ledger of the parent account into one
// document, each from its page 1.
TEST_P(XmSlMxzBatchTest, TheWindowPrintsOneDocument) {
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                           QDate(set_->year(), 3, 20));
  samepages::SaveLandscape(*ZwMain::gLedgerEnv, QStringLiteral("GLXmMxzJe"));
  {
    project::frmXmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
    ASSERT_FALSE(dlg.NoXmClassFlag);
    Quarter(dlg);
    dlg.resize(520, 460);
    dlg.show();
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS", TestPaths::DefaultArtifacts());
    QDir().mkpath(dir);
    dlg.grab().save(QDir(dir).filePath(QStringLiteral("project_xmslmxzprn.png")));
    const QString pdf = QDir(dir).filePath(QStringLiteral("project_xmslmxzprn.pdf"));
    QFile::remove(pdf);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
    EXPECT_EQ(out.end, BatchEnd::Printed) << out.message.toStdString();
    EXPECT_EQ(out.ledgers, 2);
    const QStringList pages = bookstest::PdfPageTexts(pdf);
    if (!pages.isEmpty()) {
      ASSERT_EQ(pages.size(), 2);
      const auto shows = [](const QString& page, const QString& text) {
        return page.contains(text.normalized(QString::NormalizationForm_KC));
      };
      EXPECT_TRUE(shows(pages[0], QStringLiteral("办公楼"))) << pages[0].toStdString();
      EXPECT_EQ(pages[0].count(QStringLiteral("办公楼").normalized(QString::NormalizationForm_KC)), 1)
          << "the header names the project once: " << pages[0].toStdString();
      EXPECT_TRUE(shows(pages[0], QStringLiteral("基础"))) << pages[0].toStdString();
      EXPECT_TRUE(shows(pages[1], QStringLiteral("仓库"))) << pages[1].toStdString();
      EXPECT_TRUE(shows(pages[1], QStringLiteral("第1页"))) << pages[1].toStdString();
    }
    // A project the class does not know is refused before the run.
    dlg.txtXm->setText(QStringLiteral("无此项目"));
    QString said;
    auto box = WhenRefShows([&said](QWidget* m) {
      if (auto* b = qobject_cast<QMessageBox*>(m)) said = b->text();
      m->close();
    });
    dlg.RunBatch(true, &ctl);
    EXPECT_EQ(said, QStringLiteral("输入有误,请重输!"));
  }
  ZwMain::gLedgerEnv.reset();
}

// The project batch, from a program folder without its print templates:
// refused with the file named (its window is the department batch's).
TEST_P(XmSlMxzBatchTest, TheWindowWithoutItsTemplatesRefusesTheRun) {
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                           QDate(set_->year(), 3, 20));
  {
    project::frmXmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
    Quarter(dlg);
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS", TestPaths::DefaultArtifacts());
    QDir().mkpath(dir);
    ExpectRunsRefusedWithoutTemplates(dlg, *ZwMain::gLedgerEnv,
                                      QDir(dir).filePath(QStringLiteral("project_xmslmxzprn_no_templates.pdf")));
  }
  ZwMain::gLedgerEnv.reset();
}

// What the batch printed when it held each ledger in memory, page for
// page: the columns, headings, rows, carry rows and page numbers of the
// quarter's ledgers at four rows a page, whole, and by year from February
// without the incomplete last page. The ledgers stream through the print
// spool now and must print the same pages.
TEST_P(XmSlMxzBatchTest, TheSpooledBatchPrintsThePagesItPrinted) {
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(),
                           set_->supervisor().id, QDate(set_->year(), 3, 20));
  samepages::SaveLandscape(*ZwMain::gLedgerEnv, QStringLiteral("GLXmMxzJe"));
  using Case = samepages::BatchCase;
  const Case cases[] = {
      {"every page", true, false, 1, R"(项目明细账 [正式账簿]
2025.01-2025.03
科目:在建工程/建筑工程(160401)
项目:办公楼 本币名称:人民币 第1页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
上年结转 借 1,000.00
01 08 付-0001 基础 300.00 借 1,300.00
01 本月合计 300.00 借 1,300.00
过次页 借 1,300.00
单位:测试账套 制表:主管 打印日期:<今天>
----
项目明细账 [正式账簿]
2025.01-2025.03
科目:在建工程/建筑工程(160401)
项目:办公楼 本币名称:人民币 第2页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 借 1,300.00
01 本年累计 300.00 借 1,300.00
02 05 付-0001 借支 40.00 借 1,340.00
过次页 40.00 借 1,340.00
单位:测试账套 制表:主管 打印日期:<今天>
----
项目明细账 [正式账簿]
2025.01-2025.03
科目:在建工程/建筑工程(160401)
项目:办公楼 本币名称:人民币 第3页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 40.00 借 1,340.00
02 25 转-0001 退料 100.00 借 1,240.00
02 本月合计 40.00 100.00 借 1,240.00
过次页 借 1,240.00
单位:测试账套 制表:主管 打印日期:<今天>
----
项目明细账 [正式账簿]
2025.01-2025.03
科目:在建工程/建筑工程(160401)
项目:办公楼 本币名称:人民币 第4页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 借 1,240.00
02 本年累计 340.00 100.00 借 1,240.00
单位:测试账套 制表:主管 打印日期:<今天>
----
项目明细账 [正式账簿]
2025.01-2025.03
科目:在建工程/建筑工程(160401)
项目:仓库 本币名称:人民币 第1页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
上年结转 贷 50.00
01 08 付-0001 围墙 80.00 借 30.00
01 本月合计 80.00 借 30.00
过次页 借 30.00
单位:测试账套 制表:主管 打印日期:<今天>
----
项目明细账 [正式账簿]
2025.01-2025.03
科目:在建工程/建筑工程(160401)
项目:仓库 本币名称:人民币 第2页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 借 30.00
01 本年累计 80.00 借 30.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"by year from February, the incomplete last page left out", false, true, 2, R"(项目明细账 [正式账簿]
2025.02-2025.03
科目:在建工程/建筑工程(160401)
项目:办公楼 本币名称:人民币 第2页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 借 1,300.00
01 本年累计 300.00 借 1,300.00
02 05 付-0001 借支 40.00 借 1,340.00
过次页 40.00 借 1,340.00
单位:测试账套 制表:主管 打印日期:<今天>
----
项目明细账 [正式账簿]
2025.02-2025.03
科目:在建工程/建筑工程(160401)
项目:办公楼 本币名称:人民币 第3页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 40.00 借 1,340.00
02 25 转-0001 退料 100.00 借 1,240.00
02 本月合计 40.00 100.00 借 1,240.00
过次页 借 1,240.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
  };
  samepages::ExpectSamePages(cases, [](const Case& t, int i) {
    return samepages::PrintDetailBatch<project::frmXmSLMxzPrn>(
        *ZwMain::gLedgerEnv, t, QStringLiteral("project_xmslmxzprn_same_%1.pdf").arg(i),
        [&t](project::frmXmSLMxzPrn& dlg) {
          Quarter(dlg);
          dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(t.m1));
        });
  });
  ZwMain::gLedgerEnv.reset();
}

// With the account set's default print widths (摘要 forty characters) and
// no page set-up stored, each project's ledger used to take three portrait
// sheets, one money column each, its two heading rows squeezed into one.
// Each page is one sheet across now, 摘要 taking what the figures leave.
TEST_P(XmSlMxzBatchTest, WithTheDefaultWidthsEachPageIsOneSheetAcross) {
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(),
                           set_->supervisor().id, QDate(set_->year(), 3, 20));
  {
    const DefaultPrintWidths widths(ZwMain::gLedgerEnv->Options());
    project::frmXmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
    Quarter(dlg);
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS", TestPaths::DefaultArtifacts());
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("project_xmslmxzprn_default_widths.pdf"));
    QFile::remove(pdf);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
    EXPECT_EQ(out.end, BatchEnd::Printed) << out.message.toStdString();
    EXPECT_EQ(out.ledgers, 2);
    const QStringList pages = bookstest::PdfPageTexts(pdf);
    if (!pages.isEmpty()) {
      ASSERT_EQ(pages.size(), 2);
      const QString year = QString::number(set_->year()) + QStringLiteral("年");
      EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("摘要"), QStringLiteral("借方"),
                                             QStringLiteral("贷方"), QStringLiteral("余额"), year}),
                QStringList());
      EXPECT_EQ(testpdf::PageNumbers(pages), (QList<int>{1, 1}));
      testpdf::Picture(pdf);
    }
  }
  ZwMain::gLedgerEnv.reset();
}

// A run over several project accounts (a parent and its sub-accounts, one
// without figures) prints the pairs that hold figures of the months, in the
// order of the accounts and then of the class's projects, and only the
// class's own: a line and an opening of the same codes kept under another
// class take no part.
TEST_P(XmSlMxzBatchTest, ARunOverManyAccountsPrintsThePairsThatHoldFigures) {
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bitem, "
                                "cass_item) VALUES ('160403', '改造工程', '资产', 2, 1, 1, 1, '01')"));
  // Another class's figures on the same account and project codes.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                                "dbill_date, idoc, cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, "
                                "nfrat, citem_class, citem_id) VALUES (1, 3, '付', 1, 90, 1, ?, 1, '制单', '审核', "
                                "'他类', '160403', ?, 0, 0, 0, 0, 0, 0, '02', '002')"),
                 {QDate(set_->year(), 3, 9), Money::FromFen(900)});
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, citem_class, citem_id, cbegind_c, mb, "
                                  "mb_f, nb_s, cendd_c, me, me_f, ne_s) VALUES ('160403', ?, '02', '003', '借', ?, "
                                  "0, 0, '借', ?, 0, 0)"),
                   {p, Money::FromFen(7000), Money::FromFen(7000)});
  const QStringList all = {"1604", "160401", "160402", "160403"};
  struct Case {
    const char* what;
    XmBatchChoice choice;
    const char* printed;
  };
  XmBatchChoice byName = Choice(all);
  byName.projectsByCode = false;
  const XmBatchChoice openingsLater = Choice(all, "", false, true, 4, 6);
  const XmBatchChoice empty = Choice(all, "", false, false, 5, 12);
  const XmBatchChoice februaryOn = Choice(all, "", false, false, 2);
  const Case cases[] = {
      {"lines of the months", Choice(all), "1604/001:9 1604/002:4 160401/001:8 160401/002:4 160402/001:3"},
      {"from February", februaryOn, "1604/001:6 160401/001:5 160402/001:3"},
      {"openings too", Choice(all, "", false, true),
       "1604/001:9 1604/002:4 1604/003:1 160401/001:8 160401/002:4 160402/001:3 160402/003:1"},
      {"openings of months without lines", openingsLater,
       "1604/001:1 1604/002:1 1604/003:1 160401/001:1 160401/002:1 160402/001:1 160402/003:1"},
      {"a chosen project", Choice(all, "001"), "1604/001:9 160401/001:8 160402/001:3"},
      {"a chosen project with only an opening", Choice(all, "003", false, true), "1604/003:1 160402/003:1"},
      {"a chosen project without figures", Choice(all, "003"), ""},
      {"projects by name", byName, "1604/002:4 1604/001:9 160401/002:4 160401/001:8 160402/001:3"},
      {"months without figures", empty, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(Printed(k.choice), QString::fromUtf8(k.printed)) << k.what;

  // The texts of the rows, by the cells the window prints.
  const project::XmCellStyle style = project::XmStyleOf(conn(), project::XmMxzBook::Batch, 2, 2);
  dept::BatchHooks hooks;
  hooks.linesOf = [](const QString&) { return 5; };
  hooks.cells = [&style](const books::BookRow& row, const QString&) { return project::XmMxzCells(row, style); };
  QStringList texts;
  hooks.print = LedgerTextsInto(texts, project::xmmxz::kColumns);
  project::RunXmSlBatch(conn(), Choice({"160401", "160402"}, "", false, true), hooks);
  EXPECT_EQ(texts.join(QLatin1Char('\n')), QString::fromUtf8(R"(160401/001
||||160401|建筑工程||||001|办公楼|上年结转||||||||||借|||||1,000.00
1|01|08|付-0001|160401|建筑工程||||001|办公楼|基础|基础|||||300.00||||借|||||1,300.00
1|01||||||||||本月合计|本月合计|||||300.00||||借|||||1,300.00
1|01||||||||||本年累计||||||300.00||||借|||||1,300.00
|||||||||||过次页|过次页|||||||||借|||||1,300.00
|||||||||||承前页|承前页|||||||||借|||||1,300.00
2|02|05|付-0001|160401|建筑工程||||001|办公楼|借支|借支|||||40.00||||借|||||1,340.00
2|02|25|转-0001|160401|建筑工程||||001|办公楼|退料|退料||||||||100.00|借|||||1,240.00
2|02||||||||||本月合计|本月合计|||||40.00|||100.00|借|||||1,240.00
|||||||||||过次页|过次页|||||||||借|||||1,240.00
|||||||||||承前页|承前页|||||||||借|||||1,240.00
2|02||||||||||本年累计||||||340.00|||100.00|借|||||1,240.00
160401/002
||||160401|建筑工程||||002|仓库|上年结转||||||||||贷|||||50.00
1|01|08|付-0001|160401|建筑工程||||002|仓库|围墙|围墙|||||80.00||||借|||||30.00
1|01||||||||||本月合计|本月合计|||||80.00||||借|||||30.00
1|01||||||||||本年累计||||||80.00||||借|||||30.00
160402/001
2|02|05|付-0001|160402|安装工程||||001|办公楼|电梯|电梯|100.00||2.00||200.00||||借|2.00||||200.00
2|02||||||||||本月合计|本月合计|||2.00||200.00||||借|2.00|100.00|||200.00
2|02||||||||||本年累计||||2.00||200.00||||借|2.00|100.00|||200.00
160402/003
||||160402|安装工程||||003|生产线|上年结转||||||||||借|1.00|500.00|||500.00)"));
}

// 项目三栏明细账打印 over every project account of a chart grown by 100,000
// of them: a run costs the pairs that hold figures, not accounts ×
// projects. It asked a statement or two a pair (whether the pair has lines,
// an opening) before it said there was nothing to print.
TEST_P(XmSlMxzBatchTest, ARunOverAHundredThousandAccountsReadsItsPairsOnce) {
  const QStringList grown =
      AddKeptEndAccounts(conn(), 100000, QStringLiteral("8801"), QStringLiteral("bitem"), QStringLiteral("01"));
  Voucher(4, 9, QStringLiteral("付"),
          {{.code = grown[6], .debitFen = 1200, .item = "002", .digest = "维修"},
           {.code = grown[99998], .debitFen = 800, .item = "003", .digest = "调试"},
           {.code = "1001", .creditFen = 2000}});
  PostThrough(4, 3);
  QStringList all{"1604", "160401", "160402", "8801"};
  all += grown;
  const XmBatchChoice empty = Choice(all, "", false, false, 5, 12);
  const XmBatchChoice openings = Choice(all, "", false, true, 6, 6);
  const XmBatchChoice lines = Choice(all, "", false, false, 3, 4);
  const XmBatchChoice chosen = Choice(all, "003", false, false, 4, 4);
  const CostCase cases[] = {
      {"months without figures", empty, ""},
      {"openings of a month without lines", openings,
       "1604/001:1 1604/002:1 1604/003:1 160401/001:1 160401/002:1 160402/001:1 160402/003:1 8801/002:1 "
       "8801/003:1 8801000007/002:1 8801099999/003:1"},
      {"lines of the months", lines, "8801/002:3 8801/003:3 8801000007/002:3 8801099999/003:3"},
      {"a chosen project", chosen, "8801/003:3 8801099999/003:3"},
  };
  ExpectPrintedCheaply(cases);
}

// The same run over a class grown by 100,000 projects: every account visits
// every project of the class, and a run reads the pairs holding figures
// once instead of asking of each (account, project) pair.
TEST_P(XmSlMxzBatchTest, ARunOverAHundredThousandProjectsReadsItsPairsOnce) {
  QList<QVariantList> projects;
  for (int i = 1; i <= 100000; ++i)
    projects.append({QStringLiteral("9%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("工程%1").arg(i),
                     QStringLiteral("02"), 0});
  conn().BeginTrans();
  conn().InsertRows(QStringLiteral("fitemss01"), QStringLiteral("citemcode, citemname, citemccode, bclose"), projects);
  conn().CommitTrans();
  Voucher(4, 9, QStringLiteral("付"),
          {{.code = "160402", .debitFen = 600, .item = "9099999", .qty = 1, .digest = "调试"},
           {.code = "1001", .creditFen = 600}});
  PostThrough(4, 3);
  const QStringList all = {"1604", "160401", "160402"};
  const XmBatchChoice empty = Choice(all, "", false, false, 5, 12);
  const XmBatchChoice lines = Choice(all, "", false, false, 4, 4);
  const XmBatchChoice openings = Choice(all, "", false, true, 4, 4);
  const CostCase cases[] = {
      {"months without figures", empty, ""},
      {"lines of the month", lines, "1604/9099999:3 160402/9099999:3"},
      {"with openings", openings,
       "1604/001:1 1604/002:1 1604/003:1 1604/9099999:3 160401/001:1 160401/002:1 160402/001:1 160402/003:1 "
       "160402/9099999:3"},
  };
  ExpectPrintedCheaply(cases);
}

// 项目三栏明细账打印 through its window with its boxes blank over a chart
// grown by 100,000 project accounts of the class: months without lines say
// 「没有打印内容.」 at once, and the month with a line prints its one ledger.
TEST_P(XmSlMxzBatchTest, TheWindowOverAHundredThousandAccountsPrintsWhatHoldsFigures) {
  const QStringList grown =
      AddKeptEndAccounts(conn(), 100000, QStringLiteral("8801"), QStringLiteral("bitem"), QStringLiteral("01"));
  Voucher(4, 9, QStringLiteral("付"),
          {{.code = grown[99998], .debitFen = 800, .item = "003", .digest = "调试"},
           {.code = "1001", .creditFen = 800}});
  PostThrough(4, 3);
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  ZwMain::gLedgerEnv->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                           QDate(set_->year(), 4, 20));
  {
    project::frmXmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    ASSERT_EQ(dlg.cboKm->currentIndex(), 0) << "every account of the class";
    ASSERT_GT(dlg.cboKm->count(), 100000);
    const QString dir = qEnvironmentVariable("GL_ARTIFACTS", TestPaths::DefaultArtifacts());
    QDir().mkpath(dir);
    ExpectBatchWindowRuns(dlg,
                          {{5, 12, BatchEnd::NothingPrinted, 0, "没有打印内容."}, {4, 4, BatchEnd::Printed, 1, ""}},
                          QDir(dir).filePath(QStringLiteral("project_xmslmxzprn_grown.pdf")));
    dlg.grab().save(QDir(dir).filePath(QStringLiteral("project_xmslmxzprn_grown.png")));
  }
  ZwMain::gLedgerEnv.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, XmSlMxzBatchTest, kTestEngines, TestEngineName);

}  // namespace
