// The grid keeps the user's edits behind the window's checks: an edit reaches
// the cell only through cellCheck, and the cursor leaves a changed line only
// through rowCheck. Everything else is an ordinary table view over the
// grid's compact rows.
#include "outside/ui/EditGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "outside/ui/EditGridModel.h"

namespace {

// Serves both the editor's validator and the check before storing, so it has to accept half-typed
// numbers: "", "-", "12." and ".5" all pass. With two decimals "-12.34" passes and "1.234" does
// not; with none, the point is refused.
QRegularExpression NumberPattern(int decimals) {
  if (decimals <= 0) return QRegularExpression(QStringLiteral("^-?\\d*$"));
  return QRegularExpression(QStringLiteral("^-?\\d*(\\.\\d{0,%1})?$").arg(decimals));
}

QString EditorText(QWidget* editor) {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
  return {};
}

}  // namespace

// Makes the editor a column asks for and tells the grid which editor is open;
// storing is the grid's (commitData), so that the cell check decides.
class EditGridDelegate : public QStyledItemDelegate {
 public:
  explicit EditGridDelegate(EditGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    const int row = index.row();
    const int col = index.column();
    // value() gives a default format for a column without one, so no range check is needed.
    const EditGrid::ColFormat fmt = grid_->formats_.value(col);
    QWidget* editor = nullptr;
    if (fmt.kind == EditGrid::ColKind::List) {
      auto* combo = new QComboBox(parent);
      if (grid_->listFill) combo->addItems(grid_->listFill(row, col));
      editor = combo;
    } else {
      auto* line = new QLineEdit(parent);
      if (fmt.maxLength > 0) line->setMaxLength(fmt.maxLength);
      if (fmt.kind == EditGrid::ColKind::Number) {
        line->setValidator(new QRegularExpressionValidator(NumberPattern(fmt.decimals), line));
        line->setAlignment(Qt::AlignRight);
      }
      if (fmt.kind == EditGrid::ColKind::Reference) {
        QAction* ref = line->addAction(grid_->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                       QLineEdit::TrailingPosition);
        ref->setToolTip(QStringLiteral("参照(F2)"));
        // Row and column are fixed when the editor opens, so the signal names the edited cell
        // wherever the cursor is by then.
        QObject::connect(ref, &QAction::triggered, grid_,
                         [g = grid_, row, col] { emit g->cellReference(row, col); });
      }
      editor = line;
    }
    // The editor carries its own cell, because the current index may already be another one when
    // commitData runs from currentChanged.
    editor->setProperty("gridRow", row);
    editor->setProperty("gridCol", col);
    // Set before editStarted, so that a receiver of the signal already finds the editor
    // registered.
    grid_->openEditor_ = editor;
    emit grid_->editStarted(row, col);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      const int at = combo->findText(text);
      if (at >= 0) {
        combo->setCurrentIndex(at);
      } else if (!text.isEmpty()) {
        // A stored text missing from the list is added to it, so that merely opening the cell does
        // not swap the value for another item.
        combo->addItem(text);
        combo->setCurrentIndex(combo->count() - 1);
      }
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(text);
    }
  }

  // The grid stores accepted texts itself.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // Only the registered editor clears the pointer; another one may have been opened in the
    // meantime.
    if (grid_ && grid_->openEditor_ == editor) grid_->openEditor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!grid_) return QStyledItemDelegate::eventFilter(object, event);
    auto* editor = qobject_cast<QWidget*>(object);
    // While a check shows its message the editor loses the focus; that is
    // no end of the edit.
    if (grid_->checking_ && editor &&
        (event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress))
      return false;
    if (editor && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const int col = editor->property("gridCol").toInt();
      // Keys go to the editor while it is open, so the grid's keyPressEvent does not see this F2.
      if (key->key() == Qt::Key_F2 && grid_->ColumnKind(col) == EditGrid::ColKind::Reference) {
        emit grid_->cellReference(editor->property("gridRow").toInt(), col);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  EditGrid* grid_;  // null once the grid is being destroyed

  friend class EditGrid;
};

EditGrid::~EditGrid() {
  // An open editor is deleted later, by QWidget's destructor, and its last
  // events still pass the delegate's filter: from here on the delegate must
  // not look at this grid's members.
  delegate_->grid_ = nullptr;
}

EditGrid::EditGrid(QWidget* parent) : QTableView(parent) {
  model_ = new EditGridModel(this);
  setModel(model_);
  delegate_ = new EditGridDelegate(this);
  setItemDelegate(delegate_);
  // Every trigger passes through edit(), which turns down cells that isEditable refuses.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

// ---- layout ---------------------------------------------------------------

void EditGrid::SetHeaders(const QStringList& captions) {
  // formats_ is kept as long as the header list: new columns get the default format, surplus ones
  // are dropped, the others keep theirs. SetColFormat and SetColAlignment ignore columns beyond
  // it, so the headers must be set first.
  model_->SetHeaders(captions);
  while (formats_.size() < captions.size()) formats_.append(ColFormat{});
  while (formats_.size() > captions.size()) formats_.removeLast();
}

void EditGrid::SetColFormat(int col, int maxLength, ColKind kind, int decimals) {
  if (col < 0 || col >= formats_.size()) return;
  formats_[col].maxLength = maxLength;
  formats_[col].kind = kind;
  formats_[col].decimals = decimals;
}

EditGrid::ColKind EditGrid::ColumnKind(int col) const { return formats_.value(col).kind; }

int EditGrid::MaxLength(int col) const { return formats_.value(col).maxLength; }

// Measures a throwaway combo box filled with the list of row 0 and widens the column to fit it; a
// wider column is not narrowed.
void EditGrid::FitListColumn(int col) {
  if (!listFill || isColumnHidden(col)) return;
  QComboBox probe;
  probe.setFont(font());
  probe.addItems(listFill(0, col));
  setColumnWidth(col, std::max(columnWidth(col), probe.sizeHint().width()));
}

// A width of zero or less hides the column. Otherwise there are 1440 twips to the inch: at 96 dpi,
// 1500 twips give 1500 * 96 / 1440 = 100 pixels, and 8 pixels are the least.
void EditGrid::SetColWidthTwips(int col, int twips) {
  if (twips <= 0) {
    setColumnHidden(col, true);
    return;
  }
  setColumnHidden(col, false);
  setColumnWidth(col, std::max(8, twips * logicalDpiX() / 1440));
}

void EditGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  if (col < 0 || col >= formats_.size()) return;
  formats_[col].alignment = alignment;
  model_->SetAlignment(col, alignment);
}

void EditGrid::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

// ---- rows and cells -----------------------------------------------------------

int EditGrid::rowCount() const { return model_->rowCount(); }

int EditGrid::columnCount() const { return model_->columnCount(); }

void EditGrid::setCurrentCell(int row, int col) {
  // Between BeginLoad and EndLoad requests to move the cursor are dropped.
  if (model_->Loading()) return;
  setCurrentIndex(model_->index(row, col));
}

QList<QTableWidgetSelectionRange> EditGrid::selectedRanges() const {
  QList<QTableWidgetSelectionRange> out;
  if (!selectionModel()) return out;
  for (const QItemSelectionRange& r : selectionModel()->selection())
    out << QTableWidgetSelectionRange(r.top(), r.left(), r.bottom(), r.right());
  return out;
}

QModelIndex EditGrid::item(int row, int col) const { return model_->index(row, col); }

// Inserts at `at`, or appends when that is negative or past the end, and answers the row used.
// Texts beyond the last column are cut off.
int EditGrid::AddItem(const QStringList& cells, int at) {
  const int row = (at < 0 || at > rowCount()) ? rowCount() : at;
  model_->InsertRow(row, cells.mid(0, columnCount()));
  // A changed line at or below the insertion moves down by one, and its mark must follow: pending
  // row 3 becomes 4 after an insert at 3.
  if (pendingRow_ >= row) ++pendingRow_;
  return row;
}

int EditGrid::AddRow(const QString& firstText, const QList<QColor>& colors) {
  const int row = AddItem({firstText});
  for (int c = 0; c < colors.size() && c < columnCount(); ++c)
    if (colors[c].isValid()) SetCellColor(row, c, colors[c]);
  return row;
}

void EditGrid::RemoveRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  // Calls the base class directly, since the grid's own closeEditor keeps an editor with refused
  // text open. The typed text is discarded.
  if (openEditor_) QTableView::closeEditor(openEditor_, QAbstractItemDelegate::RevertModelCache);
  // The mark goes with its line, and moves up by one if a line above it is removed.
  if (pendingRow_ == row) {
    pendingRow_ = -1;
  } else if (pendingRow_ > row) {
    --pendingRow_;
  }
  // Removing the row can move the cursor. guard_ makes currentChanged skip its checks, which would
  // otherwise run while the rows are changing.
  guard_ = true;
  model_->RemoveRow(row);
  guard_ = false;
}

void EditGrid::Clear() {
  if (openEditor_) QTableView::closeEditor(openEditor_, QAbstractItemDelegate::RevertModelCache);
  // The old rows are going, so an unchecked line is forgotten without asking rowCheck.
  pendingRow_ = -1;
  guard_ = true;
  model_->Clear();
  guard_ = false;
}

void EditGrid::BeginLoad() {
  // Must come first: it closes the editor and drops the pending mark while the old rows still
  // exist.
  Clear();
  model_->BeginLoad();
}

void EditGrid::EndLoad() {
  guard_ = true;
  model_->EndLoad();
  guard_ = false;
}

QString EditGrid::Text(int row, int col) const {
  if (col >= columnCount()) return {};
  return model_->Text(row, col);
}

// Writes without cellCheck and does not mark the line as changed, so texts set by the program
// cause no rowCheck. Cells outside the grid are ignored.
void EditGrid::SetText(int row, int col, const QString& text) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  model_->SetText(row, col, text);
}

QStringList EditGrid::RowTexts(int row) const { return model_->RowTexts(row); }

qint64 EditGrid::RowData(int row) const { return row >= 0 && row < rowCount() ? model_->RowData(row) : 0; }

void EditGrid::SetRowData(int row, qint64 value) {
  if (row < 0 || row >= rowCount() || columnCount() == 0) return;
  model_->SetRowData(row, value);
}

void EditGrid::SetRowVisible(int row, bool visible) { setRowHidden(row, !visible); }

// ---- read-only cells by colour ----------------------------------------------------

QColor EditGrid::LockedColor(int i) const {
  return i >= 0 && i < lockColors_.size() ? QColor(lockColors_[i]) : QColor();
}

// The text colour follows from the highlight: yellow has a grey value of 215 and gets black text,
// dark blue (0, 0, 128) has 20 and gets white.
void EditGrid::SetHighlightColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Highlight, color);
  p.setColor(QPalette::Inactive, QPalette::Highlight, color);
  // The selected text must stay readable: dark on a light highlight, white
  // on a dark one (luma after ITU-R BT.601, the grey a reader perceives).
  const QColor text = qGray(color.rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
  p.setColor(QPalette::HighlightedText, text);
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  setPalette(p);
}

void EditGrid::SetRowPosition(int row, int to) {
  if (row < 0 || to < 0 || row >= rowCount() || to >= rowCount() || row == to) return;
  if (openEditor_) QTableView::closeEditor(openEditor_, QAbstractItemDelegate::RevertModelCache);
  // The hidden flag belongs to the row position in the view, not to the model's row. It is taken
  // off here and put back at the target, or another line would end up hidden.
  const bool hidden = isRowHidden(row);
  setRowHidden(row, false);
  guard_ = true;
  model_->MoveRow(row, to);
  guard_ = false;
  setRowHidden(to, hidden);
  // The row number no longer fits after the move, so the mark is dropped.
  pendingRow_ = -1;
}

void EditGrid::AddLockColor(const QColor& color) {
  if (!lockColors_.contains(color.rgb())) lockColors_.append(color.rgb());
}

void EditGrid::SetCellColor(int row, int col, const QColor& color) {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
  // 0 stands for no colour. No real colour collides with it, because rgb() sets the alpha byte:
  // black is stored as 0xff000000.
  model_->SetCellRgb(row, col, color.isValid() ? color.rgb() : 0);
}

QColor EditGrid::CellColor(int row, int col) const {
  const QRgb rgb = model_->CellRgb(row, col);
  return rgb ? QColor(rgb) : QColor(Qt::white);
}

bool EditGrid::IsCellLocked(int row, int col) const {
  const QRgb rgb = model_->CellRgb(row, col);
  // A cell without colour is not locked, even if white, which CellColor answers for it, is a lock
  // colour.
  return rgb && lockColors_.contains(rgb);
}

// Decides both whether an editor may open and where MoveToNextCell may stop, so hidden rows and
// columns count as not editable.
bool EditGrid::isEditable(int row, int col) const {
  if (readOnly_ || row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return false;
  if (isColumnHidden(col) || isRowHidden(row)) return false;
  if (formats_.value(col).kind == ColKind::ReadOnly) return false;
  return !IsCellLocked(row, col);
}

// ---- sorting -------------------------------------------------------------------------

void EditGrid::SortRows(int fromCol, int toCol) {
  if (openEditor_) QTableView::closeEditor(openEditor_, QAbstractItemDelegate::RevertModelCache);
  const int n = rowCount();
  const auto rows = static_cast<size_t>(n);
  std::vector<QString> keys(rows);
  std::vector<int> order(rows);
  std::vector<bool> hidden(rows);
  for (int r = 0; r < n; ++r) {
    // The low character between the columns makes a short text sort before its longer forms:
    // "A","Z" comes before "AB","A", while plainly joined "AZ" would come after "ABA". The
    // comparison is by text, so "10" stands before "9".
    for (int c = fromCol; c <= toCol && c < columnCount(); ++c) keys[size_t(r)] += Text(r, c) + QChar(1);
    order[size_t(r)] = r;
    hidden[size_t(r)] = isRowHidden(r);
  }
  // Lines with equal keys keep their present order. Afterwards order[i] is the old number of the
  // line that comes to stand at i.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
  guard_ = true;
  model_->Reorder(order);
  // Hidden flags stay with the view's positions, so each is set anew from the old row of the line
  // now standing there.
  for (int r = 0; r < n; ++r) setRowHidden(r, hidden[size_t(order[size_t(r)])]);
  guard_ = false;
  pendingRow_ = -1;
}

// ---- editing --------------------------------------------------------------------------

bool EditGrid::storeChecked(int row, int col, QString text) {
  // Checked again here because text from AcceptText has not been through the editor's validator.
  // An empty text is left to cellCheck.
  if (formats_.value(col).kind == ColKind::Number && !text.isEmpty() &&
      !NumberPattern(formats_.value(col).decimals).match(text).hasMatch())
    return false;
  bool ok = true;
  if (cellCheck) {
    // The check may show a message box, which takes the focus from the editor. While checking_ is
    // set, commitData and closeEditor return at once and currentChanged skips its checks, so the
    // edit is neither ended nor checked a second time.
    checking_ = true;
    ok = cellCheck(row, col, text);
    checking_ = false;
  }
  if (!ok) return false;
  // Compared before storing. An unchanged text does not mark the line for rowCheck, but afterEdit
  // is still sent, with changed false.
  const bool changed = Text(row, col) != text;
  SetText(row, col, text);
  if (changed) pendingRow_ = row;
  emit afterEdit(row, col, changed);
  return true;
}

void EditGrid::commitData(QWidget* editor) {
  // Ignores calls during a check and calls for an editor that is no longer the open one.
  if (checking_ || editor != openEditor_) return;
  const int row = editor->property("gridRow").toInt();
  const int col = editor->property("gridCol").toInt();
  // The outcome is kept for closeEditor, which the delegate asks for right after the commit;
  // commitData itself has no way to answer.
  editRefused_ = !storeChecked(row, col, EditorText(editor));
}

void EditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (checking_) return;
  // Cancelling with Escape arrives as RevertModelCache and gets through, so the user can always
  // leave a refused text.
  if (editRefused_ && hint != QAbstractItemDelegate::RevertModelCache) {
    // The refused text stays in the editor for correction.
    editor->setFocus();
    return;
  }
  editRefused_ = false;
  // Enter arrives as SubmitModelCache and Tab as EditNextItem. Both go on through MoveToNextCell,
  // which passes over cells that cannot be edited, where the base class would simply take the
  // neighbour.
  if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    MoveToNextCell();
    return;
  }
  QTableView::closeEditor(editor, hint);
}

bool EditGrid::checkPendingRow(int& errorCol) {
  // No changed line, nothing to check. errorCol comes in as the column to fall back on; callers
  // test its range before they move the cursor there.
  if (pendingRow_ < 0) return true;
  bool ok = true;
  if (rowCheck) {
    checking_ = true;
    ok = rowCheck(pendingRow_, errorCol);
    checking_ = false;
  }
  // A line that passed is not checked again until another edit changes it. A refused one stays
  // marked, so the next attempt to leave it runs the check again.
  if (ok) pendingRow_ = -1;
  return ok;
}

// Ends all editing, for instance before the window saves: first the open cell, then the changed
// line. The order matters, because storing the cell can be what marks the line. On kRefused the
// cursor or the focus is at the place to correct.
int EditGrid::EndEdit() {
  if (openEditor_) {
    commitData(openEditor_);
    if (editRefused_) {
      openEditor_->setFocus();
      return kRefused;
    }
    QTableView::closeEditor(openEditor_, QAbstractItemDelegate::NoHint);
  }
  int errorCol = currentColumn();
  const int row = pendingRow_;
  if (!checkPendingRow(errorCol)) {
    // The cursor may stand on another line. guard_ lets it go back to the refused one without
    // starting the checks anew.
    guard_ = true;
    setCurrentCell(row, errorCol >= 0 && errorCol < columnCount() ? errorCol : 0);
    guard_ = false;
    return kRefused;
  }
  return kDone;
}

void EditGrid::DropEdit() {
  if (!openEditor_) return;
  // Clears an earlier refusal along with the text. pendingRow_ stays, since other cells of the
  // line may have been changed and still need rowCheck.
  editRefused_ = false;
  QTableView::closeEditor(openEditor_, QAbstractItemDelegate::RevertModelCache);
}

// Stores a text that does not come from the editor, under the same checks as a typed one. Unlike
// isEditable it allows hidden rows and columns.
bool EditGrid::AcceptText(int row, int col, const QString& text) {
  if (readOnly_ || row < 0 || row >= rowCount() || col < 0 || col >= columnCount() ||
      formats_.value(col).kind == ColKind::ReadOnly || IsCellLocked(row, col))
    return false;
  // An editor open on this very cell is closed first and its text dropped; left open, it would
  // later write its old text over the new one. Editors on other cells stay open.
  if (openEditor_ && openEditor_->property("gridRow").toInt() == row &&
      openEditor_->property("gridCol").toInt() == col) {
    editRefused_ = false;
    QTableView::closeEditor(openEditor_, QAbstractItemDelegate::RevertModelCache);
  }
  return storeChecked(row, col, text);
}

void EditGrid::MoveToNextCell() {
  int row = currentRow();
  int col = currentColumn();
  // Without a current cell the column is -1 as well, so the search begins at the first cell of row
  // 0.
  if (row < 0) row = 0;
  for (int r = row; r < rowCount(); ++r) {
    for (int c = (r == row ? col + 1 : 0); c < columnCount(); ++c) {
      if (isEditable(r, c)) {
        setCurrentCell(r, c);
        return;
      }
    }
  }
  // No editable cell is left, so the window is asked for a new line. It may decline; only a grown
  // row count shows that a line came, and its number is then the old count.
  const int before = rowCount();
  emit newRowRequest();
  if (rowCount() > before) {
    for (int c = 0; c < columnCount(); ++c) {
      if (isEditable(before, c)) {
        setCurrentCell(before, c);
        return;
      }
    }
  }
}

bool EditGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // An index that is not valid is left to the base class.
  if (index.isValid() && !isEditable(index.row(), index.column())) return false;
  return QTableView::edit(index, trigger, event);
}

void EditGrid::keyPressEvent(QKeyEvent* event) {
  const int row = currentRow();
  const int col = currentColumn();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // During an edit Enter belongs to the delegate, which commits the text first.
      if (state() != EditingState) {
        MoveToNextCell();
        return;
      }
      break;
    case Qt::Key_F2:
      if (ColumnKind(col) == ColKind::Reference && row >= 0) {
        emit cellReference(row, col);
        return;
      }
      break;
    case Qt::Key_Down:
      // Also true in an empty grid, where row and rowCount() - 1 are both -1, so Down asks for the
      // first line. The column is then -1 too, and max turns it into 0.
      if (row == rowCount() - 1 && state() != EditingState) {
        const int before = rowCount();
        emit newRowRequest();
        if (rowCount() > before) setCurrentCell(before, std::max(col, 0));
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

void EditGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) emit contextRequested(event->globalPosition().toPoint());
  QTableView::mouseReleaseEvent(event);
}

void EditGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Moves made by the grid itself, or during a check, pass without being checked.
  if (guard_ || checking_) {
    QTableView::currentChanged(current, previous);
    return;
  }
  // The open editor must pass its check before the cursor may go.
  if (openEditor_ && previous.isValid()) {
    commitData(openEditor_);
    if (editRefused_) {
      // Qt has already moved the cursor. Going back calls this method again, and guard_ keeps that
      // inner call from committing the refused text once more.
      guard_ = true;
      setCurrentIndex(previous);
      guard_ = false;
      openEditor_->setFocus();
      return;
    }
    QTableView::closeEditor(openEditor_, QAbstractItemDelegate::NoHint);
  }
  // Moving within a line asks for no rowCheck. This comes after the commit above, which may only
  // now have marked the line as changed.
  if (previous.isValid() && current.row() != previous.row() && pendingRow_ == previous.row()) {
    int errorCol = previous.column();
    if (!checkPendingRow(errorCol)) {
      guard_ = true;
      // Back to the line left, at the column the check named, or at the former column if that one
      // does not exist.
      setCurrentCell(previous.row(),
                     errorCol >= 0 && errorCol < columnCount() ? errorCol : previous.column());
      guard_ = false;
      return;
    }
  }
  QTableView::currentChanged(current, previous);
}
