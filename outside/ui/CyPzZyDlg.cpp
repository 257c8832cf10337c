/*
 * Shows common digests or common vouchers in one list, has them edited in a small modal dialog and
 * hands a picked entry back through the caller's ViewPara. The constructor creates the tables if
 * needed and loads the digests; SetPzMode then sets the columns and loads the list again for the
 * wanted kind. Changes run through apply, which shows a refusal or a database error, and the list
 * is read again afterwards, with the selection found by code because row numbers shift. Show must
 * come after SetPzMode, since it looks for the typed text in the rows already loaded.
 */
#include "outside/ui/CyPzZyDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/CyPzZy.h"
#include "outside/DbConnection.h"
#include "outside/LedgerRecords.h"

namespace {
// A cell that can be selected but not edited in place; changes go through EditEntry only.
QTableWidgetItem* Cell(const QString& text, bool right = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Enter in a line box moves on to the next box, or presses OK in the last.
class EnterMovesOn : public QObject {
 public:
  EnterMovesOn(QLineEdit* next, QDialog* dialog, QObject* parent) : QObject(parent), next_(next), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (next_)
          next_->setFocus();
        else
          QMetaObject::invokeMethod(dialog_, "accept");
        // Swallowing the key keeps the dialog's default button from being pressed while the user
        // is still in the code box.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit* next_;
  QDialog* dialog_;
};
}  // namespace

CyPzZyDlg::CyPzZyDlg(DbConnection& conn, ViewPara& ref, QWidget* parent)
    : QDialog(parent), conn_(conn), ref_(ref) {
  setObjectName(QStringLiteral("CyPzZyDlg"));
  auto* top = new QVBoxLayout(this);
  auto* seekRow = new QHBoxLayout;
  seekRow->addWidget(new QLabel(QStringLiteral("查找"), this));
  seek_ = new QLineEdit(this);
  seek_->setObjectName(QStringLiteral("txtSeek"));
  seekRow->addWidget(seek_);
  top->addLayout(seekRow);
  list_ = new QTableWidget(this);
  list_->setObjectName(QStringLiteral("lstEntries"));
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setStretchLastSection(true);
  top->addWidget(list_);
  lines_ = new QLabel(this);
  lines_->setObjectName(QStringLiteral("lblLines"));
  lines_->setWordWrap(true);
  top->addWidget(lines_);
  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("增加(&A)"), this);
  change_ = new QPushButton(QStringLiteral("修改(&M)"), this);
  delete_ = new QPushButton(QStringLiteral("删除(&D)"), this);
  pick_ = new QPushButton(QStringLiteral("选入(&S)"), this);
  auto* quit = new QPushButton(QStringLiteral("退出(&X)"), this);
  for (QPushButton* b : {add_, change_, delete_, pick_, quit}) {
    // Without autoDefault, Enter on a focused button is not a click but travels up to
    // keyPressEvent and picks the entry.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  top->addLayout(buttons);
  connect(add_, &QPushButton::clicked, this, &CyPzZyDlg::AddEntry);
  connect(change_, &QPushButton::clicked, this, &CyPzZyDlg::ChangeEntry);
  connect(delete_, &QPushButton::clicked, this, &CyPzZyDlg::DeleteEntry);
  connect(pick_, &QPushButton::clicked, this, &CyPzZyDlg::PickEntry);
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { PickEntry(); });
  connect(seek_, &QLineEdit::textChanged, this, [this] { reload(); });
  // Reads the lines of the current voucher from the database each time the cursor moves. In digest
  // mode the label is hidden and nothing is read.
  connect(list_, &QTableWidget::currentCellChanged, this, [this] {
    if (!pzMode_) return;
    QStringList shown;
    for (const CyPzZy::CommonLine& l : CyPzZy::VoucherLines(conn_, CurrentCode())) {
      // All four texts go into one arg call, so a percent sign inside a digest is not taken for a
      // placeholder. A zero amount leaves its side out.
      shown << QStringLiteral("%1 %2 %3 %4").arg(l.account, l.digest,
                                                  l.md.IsZero() ? QString() : QStringLiteral("借 ") + l.md.Format(2),
                                                  l.mc.IsZero() ? QString() : QStringLiteral("贷 ") + l.mc.Format(2));
    }
    lines_->setText(shown.join(QLatin1Char('\n')));
  });
  resize(560, 420);
  // Must run before the next line, whose reload is the first read of these tables. A DbError
  // raised here leaves the constructor and is caught by Call.
  CyPzZy::EnsureTables(conn_);
  SetPzMode(false);
}

QString CyPzZyDlg::caption() const { return pzMode_ ? QStringLiteral("常用凭证") : QStringLiteral("常用摘要"); }

// Switches the kind of entry and loads the list again. Columns 0 and 1 hold code and text in both
// modes; ChangeEntry, PickEntry and Show rely on that and read them without asking for the mode.
void CyPzZyDlg::SetPzMode(bool vouchers) {
  pzMode_ = vouchers;
  setWindowTitle(caption());
  // Common vouchers are made from a voucher on screen (生成常用凭证 in voucher
  // entry); here they are renamed, deleted and picked.
  add_->setEnabled(!vouchers);
  add_->setToolTip(vouchers ? QStringLiteral("在填制凭证窗口用“生成常用凭证”增加") : QString());
  lines_->setVisible(vouchers);
  if (vouchers) {
    list_->setColumnCount(5);
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("代号"), QStringLiteral("说明"), QStringLiteral("凭证类别"), QStringLiteral("分录数"),
         QStringLiteral("借方合计")});
  } else {
    list_->setColumnCount(2);
    list_->setHorizontalHeaderLabels({QStringLiteral("代号"), QStringLiteral("摘要内容")});
  }
  reload();
}

void CyPzZyDlg::reload() {
  // Noted before the rows go, because emptying the list also loses the current row.
  const QString keep = CurrentCode();
  const QString filter = seek_->text();
  // The list is emptied before the read, so after a failed read no old rows stay that could be
  // picked.
  list_->setRowCount(0);
  try {
    if (pzMode_) {
      for (const CyPzZy::CommonVoucher& v : CyPzZy::Vouchers(conn_, filter)) {
        const int r = list_->rowCount();
        list_->insertRow(r);
        list_->setItem(r, 0, Cell(v.code));
        list_->setItem(r, 1, Cell(v.text));
        list_->setItem(r, 2, Cell(v.sign));
        list_->setItem(r, 3, Cell(QString::number(v.lines), true));
        list_->setItem(r, 4, Cell(v.debit.Format(2), true));
      }
    } else {
      for (const CyPzZy::Digest& d : CyPzZy::Digests(conn_, filter)) {
        const int r = list_->rowCount();
        list_->insertRow(r);
        list_->setItem(r, 0, Cell(d.code));
        list_->setItem(r, 1, Cell(d.text));
      }
    }
  } catch (const DbError& e) {
    QMessageBox::critical(this, caption(), QStringLiteral("读取%1失败：").arg(caption()) + e.Text());
  }
  list_->resizeColumnToContents(0);
  // The former entry may be filtered out or deleted; then the first row becomes current, so a list
  // that is not empty has a current entry.
  if (!SelectCode(keep) && list_->rowCount() > 0) list_->setCurrentCell(0, 0);
  const bool any = list_->rowCount() > 0;
  change_->setEnabled(any);
  delete_->setEnabled(any);
  pick_->setEnabled(any);
}

QString CyPzZyDlg::CurrentCode() const {
  const int r = list_->currentRow();
  return r >= 0 && list_->item(r, 0) ? list_->item(r, 0)->text() : QString();
}

// Needs the exact code. False for an empty code or one not in the list, and the current row then
// stays where it was.
bool CyPzZyDlg::SelectCode(const QString& code) {
  if (code.isEmpty()) return false;
  for (int r = 0; r < list_->rowCount(); ++r) {
    if (list_->item(r, 0)->text() == code) {
      list_->setCurrentCell(r, 0);
      return true;
    }
  }
  return false;
}

// `change` answers an empty text for success and otherwise the reason for the refusal. AddEntry
// and ChangeEntry use the false answer to open their dialog again.
bool CyPzZyDlg::apply(const std::function<QString()>& change) {
  try {
    const QString fault = change();
    if (fault.isEmpty()) return true;
    QMessageBox::warning(this, caption(), fault);
  } catch (const DbError& e) {
    QMessageBox::critical(this, caption(), QStringLiteral("保存%1失败：").arg(caption()) + e.Text());
  }
  return false;
}

// `code` and `text` are starting values and results at once. They are written only on OK, so a
// cancel leaves them alone, and a second call after a refusal opens with what the user typed last.
bool CyPzZyDlg::EditEntry(QWidget* parent, const QString& caption, const QString& textLabel, QString& code,
                          QString& text) {
  QDialog dlg(parent);
  dlg.setObjectName(QStringLiteral("CyPzZyEdit"));
  dlg.setWindowTitle(caption);
  auto* form = new QFormLayout(&dlg);
  auto* codeBox = new QLineEdit(code, &dlg);
  codeBox->setObjectName(QStringLiteral("txtCode"));
  auto* textBox = new QLineEdit(text, &dlg);
  textBox->setObjectName(QStringLiteral("txtText"));
  textBox->setMinimumWidth(320);
  form->addRow(QStringLiteral("代号"), codeBox);
  form->addRow(textLabel, textBox);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  form->addRow(box);
  QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  codeBox->installEventFilter(new EnterMovesOn(textBox, &dlg, &dlg));
  textBox->installEventFilter(new EnterMovesOn(nullptr, &dlg, &dlg));
  if (dlg.exec() != QDialog::Accepted) return false;
  code = codeBox->text();
  text = textBox->text();
  return true;
}

void CyPzZyDlg::AddEntry() {
  // The Insert key comes here without passing the disabled button, so the mode is tested again.
  if (pzMode_) return;
  // The search text is proposed as the new digest, since the user has probably just looked for it
  // in vain.
  QString code, text = seek_->text().trimmed();
  // The dialog stays until the values pass or the user gives up.
  while (EditEntry(this, QStringLiteral("增加常用摘要"), QStringLiteral("摘要内容"), code, text)) {
    if (apply([&] { return CyPzZy::AddDigest(conn_, code, text); })) {
      // With the filter still set, the new entry could be missing from the list and SelectCode
      // would not find it.
      seek_->clear();
      reload();
      SelectCode(code.trimmed());
      return;
    }
  }
}

void CyPzZyDlg::ChangeEntry() {
  const int r = list_->currentRow();
  if (r < 0) return;
  // Kept apart from `code`, which the dialog changes: after a refused change the next try must
  // still name the stored entry by its old code.
  const QString old = CurrentCode();
  QString code = old, text = list_->item(r, 1)->text();
  const QString title = pzMode_ ? QStringLiteral("修改常用凭证") : QStringLiteral("修改常用摘要");
  const QString label = pzMode_ ? QStringLiteral("说明") : QStringLiteral("摘要内容");
  while (EditEntry(this, title, label, code, text)) {
    if (apply([&] {
          return pzMode_ ? CyPzZy::ChangeVoucher(conn_, old, code, text) : CyPzZy::ChangeDigest(conn_, old, code, text);
        })) {
      reload();
      SelectCode(code.trimmed());
      return;
    }
  }
}

void CyPzZyDlg::DeleteEntry() {
  const QString code = CurrentCode();
  if (code.isEmpty()) return;
  if (QMessageBox::question(this, caption(), QStringLiteral("确实要删除%1[%2]吗？").arg(caption(), code)) !=
      QMessageBox::Yes)
    return;
  // The result is not needed: if the entry was already gone, the list is out of date as well and
  // is read again either way.
  apply([&] {
    const bool gone = pzMode_ ? CyPzZy::DeleteVoucher(conn_, code) : CyPzZy::DeleteDigest(conn_, code);
    return gone ? QString() : QStringLiteral("该%1已不存在").arg(caption());
  });
  reload();
}

// Puts the current row into the shared block and closes the window. Without a current row nothing
// happens and the window stays open.
void CyPzZyDlg::PickEntry() {
  const int r = list_->currentRow();
  if (r < 0) return;
  ref_.IsReturn = true;
  ref_.Viewreturn1 = list_->item(r, 0)->text();
  ref_.Viewreturn2 = list_->item(r, 1)->text();
  accept();
}

// The block is cleared first, so closing the window without a pick leaves IsReturn false and both
// results empty.
bool CyPzZyDlg::Show() {
  ref_.IsReturn = false;
  ref_.Viewreturn1.clear();
  ref_.Viewreturn2.clear();
  // Open on the first entry containing what was typed, the whole list kept.
  const QString typed = ref_.Viewpara1.trimmed();
  if (!typed.isEmpty()) {
    for (int r = 0; r < list_->rowCount(); ++r) {
      if (list_->item(r, 0)->text().contains(typed) || list_->item(r, 1)->text().contains(typed)) {
        list_->setCurrentCell(r, 0);
        break;
      }
    }
  }
  list_->setFocus();
  exec();
  return ref_.IsReturn;
}

// Enter picks the current entry from the search box too, so a user can type, see the list shrink
// and confirm.
void CyPzZyDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      PickEntry();
      return;
    case Qt::Key_Insert:
      AddEntry();
      return;
    case Qt::Key_Delete:
      // In the search box Delete belongs to the text and must not remove an entry.
      if (!seek_->hasFocus()) {
        DeleteEntry();
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

namespace CallCyPzZy {
namespace {
// Builds the window, sets the mode and runs it, in that order. Construction and SetPzMode use the
// database, so a failure can come before Show has cleared the block.
bool Call(QWidget* owner, DbConnection& conn, ViewPara& ref, bool vouchers) {
  try {
    CyPzZyDlg dlg(conn, ref, owner);
    dlg.SetPzMode(vouchers);
    return dlg.Show();
  } catch (const DbError& e) {
    QMessageBox::critical(owner, vouchers ? QStringLiteral("常用凭证") : QStringLiteral("常用摘要"),
                          QStringLiteral("打开窗口失败：") + e.Text());
    // A true left from an earlier call would otherwise be read as a pick.
    ref.IsReturn = false;
    return false;
  }
}
}  // namespace

bool CallCyZy(QWidget* owner, DbConnection& conn, ViewPara& ref) { return Call(owner, conn, ref, false); }
bool CallCyPz(QWidget* owner, DbConnection& conn, ViewPara& ref) { return Call(owner, conn, ref, true); }
}  // namespace CallCyPzZy
