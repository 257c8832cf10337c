// The cheque registration dialog over the ChequeRegister checks.
#include "voucher/ui/frmDJPH.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/ui/CalendarPad.h"
#include "outside/ui/EntRefDlg.h"
#include "voucher/VoucherMessages.h"

// Collects who drew a cheque, when, with what limit and for what, and turns the six boxes into one
// ChequeWrite row. Each box sends its keys through eventFilter, which moves on at Enter and asks
// ChequeRegister whether a typed character is allowed. 确定 runs confirm, which checks the whole
// form and builds row_ only when nothing is refused. The dialog works on its own copy of the
// entry, while the connection and the message object are references and must outlive it.
frmDJPH::frmDJPH(DbConnection& conn, VoucherMessages& msg, const VoucherEntry& entry,
                 const QString& accountName, const QString& voucherDate, QWidget* parent)
    : QDialog(parent), conn_(conn), msg_(msg), entry_(entry), voucherDate_(voucherDate) {
  setWindowTitle(QStringLiteral("票号登记"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  LabKm = new QLabel(accountName + QStringLiteral("(") + entry.ccode + QStringLiteral(")"), this);
  LabPH = new QLabel(entry.cn_id, this);
  auto box = [this] {
    auto* e = new QLineEdit(this);
    e->installEventFilter(this);
    return e;
  };
  Text1 = box();
  Text2 = box();
  Text3 = box();
  Text4 = box();
  Text5 = box();
  Text6 = box();
  auto small = [this] {
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
    return b;
  };
  Command2 = small();
  Command3 = small();
  Command4 = small();
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command5 = new QPushButton(QStringLiteral("放弃"), this);
  // Enter moves between the boxes; the buttons are pressed deliberately.
  Command1->setAutoDefault(false);
  Command5->setAutoDefault(false);

  auto* grid = new QGridLayout;
  int r = 0;
  grid->addWidget(new QLabel(QStringLiteral("账户:"), this), r, 0);
  grid->addWidget(LabKm, r++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("票号："), this), r, 0);
  grid->addWidget(LabPH, r++, 1, 1, 2);
  const struct {
    const char* label;
    QLineEdit* edit;
    QPushButton* button;
  } rows[] = {{"领用日期：", Text1, Command2}, {"领用部门：", Text2, Command3},
              {"姓    名：", Text3, Command4}, {"限    额:", Text4, nullptr},
              {"用    途：", Text5, nullptr},  {"备    注：", Text6, nullptr}};
  // The account and cheque number took grid rows 0 and 1, so r starts at 2 here and the six boxes
  // fill rows 2 to 7.
  for (const auto& row : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 0);
    grid->addWidget(row.edit, r, 1);
    if (row.button) grid->addWidget(row.button, r, 2);
    ++r;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command5);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &frmDJPH::confirm);
  connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command2, &QPushButton::clicked, this, [this] {
    CalendarPad pad;
    pad.DateText = Text1->text();
    pad.Separator = QStringLiteral(".");
    // The lower left corner of the date box in dialog coordinates: a box at y 60 with height 24
    // gives Top 84, just under it.
    const QPoint under = Text1->mapTo(this, QPoint(0, Text1->height()));
    pad.Left = under.x();
    pad.Top = under.y();
    Text1->setText(pad.Show(this));
  });
  connect(Command3, &QPushButton::clicked, this, [this] { reference(Text2, EntRefDlg::kDepartment); });
  connect(Command4, &QPushButton::clicked, this, [this] { reference(Text3, EntRefDlg::kPerson); });
  Text1->setFocus();
}

// The picker gets the connection, the kind of list and the current text as numbered parameters.
// The box changes only when Show answers true; otherwise its text stays.
void frmDJPH::reference(QLineEdit* box, int kind) {
  EntRefDlg ref;
  ref.SetPara(0, &conn_);
  ref.SetPara(1, QVariant(kind));
  ref.SetPara(2, QVariant(box->text()));
  if (ref.Show(this)) box->setText(ref.GetReturn(2));
}

// Answering true swallows the key before the box sees it; false lets the box handle it as usual.
bool frmDJPH::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* ke = static_cast<QKeyEvent*>(event);
  if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
    focusNextChild();
    return true;
  }
  const QString text = ke->text();
  // Backspace, the arrows and Ctrl shortcuts carry no character to judge and must reach the box,
  // or its text could not be edited.
  if (text.isEmpty() || !text.at(0).isPrint() || (ke->modifiers() & Qt::ControlModifier)) return false;
  const QLineEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5, Text6};
  // The position in this array is used as the ChequeRegister::Box value, so the order must match
  // that enum: Text4 gives 3.
  const int i = static_cast<int>(std::find(std::begin(boxes), std::end(boxes), edit) - std::begin(boxes));
  // The limit applies to the box's text with the key added (a selection
  // that the key replaces still counts).
  if (!ChequeRegister::Accepts(static_cast<ChequeRegister::Box>(i), edit->text(), text.at(0))) {
    QApplication::beep();
    return true;
  }
  return false;
}

// An empty refusal text means the form passed. Otherwise refusal.focus picks the box by the same
// order as in eventFilter, so 2 puts the cursor in Text3. Row is built from the same f that Check
// has seen.
void frmDJPH::confirm() {
  ChequeRegister::Form f{Text1->text(), Text2->text(), Text3->text(),
                         Text4->text(), Text5->text(), Text6->text()};
  const ChequeRegister::Refusal refusal = ChequeRegister::Check(f, voucherDate_, entry_);
  if (!refusal.text.isEmpty()) {
    msg_.Show(refusal.text);
    QLineEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5, Text6};
    boxes[refusal.focus]->setFocus();
    return;
  }
  row_ = ChequeRegister::Row(f, voucherDate_, entry_);
  accept();
}
