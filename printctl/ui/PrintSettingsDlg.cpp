// Settings dialog; see PrintSettingsDlg.h.
#include "printctl/ui/PrintSettingsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "printctl/PrintFormatStore.h"
#include "printctl/PrintJob.h"
#include "printctl/SettingsCheck.h"
#include "printctl/TablePrintControl.h"

namespace {
// Edits the control's live print settings: Fill loads them into the widgets, Apply checks the
// input and writes it back, and ApplyRules enables what the current choices allow. Run takes a
// copy first and puts it back unless the dialog is accepted, which also undoes what the restore
// button loaded. The boxes show millimetres, while the settings keep margins in hundredths and the
// spacing in a unit that depends on the print type, as do the fields on offer.
QDoubleSpinBox* mmBox() {
  auto* b = new QDoubleSpinBox;
  b->setDecimals(1);
  b->setSingleStep(0.1);
  b->setRange(0, 999.9);
  return b;
}
QSpinBox* ratioBox() {
  auto* b = new QSpinBox;
  b->setRange(0, 999);
  return b;
}
// Both keys together name the fall-back row, the one the restore button loads; the save button
// stores nothing when the control itself uses them.
bool defaultKeys(const TablePrintControl& c) {
  return c.SubID() == QLatin1String("Default") && c.ModuleID() == QLatin1String("AllModules");
}
}  // namespace

PrintSettingsDlg::PrintSettingsDlg(TablePrintControl& ctl, QWidget* parent) : QDialog(parent), ctl_(ctl) {
  setWindowTitle(QStringLiteral("相关设置(长度单位为1毫米)"));
  // The input widgets are made without a parent; the layouts joined under the dialog's own at the
  // end adopt them, so a widget left out of a layout would not be deleted with the dialog.
  auto* margins = new QFormLayout;
  margins->addRow(QStringLiteral("左:"), left_ = mmBox());
  margins->addRow(QStringLiteral("右:"), right_ = mmBox());
  margins->addRow(QStringLiteral("上:"), top_ = mmBox());
  margins->addRow(QStringLiteral("下:"), bottom_ = mmBox());
  // Radio buttons exclude one another within one parent, so binding and page order each need a
  // group box of their own.
  auto* binding = new QGroupBox(QStringLiteral("装订位置"));
  auto* bl = new QVBoxLayout(binding);
  bl->addWidget(bindNone_ = new QRadioButton(QStringLiteral("不装订")));
  bl->addWidget(bindLeft_ = new QRadioButton(QStringLiteral("左边")));
  bl->addWidget(bindTop_ = new QRadioButton(QStringLiteral("上边")));
  auto* fonts = new QFormLayout;
  fonts->addRow(customFonts_ = new QCheckBox(QStringLiteral("用自定义字体")));
  fonts->addRow(QStringLiteral("标题字体比例"), titleRatio_ = ratioBox());
  fonts->addRow(QStringLiteral("脚注字体比例"), footRatio_ = ratioBox());
  auto* fontButtons = new QHBoxLayout;
  fontButtons->addWidget(headFontButton_ = new QPushButton(QStringLiteral("表头字体")));
  fontButtons->addWidget(bodyFontButton_ = new QPushButton(QStringLiteral("表体字体")));
  fonts->addRow(fontButtons);
  auto* order = new QGroupBox(QStringLiteral("分页状态时打印方向"));
  auto* ol = new QVBoxLayout(order);
  ol->addWidget(across_ = new QRadioButton(QStringLiteral("水平方向")));
  ol->addWidget(down_ = new QRadioButton(QStringLiteral("垂直方向")));
  compress_ = new QCheckBox(QStringLiteral("横向压缩至一页"));
  autoTitle_ = new QCheckBox(QStringLiteral("自动调整标题宽度"));
  preprinted_ = new QCheckBox(QStringLiteral("按套打方式输出"));
  printHeader_ = new QCheckBox(QStringLiteral("打印表头"));
  sepLines_ = new QCheckBox(QStringLiteral("打印凭证分割线"));
  adjustFonts_ = new QCheckBox(QStringLiteral("标题脚注调整字体"));
  spacing_ = mmBox();
  spacingLabel_ = new QLabel(QStringLiteral("工资条间距"));
  fonts->addRow(spacingLabel_, spacing_);
  page_ = new QSpinBox;
  page_->setRange(-999, 9999);
  fonts->addRow(QStringLiteral("预览页号"), page_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
  restore_ = buttons->addButton(QStringLiteral("恢复默认(&R)"), QDialogButtonBox::ResetRole);
  save_ = buttons->addButton(QStringLiteral("保存设置(&S)"), QDialogButtonBox::ApplyRole);
  restore_->setVisible(ctl.StoreInUse());
  save_->setVisible(ctl.StoreInUse());
  // An empty message means the settings were written; otherwise the dialog stays open with the
  // input as typed.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    const QString msg = Apply();
    if (msg.isEmpty()) {
      accept();
    } else {
      QMessageBox::information(this, windowTitle(), msg);
    }
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(restore_, &QPushButton::clicked, this, [this] {
    QString msg;
    // The live settings are handed over to be loaded into, so Fill can show the result at once;
    // after that only the copy in Run brings the earlier ones back on cancel.
    if (PrintFormatStore().LoadPrintSettings(QStringLiteral("Default"), QStringLiteral("AllModules"),
                                             ctl_.lngrtpType(), ctl_.FitPrint(), ctl_.Settings(), &msg) != 1) {
      QMessageBox::information(this, windowTitle(), msg);
    }
    Fill();
  });
  // The settings are stored even when their check refused them; the
  // fall-back row is never overwritten from here.
  connect(save_, &QPushButton::clicked, this, [this] {
    const QString msg = Apply();
    if (!msg.isEmpty()) QMessageBox::information(this, windowTitle(), msg);
    if (defaultKeys(ctl_)) return;
    QString err;
    if (PrintFormatStore().SavePrintSettings(ctl_.SubID(), ctl_.ModuleID(), ctl_.lngrtpType(),
                                             ctl_.FitPrint(), ctl_.Settings(),
                                             ctl_.Job() ? ctl_.Job()->PageCount() : 0, &err) != 1) {
      QMessageBox::information(this, windowTitle(), err);
    } else if (msg.isEmpty()) {
      accept();
    }
  });
  // Preprinted output disables the binding choice, so it is set to none first. Fill triggers this
  // too when it changes the check, after it has set the binding.
  connect(preprinted_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) bindNone_->setChecked(true);
    ApplyRules();
  });
  connect(customFonts_, &QCheckBox::toggled, this, &PrintSettingsDlg::ApplyRules);
  connect(headFontButton_, &QPushButton::clicked, this, [this] {
    // A cancelled picker leaves the mark as it was, so a font merely taken over from the control
    // does not count as chosen.
    if (PickFont(headFont_, QStringLiteral("表头字体"))) headChosen_ = true;
  });
  connect(bodyFontButton_, &QPushButton::clicked, this, [this] {
    if (PickFont(bodyFont_, QStringLiteral("表体字体"))) bodyChosen_ = true;
  });
  auto* top = new QHBoxLayout;
  top->addLayout(margins);
  top->addWidget(binding);
  top->addWidget(order);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addLayout(fonts);
  for (QCheckBox* b : {compress_, sepLines_, autoTitle_, adjustFonts_, preprinted_, printHeader_}) lay->addWidget(b);
  lay->addWidget(buttons);
  Fill();
}

void PrintSettingsDlg::Fill() {
  const PrintSettings& s = ctl_.Settings();
  const MarginSet& m = s.Active(ctl_.FitPrint());
  // The boxes keep one decimal, so a margin of 1234 shows as 12.3 and Apply would write 1230.
  left_->setValue(m.left / 100.0);
  top_->setValue(m.top / 100.0);
  right_->setValue(m.right / 100.0);
  bottom_->setValue(m.bottom / 100.0);
  (s.bindingPos == 1 ? bindLeft_ : (s.bindingPos == 2 ? bindTop_ : bindNone_))->setChecked(true);
  customFonts_->setChecked(s.selfDefFont);
  titleRatio_->setValue(s.capFontRatio);
  footRatio_->setValue(s.ftNoteFontRatio);
  (s.printOrient == 1 ? down_ : across_)->setChecked(true);
  compress_->setChecked(s.pagedFlag == 0);
  autoTitle_->setChecked(s.adjustCapWidth);
  preprinted_->setChecked(s.preprinted);
  printHeader_->setChecked(s.prnHeader);
  sepLines_->setChecked(s.prnSplit);
  adjustFonts_->setChecked(s.adjustFtNoteFont);
  // Vouchers keep their spacing in 0.01 mm, wage bars in 0.1 mm; both are
  // shown in millimetres.
  const int type = ctl_.lngrtpType();
  // A voucher value of 500 and a wage bar value of 50 both show as 5.0.
  spacing_->setValue(type == 2 ? s.proofDist / 100.0 : (type == 5 ? s.wageBarDist / 10.0 : 0.0));
  // Without a choice the control's print font is shown. The flag is carried apart from the font,
  // so applying the dialog does not turn that font into a choice.
  headFont_ = s.headFontChosen ? s.headFont : ctl_.rtpPrintFont();
  bodyFont_ = s.bodyFontChosen ? s.bodyFont : ctl_.rtpPrintFont();
  headChosen_ = s.headFontChosen;
  bodyChosen_ = s.bodyFontChosen;
  const PrintJob* j = ctl_.Job();
  page_->setValue(j ? j->currentPage + 1 : 1);
  // Compression only matters for a report wider than one page, and never
  // for wage bars.
  compress_->setVisible(type != 5 && (!j || j->layout.hpages.size() > 1 || s.pagedFlag == 0));
  // What each print type does not use is not offered.
  const bool wide = type == 0;
  sepLines_->setVisible(type == 2);
  autoTitle_->setVisible(type == 1 || type == 6 || type == 7);
  adjustFonts_->setVisible(!wide);
  spacingLabel_->setText(type == 2 ? QStringLiteral("凭证间距") : QStringLiteral("工资条间距"));
  const bool spacingShown = type != 0 && type != 1 && type != 6 && type != 7;
  spacingLabel_->setVisible(spacingShown);
  spacing_->setVisible(spacingShown);
  printHeader_->setVisible(type != 2 && type != 3 && type != 4);
  ApplyRules();
}

// Only enables and disables: values stay, and Apply reads disabled widgets too. Fitted printing
// locks everything handled here, leaving margins, spacing and page number open; preprinted output
// locks the layout choices but opens the header box.
void PrintSettingsDlg::ApplyRules() {
  const bool fit = ctl_.FitPrint();
  const bool pre = preprinted_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{bindNone_, bindLeft_, bindTop_, compress_, sepLines_,
                                                    autoTitle_, adjustFonts_}) {
    w->setEnabled(!fit && !pre);
  }
  preprinted_->setEnabled(!fit);
  printHeader_->setEnabled(!fit && pre);
  customFonts_->setEnabled(!fit);
  // With custom fonts on and no fitting, type 2 gets the title ratio alone, type 0 the two font
  // buttons alone, and type 1 both ratios and both buttons.
  const bool custom = customFonts_->isChecked() && !fit;
  const int type = ctl_.lngrtpType();
  titleRatio_->setEnabled(custom && type != 0 && type != 5);
  footRatio_->setEnabled(custom && (type == 1 || type == 6 || type == 7));
  const bool fontsOffered = custom && type != 2 && type != 3 && type != 4;
  headFontButton_->setEnabled(fontsOffered);
  bodyFontButton_->setEnabled(fontsOffered);
}

bool PrintSettingsDlg::PickFont(QFont& font, const QString& title) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, this, title);
  if (ok) font = chosen;
  return ok;
}

// All checks come before the first write, so refused input leaves the settings untouched. The
// first message found is returned, and an empty one means written.
QString PrintSettingsDlg::Apply() {
  // Adding 0.5 rounds instead of truncating: 4.1 * 100 comes out just under 410 in binary, and the
  // cast alone would give 409.
  const MarginSet m{static_cast<int>(left_->value() * 100 + 0.5), static_cast<int>(top_->value() * 100 + 0.5),
                    static_cast<int>(right_->value() * 100 + 0.5),
                    static_cast<int>(bottom_->value() * 100 + 0.5)};
  QString msg = SettingsCheck::Margins(m, ctl_.Page());
  if (msg.isEmpty()) msg = SettingsCheck::Ratios(titleRatio_->value(), footRatio_->value());
  const int type = ctl_.lngrtpType();
  // Read in millimetres, kept in tenths (truncated).
  const int spacingTenths = static_cast<int>(spacing_->value() * 10 + 1e-6);
  if (msg.isEmpty() && (type == 2 || type == 5)) msg = SettingsCheck::Spacing(type, spacingTenths);
  if (!msg.isEmpty()) return msg;
  PrintSettings& s = ctl_.Settings();
  s.capFontRatio = titleRatio_->value();
  s.ftNoteFontRatio = footRatio_->value();
  // Writes through the reference Active returns, into the same margin set that Fill read for this
  // fit mode.
  s.Active(ctl_.FitPrint()) = m;
  s.pagedFlag = compress_->isChecked() ? 0 : 1;
  s.adjustCapWidth = autoTitle_->isChecked();
  s.bindingPos = bindLeft_->isChecked() ? 1 : (bindTop_->isChecked() ? 2 : 0);
  s.printOrient = down_->isChecked() ? 1 : 0;
  s.prevPageNo = SettingsCheck::PreviewPage(page_->value(), ctl_.Job() ? ctl_.Job()->PageCount() : 1);
  s.selfDefFont = customFonts_->isChecked();
  if (type == 5) s.wageBarDist = spacingTenths;
  // Tenths become hundredths: 5.0 mm is 50 tenths and is stored as 500 here, but as 50 for type 5.
  if (type == 2) s.proofDist = spacingTenths * 10;
  s.prnSplit = sepLines_->isChecked();
  s.adjustFtNoteFont = adjustFonts_->isChecked();
  s.headFont = headFont_;
  s.bodyFont = bodyFont_;
  s.headFontChosen = headChosen_;
  s.bodyFontChosen = bodyChosen_;
  s.preprinted = preprinted_->isChecked();
  // The header box is enabled only for preprinted output, so otherwise its setting stays as it
  // was.
  if (s.preprinted) s.prnHeader = printHeader_->isChecked();
  return {};
}

bool PrintSettingsDlg::Run(TablePrintControl& ctl, QWidget* parent) {
  // Taken before the dialog opens, because the restore and save buttons change the live settings
  // while it is up. A row already saved to the store is not taken back by a cancel.
  const PrintSettings keep = ctl.Settings();
  PrintSettingsDlg dlg(ctl, parent);
  if (dlg.exec() != QDialog::Accepted) {
    ctl.Settings() = keep;
    return false;
  }
  // An open preview was laid out with the old settings, so it is laid out again before the caller
  // redraws it.
  if (ctl.Previewing()) ctl.RelayoutPreview();
  return true;
}
