// The compare audit window and its comparison table.
#include "voucher/ui/frmYHCheck.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/RefLists.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/AuxInput.h"
#include "voucher/MessagesReporter.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherReview.h"
#include "voucher/basPubV.h"
#include "voucher/ui/frmPZT.h"

namespace {
using Icon = VoucherMessages::Icon;
const QString kHint = QStringLiteral("提示信息");
// The order is relied on elsewhere: the header texts and widths follow it, columns 1 to 6
// (ItemClass to Sup) are hidden as one range, LeaveRow walks from ItemClass to Code, and HasLookup
// takes DeptName to SupName as one range. Cols is the count, 18.
enum Col { Mark = 0, ItemClass, Dept, Person, Item, Cus, Sup, Code, Name, DeptName, PersonName, ItemName,
           CusName, SupName, Dir, Amount, Foreign, Quantity, Cols };

// The cell editor of the entry grid: an edit that begins clears the error
// of the last check, and a look-up cell carries a button that closes the
// editor and opens the cell's reference on the typed text.
class EntryDelegate : public QStyledItemDelegate {
 public:
  // The window is made the parent because a view does not take ownership of its delegate.
  explicit EntryDelegate(frmYHCheck* owner) : QStyledItemDelegate(owner), owner_(owner) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The error is cleared as soon as an editor opens, even if the operator then leaves the text
    // unchanged.
    owner_->EditBegins();
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !frmYHCheck::HasLookup(index.column())) return editor;
    QAction* lookup = line->addAction(owner_->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                      QLineEdit::TrailingPosition);
    lookup->setObjectName(QStringLiteral("lookup"));
    lookup->setToolTip(QStringLiteral("参照"));
    const int row = index.row(), col = index.column();
    // With the editor as context the connection ends when the editor is destroyed. Row and column
    // are copied because the model index is only valid during createEditor.
    connect(lookup, &QAction::triggered, line, [this, line, row, col] {
      // The text is read before the editor closes, since closing it leads to its deletion. No
      // commitData is sent, so the half-typed text does not reach the cell and cellChanged does
      // not run CheckCell on it.
      const QString typed = line->text().trimmed();
      // The typed text is only where the reference opens: nothing is checked.
      emit const_cast<EntryDelegate*>(this)->closeEditor(line, QAbstractItemDelegate::NoHint);
      owner_->LookupCell(row, col, typed);
    });
    return editor;
  }

 private:
  frmYHCheck* owner_;
};
}  // namespace

// Builds the window with no entry rows; LoadRow must run before anything can be typed. From then
// on an edit runs CheckCell through cellChanged, moving to another row runs LeaveRow, and the
// buttons and keys run Pairing, which compares the grid with the stored lines. Those steps share
// error_, which holds back new rows and the audit until it is cleared. The environment, messages,
// task and list are held by reference and must outlive the window; without SetLogin no audit is
// made.
frmYHCheck::frmYHCheck(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, frmPZT& list)
    : QDialog(&list), env_(env), msg_(msg), task_(task), list_(list) {
  setObjectName(QStringLiteral("frmYHCheck"));
  setWindowTitle(QStringLiteral("凭证审核"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lblDate = new QLabel(this);
  lblPZNum = new QLabel(this);
  lblZD = new QLabel(this);
  for (QLabel* l : {lblDate, lblPZNum, lblZD}) l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
  cmdAdd = new QPushButton(QStringLiteral("增加"), this);
  cmdDelete = new QPushButton(QStringLiteral("删除"), this);
  top->addWidget(lblDate);
  top->addWidget(lblPZNum);
  top->addWidget(lblZD);
  top->addStretch();
  top->addWidget(cmdAdd);
  top->addWidget(cmdDelete);
  layout->addLayout(top);
  SuperGrid1 = new QTableWidget(0, Cols, this);
  SuperGrid1->setObjectName(QStringLiteral("SuperGrid1"));
  SuperGrid1->setHorizontalHeaderLabels({"对照结果", "citemclass", "cdept_id", "cperson_id", "citem_id", "ccus_id",
                                         "csup_id", "科目编码", "科目名称", "部门", "个人", "项目", "客户", "供应商",
                                         "方向", "金额", "外币", "数量"});
  // These columns hold the codes behind the visible names; collectTyped compares the codes, so
  // they must be kept in step with the names.
  for (int c = ItemClass; c <= Sup; ++c) SuperGrid1->setColumnHidden(c, true);
  SuperGrid1->setItemDelegate(new EntryDelegate(this));
  SuperGrid1->installEventFilter(this);
  SuperGrid1->verticalHeader()->hide();
  const int widths[Cols] = {900, 0, 0, 0, 0, 0, 0, 1500, 2000, 1000, 1000, 1000, 1000, 1000, 550, 1500, 1500, 1500};
  // Widths are divided by 15 in whole numbers: 1500 gives 100 pixels and 550 gives 36. A zero
  // belongs to a hidden column and is skipped.
  for (int c = 0; c < Cols; ++c)
    if (widths[c] > 0) SuperGrid1->setColumnWidth(c, widths[c] / 15);
  layout->addWidget(SuperGrid1);
  auto* bottom = new QHBoxLayout;
  cmdCheckRef = new QPushButton(QStringLiteral("对照检查(F2)"), this);
  cmdCheck = new QPushButton(QStringLiteral("审核(F5)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出"), this);
  bottom->addWidget(cmdCheckRef);
  bottom->addStretch();
  bottom->addWidget(cmdCheck);
  bottom->addWidget(cmdExit);
  layout->addLayout(bottom);
  connect(cmdAdd, &QPushButton::clicked, this, &frmYHCheck::cmdAdd_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmYHCheck::cmdDelete_Click);
  connect(cmdCheckRef, &QPushButton::clicked, this, &frmYHCheck::cmdCheckRef_Click);
  connect(cmdCheck, &QPushButton::clicked, this, &frmYHCheck::cmdCheck_Click);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(SuperGrid1, &QTableWidget::cellChanged, this, [this](int row, int col) {
    // Writes made by setCell also raise cellChanged. Without this test CheckCell, which rewrites
    // the cell it checks, would call itself again.
    if (filling_) return;
    // A changed line loses its pairing.
    setCell(row, Mark, QString());
    CheckCell(row, col);
  });
  connect(SuperGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    // Skipped are the grid's own fills, the first cell entered (previous is -1), moves within one
    // row, and a previous row that has since been removed.
    if (filling_ || previous < 0 || previous == row || previous >= SuperGrid1->rowCount()) return;
    if (!LeaveRow(previous))
      QTimer::singleShot(0, this, [this, previous] {
        if (previous < SuperGrid1->rowCount()) SuperGrid1->setCurrentCell(previous, Dir);
      });
  });
  resize(900, 380);
}

// A row with only an amount still counts as typed into, so its empty account is reported. The
// columns before Code are merely trimmed by CheckCell; the account is the one that is looked up
// here.
bool frmYHCheck::LeaveRow(int row) {
  bool typed = false;
  for (int c = ItemClass; c < Cols && !typed; ++c) typed = !cell(row, c).trimmed().isEmpty();
  if (!typed) return true;
  // Reset first, so that error_ after a CheckCell call tells whether this pass reported something
  // and not an earlier one.
  error_ = false;
  for (int c = ItemClass; c <= Code; ++c) {
    const bool accepted = CheckCell(row, c);
    if (error_) return true;  // reported; the row may be left
    if (!accepted) return false;
  }
  return true;
}

QString frmYHCheck::cell(int row, int col) const {
  const QTableWidgetItem* it = SuperGrid1->item(row, col);
  return it ? it->text() : QString();
}

// Writes a cell without setting off the cellChanged check, creating the item if there is none. The
// former filling_ value is put back instead of false, so a call made while filling is already on
// does not end it early. The pairing mark and the account name are made read-only here because
// they are derived, not typed.
void frmYHCheck::setCell(int row, int col, const QString& text) {
  const bool was = filling_;
  filling_ = true;
  QTableWidgetItem* it = SuperGrid1->item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    SuperGrid1->setItem(row, col, it);
  }
  it->setText(text);
  if (col == Mark || col == Name) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  filling_ = was;
}

// Returns false when the list has no current row or the stored lines cannot be read. On success
// the former voucher's typed rows and error are dropped and one empty row is ready for typing.
bool frmYHCheck::LoadRow() {
  const int r = list_.CurrentRow();
  if (r < 0) return false;
  // A copy is kept, so the audit later uses the voucher loaded here and not whichever row the list
  // shows by then.
  row_ = list_.Model()->Rows().at(r);
  int seq = 0, book = 0;
  try {
    ComparePairing::LoadStored(env_.Conn(), row_.iperiod, row_.csign, row_.ino_id, env_.Options().QuanDecDgt,
                               pairing_.stored, &seq, &book);
  } catch (const DbError& e) {
    msg_.Show(e.Text(), Icon::Information);
    return false;
  }
  const QDate date = basPubV::StrToDate(row_.dbill_date);
  lblDate->setText(QStringLiteral("日期：") + date.toString(QStringLiteral("yyyy年MM月dd日")));
  // The number is padded to four digits: 12 shows as 0012, while 12345 is shown in full.
  lblPZNum->setText(QStringLiteral("凭证号：") + row_.csign + QStringLiteral(" - ") +
                    QStringLiteral("%1").arg(row_.ino_id, 4, 10, QLatin1Char('0')));
  lblZD->setText(QStringLiteral("制单人：") + row_.cbill);
  error_ = false;
  SuperGrid1->setRowCount(0);
  AddEntryRow();
  return true;
}

void frmYHCheck::AddEntryRow() {
  const int row = SuperGrid1->rowCount();
  SuperGrid1->insertRow(row);
  // Every cell gets an item at once, which also makes the mark and name cells read-only before the
  // operator can reach them.
  for (int c = 0; c < Cols; ++c) setCell(row, c, QString());
  SuperGrid1->setCurrentCell(row, Code);
}

// Tells whether the row's account keeps the given kind of auxiliary item. An empty or unknown
// account answers false, and CheckCell then empties a wrong department, person, customer or
// supplier without a message.
bool frmYHCheck::keepsKind(int row, const char* kind) const {
  VoucherAccount km;
  if (!env_.GetKmInfo(cell(row, Code), km)) return false;
  const QString k = QLatin1String(kind);
  if (k == QLatin1String("BM")) return km.IsDept;
  if (k == QLatin1String("GR")) return km.IsPerson;
  if (k == QLatin1String("XM")) return !km.ItemClass.isEmpty();
  if (k == QLatin1String("KH")) return km.IsCus;
  if (k == QLatin1String("GYS")) return km.IsSup;
  return false;
}

// Shows the message and raises error_, which stops cmdAdd_Click, NewRowWanted and the audit until
// an edit begins, a voucher loads or cmdDelete_Click runs.
bool frmYHCheck::notice(const QString& text) {
  msg_.Show(text, Icon::Error, kHint);
  error_ = true;
  return true;
}

// Resolves the typed text to a code, then writes the code to the hidden column and the looked-up
// name over the text. Text that finds nothing normally empties both cells, so that no old code
// stays behind a new name. All writes go through setCell and therefore do not start another check.
bool frmYHCheck::CheckCell(int row, int col) {
  const QString text = cell(row, col).trimmed();
  setCell(row, col, text);
  auto clear = [this, row](int a, int b) {
    setCell(row, a, QString());
    setCell(row, b, QString());
  };
  switch (col) {
    case Code: {
      const QString code = text.isEmpty() ? QString() : env_.FindKm(text);
      VoucherAccount km;
      // An empty account is as invalid as an unknown one. The name and project class go with it,
      // since both come from the account.
      if (code.isEmpty() || !env_.GetKmInfo(code, km)) {
        notice(QStringLiteral("科目非法!"));
        setCell(row, Code, QString());
        clear(Name, ItemClass);
        return true;
      }
      setCell(row, Code, code);
      setCell(row, Name, km.Name);
      setCell(row, ItemClass, km.ItemClass);
      return true;
    }
    case DeptName: {
      const QString code = text.isEmpty() ? QString() : env_.FindBm(text);
      if (code.isEmpty()) {
        // An empty cell is a normal way to remove the department, so only text that was not found
        // is reported.
        if (!text.isEmpty() && keepsKind(row, "BM")) notice(QStringLiteral("部门非法!"));
        clear(Dept, DeptName);
      } else {
        setCell(row, Dept, code);
        setCell(row, DeptName, env_.BmName(code));
      }
      return true;
    }
    case PersonName: {
      // The search is given the row's department, so the same text can be accepted or refused
      // depending on it; the message below is chosen by whether a department was set.
      const QString code = text.isEmpty() ? QString() : env_.FindGr(text, cell(row, Dept));
      if (code.isEmpty()) {
        if (!text.isEmpty() && keepsKind(row, "GR"))
          notice(cell(row, Dept).isEmpty() ? QStringLiteral("个人非法！") : QStringLiteral("个人不属于该部门!"));
        clear(Person, PersonName);
      } else {
        setCell(row, Person, code);
        setCell(row, PersonName, env_.NameOf(QStringLiteral("person"), code));
        // With no department typed, the person's own is filled in. A department already there is
        // kept.
        if (cell(row, Dept).isEmpty()) {
          const QString dept = env_.NameOf(QStringLiteral("persondept"), code);
          setCell(row, Dept, dept);
          setCell(row, DeptName, env_.BmName(dept));
        }
      }
      return true;
    }
    case ItemName: {
      // Projects are looked up within the class that the account brings, so the account has to
      // come first. This applies even when the project cell has just been emptied.
      if (cell(row, Code).isEmpty()) {
        notice(QStringLiteral("请先输入科目!"));
        return true;
      }
      const QString cls = cell(row, ItemClass);
      const QString code = text.isEmpty() || cls.isEmpty() ? QString() : env_.FindXm(cls, text);
      // Unlike the other kinds, a project typed under an account without a project class is
      // reported as well, with its own message.
      if (code.isEmpty()) {
        if (!text.isEmpty())
          notice(cls.isEmpty() ? QStringLiteral("非项目核算科目!") : QStringLiteral("项目非法!"));
        clear(Item, ItemName);
      } else {
        setCell(row, Item, code);
        setCell(row, ItemName, env_.NameOf(QStringLiteral("item"), code, cls));
      }
      return true;
    }
    case CusName:
    case SupName: {
      // Both kinds share one path: the flag picks the finder, the hidden column, the message and
      // the name list, while the visible column is col itself.
      const bool cus = col == CusName;
      const QString code = text.isEmpty() ? QString() : cus ? env_.FindCus(text) : env_.FindVen(text);
      if (code.isEmpty()) {
        if (!text.isEmpty() && keepsKind(row, cus ? "KH" : "GYS"))
          notice(cus ? QStringLiteral("客户非法!") : QStringLiteral("供应商非法!"));
        clear(cus ? Cus : Sup, col);
      } else {
        setCell(row, cus ? Cus : Sup, code);
        setCell(row, col, env_.NameOf(cus ? QStringLiteral("cus") : QStringLiteral("ven"), code));
      }
      return true;
    }
    // The direction is the one cell whose check can answer false. It is not corrected or emptied,
    // only its presence is required.
    case Dir:
      if (text.isEmpty()) {
        msg_.Show(QStringLiteral("必须设定方向！"), Icon::Information, QString());
        error_ = true;
        setCell(row, Mark, QString());
        return false;
      }
      return true;
    default:
      return true;
  }
}

// Adds one line for each grid row, blank rows included, so typed[r] is the line of grid row r; the
// callers index by that. The new lines carry no marks yet. Auxiliary items are taken from the
// hidden code columns, so a name without its code counts as blank.
void frmYHCheck::collectTyped() {
  QList<CompareLine> typed;
  for (int r = 0; r < SuperGrid1->rowCount(); ++r) {
    CompareLine l;
    l.itemClass = cell(r, ItemClass);
    l.code = cell(r, Code);
    l.dept = cell(r, Dept);
    l.person = cell(r, Person);
    l.item = cell(r, Item);
    l.cus = cell(r, Cus);
    l.sup = cell(r, Sup);
    l.dir = cell(r, Dir);
    l.amount = cell(r, Amount);
    l.foreign = cell(r, Foreign);
    l.quantity = cell(r, Quantity);
    typed << l;
  }
  pairing_.typed = typed;
}

// Rebuilds the typed lines and matches them from the top row down, then copies each mark to the
// grid. The reference returned is to the member itself, and its content changes with the next
// call.
const ComparePairing& frmYHCheck::Pairing() {
  collectTyped();
  // Marks of the previous pass are removed first; otherwise a stored line paired then would still
  // look taken or paired now.
  for (CompareLine& l : pairing_.stored) l.mark.clear();
  for (int r = 0; r < pairing_.typed.size(); ++r) {
    pairing_.Match(r);
    setCell(r, Mark, pairing_.typed[r].mark);
  }
  return pairing_;
}

void frmYHCheck::showTable() {
  frmYHCheckTable table(pairing_, this);
  table.exec();
}

// Adds a row only if the last one is marked Y and there are fewer rows than stored lines: with
// three stored lines, a third agreeing row adds nothing and shows no message.
void frmYHCheck::cmdAdd_Click() {
  if (error_) return;  // the message of the last check is still the answer
  Pairing();
  const int last = SuperGrid1->rowCount() - 1;
  if (last >= 0 && pairing_.typed[last].mark != QLatin1String("Y")) {
    msg_.Show(QStringLiteral("输入有误！"), Icon::Information, kHint);
    error_ = true;
    return;
  }
  if (SuperGrid1->rowCount() < pairing_.stored.size()) AddEntryRow();
}

// Tests the current row, where cmdAdd_Click tests the last, and sets no limit by the number of
// stored lines.
void frmYHCheck::NewRowWanted() {
  if (error_) return;
  Pairing();
  const int row = SuperGrid1->currentRow();
  if (row < 0 || row >= pairing_.typed.size()) return;
  if (pairing_.typed[row].mark != QLatin1String("Y")) {
    msg_.Show(QStringLiteral("输入有误！"), Icon::Information, kHint);
    error_ = true;
    return;
  }
  AddEntryRow();
}

bool frmYHCheck::HasLookup(int col) {
  return col == Code || (col >= DeptName && col <= SupName);
}

// Takes the choice straight from the reference: the cells are written by setCell, so CheckCell
// does not run on them. Leaving the reference without a choice keeps the row as it was.
void frmYHCheck::LookupCell(int row, int col, const QString& typed) {
  // The row was noted when the editor opened, so it is tested against the grid as it is now.
  if (row < 0 || row >= SuperGrid1->rowCount() || !HasLookup(col)) return;
  QString code, name;
  if (col == Code || col == ItemName) {
    QString cls;
    if (col == ItemName) {
      cls = cell(row, ItemClass);
      if (cls.isEmpty()) {
        msg_.Show(QStringLiteral("请先输入科目"), Icon::Information, QStringLiteral("转账"));
        error_ = true;
        return;
      }
    }
    std::vector<RefLists::Row> rows;
    const QString title = col == Code ? QStringLiteral("科目参照") : QStringLiteral("项目参照");
    // The class found above limits the projects that are read; accounts are read without such a
    // limit.
    const bool read = RefListDialog::ReadRows(this, title, [&] {
      return col == Code ? RefLists::Accounts(env_.Conn()) : AuxInput(env_, msg_, task_).ProjectItems(cls);
    }, rows);
    if (!read) return;
    const QStringList columns = col == Code ? QStringList{QStringLiteral("科目编码"), QStringLiteral("科目名称")}
                                            : QStringList{QStringLiteral("项目编码"), QStringLiteral("项目名称")};
    const int chosen = RefListDialog::PickCodeName(this, title, columns, rows, typed);
    if (chosen < 0) return;
    code = rows[chosen].code;
    name = rows[chosen].name;
  } else {
    EntRefDlg ref;
    ref.SetPara(0, &env_.Conn());
    const int kind = col == DeptName     ? EntRefDlg::kDepartment
                     : col == PersonName ? EntRefDlg::kPerson
                     : col == CusName    ? EntRefDlg::kCustomer
                                         : EntRefDlg::kVendor;
    ref.SetPara(1, QVariant(kind));
    ref.SetPara(2, QVariant(typed));
    ref.SetPara(3, QVariant(true));
    if (!ref.Show(this)) return;
    // Departments and persons answer code (1) and name (2); customers and
    // suppliers their code again (3) and name (4).
    const bool partner = col == CusName || col == SupName;
    code = ref.GetReturn(partner ? 3 : 1);
    name = ref.GetReturn(partner ? 4 : 2);
  }
  // A changed line loses its pairing.
  setCell(row, Mark, QString());
  switch (col) {
    case Code: {
      VoucherAccount km;
      // The reference gives only code and name, so the account is read again for its project
      // class, which later project look-ups in this row need.
      env_.GetKmInfo(code, km);
      setCell(row, Code, code);
      setCell(row, Name, name);
      setCell(row, ItemClass, km.ItemClass);
      break;
    }
    case DeptName:
      setCell(row, Dept, code);
      break;
    case PersonName:
      setCell(row, Person, code);
      break;
    case ItemName:
      setCell(row, Item, code);
      break;
    case CusName:
      setCell(row, Cus, code);
      break;
    default:
      setCell(row, Sup, code);
      break;
  }
  // For an account the visible column holds the code, already written above; for the other kinds
  // it holds the name.
  if (col != Code) setCell(row, col, name);
  SuperGrid1->setCurrentCell(row, col);
}

// Catches keys that reach the grid itself. On the last row, Down asks for a new row from any
// column, but Enter and Tab only from Quantity, the last column. The key is consumed even if the
// new row is refused, so the grid does not move the cursor as well.
bool frmYHCheck::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SuperGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int row = SuperGrid1->currentRow(), col = SuperGrid1->currentColumn();
    const bool lastRow = row >= 0 && row == SuperGrid1->rowCount() - 1;
    const bool pastEnd = key == Qt::Key_Down || ((key == Qt::Key_Return || key == Qt::Key_Enter ||
                                                  key == Qt::Key_Tab) && col == Quantity);
    if (lastRow && pastEnd) {
      NewRowWanted();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmYHCheck::cmdDelete_Click() {
  const int row = SuperGrid1->currentRow();
  if (SuperGrid1->rowCount() < 1 || row < 0) return;
  if (msg_.Ask(QStringLiteral("是否删除当前行？"), QStringLiteral("删除确认"))) {
    SuperGrid1->removeRow(row);
    // The grid is not left without a row to type in.
    if (SuperGrid1->rowCount() == 0) AddEntryRow();
    // The cursor goes to the row above: deleting row 2 selects row 1, and deleting row 0 stays at
    // 0.
    SuperGrid1->setCurrentCell(std::max(0, row - 1), Name);
  }
  // This comes after the removal because moving the cursor can run LeaveRow and raise the error
  // again. It happens whichever answer was given.
  error_ = false;
  Pairing();
}

// Works even while an error stands, since it only compares and audits nothing.
void frmYHCheck::cmdCheckRef_Click() {
  Pairing();
  showTable();
}

// Pairs the lines and audits only if all agree; otherwise the comparison table is shown and the
// same voucher stays open for correction.
void frmYHCheck::cmdCheck_Click() {
  if (error_) {
    // The check's message stands: the table shows the lines unpaired.
    collectTyped();
    for (CompareLine& l : pairing_.stored) l.mark.clear();
    for (CompareLine& l : pairing_.typed) l.mark.clear();
    showTable();
    return;
  }
  Pairing();
  if (!pairing_.AllAgree()) {
    showTable();
    return;
  }
  ReviewTarget t = ReviewTarget::Of(row_);
  MessagesReporter reporter(msg_);
  VoucherReview review(env_, reporter, task_.CurAuthId);
  // Read once before the audit, so the audited mark and the step to the next row both start from
  // the same list row.
  const int listRow = list_.CurrentRow();
  // The login is tested before it is dereferenced. Only the outcome Done marks the list row, but
  // the step to the next row follows in every case.
  if (!login_) {
    msg_.Show(VoucherReview::BusyText(), Icon::Information);
  } else if (review.CompareAudit(t, *login_) == VoucherReview::Outcome::Done) {
    list_.MarkAudited(listRow, env_.UserName());
  }
  // When the list does not accept a further row, the run is over and the window closes.
  if (!list_.SetCurrentRow(listRow + 1)) {
    msg_.Show(QStringLiteral("对照审核完毕"), Icon::Information);
    accept();
    return;
  }
  LoadRow();
}

// A key release arrives here when the focused child has not handled it, so both keys work wherever
// the focus is in the window.
void frmYHCheck::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F5) cmdCheck_Click();
  else if (e->key() == Qt::Key_F2) cmdCheckRef_Click();
  else QDialog::keyReleaseEvent(e);
}

// The cell texts are copied from the pairing while the window is built, so later changes to the
// pairing do not appear in it.
frmYHCheckTable::frmYHCheckTable(const ComparePairing& pairing, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmYHCheckTable"));
  setWindowTitle(QStringLiteral("审核检查对照表"));
  auto* layout = new QVBoxLayout(this);
  // Used for both grids so that their columns line up; only the heading of the mark column
  // differs. Column 1 is filled but hidden, which keeps the cell order equal to the headings.
  auto grid = [this](const QString& first, const QList<CompareLine>& lines) {
    auto* g = new QTableWidget(static_cast<int>(lines.size()), 12, this);
    g->setHorizontalHeaderLabels(
        {first, "项目大类", "科目", "部门", "个人", "项目", "客户", "供应商", "方向", "金额", "外币", "数量"});
    g->setColumnHidden(1, true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < lines.size(); ++r) {
      const CompareLine& l = lines[r];
      const QStringList cells = {l.mark, l.itemClass, l.code, l.dept, l.person, l.item,
                                 l.cus,  l.sup,       l.dir,  l.amount, l.foreign, l.quantity};
      for (int c = 0; c < 12; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Columns 9 to 11 are the amounts and quantity, set to the right; the mark and the
        // direction are centred.
        if (c >= 9) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 0 || c == 8) item->setTextAlignment(Qt::AlignCenter);
        g->setItem(r, c, item);
      }
    }
    // Here the divisor is 18, so 1500 gives 83 pixels and 900 gives 50.
    const int widths[12] = {900, 0, 1500, 1500, 1500, 1500, 1500, 1500, 550, 1500, 1500, 1500};
    for (int c = 0; c < 12; ++c)
      if (widths[c] > 0) g->setColumnWidth(c, widths[c] / 18);
    return g;
  };
  OldPZGrid = grid(QStringLiteral("审核行号"), pairing.stored);
  SuperGrid1 = grid(QStringLiteral("对照结果"), pairing.typed);
  auto labelled = [this, layout](const QString& caption, QTableWidget* g) {
    auto* h = new QHBoxLayout;
    auto* l = new QLabel(caption, this);
    l->setWordWrap(true);
    l->setFixedWidth(20);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
    h->addWidget(l);
    h->addWidget(g);
    layout->addLayout(h);
  };
  labelled(QStringLiteral("原凭证"), OldPZGrid);
  labelled(QStringLiteral("待审核凭证"), SuperGrid1);
  auto* options = new QHBoxLayout;
  auto* all = new QRadioButton(QStringLiteral("全部"), this);
  auto* ok = new QRadioButton(QStringLiteral("已审核"), this);
  auto* err = new QRadioButton(QStringLiteral("审核错误"), this);
  // Set before the signals are connected, so no filter runs yet; all rows are visible at the start
  // anyway.
  all->setChecked(true);
  options->addWidget(all);
  options->addWidget(ok);
  options->addWidget(err);
  options->addStretch();
  auto* exit = new QPushButton(QStringLiteral("退出"), this);
  exit->setDefault(true);
  options->addWidget(exit);
  layout->addLayout(options);
  // A change of choice toggles two buttons, one off and one on. Testing for on makes the filter
  // run once, with the new mode.
  connect(all, &QRadioButton::toggled, this, [this](bool on) { if (on) FilterRows(0); });
  connect(ok, &QRadioButton::toggled, this, [this](bool on) { if (on) FilterRows(1); });
  connect(err, &QRadioButton::toggled, this, [this](bool on) { if (on) FilterRows(2); });
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  resize(900, 420);
}

// Hides rows without removing them, so switching back to mode 0 shows everything again.
void frmYHCheckTable::FilterRows(int mode) {
  for (int r = 0; r < OldPZGrid->rowCount(); ++r) {
    // A stored line counts as paired when its mark holds any text, unlike the typed lines below,
    // which are judged by X and Y.
    const bool paired = !OldPZGrid->item(r, 0)->text().isEmpty();
    OldPZGrid->setRowHidden(r, (mode == 1 && !paired) || (mode == 2 && paired));
  }
  for (int r = 0; r < SuperGrid1->rowCount(); ++r) {
    const QString m = SuperGrid1->item(r, 0)->text();
    // A typed line with an empty mark, as cmdCheck_Click leaves it while an error stands, is
    // neither X nor Y and stays visible in all modes.
    SuperGrid1->setRowHidden(r, (mode == 1 && m == QLatin1String("X")) || (mode == 2 && m == QLatin1String("Y")));
  }
}
