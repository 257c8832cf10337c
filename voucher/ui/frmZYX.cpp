// The user-defined item conditions window.
#include "voucher/ui/frmZYX.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include "voucher/VoucherEnv.h"
#include "voucher/AuxInput.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherTask.h"
#include "voucher/ui/BoxPickers.h"

namespace {
// Type names are compared as exact text with what DefineInfo reports; a type equal to none of the
// four opens no helper.
const QString kText = QStringLiteral("文本");
const QString kDate = QStringLiteral("日期");
const QString kInteger = QStringLiteral("整型");
const QString kNumber = QStringLiteral("数字");
}  // namespace

// Builds label, box and button for ten items in one pass. k counts from 1, as DefineInfo does,
// while the lists and cmdCz_Click count from 0. env and msg are kept by reference and must outlive
// the window.
frmZYX::frmZYX(VoucherEnv& env, VoucherMessages& msg, QWidget* parent)
    : QDialog(parent), env_(env), msg_(msg) {
  setObjectName(QStringLiteral("frmZYX"));
  setWindowTitle(QStringLiteral("自定义项"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* grid = new QGridLayout(this);
  for (int k = 1; k <= 10; ++k) {
    QString type, caption;
    int length = 0;
    // An item without a definition or a caption still gets its box, under a numbered caption.
    if (!env_.DefineInfo(k, type, length, caption) || caption.isEmpty())
      caption = QStringLiteral("自定义项%1").arg(k);
    // Appended for an undefined item too, so that types_, Label1, Text1 and cmdCz share one index.
    types_ << type;
    auto* label = new QLabel(caption, this);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1_%1").arg(k - 1));
    box->installEventFilter(this);
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("cmdCz_%1").arg(k - 1));
    // A click on the button leaves the focus in the box, and Tab runs from box to box.
    button->setFocusPolicy(Qt::NoFocus);
    const bool date = type == kDate;
    button->setText(date ? QStringLiteral("▦") : QStringLiteral("…"));
    button->setToolTip(date ? QStringLiteral("日历 (F2)") : QStringLiteral("参照 (F2)"));
    // A number's calculator is opened by F9 only.
    button->setVisible(type != kInteger && type != kNumber);
    connect(button, &QToolButton::clicked, this, [this, k] { cmdCz_Click(k - 1); });
    Label1 << label;
    Text1 << box;
    cmdCz << button;
    auto* pair = new QHBoxLayout;
    pair->setSpacing(1);
    pair->addWidget(box);
    pair->addWidget(button);
    // Items fill downwards, five to a column pair: item 7 has its label in row 1, column 2 and its
    // box in column 3.
    grid->addWidget(label, (k - 1) % 5, (k - 1) / 5 * 2);
    grid->addLayout(pair, (k - 1) % 5, (k - 1) / 5 * 2 + 1);
  }
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  ok->setDefault(true);
  // Row 5 is the first one below the items.
  grid->addWidget(ok, 5, 2);
  grid->addWidget(cancel, 5, 3);
  connect(ok, &QPushButton::clicked, this, &frmZYX::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Passes the ten texts in item order to the check. On a fault the window stays open with the focus
// in the faulty box, and conds_ still holds the previous conditions.
void frmZYX::Command1_Click() {
  QStringList texts;
  for (QLineEdit* box : std::as_const(Text1)) texts << box->text();
  QList<UserItemCond> conds;
  int bad = 0;
  QString fault;
  if (!VoucherQuery::UserItemConditions(env_, texts, conds, &bad, &fault)) {
    msg_.Show(fault, VoucherMessages::Icon::Error);
    // bad numbers the items from 1, so a failed check has to set it to 1 to 10 for this index to
    // hold.
    Text1.at(bad - 1)->setFocus();
    return;
  }
  // Taken over only after the whole check passed, so Conditions() does not hand out a half-built
  // list.
  conds_ = conds;
  accept();
}

// Reached from a button's click and from F2 or F9 in eventFilter; the type read in the constructor
// picks the helper.
void frmZYX::cmdCz_Click(int k) {
  if (k < 0 || k >= Text1.size()) return;
  QLineEdit* box = Text1[k];
  const QString& type = types_[k];
  const VoucherTask task;
  // aux is declared after task and so is destroyed before it.
  const AuxInput aux(env_, msg_, task);
  if (type == kText) {
    // DefineValues numbers the items from 1, hence k + 1.
    BoxPickers::Value(this, box, Label1[k]->text(), aux.DefineValues(k + 1, box->text()));
  } else if (type == kDate) {
    BoxPickers::Date(this, box);
  } else if (type == kInteger || type == kNumber) {
    // The box of the item as the auxiliary-item dialog numbers it; a result
    // of 0 empties the box.
    BoxPickers::Calculate(this, box, [&aux, k](double value) { return aux.CalculatorText(11 + k, value); });
  }
  // Whatever the helper did, the operator goes on typing in the same box.
  box->setFocus();
}

// Sees the keys of the ten boxes before they do; returning true keeps a key from the box. For
// another object the cast gives null, indexOf gives -1 and the helper keys pass through.
bool frmZYX::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const qsizetype k = Text1.indexOf(qobject_cast<QLineEdit*>(watched));
    // F2 and F9 work for every item, also where the button is hidden.
    if (k >= 0 && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F9)) {
      cmdCz_Click(static_cast<int>(k));
      return true;
    }
    // Quotes and the vertical bar are refused with a beep and do not get into the text.
    const QString t = key->text();
    if (t == QLatin1String("'") || t == QLatin1String("\"") || t == QLatin1String("|")) {
      QApplication::beep();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
