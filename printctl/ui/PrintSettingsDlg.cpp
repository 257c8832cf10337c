// Settings dialog of the preview; see PrintSettingsDlg.h.
#include "printctl/ui/PrintSettingsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "printctl/PrintJob.h"
#include "printctl/SettingsCheck.h"
#include "printctl/TablePrintControl.h"

namespace {
QDoubleSpinBox* mmBox(double hundredths) {
  auto* b = new QDoubleSpinBox;
  b->setDecimals(1);
  b->setSingleStep(0.1);
  b->setRange(0, 999.9);
  b->setValue(hundredths / 100.0);
  return b;
}
}  // namespace

PrintSettingsDlg::PrintSettingsDlg(TablePrintControl& ctl, QWidget* parent) : QDialog(parent), ctl_(ctl) {
  setWindowTitle(QStringLiteral("相关设置(长度单位为1毫米)"));
  const PrintSettings& s = ctl.Settings();
  const MarginSet& m = s.Active(ctl.FitPrint());
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("左:"), left_ = mmBox(m.left));
  form->addRow(QStringLiteral("右:"), right_ = mmBox(m.right));
  form->addRow(QStringLiteral("上:"), top_ = mmBox(m.top));
  form->addRow(QStringLiteral("下:"), bottom_ = mmBox(m.bottom));
  auto* order = new QGroupBox(QStringLiteral("分页状态时打印方向"));
  auto* ol = new QVBoxLayout(order);
  ol->addWidget(across_ = new QRadioButton(QStringLiteral("水平方向")));
  ol->addWidget(down_ = new QRadioButton(QStringLiteral("垂直方向")));
  (s.printOrient == 1 ? down_ : across_)->setChecked(true);
  compress_ = new QCheckBox(QStringLiteral("横向压缩至一页"));
  compress_->setChecked(s.pagedFlag == 0);
  autoTitle_ = new QCheckBox(QStringLiteral("自动调整标题宽度"));
  autoTitle_->setChecked(s.adjustCapWidth);
  page_ = new QSpinBox;
  page_->setRange(-999, 9999);
  page_->setValue(ctl.Job() ? ctl.Job()->currentPage + 1 : 1);
  form->addRow(QStringLiteral("预览页号"), page_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    const QString msg = Apply();
    if (msg.isEmpty()) {
      accept();
    } else {
      QMessageBox::information(this, windowTitle(), msg);
    }
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(form);
  lay->addWidget(order);
  lay->addWidget(compress_);
  lay->addWidget(autoTitle_);
  lay->addWidget(buttons);
}

QString PrintSettingsDlg::Apply() {
  const MarginSet m{static_cast<int>(left_->value() * 100 + 0.5), static_cast<int>(top_->value() * 100 + 0.5),
                    static_cast<int>(right_->value() * 100 + 0.5),
                    static_cast<int>(bottom_->value() * 100 + 0.5)};
  const QString msg = SettingsCheck::Margins(m, ctl_.Page());
  if (!msg.isEmpty()) return msg;
  PrintSettings& s = ctl_.Settings();
  s.Active(ctl_.FitPrint()) = m;
  s.pagedFlag = compress_->isChecked() ? 0 : 1;
  s.adjustCapWidth = autoTitle_->isChecked();
  s.printOrient = down_->isChecked() ? 1 : 0;
  s.prevPageNo = SettingsCheck::PreviewPage(page_->value(), ctl_.Job() ? ctl_.Job()->PageCount() : 1);
  return {};
}

bool PrintSettingsDlg::Run(TablePrintControl& ctl, QWidget* parent) {
  const PrintSettings keep = ctl.Settings();
  PrintSettingsDlg dlg(ctl, parent);
  if (dlg.exec() != QDialog::Accepted) {
    ctl.Settings() = keep;
    return false;
  }
  ctl.RelayoutPreview();
  return true;
}
