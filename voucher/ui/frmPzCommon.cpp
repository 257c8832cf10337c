// 生成常用凭证 and 调用常用凭证 in the entry window: the dialogs ask for the
// code; the common-voucher engine stores and reads GL_bfreq.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/CyPzZyDlg.h"
#include "voucher/PzCommon.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherValidator.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

namespace {
// Runs `action` on a key pressed in the watched box.
class KeyAction : public QObject {
 public:
  KeyAction(int key, std::function<void()> action, QObject* parent)
      : QObject(parent), key_(key), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) {
      action_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int key_;
  std::function<void()> action_;
};

// A small code dialog; `check` answers the refusal of the typed values ("" to
// accept) and the dialog stays open while there is one.
// `pickFromList`, when given, is the list of stored codes behind the button
// beside the code box and F2 in it; a pick there confirms the dialog.
bool AskCode(QWidget* parent, const QString& caption, bool withText, VoucherMessages& msg,
             const std::function<QString(const QString&, const QString&)>& check, QString& code,
             QString& text, const std::function<bool(QString&)>& pickFromList = {}) {
  QDialog dlg(parent);
  dlg.setWindowTitle(caption);
  auto* top = new QVBoxLayout(&dlg);
  // The code and the description of a new common voucher stand in one
  // frame that says what to type; a call asks for the code alone.
  auto* frame = new QGroupBox(withText ? QStringLiteral("请输入常用凭证代号及说明") : QString(), &dlg);
  if (!withText) frame->setFlat(true);
  top->addWidget(frame);
  auto* form = new QFormLayout(frame);
  auto* codeBox = new QLineEdit(frame);
  auto* textBox = new QLineEdit(frame);
  if (pickFromList) {
    auto* row = new QHBoxLayout;
    auto* listButton = new QToolButton(&dlg);
    listButton->setObjectName(QStringLiteral("Command3"));
    listButton->setText(QStringLiteral("…"));
    listButton->setToolTip(QStringLiteral("常用凭证列表 (F2)"));
    row->addWidget(codeBox);
    row->addWidget(listButton);
    form->addRow(QStringLiteral("常用凭证代号"), row);
    const auto fromList = [&] {
      QString picked;
      if (!pickFromList(picked)) return;
      codeBox->setText(picked);
      dlg.accept();
    };
    QObject::connect(listButton, &QToolButton::clicked, &dlg, fromList);
    codeBox->installEventFilter(new KeyAction(Qt::Key_F2, fromList, &dlg));
  } else {
    form->addRow(QStringLiteral("代号"), codeBox);
  }
  if (withText) {
    form->addRow(QStringLiteral("说明"), textBox);
  } else {
    textBox->hide();
  }
  auto* buttons = new QDialogButtonBox(&dlg);
  buttons->addButton(withText ? QStringLiteral("确 认") : QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(withText ? QStringLiteral("取 消") : QStringLiteral("放弃"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
    const QString fault = check(codeBox->text(), textBox->text());
    if (!fault.isEmpty()) {
      msg.Show(fault);
      codeBox->setFocus();
      return;
    }
    dlg.accept();
  });
  if (dlg.exec() != QDialog::Accepted) return false;
  code = codeBox->text().trimmed();
  text = textBox->text().trimmed();
  return true;
}
}  // namespace

void frmPz::StoreCommon() {
  if (task_.PzState != PzMode::Fill || task_.EditState == EditMode::None) return;
  QString code, text;
  if (!AskCode(
          this, QStringLiteral("常用凭证生成"), true, msg_,
          [this](const QString& c, const QString& t) { return PzCommon::CheckNewCode(env_.Conn(), c, t); },
          code, text))
    return;
  StoreAsCommon(code, text);
}

bool frmPz::StoreAsCommon(const QString& code, const QString& text) {
  if (task_.PzState != PzMode::Fill || task_.EditState == EditMode::None) return false;
  for (int line = 0; line < PZBill::kVisibleLines && task_.EditState != EditMode::Shown; ++line) syncLine(line);
  if (task_.Editing()) syncHead();
  const Voucher v = task_.Editing() ? collect() : v_;
  if (v.entries.isEmpty()) return false;
  VoucherValidator check(env_, msg_, task_);
  if (!check.CyPzValid(v)) return false;
  const QString fault = PzCommon::CheckNewCode(env_.Conn(), code, text);
  if (!fault.isEmpty()) {
    msg_.Show(fault);
    return false;
  }
  return PzCommon::Store(env_, msg_, v, code, text);
}

void frmPz::CallCommon() {
  if (task_.PzState != PzMode::Fill) return;
  if (!session_.StoreUnlessNothingTyped()) return;
  QString code, text;
  if (!AskCode(
          this, QStringLiteral("调用常用凭证"), false, msg_,
          [this](const QString& c, const QString&) { return PzCommon::CheckCallCode(env_.Conn(), c); }, code,
          text, [this](QString& picked) {
            ViewPara ref;
            if (!CallCyPzZy::CallCyPz(this, env_.Conn(), ref)) return false;
            picked = ref.Viewreturn1;
            return true;
          }))
    return;
  CallCommonVoucher(code);
}

bool frmPz::CallCommonVoucher(const QString& code) {
  if (!session_.CallCommon(code)) return false;
  // Its lines meet the controls a typed line meets: when left, or at the save.
  for (int r = 1; r <= static_cast<int>(v_.entries.size()); ++r) uncheckedRows_.insert(r);
  return true;
}
