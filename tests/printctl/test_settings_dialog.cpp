// The settings dialog writes its fields into the control only when they pass
// its checks, and follows its enabling rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "printctl/FakePrintUi.h"
#include "printctl/PrintJob.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/PrintSettingsDlg.h"
#include "printctl/ui/PrintUi.h"
#include <QPrintDialog>
#include "printctl/PrintFormatStore.h"
#include "support/ModalAnswer.h"
#include <QMessageBox>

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

// What each print type offers: the separator lines for vouchers only, the
// spacing (named for vouchers or wage bars) where the type has one, the
// title width for books and tables, the font buttons with custom fonts
// where the type prints a grid.
TEST(PrintSettingsDlg, EachPrintTypeOffersItsOwnFields) {
  PrintTestEnv env;
  struct Case {
    int type;
    bool sepLines, autoTitle, adjust, spacing, header, fontButtons;
    const char* spacingLabel;
  };
  const Case cases[] = {
      {0, false, false, false, false, true, true, "工资条间距"},
      {1, false, true, true, false, true, true, "工资条间距"},
      {2, true, false, true, true, false, false, "凭证间距"},
      {3, false, false, true, true, false, false, "工资条间距"},
      {5, false, false, true, true, true, true, "工资条间距"},
      {6, false, true, true, false, true, true, "工资条间距"},
  };
  for (const Case& k : cases) {
    TablePrintControl c;
    c.SetlngrtpType(k.type);
    c.Settings().selfDefFont = true;
    PrintSettingsDlg dlg(c, nullptr);
    EXPECT_EQ(dlg.sepLines_->isVisibleTo(&dlg), k.sepLines) << k.type;
    EXPECT_EQ(dlg.autoTitle_->isVisibleTo(&dlg), k.autoTitle) << k.type;
    EXPECT_EQ(dlg.adjustFonts_->isVisibleTo(&dlg), k.adjust) << k.type;
    EXPECT_EQ(dlg.spacing_->isVisibleTo(&dlg), k.spacing) << k.type;
    EXPECT_EQ(dlg.printHeader_->isVisibleTo(&dlg), k.header) << k.type;
    EXPECT_EQ(dlg.headFontButton_->isEnabled(), k.fontButtons) << k.type;
    EXPECT_EQ(dlg.bodyFontButton_->isEnabled(), k.fontButtons) << k.type;
    EXPECT_EQ(dlg.spacingLabel_->text(), QString::fromUtf8(k.spacingLabel)) << k.type;
    // Without custom fonts neither font can be picked.
    dlg.customFonts_->setChecked(false);
    EXPECT_FALSE(dlg.headFontButton_->isEnabled()) << k.type;
  }
}

// Spacing is entered in millimetres: wage bars keep tenths, vouchers
// hundredths; the limits refuse with their messages and write nothing.
TEST(PrintSettingsDlg, SpacingOfVouchersAndWageBarsIsCheckedAndKept) {
  PrintTestEnv env;
  TablePrintControl vouchers;
  vouchers.SetlngrtpType(2);
  vouchers.Settings().proofDist = 1500;
  PrintSettingsDlg v(vouchers, nullptr);
  EXPECT_DOUBLE_EQ(v.spacing_->value(), 15.0);
  v.spacing_->setValue(30);
  EXPECT_EQ(v.Apply(), "凭证间距应在0...3厘米之间。");
  EXPECT_EQ(vouchers.Settings().proofDist, 1500);
  v.spacing_->setValue(0);
  v.sepLines_->setChecked(true);
  EXPECT_EQ(v.Apply(), "");
  EXPECT_EQ(vouchers.Settings().proofDist, 0);
  EXPECT_TRUE(vouchers.Settings().prnSplit);

  TablePrintControl wages;
  wages.SetlngrtpType(5);
  PrintSettingsDlg w(wages, nullptr);
  EXPECT_DOUBLE_EQ(w.spacing_->value(), 5.0);  // the default 50 tenths
  w.spacing_->setValue(0);
  EXPECT_EQ(w.Apply(), "工资条间距应在0...2厘米之间。");
  w.spacing_->setValue(12.5);
  w.adjustFonts_->setChecked(true);
  EXPECT_EQ(w.Apply(), "");
  EXPECT_EQ(wages.Settings().wageBarDist, 125);
  EXPECT_TRUE(wages.Settings().adjustFtNoteFont);
}

// The font buttons open the system font dialog on the working copy; what is
// chosen there reaches the control only when the dialog is confirmed, and
// the job then prints its header and body in those fonts.
TEST(PrintSettingsDlg, PickedHeaderAndBodyFontsReachTheJobOnConfirmation) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(10);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetlngrtpType(1);
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid.get());
  c.Settings().selfDefFont = true;
  PrintSettingsDlg dlg(c, nullptr);
  auto answerFontDialog = [](const char* family, int points) {
    return WhenShows<QFontDialog>([=](QFontDialog* fd) {
      QFont f(QString::fromLatin1(family));
      f.setPointSize(points);
      fd->setCurrentFont(f);
      fd->accept();
    });
  };
  auto font = answerFontDialog("DejaVu Serif", 15);
  dlg.headFontButton_->click();
  font = answerFontDialog("DejaVu Sans Mono", 11);
  dlg.bodyFontButton_->click();
  EXPECT_FALSE(c.Settings().headFontChosen);  // not before confirmation
  ASSERT_EQ(dlg.Apply(), "");
  ASSERT_TRUE(c.Settings().headFontChosen);
  ASSERT_TRUE(c.Settings().bodyFontChosen);
  EXPECT_EQ(c.Settings().headFont.pointSize(), 15);
  EXPECT_EQ(c.Settings().bodyFont.pointSize(), 11);
  ASSERT_EQ(c.rtpPrintPreview(), 0);
  EXPECT_EQ(c.Job()->headerFont.family(), c.Settings().headFont.family());
  EXPECT_EQ(c.Job()->bodyFont.family(), c.Settings().bodyFont.family());
  c.ClosePreview();

  // A cancelled font dialog changes nothing.
  PrintSettingsDlg again(c, nullptr);
  QTimer::singleShot(0, [] {
    if (auto* fd = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) fd->reject();
  });
  again.headFontButton_->click();
  ASSERT_EQ(again.Apply(), "");
  EXPECT_EQ(c.Settings().headFont.pointSize(), 15);
}

// "恢复默认(&R)" reads the fall-back row; when that row cannot be taken for
// this report, the user is told why instead of getting half of it silently.
TEST(PrintSettingsDlg, RestoringDefaultsThatFailTheirCheckSaysSo) {
  PrintTestEnv env;
  TablePrintControl c;
  c.SetlngrtpType(5);
  c.InitPrnEnv("GZ", "WA");
  // The fall-back row as a plain report left it: no wage-bar spacing.
  PrintSettings plain;
  plain.normal = MarginSet{900, 900, 900, 900};
  QString msg;
  ASSERT_EQ(PrintFormatStore().SavePrintSettings("Default", "AllModules", enmrtpNonuse, false, plain, 1, &msg),
            1);
  PrintSettingsDlg dlg(c, nullptr);
  QString shown;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  dlg.restore_->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, "工资条间距应在0...2厘米之间。");
  EXPECT_EQ(c.Settings().normal, plain.normal);  // what was read before the spacing stays
}

// The print dialog's "专用设置(&S)" runs the same settings dialog as the
// preview: what was changed there and then cancelled is put back.
TEST(PrintSettingsDlg, CancelledFromThePrintDialogKeepsTheSettings) {
  PrintTestEnv env;
  PrintUi ui;
  TablePrintControl c;
  c.InitPrnEnv("GLRjz", "GL");
  c.Settings().normal = MarginSet{1500, 1500, 1500, 1500};
  c.Settings().bindingPos = 1;
  bool clicked = false, restored = false;
  auto modal2 = WhenShows<QPrintDialog>([&](QPrintDialog* pd) {
    for (QPushButton* b : pd->findChildren<QPushButton*>()) {
      if (b->text() != "专用设置(&S)") continue;
      auto modal3 = WhenShows<PrintSettingsDlg>([&](PrintSettingsDlg* sd) {
        sd->restore_->click();  // reads the fall-back row into the control
        restored = c.Settings().bindingPos == 0;
        sd->reject();
      });
      clicked = true;
      b->click();
      break;
    }
    pd->reject();
  });
  PrintDialogState st;
  st.page = c.Page();
  EXPECT_EQ(ui.PrintDialog(c, st), 0);
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(restored);
  EXPECT_EQ(c.Settings().normal, (MarginSet{1500, 1500, 1500, 1500}));
  EXPECT_EQ(c.Settings().bindingPos, 1);
}
