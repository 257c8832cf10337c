// The batch print of individual detail ledgers over the posted quarter:
// which persons print under each option, the range check's messages, and
// the dialog printing every qualifying person into one document.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>

#include "../books/PdfText.h"
#include "GrMxzFixture.h"
#include "individual/GrPrn.h"
#include "individual/ui/frmGrPrn.h"
#include "printctl/TablePrintControl.h"
#include "support/ModalAnswer.h"
#include "support/PrintWidths.h"
#include "support/SamePages.h"

namespace {

using individual::GrPrnChoice;

class GrPrnTest : public GrMxzFixture {
 protected:
  void SetUp() override {
    GrMxzFixture::SetUp();
    if (IsSkipped()) return;
    PersonQuarter();
  }
  // The dialog on 122101 over the quarter.
  static void Quarter(individual::frmGrPrn& dlg) {
    dlg.cboKm->setCurrentIndex(dlg.cboKm->findText(QStringLiteral("122101"), Qt::MatchStartsWith));
    ASSERT_GT(dlg.cboKm->currentIndex(), 0);
    dlg.cboMonthStart->setCurrentIndex(1);
    dlg.cboMonthEnd->setCurrentIndex(3);
  }
  // The run printed into `pdf` (three persons' ledgers), its pages read back.
  static QStringList PrintInto(individual::frmGrPrn& dlg, const QString& pdf) {
    QFile::remove(pdf);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
    EXPECT_EQ(out.end, dept::BatchEnd::Printed) << out.message.toStdString();
    EXPECT_EQ(out.ledgers, 3);
    return bookstest::PdfPageTexts(pdf);
  }
  // The ledgers a run prints, "account/dept/person:rows".
  QString Printed(const GrPrnChoice& choice, dept::BatchOutcome* outcome = nullptr) {
    QStringList out;
    dept::BatchHooks hooks;
    hooks.linesOf = [](const QString&) { return 30; };
    hooks.print = [&out](const dept::BatchLedger& l) {
      out << l.account + QLatin1Char('/') + individual::PersonKeyParts(l.key).join(QLatin1Char('/')) +
                 QLatin1Char(':') + QString::number(l.rows);
      return true;
    };
    const dept::BatchOutcome o = individual::RunGrPrn(conn(), choice, hooks);
    if (outcome) *outcome = o;
    return out.join(QLatin1Char(' '));
  }
  static GrPrnChoice Choice(QStringList accounts, int m1, int m2) {
    GrPrnChoice c;
    c.base.accounts = std::move(accounts);
    c.base.m1 = m1;
    c.base.m2 = m2;
    return c;
  }
};

TEST_P(GrPrnTest, WhichPersonsPrint) {
  const QStringList all{QStringLiteral("122101"), QStringLiteral("122102")};
  struct Case {
    const char* what;
    GrPrnChoice choice;
    const char* printed;
  };
  GrPrnChoice withQc = Choice({QStringLiteral("122102")}, 3, 3);
  withQc.base.haveQc = true;
  GrPrnChoice every = Choice({QStringLiteral("122102")}, 3, 3);
  every.base.allNone = true;
  GrPrnChoice one = Choice(all, 1, 3);
  one.person = QStringLiteral("001");
  one.base.dept = QStringLiteral("01");
  const Case cases[] = {
      {"the persons with movements in the months", Choice({QStringLiteral("122101")}, 2, 3),
       "122101/01/003:7 122101/02/002:4"},
      {"a person with an opening and no movement in the months prints with it", withQc, "122102/01/001:1"},
      {"every person of the archive, an empty ledger as 期初余额 / 平", every,
       "122102/01/001:1 122102/01/003:1 122102/02/002:1"},
      {"one person across the accounts", one, "122101/01/001:5 122102/01/001:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printed(c.choice), QString::fromUtf8(c.printed)) << c.what;
  dept::BatchOutcome o;
  EXPECT_EQ(Printed(Choice({QStringLiteral("122102")}, 3, 3), &o), QString());
  EXPECT_EQ(o.end, dept::BatchEnd::NothingPrinted);
  EXPECT_EQ(o.message, QStringLiteral("没有可打印的数据！"));
}

TEST_P(GrPrnTest, TheRangeCheckNamesItsFault) {
  const struct {
    const char* dept;
    const char* person;
    const char* message;
    const char* focus;
  } cases[] = {
      {"销售部", "", "部门非法！", "txtDept"},
      {"", "赵六", "个人非法！", "txtPerson"},
      {"财务部", "张三", "个人不属于该部门！", "txtPerson"},
  };
  for (const auto& c : cases) {
    GrPrnChoice choice;
    const individual::GrPrnRange r =
        individual::CheckGrPrnRange(Env(), QString::fromUtf8(c.dept), QString::fromUtf8(c.person), choice);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.focus, QString::fromUtf8(c.focus));
  }
  GrPrnChoice choice;
  const individual::GrPrnRange r = individual::CheckGrPrnRange(Env(), {}, QStringLiteral("王五"), choice);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(choice.base.dept, QStringLiteral("01")) << "a person alone brings the department";
  EXPECT_EQ(choice.person, QStringLiteral("003"));
  EXPECT_EQ(r.deptName, QStringLiteral("行政部"));
}

// What the batch printed when it held each ledger in memory, page for
// page: the columns, headings, rows, carry rows and page numbers of the
// quarter's ledgers at four rows a page, whole, and by year from February
// without the incomplete last page. The ledgers stream through the print
// spool now and must print the same pages.
TEST_P(GrPrnTest, TheSpooledBatchPrintsThePagesItPrinted) {
  samepages::SaveLandscape(Env(), QStringLiteral("GLGrMxzJe"));
  using Case = samepages::BatchCase;
  const Case cases[] = {
      {"every page", true, false, 1, R"(个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:张三 本币名称:人民币 第1页
借方 贷方 余额
日期 凭证号数 摘要 方向
上年结转 借 500.00
2025.01.05 付-0001 借差旅费 300.00 借 800.00
2025.01.15 收-0001 还款 800.00 平
过次页 300.00 800.00 平
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:张三 本币名称:人民币 第2页
借方 贷方 余额
日期 凭证号数 摘要 方向
承前页 300.00 800.00 平
2025.01 本月合计 300.00 800.00 平
2025.01 本年累计 300.00 800.00 平
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:王五 本币名称:人民币 第1页
借方 贷方 余额
日期 凭证号数 摘要 方向
2025.02.10 付-0001 借款 200.00 借 200.00
2025.02 本月合计 200.00 借 200.00
2025.02 本年累计 200.00 借 200.00
过次页 借 200.00
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:王五 本币名称:人民币 第2页
借方 贷方 余额
日期 凭证号数 摘要 方向
承前页 借 200.00
2025.03.01 收-0001 还部分 50.00 借 150.00
2025.03.02 付-0001 再借 20.00 借 170.00
过次页 20.00 50.00 借 170.00
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:王五 本币名称:人民币 第3页
借方 贷方 余额
日期 凭证号数 摘要 方向
承前页 20.00 50.00 借 170.00
2025.03 本月合计 20.00 50.00 借 170.00
2025.03 本年累计 220.00 50.00 借 170.00
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:财务部 个人:李四 本币名称:人民币 第1页
借方 贷方 余额
日期 凭证号数 摘要 方向
上年结转 贷 100.00
2025.02.20 转-0001 冲账 100.00 平
2025.02 本月合计 100.00 平
过次页 平
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.01-2025.03
科目:其他应收款/备用金(122101)
部门:财务部 个人:李四 本币名称:人民币 第2页
借方 贷方 余额
日期 凭证号数 摘要 方向
承前页 平
2025.02 本年累计 100.00 平
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"by year from February, the incomplete last page left out", false, true, 2, R"(个人明细账 [正式账簿]
月份:2025.02-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:王五 本币名称:人民币 第1页
借方 贷方 余额
日期 凭证号数 摘要 方向
2025.02.10 付-0001 借款 200.00 借 200.00
2025.02 本月合计 200.00 借 200.00
2025.02 本年累计 200.00 借 200.00
过次页 借 200.00
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.02-2025.03
科目:其他应收款/备用金(122101)
部门:行政部 个人:王五 本币名称:人民币 第2页
借方 贷方 余额
日期 凭证号数 摘要 方向
承前页 借 200.00
2025.03.01 收-0001 还部分 50.00 借 150.00
2025.03.02 付-0001 再借 20.00 借 170.00
过次页 20.00 50.00 借 170.00
单位:测试账套 制表:主管 打印日期:<今天>
----
个人明细账 [正式账簿]
月份:2025.02-2025.03
科目:其他应收款/备用金(122101)
部门:财务部 个人:李四 本币名称:人民币 第1页
借方 贷方 余额
日期 凭证号数 摘要 方向
上年结转 贷 100.00
2025.02.20 转-0001 冲账 100.00 平
2025.02 本月合计 100.00 平
过次页 平
单位:测试账套 制表:主管 打印日期:<今天>)"},
  };
  samepages::ExpectSamePages(cases, [this](const Case& t, int i) {
    return samepages::PrintDetailBatch<individual::frmGrPrn>(
        Env(), t, QStringLiteral("gr_prn_same_%1.pdf").arg(i), [&t](individual::frmGrPrn& dlg) {
          Quarter(dlg);
          dlg.cboMonthStart->setCurrentIndex(t.m1);
        });
  });
}

// The dialog prints 122101's persons of the quarter into one document, a
// ledger from its own page 1 each.
TEST_P(GrPrnTest, TheDialogPrintsOneDocument) {
  samepages::SaveLandscape(Env(), QStringLiteral("GLGrMxzJe"));
  individual::frmGrPrn dlg(Env());
  ASSERT_TRUE(dlg.HasAccounts());
  Quarter(dlg);
  dlg.resize(520, 480);
  dlg.show();
  dlg.grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_prn.png")));
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_prn.pdf"));
  const QStringList pages = PrintInto(dlg, pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 3);
  auto shows = [](const QString& page, const char* text) {
    return page.normalized(QString::NormalizationForm_KC).contains(QString::fromUtf8(text));
  };
  EXPECT_TRUE(shows(pages[0], "张三")) << pages[0].toStdString();
  EXPECT_TRUE(shows(pages[0], "借差旅费")) << pages[0].toStdString();
  // The header names the months under the person books' caption, and the
  // department and person of the ledger's key.
  const auto kc = [](const char* text) {
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_KC).toStdString();
  };
  EXPECT_TRUE(shows(pages[0], kc("月份：2025.01-2025.03").c_str())) << pages[0].toStdString();
  EXPECT_TRUE(shows(pages[0], "行政部")) << pages[0].toStdString();
  EXPECT_TRUE(shows(pages[0], kc("个人：张三").c_str())) << pages[0].toStdString();
  EXPECT_TRUE(shows(pages[1], "王五")) << pages[1].toStdString();
  EXPECT_TRUE(shows(pages[2], "李四")) << pages[2].toStdString();
  EXPECT_TRUE(shows(pages[2], "第1页"))
      << "each ledger is numbered as a book of its own: " << pages[2].toStdString();

  // A department that is no end department is refused before any print.
  dlg.txtDept->setText(QStringLiteral("销售部"));
  auto box = WhenRefShows([](QWidget* m) { m->close(); });
  TablePrintControl ctl;
  EXPECT_EQ(dlg.RunBatch(false, &ctl).message, QStringLiteral("部门非法！"));
  EXPECT_TRUE(box->shown);
}

// With the account set's default print widths (摘要 forty characters) and
// no page set-up stored, a person's ledger used to take three portrait
// sheets ("第1页之1（共3张）"). Each page is one sheet across now.
TEST_P(GrPrnTest, WithTheDefaultWidthsEachPageIsOneSheetAcross) {
  const DefaultPrintWidths widths(Env().Options());
  individual::frmGrPrn dlg(Env());
  Quarter(dlg);
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_prn_default_widths.pdf"));
  const QStringList pages = PrintInto(dlg, pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("摘要"), QStringLiteral("借方"),
                                         QStringLiteral("贷方"), QStringLiteral("余额")}),
            QStringList());
  EXPECT_EQ(testpdf::PageNumbers(pages), (QList<int>{1, 1, 1}));
  testpdf::Picture(pdf);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrPrnTest, kTestEngines, TestEngineName);

}  // namespace
