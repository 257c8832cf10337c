// The opening detail windows; see QcDetailWindows.h.
#include "opening/ui/QcDetailWindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "opening/QcMod.h"
#include "opening/ui/QcUi.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/XmRefDlg.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace {

// Runs the modal window in which the opening details of one auxiliary account are typed, either as
// dated lines or as one row per department and project. QcDetail::Open reads the account, picks
// the form, takes the locks and runs the window. A typed cell passes from the delegate through
// CheckCell into a pending copy of its row, and CommitRow hands that copy with the last stored one
// to the storage. The stored rows, the pending rows, the dirty flags and the grid rows share one
// index, so they must grow and shrink together. The locks are kept per window and go when it
// closes or is destroyed.
const QString kLockFunction = QStringLiteral("GL010301");

// Compares the whole kind code, so "U" in the list does not match "UD"; each combined kind has to
// be named by itself.
bool Is(const QString& kind, std::initializer_list<const char*> kinds) {
  for (const char* k : kinds)
    if (kind == QLatin1String(k)) return true;
  return false;
}

// Takes the account's lock and its first-grade account's; on a refusal
// nothing stays taken and the answer names the account held elsewhere.
QString TakeLocks(LedgerEnv& env, const QString& code, QStringList& taken) {
  // Codes locked by this call alone. They stay apart from `taken` until both locks are held, so a
  // refusal can undo this call without touching locks the caller had before.
  QStringList mine;
  // The first-grade account comes first. With a first grade of four characters, "100201" locks
  // "1002" and then "100201"; for "1002" itself both codes are equal and the second round is
  // skipped.
  for (const QString& c : {code.left(env.GradeLen(0)), code}) {
    if (mine.contains(c)) continue;
    if (!env.LockKm(c, -1, kLockFunction)) {
      // Gives back what this call gained, except codes that were already in `taken`: when a window
      // moves between two accounts of one first-grade account, that shared lock must survive the
      // refusal.
      for (const QString& t : mine)
        if (!taken.contains(t)) env.LockKm(t, 0);
      return c;
    }
    mine << c;
  }
  for (const QString& c : mine)
    if (!taken.contains(c)) taken << c;
  return {};
}

// Each code has its own try block, so one failed unlock does not keep the others locked. The
// failure is logged and goes no further, because this also runs from the window's destructor,
// where an escaping exception would end the program.
void Release(LedgerEnv& env, const QStringList& codes) {
  for (const QString& c : codes) {
    try {
      env.LockKm(c, 0);
    } catch (const DbError& e) {
      Log::Failure(glOpening, e);
    }
  }
}

// Connects the grid's editors with the window's checks. The model is not written here: CheckCell
// sets the cell text and the pending row together, and on a refusal leaves both as they were.
class DetailDelegate : public QStyledItemDelegate {
 public:
  explicit DetailDelegate(frmQcDetail* w) : QStyledItemDelegate(w), w_(w) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    w_->CheckCell(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // No editor is the abandoned edit: the view stays as it was.
    if (!w_->EditBegins(index.row(), index.column())) return nullptr;
    return new QLineEdit(parent);
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data().toString());
  }
  // Closes what EditBegins opened, whether the edit was taken or abandoned: the account box that
  // was disabled for the edit is enabled again here.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::destroyEditor(editor, index);
    w_->EditEnds();
  }

 private:
  frmQcDetail* w_;
};

// The window's locks, held for its life.
QHash<const frmQcDetail*, QStringList>& Locks() {
  // One table for all open windows, keyed by the window's address. The entry is made in the
  // constructor and taken out on close or destruction, so a later window at the same address does
  // not inherit old codes.
  static QHash<const frmQcDetail*, QStringList> locks;
  return locks;
}

// Picks the print format from the kind and the form. For lines the first letter tells customer
// from supplier and the last one the extra dimension: "UD" gives GLQcCusItem, "PC" gives
// GLQcSupDept, plain "P" gives GLQcSup. The other form looks only at department, project or both,
// so "UC" gives GLQcDept there.
QString PrintFormat(const QString& kind, bool lines) {
  if (lines) {
    if (Is(kind, {"A", "AD"})) return QStringLiteral("GLQcPerson");
    const bool cus = kind.startsWith(QLatin1Char('U'));
    if (kind.endsWith(QLatin1Char('D'))) return cus ? QStringLiteral("GLQcCusItem") : QStringLiteral("GLQcSupItem");
    if (kind.endsWith(QLatin1Char('C'))) return cus ? QStringLiteral("GLQcCusDept") : QStringLiteral("GLQcSupDept");
    return cus ? QStringLiteral("GLQcCus") : QStringLiteral("GLQcSup");
  }
  if (kind == QLatin1String("CD")) return QStringLiteral("GLQcDeptItem");
  if (Is(kind, {"C", "UC", "PC"})) return QStringLiteral("GLQcDept");
  return QStringLiteral("GLQcItem");
}

QString Title(const QString& kind, bool lines) {
  if (!lines) {
    if (kind == QLatin1String("CD")) return QStringLiteral("部门项目期初");
    return Is(kind, {"C", "UC", "PC"}) ? QStringLiteral("部门核算期初") : QStringLiteral("项目核算期初");
  }
  if (Is(kind, {"A", "AD"})) return QStringLiteral("个人往来期初");
  static const QHash<QString, QString> titles{{QStringLiteral("U"), QStringLiteral("客户往来期初")},
                                              {QStringLiteral("P"), QStringLiteral("供应商往来期初")},
                                              {QStringLiteral("UD"), QStringLiteral("项目客户往来期初")},
                                              {QStringLiteral("UC"), QStringLiteral("部门客户往来期初")},
                                              {QStringLiteral("PD"), QStringLiteral("项目供应商往来期初")},
                                              {QStringLiteral("PC"), QStringLiteral("部门供应商往来期初")}};
  // A kind missing from the table gives an empty title.
  return titles.value(kind);
}

}  // namespace

namespace QcDetail {

// Each way out before the window opens answers false: a failed read, a cancelled question, a
// missing project class, or a lock held elsewhere. The locks are taken last, after the questions,
// so no station is kept waiting while the user decides.
bool Open(LedgerEnv& env, QWidget& owner, const QString& code, const QString& kind, bool editable) {
  Qc::DetailAccount account;
  try {
    account = Qc::ReadDetailAccount(env, code, kind);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, &owner);
    return false;
  }
  // Matters for kind "AD" alone, which can be entered by person or by project. Yes leads to the
  // person lines, No to the project rows, and Cancel leaves before any lock is taken.
  bool personLines = true;
  if (kind == QLatin1String("AD")) {
    QMessageBox ask(QMessageBox::Question, ZwMain::kCaptionInfo,
                    QStringLiteral("个人项目科目,是否录入个人期初信息？ \t\r 若想录入项目期初信息,请选择 '否'！"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &owner);
    const int answer = ask.exec();
    if (answer == QMessageBox::Cancel) return false;
    personLines = answer == QMessageBox::Yes;
  }
  const bool lines = Qc::UsesLineWindow(kind, env.Options().CtlStlCust(), env.Options().CtlStlProvid(), personLines);
  // The class is needed wherever a project is entered. "D", "CD", "UD" and "PD" need it in either
  // form, while "AD" needs it only as project rows, since its person lines have no project column.
  const bool needsClass = Is(kind, {"D", "CD"}) || (!lines && Is(kind, {"UD", "PD", "AD"})) ||
                          (lines && Is(kind, {"UD", "PD"}));
  if (needsClass && account.itemClass.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该科目没有定义项目大类！"), ZwMain::kCaptionInfo, &owner);
    return false;
  }
  QStringList taken;
  try {
    // The locks are taken for a browse window too. From here they belong to the window, whose
    // constructor works out the same two codes and records them for release.
    const QString held = TakeLocks(env, code, taken);
    if (!held.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目[%1]正被其他站点使用，暂时不能修改！").arg(held),
                     ZwMain::kCaptionInfo, &owner);
      return false;
    }
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, &owner);
    return false;
  }
  frmQcDetail window(env, account, lines, editable, &owner);
  window.LoadRows();
  window.exec();
  // A browse window answers false. True means that a cell check was reached or a row was stored or
  // deleted, which does not prove that the database now differs.
  return editable && window.Edited();
}

}  // namespace QcDetail

// The form (`lines_`) and the edit mode are fixed for the window's life; only the account can
// change, through SwitchAccount. The rows are not read here, so LoadRows has to be called before
// the window is shown. Note that the parameter `lines` is a flag, while the member of that name is
// the list of stored rows.
frmQcDetail::frmQcDetail(LedgerEnv& env, const Qc::DetailAccount& account, bool lines, bool editable, QWidget* parent)
    : QDialog(parent), env_(env), account_(account), layout_(Qc::LayoutOf(env)), lines_(lines), editable_(editable) {
  const QString title = Title(account.kind, lines);
  setWindowTitle(title);
  // The caller locked the account and its first-grade account for the
  // window; they go when it does.
  QStringList held{account.code.left(env.GradeLen(0))};
  if (!held.contains(account.code)) held << account.code;
  Locks()[this] = held;
  QVBoxLayout* root = nullptr;
  QToolBar* bar = QcUi::TopToolBar(this, root);
  const auto add = [bar](const QString& caption, const QString& tip, const std::function<void()>& slot) {
    return QcUi::AddTool(bar, caption, tip, slot);
  };
  add(QStringLiteral("设置"), QStringLiteral("打印设置"), [this] {
    try {
      PostingPrint::Setup(env_, PrintFormat(account_.kind, lines_));
    } catch (const DbError& e) {
      refuse(e.Text(), QMessageBox::Critical);
    }
  });
  actPrint = add(QStringLiteral("打印"), QStringLiteral("打印") + title + QStringLiteral("..."), [this] { Print(1); });
  actPreview = add(QStringLiteral("预览"), QStringLiteral("预览") + title + QStringLiteral("..."), [this] { Print(2); });
  actExport = add(QStringLiteral("输出"), QStringLiteral("输出") + title + QStringLiteral("..."), [this] { Print(3); });
  bar->addSeparator();
  actAdd = add(QStringLiteral("增加"), QStringLiteral("增加明细数据..."), [this] { AddRow(); });
  actDelete = add(QStringLiteral("删除"), QStringLiteral("删除明细数据..."), [this] { DeleteRow(); });
  actFind = add(QStringLiteral("查找"), QStringLiteral("查找") + title + QStringLiteral("..."), [this] { Find(); });
  bar->addSeparator();
  add(QStringLiteral("退出"), QStringLiteral("返回系统..."), [this] { close(); });
  if (!editable_) {
    actAdd->setEnabled(false);
    actDelete->setEnabled(false);
    QcUi::AddBrowseSign(bar);
  }
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("科目名称："), this));
  cboKMName = new QComboBox(this);
  top->addWidget(cboKMName, 1);
  root->addLayout(top);
  // Accounts of the same kind (and project class) to switch to.
  try {
    // The kind is worked out from the flags of each leaf account with the same FzhsType, and the
    // project class is compared trimmed. As a result, an account chosen here fits the present form
    // and SwitchAccount can keep the kind.
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT ccode, ccode_name, bperson, bcus, bsup, bdept, bitem, cass_item FROM code WHERE bend = "
                       "1 ORDER BY ccode"),
        dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString k = Qc::FzhsType(rs->Int(QStringLiteral("bperson")) != 0, rs->Int(QStringLiteral("bcus")) != 0,
                                     rs->Int(QStringLiteral("bsup")) != 0, rs->Int(QStringLiteral("bdept")) != 0,
                                     rs->Int(QStringLiteral("bitem")) != 0);
      if (k != account_.kind) continue;
      if (!account_.itemClass.isEmpty() && rs->Text(QStringLiteral("cass_item")).trimmed() != account_.itemClass)
        continue;
      cboKMName->addItem(rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString(), rs->Fields(0).toString());
    }
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
  }
  const int at = cboKMName->findData(account_.code);
  // When the account is not in the list, the last entry is shown. With an empty list, as after a
  // failed query, that is index -1, meaning no selection.
  cboKMName->setCurrentIndex(at >= 0 ? at : cboKMName->count() - 1);
  connect(cboKMName, &QComboBox::activated, this, [this](int index) {
    const QString code = cboKMName->itemData(index).toString();
    // `activated` comes only from a choice by the user, so putting the box back after a refused
    // switch does not start another switch.
    if (code != account_.code && !SwitchAccount(code)) cboKMName->setCurrentIndex(cboKMName->findData(account_.code));
  });
  grdUpdate = new QTableWidget(this);
  grdUpdate->setItemDelegate(new DetailDelegate(this));
  grdUpdate->verticalHeader()->hide();
  grdUpdate->setSelectionMode(QAbstractItemView::SingleSelection);
  grdUpdate->setEditTriggers(editable_ ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
  root->addWidget(grdUpdate, 1);
  status_ = new QLabel(this);
  root->addWidget(status_);
  // A row is stored when the cursor leaves it.
  connect(grdUpdate, &QTableWidget::currentCellChanged, this, [this](int row, int col, int prev, int) {
    // Moves inside one row are ignored, as are the cursor changes that loading, storing and
    // deleting cause themselves while committing_ is set. The size test covers a previous row that
    // has since gone.
    if (committing_ || prev < 0 || prev == row || prev >= dirty.size() || !dirty[prev]) return;
    if (!CommitRow(prev) && prev < grdUpdate->rowCount())
      QTimer::singleShot(0, this, [this, prev, col] { grdUpdate->setCurrentCell(prev, std::max(col, 0)); });
  });
  layoutColumns();
  resize(900, 460);
}

// Covers the ways out that do not pass through closeEvent. After a normal close the entry is
// already taken, so take() gives an empty list and nothing is unlocked twice.
frmQcDetail::~frmQcDetail() { Release(env_, Locks().take(this)); }

QString frmQcDetail::Column(int c) const { return titles_.value(c); }
// Gives -1 when the present layout has no such column, for instance 个人 in a customer window;
// callers that ask for an optional column test for that.
int frmQcDetail::ColumnOf(const QString& title) const { return static_cast<int>(titles_.indexOf(title)); }

// Builds the columns from the kind. The titles are more than captions: showRow, CheckCell, Find,
// Print and Reference decide by title what a column holds, so a changed title has to be changed in
// all of them.
void frmQcDetail::layoutColumns() {
  const QString& k = account_.kind;
  titles_.clear();
  if (lines_) {
    // The untitled column 0 carries the line's id and is hidden, which is why the cursor and the
    // totals caption start in column 1 for lines and in column 0 otherwise.
    titles_ << QString() << QStringLiteral("日期") << QStringLiteral("凭证号");
    if (Is(k, {"A", "AD"})) titles_ << QStringLiteral("部门") << QStringLiteral("个人");
    else if (k == QLatin1String("U")) titles_ << QStringLiteral("客户");
    else if (k == QLatin1String("P")) titles_ << QStringLiteral("供应商");
    else if (k == QLatin1String("UD")) titles_ << QStringLiteral("项目") << QStringLiteral("客户");
    else if (k == QLatin1String("PD")) titles_ << QStringLiteral("项目") << QStringLiteral("供应商");
    else if (k == QLatin1String("UC")) titles_ << QStringLiteral("部门") << QStringLiteral("客户");
    else if (k == QLatin1String("PC")) titles_ << QStringLiteral("部门") << QStringLiteral("供应商");
    // 外币 and 数量 must directly follow 金额, since EditBegins looks for the amount one or two columns
    // to the left.
    titles_ << QStringLiteral("摘要") << QStringLiteral("方向") << QStringLiteral("金额") << QStringLiteral("外币")
            << QStringLiteral("数量");
    if (!Is(k, {"A", "AD"})) titles_ << QStringLiteral("业务员") << QStringLiteral("票号") << QStringLiteral("票据日期");
  } else {
    if (Is(k, {"C", "UC", "PC", "CD"})) titles_ << QStringLiteral("部门");
    if (!Is(k, {"C", "UC", "PC"})) titles_ << QStringLiteral("项目");
    titles_ << QStringLiteral("方向") << QStringLiteral("金额") << QStringLiteral("外币") << QStringLiteral("数量");
  }
  grdUpdate->setColumnCount(static_cast<int>(titles_.size()));
  grdUpdate->setHorizontalHeaderLabels(titles_);
  for (int c = 0; c < titles_.size(); ++c) {
    const QString& t = titles_[c];
    int w = 110;
    // Width 0 doubles as the sign for a hidden column. Foreign amount and quantity stay in the
    // layout even when the account keeps none, so the column positions do not depend on the
    // account's currency or unit.
    if (t.isEmpty()) w = 0;
    else if (t == QStringLiteral("方向")) w = 38;
    else if (t == QStringLiteral("日期") || t == QStringLiteral("票据日期")) w = 80;
    else if (t == QStringLiteral("客户") || t == QStringLiteral("供应商") || t == QStringLiteral("项目") ||
             t == QStringLiteral("摘要"))
      w = 170;
    else if (t == QStringLiteral("外币") && account_.currency.isEmpty()) w = 0;
    else if (t == QStringLiteral("数量") && account_.measure.isEmpty()) w = 0;
    grdUpdate->setColumnWidth(c, w);
    grdUpdate->setColumnHidden(c, w == 0);
  }
}

// Zero becomes an empty text rather than "0.00". EditBegins relies on this when it takes an empty
// amount cell for a missing amount.
QString frmQcDetail::moneyText(Money m, int decimals) const { return m.IsZero() ? QString() : m.Format(decimals, true); }

void frmQcDetail::showRow(int row) {
  // Quantities use the same fixed-point type as amounts, which carries four decimals, so a larger
  // setting is cut to 4.
  const int quanDec = std::min(4, env_.Options().QuanDecDgt());
  for (int c = 0; c < titles_.size(); ++c) {
    const QString& t = titles_[c];
    QString text;
    if (lines_) {
      // The pending copy is shown, not the stored one, so a row that still waits to be stored
      // appears as typed.
      const Qc::WLRow& l = pendingLines[row];
      if (t.isEmpty()) text = l.id > 0 ? QString::number(l.id) : QString();
      else if (t == QStringLiteral("日期")) text = l.DocDate.toString(QStringLiteral("yyyy-MM-dd"));
      else if (t == QStringLiteral("凭证号")) text = l.PzNo;
      else if (t == QStringLiteral("部门")) text = l.Name1;
      else if (t == QStringLiteral("个人") || t == QStringLiteral("客户") || t == QStringLiteral("供应商")) text = l.Name2;
      else if (t == QStringLiteral("项目")) text = l.ItemName;
      else if (t == QStringLiteral("摘要")) text = l.Digest;
      else if (t == QStringLiteral("方向")) text = Qc::NormalDirText(l.IsDebit, env_.Language());
      else if (t == QStringLiteral("金额")) text = moneyText(l.Amount, 2);
      else if (t == QStringLiteral("外币")) text = moneyText(l.FgnMoney, 2);
      else if (t == QStringLiteral("数量")) text = moneyText(l.Quan, quanDec);
      else if (t == QStringLiteral("业务员")) text = l.BusName;
      else if (t == QStringLiteral("票号")) text = l.BillNo;
      else if (t == QStringLiteral("票据日期")) text = l.BillDate.isValid() ? l.BillDate.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    } else {
      const Qc::BmxmRow& r = pendingAux[row];
      if (t == QStringLiteral("部门")) text = r.DeptName;
      else if (t == QStringLiteral("项目")) text = r.ItemName;
      else if (t == QStringLiteral("方向")) text = Qc::NormalDirText(account_.bproperty, env_.Language());
      else if (t == QStringLiteral("金额")) text = moneyText(r.Amount, 2);
      else if (t == QStringLiteral("外币")) text = moneyText(r.FgnMoney, 2);
      else if (t == QStringLiteral("数量")) text = moneyText(r.Quan, quanDec);
    }
    auto* item = new QTableWidgetItem(text);
    // A department or project row has no direction of its own; it follows the account's side, so
    // that cell is locked as well as the id and the figures the account does not keep.
    const bool fixed = t.isEmpty() || (!lines_ && t == QStringLiteral("方向")) ||
                       (t == QStringLiteral("外币") && account_.currency.isEmpty()) ||
                       (t == QStringLiteral("数量") && account_.measure.isEmpty());
    if (fixed) {
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      item->setBackground(QColor(255, 255, 254));
    }
    if (t == QStringLiteral("金额") || t == QStringLiteral("外币") || t == QStringLiteral("数量"))
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of the new item and deletes the one before it, so a pointer to a
    // cell's item must not be kept across a call of showRow.
    grdUpdate->setItem(row, c, item);
  }
}

// Reads the stored rows again and makes the pending copies equal to them, which drops whatever was
// typed but not stored. CommitRow and DeleteRow use it after a failure to get back to the state of
// the database.
void frmQcDetail::LoadRows() {
  // Resizing and filling the table can move the cursor. Without this flag the row-leaving handler
  // could try to store rows in the middle of the load.
  committing_ = true;
  try {
    if (lines_) {
      lines = Qc::LoadLines(env_, account_);
      pendingLines = lines;
    } else {
      auxRows = Qc::LoadAuxRows(env_, account_);
      pendingAux = auxRows;
    }
  } catch (const DbError& e) {
    // The rows shown stay as they were; the user is told the load failed.
    Log::Failure(glOpening, e);
    committing_ = false;
    refuse(QStringLiteral("读取期初明细失败：") + e.Text(), QMessageBox::Critical);
    return;
  }
  const int n = static_cast<int>(lines_ ? lines.size() : auxRows.size());
  // All flags start clean and in the number of the new rows, before the table is resized to match.
  dirty = QList<bool>(n, false);
  grdUpdate->clearContents();
  grdUpdate->setRowCount(n);
  for (int r = 0; r < n; ++r) showRow(r);
  for (QAction* a : {actPrint, actPreview, actExport, actFind}) a->setEnabled(n > 0);
  actDelete->setEnabled(editable_ && n > 0);
  committing_ = false;
  updateStatus();
}

QString frmQcDetail::StatusText() const { return status_->text(); }

void frmQcDetail::updateStatus() {
  Qc::Totals t;
  try {
    // The totals are read from the database and not summed from the grid, so a row still being
    // typed does not count until it is stored.
    t = lines_ ? Qc::LineTotals(env_.Conn(), account_) : Qc::AuxTotals(env_.Conn(), account_, layout_);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
  }
  const int quanDec = std::min(4, env_.Options().QuanDecDgt());
  status_->setText(QStringLiteral("合计: ") + Qc::NormalDirText(account_.bproperty, env_.Language()) +
                   QStringLiteral("  金额 ") + moneyText(t.amount, 2) + QStringLiteral("  外币 ") +
                   (account_.currency.isEmpty() ? QString() : moneyText(t.foreign, 2)) + QStringLiteral("  数量 ") +
                   (account_.measure.isEmpty() ? QString() : moneyText(t.quantity, quanDec)));
}

void frmQcDetail::refuse(const QString& text, QMessageBox::Icon icon) {
  ZwMain::MsgBox(icon, text, ZwMain::kCaptionInfo, this);
}

// Adds an empty row on the account's normal side to both lists, the flags and the grid. Nothing is
// written to the database until the row is left, the window closes or the account is switched.
void frmQcDetail::AddRow() {
  if (!editable_) return;
  const int row = grdUpdate->rowCount();
  if (lines_) {
    Qc::WLRow l;
    const StartDateInfo& start = env_.StartDate();
    // A line must lie before the start of the books, so the day before is proposed. With a start
    // date of 2024-03-01 in the login year the line gets 2024-02-29; in another year the day
    // before PeriodDate(0, 0) is taken.
    l.DocDate = (start.StartYear == env_.LoginDate().Year ? start.StartDate : env_.Periods().PeriodDate(0, 0)).addDays(-1);
    l.IsDebit = account_.bproperty;
    // For these two kinds Code1 holds the project class, not a department as in the person and
    // department kinds. It is filled here because the class is set by the account and has no
    // column.
    if (Is(account_.kind, {"UD", "PD"})) {
      l.Code1 = account_.itemClass;
      l.Name1 = env_.Conn().Scalar(QStringLiteral("SELECT citem_text FROM fitem WHERE citem_class = ?"), {l.Code1}).toString();
    }
    lines << l;
    pendingLines << l;
  } else {
    Qc::BmxmRow r;
    r.IsDebit = account_.bproperty;
    r.ItemClass = account_.itemClass;
    auxRows << r;
    pendingAux << r;
  }
  // A new row counts as changed from the start, so leaving it untouched still sends it through
  // CommitRow.
  dirty << true;
  grdUpdate->setRowCount(row + 1);
  showRow(row);
  actDelete->setEnabled(true);
  actFind->setEnabled(true);
  // Moving the cursor runs the row-leaving handler for the row before. This comes last, when
  // lists, flags and grid already have the same length.
  grdUpdate->setCurrentCell(row, lines_ ? 1 : 0);
}

// Looks at the stored copies, since a pending row says nothing about whether it was saved. An id
// of 0 marks an unstored line and a State other than "Y" an unstored department or project row.
// Testing the last row is enough, as rows are added at the end.
bool frmQcDetail::newRowPending() const {
  if (lines_) return !lines.isEmpty() && lines.last().id == 0;
  return !auxRows.isEmpty() && auxRows.last().State != QLatin1String("Y");
}

bool frmQcDetail::EditBegins(int row, int column) {
  // No other account while a cell of this one is open.
  cboKMName->setEnabled(false);
  // A foreign amount or a quantity belongs to an amount: the amount column
  // is the one before, or the one before that.
  const QString t = titles_.value(column);
  if (t == QStringLiteral("外币") || t == QStringLiteral("数量")) {
    const QString amount = QStringLiteral("金额");
    // QList::value gives an empty title for an index outside the list, so looking left from the
    // first columns finds nothing instead of failing.
    int amountCol = -1;
    if (titles_.value(column - 1) == amount) amountCol = column - 1;
    else if (titles_.value(column - 2) == amount) amountCol = column - 2;
    const QTableWidgetItem* item = amountCol < 0 ? nullptr : grdUpdate->item(row, amountCol);
    // The edit goes on: the hint only says what the row still lacks.
    if (amountCol >= 0 && (!item || item->text().trimmed().isEmpty())) {
      refuse(QStringLiteral("请输入金额！"));
      return true;
    }
  }
  // A new row is finished (or deleted) before another row is edited.
  const int last = grdUpdate->rowCount() - 1;
  if (row != last && newRowPending()) {
    if (lines_) {
      // The view is inside its own edit call: the cursor moves once it is out.
      const int col = column;
      // The checks are made again inside the timer, because the new row may have been stored or
      // deleted before it runs.
      QTimer::singleShot(0, this, [this, col] {
        const int end = grdUpdate->rowCount() - 1;
        if (end >= 0 && newRowPending()) grdUpdate->setCurrentCell(end, col);
      });
    }
    // As after an Escape: the edit is over before it opened.
    EditEnds();
    return false;
  }
  return true;
}

void frmQcDetail::EditEnds() { cboKMName->setEnabled(true); }

// Checks one typed or chosen value and, if it holds, writes it to the pending row and the cell. On
// a refusal the message is shown here and false comes back with both unchanged. Checks that
// concern the row as a whole are left to CommitRow.
bool frmQcDetail::CheckCell(int row, int column, const QString& typed) {
  if (row < 0 || row >= dirty.size()) return false;
  const QString t = titles_.value(column);
  const QString text = typed.trimmed();
  QTableWidgetItem* item = grdUpdate->item(row, column);
  if (text.contains(QLatin1Char('"'))) {
    refuse(QStringLiteral("数据中不能有引号！"));
    return false;
  }
  const int quanDec = std::min(4, env_.Options().QuanDecDgt());
  // Parses, rounds and stores one figure. Empty text counts as zero, and `out` is set only after
  // every test has passed.
  const auto number = [&](Money& out, int decimals, bool zeroRefused) {
    bool ok = true;
    const Money v = text.isEmpty() ? Money{} : Money::Parse(text, &ok).Round(decimals);
    if (!ok) {
      refuse(QStringLiteral("请输入数字！"));
      return false;
    }
    // The test follows the rounding: 0.004 at two decimals becomes 0 and is refused as an amount,
    // while as a foreign amount it simply empties the cell.
    if (zeroRefused && v.IsZero()) {
      refuse(QStringLiteral("金额不能为0！"));
      return false;
    }
    out = v;
    item->setText(moneyText(v, decimals));
    return true;
  };
  edited_ = true;
  if (lines_) {
    Qc::WLRow& l = pendingLines[row];
    const auto date = [&](QDate& out) {
      const QDate d = env_.StrToDate(text);
      // NoDate() is a valid QDate that stands for a missing date, so it needs its own test beside
      // isValid() and the year limit.
      if (!d.isValid() || d.year() < 1900 || d == LedgerEnv::NoDate()) {
        refuse(QStringLiteral("日期输入无效！"));
        return false;
      }
      out = d;
      return true;
    };
    if (t == QStringLiteral("日期")) {
      QDate d;
      if (!date(d)) return false;
      const QDate first = env_.Periods().PeriodDate(0, 0), start = env_.StartDate().StartDate;
      // The later of the two dates is the limit, and the limit itself is refused. With
      // PeriodDate(0, 0) at 2024-01-01 and a start date of 2024-03-01, 2024-02-29 passes and
      // 2024-03-01 does not.
      const QDate later = std::max(first, start.isValid() ? start : first);
      if (d >= later) {
        refuse(QStringLiteral("制单日期必须小于启用日期（") + later.toString(QStringLiteral("yyyy-MM-dd")) +
               QStringLiteral("）！"));
        return false;
      }
      // The bill may not be later than the voucher; equal dates pass. The branch for 票据日期 holds
      // the same rule from its side, so either date can be typed first.
      if (l.BillDate.isValid() && d < l.BillDate) {
        refuse(QStringLiteral("制单日期必须大于单据日期！"));
        return false;
      }
      l.DocDate = d;
      item->setText(d.toString(QStringLiteral("yyyy-MM-dd")));
    } else if (t == QStringLiteral("凭证号")) {
      QString type, no;
      if (!Qc::SplitPzNo(text, type, no)) {
        refuse(QStringLiteral("凭证号必须按 类别-编号 格式输入！(编号>0) \r凭证号不能超过32766！"));
        return false;
      }
      // The text is put together again from the split parts, so row and cell hold one form: type
      // "收" with number "12" gives "收-12", and without a type the number stands alone.
      l.PzNo = type.isEmpty() ? no : type + QLatin1Char('-') + no;
      item->setText(l.PzNo);
    } else if (t == QStringLiteral("摘要")) {
      if (text.isEmpty()) {
        refuse(QStringLiteral("摘要必须输入！"));
        return false;
      }
      // DigestText may give back another text than the one typed, so the cell is set from its
      // answer and not from the input.
      l.Digest = Qc::DigestText(env_.Conn(), text);
      item->setText(l.Digest);
    } else if (t == QStringLiteral("部门")) {
      // In the person windows an empty department is accepted and leaves the row as it was, since
      // choosing a person fills the department in.
      if (text.isEmpty() && Is(account_.kind, {"A", "AD"})) return true;
      const QString code = env_.FindBm(text, 0);
      BmInfo b;
      if (code.isEmpty() || !env_.GetBmInfo(code, b)) {
        refuse(QStringLiteral("部门非法！"));
        return false;
      }
      // Once a person is chosen, the department has to be that person's own. The branch for 个人
      // guards the same pair when the department was entered first.
      if (!l.Code2.isEmpty() && Is(account_.kind, {"A", "AD"})) {
        GrInfo g;
        if (!env_.GetGrInfo(l.Code2, g) || g.DeptCode != code) {
          refuse(QStringLiteral("个人与部门必须对应！"));
          return false;
        }
      }
      if (!b.IsEnd) {
        refuse(QStringLiteral("必须选择末级部门！"));
        return false;
      }
      l.Code1 = code;
      l.Name1 = b.DeptName;
      item->setText(b.DeptName);
    } else if (t == QStringLiteral("个人")) {
      if (text.isEmpty()) return true;
      const QString code = env_.FindGr(text, 0);
      GrInfo g;
      if (code.isEmpty() || !env_.GetGrInfo(code, g)) {
        refuse(QStringLiteral("个人非法！"));
        return false;
      }
      if (!l.Code1.isEmpty() && l.Code1 != g.DeptCode) {
        refuse(QStringLiteral("个人不属于该部门！"));
        return false;
      }
      // The department is taken from the person's record along with the person, and its cell is
      // refreshed too, so the pair cannot drift apart in the grid.
      l.Code1 = g.DeptCode;
      l.Name1 = g.DeptName;
      l.Code2 = g.PersonCode;
      l.Name2 = g.PersonName;
      item->setText(g.PersonName);
      if (QTableWidgetItem* dept = grdUpdate->item(row, ColumnOf(QStringLiteral("部门")))) dept->setText(g.DeptName);
    } else if (t == QStringLiteral("客户") || t == QStringLiteral("供应商")) {
      const bool cus = t == QStringLiteral("客户");
      const QString code = cus ? env_.FindCus(text, 0) : env_.FindVen(text, 0);
      if (code.isEmpty()) {
        refuse(cus ? QStringLiteral("客户非法！") : QStringLiteral("供应商非法！"));
        return false;
      }
      CusInfo c;
      VenInfo v;
      l.Code2 = code;
      // The comma expression runs the lookup first, which fills `c` or `v`, and then yields the
      // name from it.
      l.Name2 = cus ? (env_.GetCusInfo(code, c), c.CusName) : (env_.GetVenInfo(code, v), v.VenName);
      item->setText(l.Name2);
    } else if (t == QStringLiteral("项目")) {
      // The project is looked up in the row's own class when it has one, else in the account's.
      // The first call turns the typed text into a code, the second one turns the code into the
      // name shown.
      const QString code = env_.FindXm(l.Code1.isEmpty() ? account_.itemClass : l.Code1, text, 0);
      if (code.isEmpty()) {
        refuse(QStringLiteral("项目非法！"));
        return false;
      }
      l.ItemCode = code;
      l.ItemName = env_.FindXm(l.Code1.isEmpty() ? account_.itemClass : l.Code1, code, 1);
      item->setText(l.ItemName);
    } else if (t == QStringLiteral("金额")) {
      return number(l.Amount, 2, true);
    } else if (t == QStringLiteral("外币")) {
      return number(l.FgnMoney, 2, false);
    } else if (t == QStringLiteral("数量")) {
      return number(l.Quan, quanDec, false);
    } else if (t == QStringLiteral("方向")) {
      // Debit is recognised by these two texts alone; any other input, an empty one included,
      // makes the line a credit. The cell then shows the direction in the user's language.
      l.IsDebit = text == QStringLiteral("借") || text == QLatin1String("Dr");
      item->setText(Qc::NormalDirText(l.IsDebit, env_.Language()));
    } else if (t == QStringLiteral("业务员")) {
      const QString name = text.isEmpty() ? QString() : env_.FindGr(text, 1);
      // A name that FindGr does not know is kept as typed, so this column accepts people outside
      // the personnel list.
      l.BusName = name.isEmpty() ? text : name;
      item->setText(l.BusName);
    } else if (t == QStringLiteral("票号")) {
      l.BillNo = text;
      item->setText(text);
    } else if (t == QStringLiteral("票据日期")) {
      QDate d;
      if (!text.isEmpty()) {
        if (!date(d)) return false;
        if (l.DocDate.isValid() && d > l.DocDate) {
          refuse(QStringLiteral("票据日期必须小于制单日期！"));
          return false;
        }
      }
      // Empty input reaches this line with a null date, which clears the bill date and empties the
      // cell.
      l.BillDate = d;
      item->setText(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    }
  } else {
    Qc::BmxmRow& r = pendingAux[row];
    if (t == QStringLiteral("部门")) {
      if (text.isEmpty()) {
        refuse(QStringLiteral("部门不能为空！"));
        return false;
      }
      const QString code = env_.FindBm(text, 0);
      BmInfo b;
      if (code.isEmpty() || !env_.GetBmInfo(code, b)) {
        refuse(QStringLiteral("部门非法！"));
        return false;
      }
      if (!b.IsEnd) {
        refuse(QStringLiteral("必须输入末级部门！"));
        return false;
      }
      r.DeptCode = code;
      r.DeptName = b.DeptName;
      item->setText(b.DeptName);
    } else if (t == QStringLiteral("项目")) {
      if (text.isEmpty()) {
        refuse(QStringLiteral("项目不能为空！"));
        return false;
      }
      const QString code = env_.FindXm(account_.itemClass, text, 0);
      if (code.isEmpty()) {
        refuse(QStringLiteral("项目非法！"));
        return false;
      }
      r.ItemClass = account_.itemClass;
      r.ItemCode = code;
      // Class, code and name are set together, as the code has a meaning only within its class.
      r.ItemName = env_.FindXm(account_.itemClass, code, 1);
      item->setText(r.ItemName);
    } else if (t == QStringLiteral("金额")) {
      if (!number(r.Amount, 2, true)) return false;
    } else if (t == QStringLiteral("外币")) {
      if (!number(r.FgnMoney, 2, false)) return false;
    } else if (t == QStringLiteral("数量")) {
      if (!number(r.Quan, quanDec, false)) return false;
    }
  }
  dirty[row] = true;
  return true;
}

// Stores one row and answers whether the caller may go on; a row without changes, or a browse
// window, answers true at once. A refused row stays typed and dirty, whereas a database error
// reloads the grid, losing the typed values. Both answer false, which keeps the cursor, the
// account or the window where it is.
bool frmQcDetail::CommitRow(int row) {
  if (!editable_ || row < 0 || row >= dirty.size() || !dirty[row]) return true;
  committing_ = true;
  bool stored = false;
  try {
    if (lines_) {
      QString column;
      const QString refusal = Qc::LineRefusal(account_, pendingLines[row], column);
      // Thrown as a Refusal so that the row check and a refusal raised by the storage take the
      // same path below.
      if (!refusal.isEmpty()) throw Qc::Refusal(refusal);
      // The storage gets the last stored row beside the typed one, so the stored copy must not be
      // altered while typing.
      const Qc::WLRow saved = Qc::SaveLine(env_, layout_, account_, lines[row], pendingLines[row], false, true);
      // Both copies take the row the storage returned, not the one typed. The next save then
      // starts from what was really stored.
      lines[row] = pendingLines[row] = saved;
    } else {
      const Qc::BmxmRow saved = Qc::SaveAuxRow(env_, layout_, account_, auxRows[row], pendingAux[row], false, true);
      auxRows[row] = pendingAux[row] = saved;
    }
    dirty[row] = false;
    showRow(row);
    for (QAction* a : {actPrint, actPreview, actExport, actFind}) a->setEnabled(true);
    stored = true;
    edited_ = true;
  } catch (const Qc::Refusal& r) {
    // A row check: the row stays as typed so that it can be put right.
    refuse(r.Text());
    // The flag has to be cleared on this early way out too, or the row-leaving handler would
    // ignore every later move.
    committing_ = false;
    return false;
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    refuse(QStringLiteral("期初明细保存失败：") + e.Text(), QMessageBox::Critical);
  }
  committing_ = false;
  // After a failure the grid shows what the database holds.
  if (!stored) LoadRows();
  updateStatus();
  return stored;
}

// Deletes in the database first and drops the row from the lists and the grid only once that has
// succeeded. The stored copy goes in as both old and new row, so changes typed but not stored play
// no part.
void frmQcDetail::DeleteRow() {
  const int row = grdUpdate->currentRow();
  if (!editable_ || row < 0 || row >= dirty.size()) return;
  grdUpdate->selectRow(row);
  if (!ZwMain::AskYesNo(QStringLiteral("确认删除吗？"), ZwMain::kCaptionInfo, this)) return;
  try {
    if (lines_)
      Qc::SaveLine(env_, layout_, account_, lines[row], lines[row], true, true);
    else
      Qc::SaveAuxRow(env_, layout_, account_, auxRows[row], auxRows[row], true, true);
  } catch (const std::exception& e) {
    // The row stays: it is still stored.
    const auto* db = dynamic_cast<const DbError*>(&e);
    const auto* refusal = dynamic_cast<const Qc::Refusal*>(&e);
    if (db) Log::Failure(glOpening, e);
    refuse(QStringLiteral("删除失败：") + (db ? db->Text() : refusal ? refusal->Text() : QString::fromUtf8(e.what())),
           QMessageBox::Critical);
    LoadRows();
    return;
  }
  edited_ = true;
  // Until removeRow is done, the lists are already one shorter than the grid. The flag keeps the
  // cursor change it causes from storing a row by a wrong index.
  committing_ = true;
  if (lines_) {
    lines.removeAt(row);
    pendingLines.removeAt(row);
  } else {
    auxRows.removeAt(row);
    pendingAux.removeAt(row);
  }
  dirty.removeAt(row);
  grdUpdate->removeRow(row);
  committing_ = false;
  const bool any = grdUpdate->rowCount() > 0;
  for (QAction* a : {actDelete, actPrint, actPreview, actExport, actFind}) a->setEnabled(any);
  updateStatus();
}

// Moves the window to another account of the same kind. The current row is stored first, under the
// old account's locks, and a false answer means that the old account and its locks remain, so the
// caller puts the box back.
bool frmQcDetail::SwitchAccount(const QString& code) {
  if (grdUpdate->currentRow() >= 0 && !CommitRow(grdUpdate->currentRow())) return false;
  QStringList& held = Locks()[this];
  // Starts with the locks already held, so a refusal does not release the shared first-grade lock.
  QStringList taken = held;
  try {
    const QString refused = TakeLocks(env_, code, taken);
    if (!refused.isEmpty()) {
      refuse(QStringLiteral("科目[%1]正被其他站点使用，暂时不能修改！").arg(refused));
      return false;
    }
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    refuse(e.Text(), QMessageBox::Critical);
    return false;
  }
  // The new account is held before the old one goes.
  QStringList keep;
  for (const QString& c : {code.left(env_.GradeLen(0)), code}) keep << c;
  // Only codes the new account does not need are dropped. From "100201" to "100202" under "1002",
  // the lock on "100201" goes and the other two stay.
  QStringList drop;
  for (const QString& c : taken)
    if (!keep.contains(c)) drop << c;
  Release(env_, drop);
  held = keep;
  account_ = Qc::ReadDetailAccount(env_, code, account_.kind);
  // Columns come before rows, since the new account may keep another currency or unit, and showRow
  // fills the cells by the titles set here.
  layoutColumns();
  LoadRows();
  return true;
}

// Moves to the first row that satisfies every filled box, searching from the top each time. Empty
// boxes do not restrict, so with none filled the first row is found. The grid texts are searched,
// which includes values not yet stored.
void frmQcDetail::Find() {
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("查找"));
  auto* form = new QFormLayout(&dialog);
  QList<std::pair<int, QLineEdit*>> boxes;
  for (int c = 0; c < titles_.size(); ++c) {
    if (grdUpdate->isColumnHidden(c) || titles_[c] == QStringLiteral("方向")) continue;
    auto* box = new QLineEdit(&dialog);
    form->addRow(titles_[c], box);
    boxes << std::pair{c, box};
  }
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("放弃"), QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return;
  for (int r = 0; r < grdUpdate->rowCount(); ++r) {
    bool match = true;
    for (const auto& [c, box] : boxes) {
      const QString want = box->text().trimmed();
      if (want.isEmpty()) continue;
      const QString cell = grdUpdate->item(r, c)->text();
      bool ok = false;
      const Money number = Money::Parse(want, &ok);
      // A number matches by value as well as by text, so "100" finds a cell showing "100.00". An
      // empty cell is kept out of the number test, otherwise a search for 0 could match blanks.
      match = match && (cell == want || (ok && !cell.isEmpty() && Money::Parse(cell) == number));
    }
    if (match) {
      grdUpdate->setFocus();
      grdUpdate->setCurrentCell(r, lines_ ? 1 : 0);
      return;
    }
  }
  refuse(QStringLiteral("没有符合条件的数据！"), QMessageBox::Critical);
}

namespace {

// The printed and exported title of an entry column: the balances say
// what they hold, as an opening list is read on paper.
QString PrintTitle(const QString& title) {
  if (title == QStringLiteral("金额")) return QStringLiteral("本币期初余额");
  if (title == QStringLiteral("外币")) return QStringLiteral("外币期初余额");
  if (title == QStringLiteral("数量")) return QStringLiteral("数量期初余额");
  if (title == QStringLiteral("凭证号")) return QStringLiteral("凭证号数");
  return title;
}

// Characters of an exported column.
int ExportSize(const QString& title) {
  if (title == QStringLiteral("日期")) return 10;
  if (title == QStringLiteral("凭证号")) return 8;
  if (title == QStringLiteral("摘要")) return 60;
  if (title == QStringLiteral("方向")) return 2;
  if (title == QStringLiteral("金额") || title == QStringLiteral("外币") || title == QStringLiteral("数量"))
    return 17;
  return 30;
}

}  // namespace

// Prints (1), previews (2) or exports (3) the rows as the grid shows them. The work is done on a
// copy, so headings and totals can be added without touching the grid being edited.
void frmQcDetail::Print(int action) {
  const int n = grdUpdate->rowCount();
  if (n == 0) return;
  // Two extra rows: with 3 details, row 0 holds the headings, rows 1 to 3 the details and row 4
  // the totals.
  QTableWidget copy(n + 2, static_cast<int>(titles_.size()));
  for (int c = 0; c < titles_.size(); ++c) {
    copy.setItem(0, c, new QTableWidgetItem(PrintTitle(titles_[c])));
    copy.setColumnWidth(c, grdUpdate->columnWidth(c));
    copy.setColumnHidden(c, grdUpdate->isColumnHidden(c));
    for (int r = 0; r < n; ++r) copy.setItem(r + 1, c, new QTableWidgetItem(grdUpdate->item(r, c)->text()));
  }
  // The totals row: amounts on the account's side.
  Qc::Totals t;
  try {
    t = lines_ ? Qc::LineTotals(env_.Conn(), account_) : Qc::AuxTotals(env_.Conn(), account_, layout_);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
  }
  // Column 0 of the line form is hidden, so the totals caption has to go into column 1 there to be
  // seen.
  const int first = lines_ ? 1 : 0;
  copy.setItem(n + 1, first, new QTableWidgetItem(QStringLiteral("合计")));
  const auto put = [&](const char* title, Money m, int d) {
    const int c = ColumnOf(QString::fromUtf8(title));
    if (c >= 0) copy.setItem(n + 1, c, new QTableWidgetItem(moneyText(m, d)));
  };
  put("方向", {}, 2);
  copy.setItem(n + 1, ColumnOf(QStringLiteral("方向")),
               new QTableWidgetItem(Qc::NormalDirText(account_.bproperty, env_.Language())));
  put("金额", t.amount, 2);
  put("外币", t.foreign, 2);
  put("数量", t.quantity, std::min(4, env_.Options().QuanDecDgt()));
  try {
    auto grid = PostingPrint::GridOf(copy, 1);
    if (action == 3) {
      QStringList names;
      QList<int> types, sizes, columns;
      for (int c = 0; c < titles_.size(); ++c) {
        // Hidden columns are left out, and the four lists have to stay in step. In a person window
        // without currency and unit, columns 0, 8 and 9 are skipped and 1 to 7 are exported.
        if (copy.isColumnHidden(c)) continue;
        const bool num = titles_[c] == QStringLiteral("金额") || titles_[c] == QStringLiteral("外币") ||
                         titles_[c] == QStringLiteral("数量");
        names << PrintTitle(titles_[c]);
        types << (num ? 7 : 10);
        sizes << ExportSize(titles_[c]);
        columns << c;
      }
      auto out = PostingPrint::ColumnsOf(*grid, columns);
      PostingPrint::DataOut(*out, names, types, sizes);
      return;
    }
    const QString table = PostingPrint::HeaderTable(
        env_, QStringLiteral("QcWLPrn"),
        {QStringLiteral("科目：") + account_.code + QLatin1Char(' ') + env_.GetKmName(account_.code),
         QString::number(env_.LoginDate().Year) + QStringLiteral("年度"),
         QStringLiteral("单位：") + env_.Options().UnitName(), QStringLiteral("制表：") + env_.User().UserName,
         PostingPrint::PrintDateText()});
    PostingPrint::Run(env_, action == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, table, *grid,
                      PrintFormat(account_.kind, lines_), 0, this);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    refuse(e.Text(), QMessageBox::Critical);
  }
}

// The shortcuts ask the toolbar actions whether they are enabled, so they follow the same edit and
// row state as the buttons. Ctrl must be the only modifier held.
void frmQcDetail::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() == Qt::ControlModifier;
  if (ctrl && e->key() == Qt::Key_I) return actAdd->isEnabled() ? AddRow() : void();
  if (ctrl && e->key() == Qt::Key_D) return actDelete->isEnabled() ? DeleteRow() : void();
  if (ctrl && e->key() == Qt::Key_K) return actFind->isEnabled() ? Find() : void();
  if (ctrl && e->key() == Qt::Key_P) return actPrint->isEnabled() ? Print(1) : void();
  if (e->key() == Qt::Key_F7) return ZwMain::ShowKJYL(this);
  if (e->key() == Qt::Key_F9) return ZwMain::ShowCalc(this);
  // F2: the reference of the current cell; its choice passes the cell check
  // like typed text.
  if (e->key() == Qt::Key_F2 && editable_ && grdUpdate->currentRow() >= 0) {
    const int row = grdUpdate->currentRow(), col = grdUpdate->currentColumn();
    QString chosen;
    if (Reference(row, col, chosen)) {
      QTableWidgetItem* item = grdUpdate->item(row, col);
      const QString before = item->text();
      item->setText(chosen);
      // The choice is already in the cell when it is checked, so a refusal has to put the earlier
      // text back; CheckCell itself leaves the cell alone in that case.
      if (!CheckCell(row, col, chosen)) item->setText(before);
    }
    return;
  }
  QDialog::keyPressEvent(e);
}

// Opens the reference that fits the column's title and gives the choice in `chosen`; the pending
// row is left to CheckCell. False means that the column has no reference or that nothing was
// chosen, and the cell then stays as it is.
bool frmQcDetail::Reference(int row, int column, QString& chosen) {
  const QString t = titles_.value(column);
  const QString text = grdUpdate->item(row, column) ? grdUpdate->item(row, column)->text().trimmed() : QString();
  if (t == QStringLiteral("凭证号") && lines_) {
    frmPzBr ref(env_, this);
    ref.exec();
    chosen = ref.CellText();
    return !ref.bCancel;
  }
  const bool cus = t == QStringLiteral("客户"), sup = t == QStringLiteral("供应商"), dept = t == QStringLiteral("部门"),
             person = t == QStringLiteral("个人") || t == QStringLiteral("业务员");
  if (cus || sup || dept || person) {
    EntRefDlg ref;
    ref.SetPara(0, &env_.Conn());
    ref.SetPara(1, cus ? EntRefDlg::kCustomer : sup ? EntRefDlg::kVendor : dept ? EntRefDlg::kDepartment : EntRefDlg::kPerson);
    // In the department form the name in the cell is first turned into its code; in the other
    // cases the text is passed on as it stands.
    ref.SetPara(2, dept && !lines_ ? env_.FindBm(text, 0) : text);
    ref.SetPara(3, true);
    if (!ref.Show(this)) return false;
    chosen = ref.GetReturn(cus || sup ? 4 : 2);
    // A person brings the department when that cell is still empty.
    const int deptCol = ColumnOf(QStringLiteral("部门"));
    if (t == QStringLiteral("个人") && deptCol >= 0 && grdUpdate->item(row, deptCol)->text().isEmpty())
      grdUpdate->item(row, deptCol)->setText(ref.GetReturn(3));
    return true;
  }
  if (t == QStringLiteral("项目")) {
    ViewPara para;
    para.Viewpara1 = account_.itemClass;
    para.Viewpara2 = text;
    XmRefDlg ref;
    ref.Env = &env_;
    ref.SetPara(para);
    const bool shown = ref.Show(this);
    ref.GetReturn(para);
    // The environment's shared reference parameters are cleared before the result is looked at, so
    // they are reset after a cancelled choice too.
    env_.RefPara() = ViewPara{};
    if (!shown || !para.IsReturn) return false;
    chosen = lines_ ? para.Viewreturn2 : para.Viewreturn1;
    return true;
  }
  if (t == QStringLiteral("摘要")) {
    ViewPara para;
    para.Viewpara1 = text;
    CallCyPzZy::CallCyZy(this, env_.Conn(), para);
    chosen = para.IsReturn ? para.Viewreturn2 : QString();
    env_.RefPara() = ViewPara{};
    return true;
  }
  return false;
}

void frmQcDetail::closeEvent(QCloseEvent* e) {
  const int row = grdUpdate->currentRow();
  // The row under the cursor has not been left yet, so it is stored here. If that fails the window
  // stays open: a refused row can be corrected or deleted, and after a database error the reloaded
  // grid is shown.
  if (editable_ && row >= 0 && !CommitRow(row)) {
    e->ignore();
    return;
  }
  // Taking the entry out of the table leaves nothing for the destructor to release again.
  Release(env_, Locks().take(this));
  QDialog::closeEvent(e);
}

// A small dialog that puts a voucher number together from a voucher kind and a typed number. Each
// entry shows code and name in one text, from which CellText later cuts the code.
frmPzBr::frmPzBr(LedgerEnv& env, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("凭证号参照"));
  auto* form = new QFormLayout(this);
  cmbKind = new QComboBox(this);
  try {
    auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"),
                                       dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) cmbKind->addItem(rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString(), rs->Fields(0).toString());
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
  }
  txtNo = new QLineEdit(this);
  txtNo->setMaxLength(5);
  form->addRow(QStringLiteral("类别"), cmbKind);
  form->addRow(QStringLiteral("凭证号"), txtNo);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("放弃"), QDialogButtonBox::RejectRole);
  // Without voucher kinds, as after a failed query, the dialog can only be cancelled.
  ok->setEnabled(cmbKind->count() > 0);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] {
    bCancel = true;
    reject();
  });
}

bool frmPzBr::Confirm() {
  // 32766 is the highest number accepted. Text that is no number reads as 0 and passes this test;
  // it is judged when CheckCell splits the whole cell text.
  if (txtNo->text().trimmed().toInt() >= 32767) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("凭证号不能超过32766"), ZwMain::kCaptionInfo, this);
    return false;
  }
  strKindTxt = cmbKind->currentText();
  bCancel = false;
  accept();
  return true;
}

// Takes the code from the first two characters of the chosen entry, which suits codes of one or
// two characters: "收 收款凭证" gives "收" after trimming, and with number 12 the cell text is "收-12".
QString frmPzBr::CellText() const { return strKindTxt.left(2).trimmed() + QLatin1Char('-') + txtNo->text().trimmed(); }
