// The user-defined item conditions window.
#include "voucher/ui/frmZYX.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"

frmZYX::frmZYX(const VoucherEnv& env, VoucherMessages& msg, QWidget* parent)
    : QDialog(parent), env_(env), msg_(msg) {
  setObjectName(QStringLiteral("frmZYX"));
  setWindowTitle(QStringLiteral("自定义项"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* grid = new QGridLayout(this);
  for (int k = 1; k <= 10; ++k) {
    QString type, caption;
    int length = 0;
    if (!env_.DefineInfo(k, type, length, caption) || caption.isEmpty())
      caption = QStringLiteral("自定义项%1").arg(k);
    auto* label = new QLabel(caption, this);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1_%1").arg(k - 1));
    box->installEventFilter(this);
    Label1 << label;
    Text1 << box;
    grid->addWidget(label, (k - 1) % 5, (k - 1) / 5 * 2);
    grid->addWidget(box, (k - 1) % 5, (k - 1) / 5 * 2 + 1);
  }
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  ok->setDefault(true);
  grid->addWidget(ok, 5, 2);
  grid->addWidget(cancel, 5, 3);
  connect(ok, &QPushButton::clicked, this, &frmZYX::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmZYX::Command1_Click() {
  QStringList texts;
  for (QLineEdit* box : std::as_const(Text1)) texts << box->text();
  QList<UserItemCond> conds;
  int bad = 0;
  QString fault;
  if (!VoucherQuery::UserItemConditions(env_, texts, conds, &bad, &fault)) {
    msg_.Show(fault, VoucherMessages::Icon::Error);
    Text1.at(bad - 1)->setFocus();
    return;
  }
  conds_ = conds;
  accept();
}

bool frmZYX::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t == QLatin1String("'") || t == QLatin1String("\"") || t == QLatin1String("|")) {
      QApplication::beep();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
