// The settings dialog writes its fields into the control only when they pass
// its checks, and follows its enabling rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "printctl/FakePrintUi.h"
#include "printctl/PrintJob.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/PrintSettingsDlg.h"

TEST(PrintSettingsDlg, AppliesCheckedValuesAndRelaysOutThePreview) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(100);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid.get());
  ASSERT_EQ(c.rtpPrintPreview(), 0);
  ASSERT_EQ(c.Job()->PageCount(), 4);

  PrintSettingsDlg dlg(c, nullptr);
  EXPECT_FALSE(dlg.restore_->isVisibleTo(&dlg));  // no store keys: no store buttons
  dlg.left_->setValue(105);
  EXPECT_EQ(dlg.Apply(), "设置边距值太大！");
  EXPECT_EQ(c.Settings().normal.left, 500);
  dlg.left_->setValue(20);
  dlg.titleRatio_->setValue(9);
  EXPECT_EQ(dlg.Apply(), "字体比例必须设置在10...200%范围内。");
  dlg.titleRatio_->setValue(120);
  dlg.page_->setValue(99);
  dlg.bindLeft_->setChecked(true);
  EXPECT_EQ(dlg.Apply(), "");
  EXPECT_EQ(c.Settings().normal.left, 2000);
  EXPECT_EQ(c.Settings().bindingPos, 1);
  EXPECT_EQ(c.Settings().prevPageNo, 3);
  EXPECT_EQ(c.RelayoutPreview(), 0);
  EXPECT_EQ(c.Job()->currentPage, 3);  // the page asked for, at most the last
  c.ClosePreview();
}

TEST(PrintSettingsDlg, PrePrintedOutputDropsBindingAndOffersTheHeader) {
  PrintTestEnv env;
  TablePrintControl c;
  c.Settings().bindingPos = 2;
  c.InitPrnEnv("GLMxz", "GL");
  PrintSettingsDlg dlg(c, nullptr);
  EXPECT_TRUE(dlg.restore_->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.bindTop_->isChecked());
  EXPECT_FALSE(dlg.printHeader_->isEnabled());
  dlg.preprinted_->setChecked(true);
  EXPECT_TRUE(dlg.bindNone_->isChecked());
  EXPECT_FALSE(dlg.bindLeft_->isEnabled());
  EXPECT_TRUE(dlg.printHeader_->isEnabled());
  dlg.printHeader_->setChecked(true);
  EXPECT_EQ(dlg.Apply(), "");
  EXPECT_TRUE(c.Settings().preprinted);
  EXPECT_TRUE(c.Settings().prnHeader);
  EXPECT_EQ(c.Settings().bindingPos, 0);
}
