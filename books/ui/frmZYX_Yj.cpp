// The user-defined item dialog of the book conditions; see frmZYX_Yj.h.
#include "books/ui/frmZYX_Yj.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "voucher/AuxInput.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherTask.h"
#include "voucher/ui/BoxPickers.h"

namespace books {

// values_ is a reference to the caller's array, not a copy, so that array must outlive the dialog.
// The boxes start from it, and nothing is written back until Command1_Click runs.
frmZYX_Yj::frmZYX_Yj(LedgerEnv& env, UserItemValues& parentValues, QWidget* parent)
    : QDialog(parent), env_(env), values_(parentValues) {
  setObjectName(QStringLiteral("frmZYX_Yj"));
  setWindowTitle(QStringLiteral("自定义项"));
  auto* grid = new QGridLayout(this);
  // The widgets and values_ count from 0 while the items count from 1: row 0 carries the caption
  // of item 1 and row 9 that of item 10.
  for (int i = 0; i < 10; ++i) {
    auto* label = new QLabel(UserItemCaption(env_, i + 1), this);
    auto* box = new QLineEdit(values_[static_cast<size_t>(i)], this);
    auto* ref = new QToolButton(this);
    ref->setText(QStringLiteral("…"));
    // Without focus the helper buttons stay out of the tab order, and a click does not pull the
    // focus from the box being typed in.
    ref->setFocusPolicy(Qt::NoFocus);
    connect(ref, &QToolButton::clicked, this, [this, i] { cmdRef_Click(i); });
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
    grid->addWidget(ref, i, 2);
    Label1 << label;
    Text1 << box;
    cmdRef << ref;
  }
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
  ok->setDefault(true);
  grid->addWidget(ok, 10, 1);
  grid->addWidget(cancel, 10, 2);
  connect(ok, &QPushButton::clicked, this, &frmZYX_Yj::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmZYX_Yj::Command1_Click() {
  UserItemValues typed;
  for (int i = 0; i < 10; ++i) typed[static_cast<size_t>(i)] = Text1[i]->text();
  const UserItemCheck check = CheckUserItems(env_, typed);
  // check.bad is the index of the first refused value, or negative when all pass. With bad = 3 the
  // boxes 0 to 2 are written back, and values_[3] to values_[9] keep what they held before.
  const int handed = check.bad < 0 ? 10 : check.bad;
  for (int i = 0; i < handed; ++i) values_[static_cast<size_t>(i)] = typed[static_cast<size_t>(i)].trimmed();
  if (check.bad >= 0) {
    ZwMain::MsgBox(QMessageBox::Critical, check.message, check.caption, this);
    Text1[check.bad]->setFocus();
    return;
  }
  accept();
}

void frmZYX_Yj::cmdRef_Click(int i) {
  if (i < 0 || i >= Text1.size()) return;
  QLineEdit* box = Text1[i];
  ZdyInfo info;
  // An item without a definition has no type to choose a helper by, so the click does nothing.
  if (!env_.GetZdyInfo(QStringLiteral("cDefine%1").arg(i + 1), info)) return;
  if (info.DataType == QStringLiteral("文本")) {
    WidgetReporter reporter(this);
    VoucherMessages msg(reporter);
    try {
      LedgerVoucherEnv venv(env_, &msg);
      const VoucherTask task;
      const AuxInput aux(venv, msg, task);
      BoxPickers::Value(this, box, Label1[i]->text(), aux.DefineValues(i + 1, box->text()));
    } catch (const std::exception& e) {
      Log::Failure(glBooks, e);
      ZwMain::MsgBox(QMessageBox::Critical,
                     QStringLiteral("自定义项的值读取失败：") + QString::fromUtf8(e.what()),
                     ZwMain::kCaptionInfo, this);
    }
  } else if (info.DataType == QStringLiteral("日期")) {
    BoxPickers::Date(this, box);
  } else if (info.DataType == QStringLiteral("整型") || info.DataType == QStringLiteral("数字")) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes back as 0.3.
    BoxPickers::Calculate(this, box,
                          [](double v) { return v == 0 ? QString() : QString::number(v, 'g', 15); });
  }
  // Reached after a picker, after a reported read failure and for a type without a helper, so
  // typing can go on in the same box.
  box->setFocus();
}

}  // namespace books
