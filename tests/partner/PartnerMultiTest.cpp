// The customer multi-column detail ledger: a parent account's customer
// sub-accounts as columns, one customer's lines spread into them with the
// balance, month and cumulative rows; a parent without such sub-accounts
// gives no columns.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "KeyedFixture.h"
#include "PartnerBatchPrint.h"
#include "PartnerWindowText.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerMulti.h"
#include "partner/ui/FrmDwDlmx.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/FrmZBPrint.h"
#include "partner/ui/PartnerWindows.h"
#include "printctl/TablePrintControl.h"
#include "support/DrawnWhole.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/SamePages.h"

namespace {

// The parent account of notes with its two customer sub-accounts.
template <class Set>
void NotesAccounts(Set& set) {
  set.withAccount(QStringLiteral("1131"), QStringLiteral("应收票据"), {.className = QStringLiteral("资产")});
  set.withAccount(QStringLiteral("113101"), QStringLiteral("银行承兑"), {.customer = true});
  set.withAccount(QStringLiteral("113102"), QStringLiteral("商业承兑"), {.customer = true});
}

class PartnerMultiTest : public KeyedFixture {
 protected:
  void SetUp() override {
    KeyedFixture::SetUp();
    if (IsSkipped()) return;
    NotesAccounts(*set_);
    const QString y = QString::number(set_->year());
    KeyedVoucher(1, QStringLiteral("转"), y + QStringLiteral("-01-10"),
                 {{.code = "113101", .debitFen = 30000, .cus = "001", .digest = "收票"},
                  {.code = "6001", .creditFen = 30000}});
    KeyedVoucher(2, QStringLiteral("转"), y + QStringLiteral("-02-12"),
                 {{.code = "113102", .debitFen = 20000, .cus = "001", .digest = "收票"},
                  {.code = "6001", .creditFen = 20000}});
    KeyedVoucher(2, QStringLiteral("收"), y + QStringLiteral("-02-25"),
                 {{.code = "1001", .debitFen = 10000},
                  {.code = "113101", .creditFen = 10000, .cus = "001", .digest = "兑付"}});
    KeyedVoucher(2, QStringLiteral("转"), y + QStringLiteral("-02-26"),
                 {{.code = "113101", .debitFen = 5000, .cus = "002", .digest = "另一客户"},
                  {.code = "6001", .creditFen = 5000}});
    PostThrough(2, /*partnerAccounts=*/true);
  }
};

TEST_P(PartnerMultiTest, OneCustomersLinesSpreadOverTheSubAccounts) {
  EXPECT_EQ(partner::MultiParentAccounts(Env(), partner::Side::Customer), QStringList({"1131 应收票据"}));
  partner::PartnerQuery q;
  q.code = 29;
  q.account = QStringLiteral("1131");
  q.partner = QStringLiteral("001");
  q.m1 = 1;
  q.m2 = 2;
  basDLZ::DlLedger ledger(conn());
  ASSERT_TRUE(partner::InitMultiColumns(ledger, q));
  ASSERT_EQ(ledger.Columns().Cols().size(), 2u);
  ledger.InitDlGrid({}, std::nullopt, set_->year());
  RecordingReporter reporter;
  const books::BookResult r = ledger.LoadDlData(partner::MultiQuery(q), reporter);
  ASSERT_TRUE(r.IsComplete()) << r.message.toStdString();
  QStringList heads, rows;
  for (const basDLZ::DlGridColumn& c : ledger.Layout().columns) heads << c.top + QLatin1Char('/') + c.bottom;
  for (int i = 0; i < ledger.Rows().Size(); ++i) rows << ledger.RowTexts(i).join(QLatin1Char('|'));
  EXPECT_EQ(heads.mid(8),
            QStringList({"银行承兑(113101)/银行承兑(113101)", "商业承兑(113102)/商业承兑(113102)"}))
      << heads.join(' ').toStdString();
  EXPECT_EQ(
      rows,
      QStringList({"01|10|转-0001|收票|300.00||借|300.00|300.00|", "01|||本月合计|300.00||借|300.00|300.00|",
                   "01|||本年累计|300.00||借|300.00|300.00|", "02|12|转-0001|收票|200.00||借|500.00||200.00",
                   "02|25|收-0001|兑付||100.00|借|400.00|-100.00|",
                   "02|||本月合计|200.00|100.00|借|400.00|-100.00|200.00",
                   "02|||本年累计|500.00|100.00|借|400.00|200.00|200.00"}))
      << rows.join('\n').toStdString();

  // The customer account 1122 has no sub-accounts: no columns.
  q.account = QStringLiteral("1122");
  basDLZ::DlLedger none(conn());
  EXPECT_FALSE(partner::InitMultiColumns(none, q));
}

TEST_P(PartnerMultiTest, TheWindowShowsTheCustomersColumns) {
  QList<QPointer<QWidget>> placed;
  partner::FrmYETJKH* f =
      partner::MakeForm(Env(), 29, {}, QStringLiteral("XM"), nullptr, [&placed](QWidget* w) { placed << w; });
  RecordingReporter reporter;
  f->SetReporter(&reporter);
  EXPECT_EQ(f->Combkm->itemText(0), QStringLiteral("1131 应收票据"));
  f->Combyf1->setCurrentIndex(0);
  f->Combyf2->setCurrentIndex(1);
  EXPECT_FALSE(f->Confirm());
  EXPECT_EQ(reporter.said.last().text, QStringLiteral("必须输入客户条件才能查询！"));
  f->txtItem->setText(QStringLiteral("宏远商贸"));
  ASSERT_TRUE(f->Confirm());
  auto* w = qobject_cast<partner::FrmDwDlmx*>(f->ResultWindow());
  ASSERT_NE(w, nullptr);
  const QStringList rows = partnertest::Shown(w->Grid());
  ASSERT_EQ(rows.size(), 7);
  EXPECT_EQ(rows[4], QStringLiteral("02|25|收-0001|兑付||100.00|借|400.00|-100.00|"));
  partnertest::Screenshot(w, QStringLiteral("partner_multi_column.png"));
  for (QWidget* p : placed)
    if (p) delete p;
}

TEST_P(PartnerMultiTest, TheBatchPrintsEachCustomersMultiColumnBook) {
  partner::FrmZBPrint w(Env(), partner::Side::Customer, /*detail=*/false);
  w.setWindowTitle(QStringLiteral("客户往来多栏账簿打印"));
  ASSERT_TRUE(w.HasAccounts());
  EXPECT_EQ(w.Combkm->currentText(), QStringLiteral("1131 应收票据"));
  EXPECT_FALSE(w.chkAllNone->isEnabled());
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(1);
  const QStringList pages = partnertest::PrintBatch(
      w, QStringLiteral("partner_multi_batch_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()), 2);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("-100.00"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("东方电子"))) << pages[1].toStdString();
}

// Customer 001's book of January and February with four body rows a page,
// carry rows between the pages: the pages a run prints by its options.
TEST_P(PartnerMultiTest, TheBatchCarriesItsPagesAndLeavesOutTheOnesNotAsked) {
  struct Case {
    const char* what;
    bool lastPage, byYear;
    int m1;
    int pages;
    const char* firstPageHas;  // its page number
    int yearTotals;            // "本年累计" rows printed
  };
  // 11 rows: January's line and totals, a carry pair, February's two lines,
  // a carry pair, February's totals; the last page holds three rows.
  const Case cases[] = {
      {"every page", true, false, 1, 3, "第1", 2},
      {"the incomplete last page left out", false, false, 1, 2, "第1", 1},
      // The first page holds January alone: left out, the second keeps its number.
      {"by year from February", true, true, 2, 2, "第2", 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Env().Options().SetMnyMulPrnLn(4);
    Env().Options().SetDatOutStl(t.byYear);
    partner::FrmZBPrint w(Env(), partner::Side::Customer, /*detail=*/false);
    w.TxtItem->setText(QStringLiteral("001"));
    w.TxtItem1->setText(QStringLiteral("001"));
    w.Combyf1->setCurrentIndex(t.m1 - 1);
    w.Combyf2->setCurrentIndex(1);
    w.chkLastPage->setChecked(t.lastPage);
    const QStringList pages = partnertest::PrintBatch(w,
                                                      QStringLiteral("partner_multi_pages_%1_%2.pdf")
                                                          .arg(&t - cases)
                                                          .arg(TestEngineName({GetParam(), 0}).c_str()),
                                                      1, t.pages);
    if (pages.isEmpty()) continue;  // pdftotext missing
    const QString all = pages.join(QStringLiteral("\n----\n"));
    ASSERT_EQ(pages.size(), t.pages) << all.toStdString();
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t.firstPageHas))) << pages[0].toStdString();
    EXPECT_EQ(all.count(QStringLiteral("本年累计")), t.yearTotals) << all.toStdString();
    // Every page after the book's first begins with its carry row.
    EXPECT_EQ(all.count(QStringLiteral("承前")), t.byYear ? t.pages : t.pages - 1) << all.toStdString();
  }
}

// What the batch printed when it copied each spooled book into a grid in
// memory, page for page: customer 001's book of January and February at
// four rows a page, whole and by year from February. The grid reads the
// spool now and must print the same pages.
TEST_P(PartnerMultiTest, TheSpooledBatchPrintsThePagesItPrinted) {
  using Case = samepages::BatchCase;
  const Case cases[] = {
      {"every page", true, false, 1, R"(应收票据多栏明细账
月份:2025.01-2025.02
科目:应收票据(1131)
客户:001 宏远商贸 第1页
2025年
凭证号数 摘要 借方 贷方 方向 余额 银行承兑(113101) 商业承兑(113102)
月 日
01 10 转-0001 收票 300.00 借 300.00 300.00
01 本月合计 300.00 借 300.00 300.00
01 本年累计 300.00 借 300.00 300.00
过次页 借 300.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收票据多栏明细账
月份:2025.01-2025.02
科目:应收票据(1131)
客户:001 宏远商贸 第2页
2025年
凭证号数 摘要 借方 贷方 方向 余额 银行承兑(113101) 商业承兑(113102)
月 日
承前页 借 300.00
02 12 转-0001 收票 200.00 借 500.00 200.00
02 25 收-0001 兑付 100.00 借 400.00 -100.00
过次页 200.00 100.00 借 400.00 -100.00 200.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收票据多栏明细账
月份:2025.01-2025.02
科目:应收票据(1131)
客户:001 宏远商贸 第3页
2025年
凭证号数 摘要 借方 贷方 方向 余额 银行承兑(113101) 商业承兑(113102)
月 日
承前页 200.00 100.00 借 400.00 -100.00 200.00
02 本月合计 200.00 100.00 借 400.00 -100.00 200.00
02 本年累计 500.00 100.00 借 400.00 200.00 200.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"by year from February", true, true, 2, R"(应收票据多栏明细账
月份:2025.02-2025.02
科目:应收票据(1131)
客户:001 宏远商贸 第2页
2025年
凭证号数 摘要 借方 贷方 方向 余额 银行承兑(113101) 商业承兑(113102)
月 日
承前页 借 300.00
02 12 转-0001 收票 200.00 借 500.00 200.00
02 25 收-0001 兑付 100.00 借 400.00 -100.00
过次页 200.00 100.00 借 400.00 -100.00 200.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收票据多栏明细账
月份:2025.02-2025.02
科目:应收票据(1131)
客户:001 宏远商贸 第3页
2025年
凭证号数 摘要 借方 贷方 方向 余额 银行承兑(113101) 商业承兑(113102)
月 日
承前页 200.00 100.00 借 400.00 -100.00 200.00
02 本月合计 200.00 100.00 借 400.00 -100.00 200.00
02 本年累计 500.00 100.00 借 400.00 200.00 200.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
  };
  samepages::ExpectSamePages(cases, [this](const Case& t, int i) {
    Env().Options().SetMnyMulPrnLn(4);
    Env().Options().SetDatOutStl(t.byYear);
    partner::FrmZBPrint w(Env(), partner::Side::Customer, /*detail=*/false);
    w.TxtItem->setText(QStringLiteral("001"));
    w.TxtItem1->setText(QStringLiteral("001"));
    w.Combyf1->setCurrentIndex(t.m1 - 1);
    w.Combyf2->setCurrentIndex(1);
    w.chkLastPage->setChecked(t.lastPage);
    return partnertest::PrintBatch(
        w, QStringLiteral("partner_multi_same_%1_%2.pdf").arg(i).arg(TestEngineName({GetParam(), 0}).c_str()),
        1, t.byYear ? 2 : 3);
  });
}

// January to March for a customer without March lines (001) and for one
// with February lines alone (002): a month without lines has no rows, in
// the book the window shows and in the one the batch prints alike.
TEST_P(PartnerMultiTest, AMonthWithoutLinesHasNoRowsInTheWindowNorInTheBatch) {
  struct Case {
    const char* code;
    const char* name;
    QStringList rows;
    int monthRows;  // "本月合计" printed
  };
  const Case cases[] = {
      {"001",
       "宏远商贸",
       {"01|10|转-0001|收票|300.00||借|300.00|300.00|", "01|||本月合计|300.00||借|300.00|300.00|",
        "01|||本年累计|300.00||借|300.00|300.00|", "02|12|转-0001|收票|200.00||借|500.00||200.00",
        "02|25|收-0001|兑付||100.00|借|400.00|-100.00|",
        "02|||本月合计|200.00|100.00|借|400.00|-100.00|200.00",
        "02|||本年累计|500.00|100.00|借|400.00|200.00|200.00"},
       2},
      {"002",
       "东方电子",
       {"02|26|转-0002|另一客户|50.00||借|50.00|50.00|", "02|||本月合计|50.00||借|50.00|50.00|",
        "02|||本年累计|50.00||借|50.00|50.00|"},
       1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.code);
    QList<QPointer<QWidget>> placed;
    partner::FrmYETJKH* f = partner::MakeForm(Env(), 29, {}, QStringLiteral("XM"), nullptr,
                                              [&placed](QWidget* w) { placed << w; });
    RecordingReporter reporter;
    f->SetReporter(&reporter);
    f->Combyf1->setCurrentIndex(0);
    f->Combyf2->setCurrentIndex(2);
    f->txtItem->setText(QString::fromUtf8(t.name));
    ASSERT_TRUE(f->Confirm());
    auto* w = qobject_cast<partner::FrmDwDlmx*>(f->ResultWindow());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(partnertest::Shown(w->Grid()), t.rows)
        << partnertest::Shown(w->Grid()).join('\n').toStdString();
    for (QWidget* p : placed)
      if (p) delete p;

    partner::FrmZBPrint batch(Env(), partner::Side::Customer, /*detail=*/false);
    batch.TxtItem->setText(QString::fromUtf8(t.code));
    batch.TxtItem1->setText(QString::fromUtf8(t.code));
    batch.Combyf1->setCurrentIndex(0);
    batch.Combyf2->setCurrentIndex(2);
    batch.chkLastPage->setChecked(true);
    const QStringList pages =
        partnertest::PrintBatch(batch,
                                QStringLiteral("partner_multi_quiet_months_%1_%2.pdf")
                                    .arg(t.code, TestEngineName({GetParam(), 0}).c_str()),
                                1);
    if (pages.isEmpty()) continue;  // pdftotext missing
    const QString all = pages.join(QStringLiteral("\n----\n"));
    EXPECT_TRUE(all.contains(QStringLiteral("月份:2025.01-2025.03"))) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("本月合计")), t.monthRows) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("本年累计")), t.monthRows) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("\n03 "))) << all.toStdString();
  }
}

// A book with large figures: a balance of ten million and a five-digit
// voucher number print whole, not cut at the border of their cells, and
// the book stays one sheet across.
class PartnerMultiWidthTest : public KeyedFixture {
 protected:
  void SetUp() override {
    KeyedFixture::SetUp();
    if (IsSkipped()) return;
    NotesAccounts(*set_);
    const QString y = QString::number(set_->year());
    KeyedVoucher(1, QStringLiteral("转"), y + QStringLiteral("-01-10"),
                 {{.code = "113101", .debitFen = 1234567890, .cus = "001", .digest = "收票"},
                  {.code = "6001", .creditFen = 1234567890}});
    PostThrough(1, /*partnerAccounts=*/true);
    // A voucher number of five digits, as a busy year reaches.
    conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ino_id = 61621 WHERE csign = ? AND iperiod = 1"),
                   {QStringLiteral("转")});
  }
};

TEST_P(PartnerMultiWidthTest, LargeFiguresAndVoucherNumbersPrintWhole) {
  partner::FrmZBPrint w(Env(), partner::Side::Customer, /*detail=*/false);
  w.TxtItem->setText(QStringLiteral("001"));
  w.TxtItem1->setText(QStringLiteral("001"));
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(0);
  const QString name = QStringLiteral("partner_multi_large_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str());
  const QStringList pages = partnertest::PrintBatch(w, name, 1);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 1) << pages.join("\n----\n").toStdString();
  const QString pdf = gridtext::Artifact(name);
  constexpr int kDpi = 144;
  const QImage page = testpdf::RenderedPage(pdf, 1, kDpi, pdf.chopped(4) + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull()) << "pdftoppm made no page";
  const QList<testpdf::DrawnWord> words = testpdf::WordsWithBoxes(pdf);
  int figures = 0, vouchers = 0;
  for (const testpdf::DrawnWord& word : words) {
    const bool figure = word.text == QStringLiteral("12,345,678.90");
    const bool voucher = word.text == QStringLiteral("转-61621");
    if (!figure && !voucher) continue;
    (figure ? figures : vouchers) += 1;
    EXPECT_EQ(testpdf::BorderThrough(page, word, kDpi), -1)
        << word.text.toStdString() << " is cut by a cell border at x " << word.xMin << ".." << word.xMax;
  }
  // The debit, the balance and the sub-account column of the line, and the
  // month's and the year's totals.
  EXPECT_GE(figures, 3) << pages[0].toStdString();
  EXPECT_EQ(vouchers, 1) << pages[0].toStdString();
  // One sheet across: the book's last column is on the page.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("商业承兑"))) << pages[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerMultiWidthTest, kTestEngines, TestEngineName);
INSTANTIATE_TEST_SUITE_P(Engines, PartnerMultiTest, kTestEngines, TestEngineName);

}  // namespace
