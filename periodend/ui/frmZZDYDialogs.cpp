// Head, leaf-account and deletion-mode dialogs of the custom transfer window.
#include "periodend/ui/frmZZDYDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/CyPzZy.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "periodend/PeriodendLog.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/basZZUi.h"

namespace {

// Three dialogs gather an answer for the transfer window, and all take their button row from here.
// The OK button does not close a dialog by itself: it calls the given function, each dialog's
// Confirm, which checks the input and calls accept() when nothing is wrong, so a refused entry
// leaves the dialog open. Cancel goes straight to reject(). When changing a transfer, the head
// dialog writes the new head to the database itself; the other two only hand back a choice, which
// the caller applies to the grid.
QDialogButtonBox* OkCancel(QDialog* dlg, const std::function<void()>& ok) {
  auto* box = new QDialogButtonBox(dlg);
  QPushButton* okButton = box->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  box->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  okButton->setObjectName(QStringLiteral("cmdOk"));
  okButton->setAutoDefault(false);
  QObject::connect(box, &QDialogButtonBox::accepted, dlg, ok);
  QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  return box;
}


}  // namespace

// ---- 转账目录 -----------------------------------------------------------------

frmZZDYInp::frmZZDYInp(LedgerEnv& env, bool isAddEnter, const QStringList& numbers, int shown,
                       const QString& number, const QString& text, const QString& sign, QWidget* parent)
    : QDialog(parent), env_(env), isAdd_(isAddEnter), numbers_(numbers), shown_(shown), oldNumber_(number) {
  setWindowTitle(QStringLiteral("转账目录"));
  PubMod1::SetFormIcon(this);
  edit1_ = new QLineEdit(this);
  edit1_->setMaxLength(9);
  edit2_ = new QLineEdit(this);
  edit2_->setMaxLength(60);
  combo1_ = new QComboBox(this);
  // Reads the database and may throw out of the constructor; the window's headDialog catches that
  // and reports it.
  combo1_->addItems(TransferDef::VoucherTypeItems(env.Conn()));
  auto* cmdZY = basZZ::RefButton(this);
  connect(cmdZY, &QToolButton::clicked, this, &frmZZDYInp::pickDigest);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("转账序号"), edit1_);
  auto* zy = new QHBoxLayout;
  zy->addWidget(edit2_);
  zy->addWidget(cmdZY);
  form->addRow(QStringLiteral("转账说明"), zy);
  form->addRow(QStringLiteral("凭证类别"), combo1_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this, [this] { Confirm(); }));
  // Changing starts from the present head. The voucher type is found by comparing the sign within
  // each entry; if none matches, the box stays on its first entry.
  if (!isAdd_) {
    edit1_->setText(number);
    edit2_->setText(text);
    for (int i = 0; i < combo1_->count(); ++i)
      if (TransferDef::SignOfItem(combo1_->itemText(i)) == sign.trimmed()) combo1_->setCurrentIndex(i);
  }
  for (QWidget* w : {static_cast<QWidget*>(edit1_), static_cast<QWidget*>(edit2_), static_cast<QWidget*>(combo1_)})
    w->installEventFilter(this);
}

QString frmZZDYInp::Sign() const { return TransferDef::SignOfItem(combo1_->currentText()); }

// Everything after the first space of the entry, later spaces included: "A B C" gives "B C". An
// entry without a space gives an empty name.
QString frmZZDYInp::SignName() const { return combo1_->currentText().section(QLatin1Char(' '), 1).trimmed(); }

// Enter moves to the next field and is consumed, so it does not reach the dialog as a press of its
// default button. F2 opens the digest list, but only from the description field.
bool frmZZDYInp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (key == Qt::Key_F2 && watched == edit2_) {
      pickDigest();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The shared answer object is emptied before the window opens, so that a cancelled choice cannot
// bring back an earlier one; the typed text then stays.
void frmZZDYInp::pickDigest() {
  ViewPara& ref = env_.RefPara();
  ref = ViewPara{};
  if (CallCyPzZy::CallCyZy(this, env_.Conn(), ref) && ref.IsReturn) edit2_->setText(ref.Viewreturn2);
}

bool frmZZDYInp::refuse(const QString& message, QWidget* focus) {
  basZZ::TransferError(message, this);
  focus->setFocus();
  return false;
}

// Checks run from the cheap ones on the typed text to those that ask the database, and each
// refusal returns with the dialog still open. The results are set at the very end, when nothing
// can refuse any more.
void frmZZDYInp::Confirm() {
  const QString typed = edit1_->text().trimmed();
  if (typed.isEmpty()) {
    refuse(QStringLiteral("转账序号不能为空"), edit1_);
    return;
  }
  const QString number = TransferDef::FormatTranId(typed);
  if (number.isEmpty()) {
    refuse(QStringLiteral("转账序号必须是整数"), edit1_);
    return;
  }
  // Both numbers go through FormatTranId, so different spellings of one number count as equal.
  // When changing position 2, entry 2 is the transfer itself and is skipped; when adding, all
  // entries are compared, because shown_ is then just the transfer on display.
  for (int i = 0; i < numbers_.size(); ++i) {
    if (TransferDef::FormatTranId(numbers_[i]) == number && (i != shown_ || isAdd_)) {
      refuse(QStringLiteral("编号已存在"), edit1_);
      return;
    }
  }
  QString text = edit2_->text();
  if (text.trimmed().isEmpty()) {
    refuse(QStringLiteral("摘要不能为空"), edit2_);
    return;
  }
  try {
    // The table itself is asked too: a transfer whose voucher type was
    // removed is not listed but still holds its number.
    if (TransferDef::CustomNumberTaken(env_.Conn(), number, isAdd_ ? QString() : oldNumber_)) {
      refuse(QStringLiteral("编号已存在"), edit1_);
      return;
    }
    // The user may type the code of a stored digest instead of its text: a hit replaces the typed
    // code, otherwise the typed text stands. The table is tested first because the query would
    // fail without it.
    if (env_.Conn().TableExists(QStringLiteral("GL_bdigest"))) {
      const QString digest = CyPzZy::DigestText(env_.Conn(), text.trimmed());
      if (!digest.isEmpty()) {
        text = digest;
        edit2_->setText(digest);
      }
    }
    // Only a change is written here; a new head waits for the window's save. The old number
    // identifies the transfer to change, and a false answer is reported as a number already in
    // use.
    if (!isAdd_ && !TransferDef::ChangeCustomHead(env_.Conn(), oldNumber_, {number, text, Sign(), SignName()})) {
      refuse(QStringLiteral("编号已存在"), edit1_);
      return;
    }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
    return;
  }
  number_ = number;
  // After a change this keeps exactly the text given to ChangeCustomHead, so the window shows what
  // was stored.
  text_ = isAdd_ ? text.trimmed() : text;
  accept();
}

// ---- 选择明细科目 -----------------------------------------------------------------

frmZZDYkmsel::frmZZDYkmsel(const QStringList& leaves, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("选择明细科目"));
  PubMod1::SetFormIcon(this);
  list1_ = new QListWidget(this);
  list2_ = new QListWidget(this);
  for (QListWidget* l : {list1_, list2_}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list1_->addItems(leaves);
  // The first leaf is selected in advance, so that the ">" button has something to move at once.
  if (list1_->count() > 0) list1_->item(0)->setSelected(true);
  auto* buttons = new QVBoxLayout;
  const struct {
    const char* caption;
    std::function<void()> act;
  } moves[] = {{">>", [this] { MoveAll(true); }},
               {">", [this] { MoveSelected(true); }},
               {"<", [this] { MoveSelected(false); }},
               {"<<", [this] { MoveAll(false); }}};
  buttons->addStretch();
  for (const auto& m : moves) {
    auto* b = new QPushButton(QString::fromLatin1(m.caption), this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, m.act);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { MoveSelected(true); });
  connect(list2_, &QListWidget::itemDoubleClicked, this, [this] { MoveSelected(false); });
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("明细科目"), this));
  left->addWidget(list1_);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("展开科目"), this));
  right->addWidget(list2_);
  auto* row = new QHBoxLayout;
  row->addLayout(left);
  row->addLayout(buttons);
  row->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(OkCancel(this, [this] { Confirm(); }));
}

// The right list from top to bottom. This order becomes the order of the lines in the grid when
// the window expands the account.
QStringList frmZZDYkmsel::Chosen() const {
  QStringList out;
  for (int i = 0; i < list2_->count(); ++i) out << list2_->item(i)->text();
  return out;
}

// takeItem releases an item from its list and addItem gives it to the other, so each item has one
// owner throughout. Taking always from position 0 ends when the list is empty.
void frmZZDYkmsel::MoveAll(bool toRight) {
  QListWidget* from = toRight ? list1_ : list2_;
  QListWidget* to = toRight ? list2_ : list1_;
  while (from->count() > 0) to->addItem(from->takeItem(0));
}

void frmZZDYkmsel::MoveSelected(bool toRight) {
  QListWidget* from = toRight ? list1_ : list2_;
  QListWidget* to = toRight ? list2_ : list1_;
  // The index advances only past items that stay, because takeItem moves the next one into the
  // same place. With A and B selected out of A, B, C, both are taken at index 0, then C stays and
  // the loop ends.
  for (int i = 0; i < from->count();) {
    if (from->item(i)->isSelected()) {
      QListWidgetItem* it = from->takeItem(i);
      it->setSelected(false);
      to->addItem(it);
    } else {
      ++i;
    }
  }
}

void frmZZDYkmsel::Confirm() {
  // With nothing on the right, OK does nothing, since the caller reads an empty choice as
  // cancelled.
  if (list2_->count() > 0) accept();
}

// ---- 请选择删除方式 -----------------------------------------------------------------

frmSCFS::frmSCFS(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("请选择删除方式"));
  PubMod1::SetFormIcon(this);
  auto* frame = new QGroupBox(this);
  // Both buttons have the frame as parent, which makes Qt treat them as alternatives: checking one
  // releases the other.
  option1_ = new QRadioButton(QStringLiteral("删除当前分录"), frame);
  option2_ = new QRadioButton(QStringLiteral("按科目删除"), frame);
  option1_->setChecked(true);
  auto* label = new QLabel(QStringLiteral("科目编码："), frame);
  text1_ = new QLineEdit(frame);
  command3_ = basZZ::RefButton(frame);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(label);
  codeRow->addWidget(text1_);
  codeRow->addWidget(command3_);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(option1_);
  inner->addWidget(option2_);
  inner->addLayout(codeRow);
  auto enable = [label, this](bool on) {
    label->setEnabled(on);
    text1_->setEnabled(on);
    command3_->setEnabled(on);
  };
  // Matches the first option being checked at the start. toggled is emitted only on a change, so
  // the initial state has to be set by hand.
  enable(false);
  connect(option2_, &QRadioButton::toggled, this, enable);
  connect(command3_, &QToolButton::clicked, this, [this] {
    const QString code = basZZ::ShowKmRef(this, env_, text1_->text());
    // An empty answer means nothing was chosen, and the typed code is kept.
    if (!code.isEmpty()) text1_->setText(code);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(OkCancel(this, [this] { Confirm(); }));
}

bool frmSCFS::ByAccount() const { return option2_->isChecked(); }

QString frmSCFS::Code() const { return text1_->text().trimmed(); }

// Deleting the current line needs no input and is accepted at once. By account, the typed text
// must lead to an existing account.
void frmSCFS::Confirm() {
  if (ByAccount()) {
    if (text1_->text().trimmed().isEmpty()) {
      basZZ::TransferError(QStringLiteral("请填写要删除的科目"), this);
      return;
    }
    const QString code = env_.FindKm(text1_->text().trimmed(), 2);
    if (code.isEmpty()) {
      basZZ::TransferError(QStringLiteral("科目不合法"), this);
      return;
    }
    // The resolved code replaces what was typed, because Code() reads this field and the window
    // compares it with the account codes in the grid.
    text1_->setText(code);
  }
  accept();
}
