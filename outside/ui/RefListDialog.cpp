// The list window of the references; see RefListDialog.h.
#include "outside/ui/RefListDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"
#include "outside/RefSeek.h"
#include "outside/ui/RefListModel.h"

// Shows a list in which typed text moves the selection, and records a chosen row only when the
// dialog is accepted. selecting_ marks selection changes made by code, so that the row-change
// handler ignores them. selectedBySeek_ tells whether the selection is merely where a seek landed;
// chooseTyped then demands a whole match, and otherwise takes the selected row. The seek index is
// built on demand from the model's rows and dropped when SetRows replaces them. The static helpers
// read the rows, run the dialog and hand the result back, with row numbers that index the caller's
// own vector.
RefListDialog::RefListDialog(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* seekRow = new QHBoxLayout;
  seekRow->addWidget(new QLabel(QStringLiteral("查找:"), this));
  seekEdit_ = new QLineEdit(this);
  seekEdit_->setObjectName(QStringLiteral("editSeek"));
  seekEdit_->installEventFilter(this);
  seekRow->addWidget(seekEdit_);
  layout->addLayout(seekRow);
  notFound_ = new QLabel(this);
  notFound_->setObjectName(QStringLiteral("lblNotFound"));
  notFound_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
  notFound_->hide();
  layout->addWidget(notFound_);

  model_ = new RefListModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("tableRows"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->setVisible(false);
  // Every row as high as the font: the view then finds a row by arithmetic.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(buttons);

  // textEdited fires for the user's typing but not for setText, which is why SetSeekText calls
  // seek itself.
  connect(seekEdit_, &QLineEdit::textEdited, this, &RefListDialog::seek);
  // Pressing the row that is already current raises no currentRowChanged, so the press is caught
  // here to make a row found by a seek the user's own choice.
  connect(table_, &QTableView::pressed, this, [this] { selectedBySeek_ = false; });
  connect(table_, &QTableView::doubleClicked, this, [this] { choose(); });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (selecting_) return;
    // The user moved: what is selected now is the user's choice.
    selectedBySeek_ = false;
    notFound_->hide();
  });
  connect(ok, &QPushButton::clicked, this, &RefListDialog::chooseTyped);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(460, 380);
}

RefListDialog::~RefListDialog() = default;

void RefListDialog::SetColumns(const QStringList& titles) { model_->SetColumns(titles); }

void RefListDialog::SetRows(std::vector<QStringList> rows) {
  // An index over the former rows would answer with row numbers that no longer fit the list.
  index_.reset();
  model_->SetRows(std::move(rows));
  // A dialog not yet on screen is fitted by showEvent instead.
  if (isVisible()) fitColumns();
  if (model_->rowCount() > 0) SetCurrentRow(0);
}

void RefListDialog::fitColumns() {
  // A view not yet shown would measure every row of the list; shown, it
  // measures the rows in sight.
  table_->horizontalHeader()->setResizeContentsPrecision(0);
  table_->resizeColumnsToContents();
}

void RefListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fitColumns();
}

void RefListDialog::SetSeekText(const QString& text) {
  seekEdit_->setText(text);
  seek(text);
  // The caller's text only says where the list opens: the row it finds is
  // shown, and 确定 takes it, as the user sees it.
  selectedBySeek_ = false;
}

int RefListDialog::CurrentRow() const {
  // Reads the selection, so a list cleared by a failed seek answers -1 and choose() has nothing to
  // take.
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void RefListDialog::SetCurrentRow(int row) {
  selectRow(row);
  selectedBySeek_ = false;
}

int RefListDialog::RowCount() const { return model_->rowCount(); }

QString RefListDialog::Text(int row, int col) const { return model_->Text(row, col); }

// isHidden() rather than isVisible(): before the dialog itself is shown, the label counts as not
// visible even after show() was called on it.
QString RefListDialog::NotFoundText() const { return notFound_->isHidden() ? QString() : notFound_->text(); }

void RefListDialog::selectRow(int row) {
  // Without the flag, the row-change handler would count this move as the user's and hide the
  // not-found message. selectedBySeek_ is left for the caller to set.
  selecting_ = true;
  if (row < 0 || row >= model_->rowCount()) {
    table_->selectionModel()->clear();
  } else {
    const QModelIndex at = model_->index(row, 0);
    table_->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(at);
  }
  selecting_ = false;
}

void RefListDialog::sayNotFound(const QString& text) {
  notFound_->setText(QStringLiteral("没有找到编码或名称为[%1]的记录").arg(text));
  notFound_->show();
}

void RefListDialog::seek(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    // Emptying the box only removes the message; the selection and selectedBySeek_ stay as they
    // were.
    notFound_->hide();
    return;
  }
  if (!index_) index_ = std::make_unique<RefSeek>(model_->Rows(), model_->columnCount());
  const RefSeek::Match m = index_->Find(t);
  selectRow(m.row);
  // Set even when nothing was found, so that chooseTyped checks the typed text again instead of
  // taking a row.
  selectedBySeek_ = true;
  if (m.row < 0)
    sayNotFound(t);
  else
    notFound_->hide();
}

void RefListDialog::chooseTyped() {
  const QString t = seekEdit_->text().trimmed();
  // With no text, or after the user or the caller picked the row, the selected row counts and the
  // text is not checked. If a row 1201 was reached by typing 12, Return refuses it; after a click
  // on that row, Return takes it.
  if (t.isEmpty() || !selectedBySeek_) {
    choose();
    return;
  }
  if (!index_) index_ = std::make_unique<RefSeek>(model_->Rows(), model_->columnCount());
  const RefSeek::Match m = index_->Find(t);
  if (m.whole) {
    selectRow(m.row);
    choose();
    return;
  }
  // Only a beginning, or nothing: the row shown is not what was typed.
  selectRow(-1);
  sayNotFound(t);
}

void RefListDialog::choose() {
  const int row = CurrentRow();
  // With nothing selected the dialog stays open. chosen_ is written only here, so cancelling
  // leaves it at -1.
  if (row < 0) return;
  chosen_ = row;
  accept();
}

bool RefListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == seekEdit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        chooseTyped();
        // Returning true ends the key here; passed on, it would also reach the dialog's default
        // button and run chooseTyped a second time.
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // The list is walked from the seek box without leaving it.
        QApplication::sendEvent(table_, event);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool RefListDialog::ReadRows(QWidget* owner, const QString& title,
                             const std::function<std::vector<RefLists::Row>()>& read,
                             std::vector<RefLists::Row>& rows) {
  try {
    rows = read();
    return true;
  } catch (const DbError& e) {
    // Rows left from an earlier call must not pass for the result of this one. Exceptions other
    // than DbError go on to the caller.
    rows.clear();
    qCWarning(glOutside).noquote() << "reading the rows of" << title << "failed:" << Log::Describe(e);
    QMessageBox::critical(owner, QStringLiteral("提示信息"),
                          QStringLiteral("读取%1失败：%2").arg(title, e.Text()));
    return false;
  }
}

int RefListDialog::PickCodeName(QWidget* owner, const QString& title, const QStringList& columns,
                                const std::vector<RefLists::Row>& rows, const QString& seekText) {
  RefListDialog dlg(owner);
  dlg.setWindowTitle(title);
  dlg.SetColumns(columns);
  std::vector<QStringList> cells;
  cells.reserve(rows.size());
  // Copied in the same order, so the chosen row number is also the index into `rows`.
  for (const auto& r : rows) cells.push_back({r.code, r.name});
  dlg.SetRows(std::move(cells));
  // Must follow SetRows, since the seek searches the model's rows. With an empty seekText the
  // first row, selected by SetRows, stays selected.
  dlg.SetSeekText(seekText);
  dlg.exec();
  return dlg.ChosenRow();
}

void RefListDialog::ReturnCodeName(const std::vector<RefLists::Row>& rows, int chosen, ViewPara& para) {
  // Both -1 and a number past the end count as nothing chosen. IsReturn is set first because the
  // next two lines read it before they index `rows`.
  para.IsReturn = chosen >= 0 && chosen < static_cast<int>(rows.size());
  para.Viewreturn1 = para.IsReturn ? rows[chosen].code : QString();
  para.Viewreturn2 = para.IsReturn ? rows[chosen].name : QString();
}
