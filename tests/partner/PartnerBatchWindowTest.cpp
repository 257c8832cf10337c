// The batch print window of partner detail books offscreen: the partner
// range checked and ordered, every qualifying customer's book printed into
// one PDF (a book a page here), nothing to print said.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "PartnerBatchPrint.h"
#include "PartnerFixture.h"
#include "PartnerWindowText.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/FrmZBPrint.h"
#include "printctl/TablePrintControl.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"

namespace {

using partner::FrmZBPrint;

class PartnerBatchWindowTest : public PartnerFixture {};

TEST_P(PartnerBatchWindowTest, EveryCustomersBookPrintsIntoOneDocument) {
  FrmZBPrint w(Env(), partner::Side::Customer);
  w.setWindowTitle(QStringLiteral("客户往来明细账簿打印"));
  ASSERT_TRUE(w.HasAccounts());
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(2);
  partnertest::Screenshot(&w, QStringLiteral("partner_batch_window.png"));
  const QStringList pages = partnertest::PrintBatch(
      w, QStringLiteral("partner_batch_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()), 2);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,500.00"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("东方电子"))) << pages[1].toStdString();
}

TEST_P(PartnerBatchWindowTest, TheRangeIsCheckedAndAnEmptyRunSaysSo) {
  FrmZBPrint w(Env(), partner::Side::Customer);
  MessageRecorder messages;
  w.TxtItem->setText(QStringLiteral("东方电子"));
  w.TxtItem1->setText(QStringLiteral("001"));
  ASSERT_TRUE(w.CheckDwRange());
  EXPECT_EQ(w.TxtItem1->text(), QStringLiteral("宏远商贸"));
  w.TxtItem->setText(QStringLiteral("谁也不是"));
  EXPECT_FALSE(w.CheckDwRange());
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_EQ(messages.Texts()[0], QStringLiteral("未找到名称为'谁也不是'的查询对象，请重新输入！"));
  // Only March: no posted movement, nothing to print.
  w.TxtItem->clear();
  w.TxtItem1->clear();
  w.Combyf1->setCurrentIndex(2);
  w.Combyf2->setCurrentIndex(2);
  TablePrintControl ctl;
  ctl.SetPdfOutput(partnertest::Artifact(QStringLiteral("partner_batch_empty.pdf")));
  EXPECT_EQ(w.RunPrint(false, &ctl), 0);
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("没有可打印的数据！"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerBatchWindowTest, kTestEngines, TestEngineName);

}  // namespace
