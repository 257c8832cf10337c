// The archive maintenance window over ArchiveEditor.
#include "shell/ui/frmArchive.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "outside/DbConnection.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ui/ArchiveRowsModel.h"

using ArchiveEditor::FieldType;

namespace {

// The list, whose keyboard search is the window's find: the keys typed in
// quick succession make one code, handed over whole at each key.
class ArchiveGrid : public QTableView {
 public:
  using QTableView::QTableView;
  // The window sets this to its own SeekCode. While it is empty, keys typed in the list search
  // nothing, and the window's destructor empties it because the function refers to the window.
  std::function<void(const QString&)> sought;

  void keyboardSearch(const QString& search) override {
    if (search.isEmpty() || !sought) return;
    // The code starts anew at the first key, after a pause longer than the application's key
    // interval, or once fresh_ has been set. Typed quickly, 1, 0 and 2 are sought as "1", "10" and
    // "102"; a 5 typed after a pause is sought as "5".
    if (fresh_ || !lastKey_.isValid() || lastKey_.elapsed() > QApplication::keyboardInputInterval())
      typed_.clear();
    typed_ += search;
    fresh_ = false;
    sought(typed_);
    // The pause that ends a code is the user's, not the time the find took.
    lastKey_.start();
  }

 protected:
  // Ctrl+Home and Ctrl+End go to the first and last record, the column in
  // sight staying where it is (the rows are what the list selects).
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    const int rows = model() ? model()->rowCount() : 0;
    if ((action == MoveHome || action == MoveEnd) && (modifiers & Qt::ControlModifier) && rows > 0) {
      // With no current cell the move lands in column 0. An empty list goes to the base class
      // instead, since rows - 1 would be -1 there.
      const int col = currentIndex().isValid() ? currentIndex().column() : 0;
      return model()->index(action == MoveHome ? 0 : rows - 1, col);
    }
    return QTableView::moveCursor(action, modifiers);
  }
  // A key that moves (Home, End, an arrow) or a click ends the code typed.
  void keyPressEvent(QKeyEvent* e) override {
    // The mark holds until the next key that is searched for, so a code begun before an arrow key
    // is not continued after it.
    if (e->text().isEmpty() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) fresh_ = true;
    QTableView::keyPressEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    fresh_ = true;
    QTableView::mousePressEvent(e);
  }

 private:
  QString typed_;
  // Not valid until the first search has run, which is why keyboardSearch asks isValid before it
  // asks for the elapsed time.
  QElapsedTimer lastKey_;
  bool fresh_ = true;
};

}  // namespace

frmArchive::frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, QWidget* parent)
    : frmArchive(kind, conn, ArchiveWriter::Schemes{}, QString(), true, parent) {}

// The connection is kept by reference and has to outlive the window: besides the commands, the
// list's readers use it whenever more rows are wanted.
frmArchive::frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, const ArchiveWriter::Schemes& schemes,
                       const QString& scope, bool editable, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      conn_(conn),
      schemes_(schemes),
      scope_(scope),
      editable_(editable),
      byCode_(ArchiveEditor::ListedByCode(kind)),
      fields_(ArchiveEditor::Fields(kind)) {
  // Reload reads the code box and fills the model, and both are made by build. The box is still
  // empty at this point, so the first Reload makes no row current.
  build();
  Reload();
}

void frmArchive::build() {
  setObjectName(QStringLiteral("frmArchive"));
  setWindowTitle(scope_.isEmpty() ? ArchiveEditor::Title(kind_)
                                  : ArchiveEditor::Title(kind_) + QStringLiteral(" - ") + scope_);
  const QString parentCaption = ArchiveEditor::ParentCaption(kind_);
  // The columns are code, name, the parent if the kind has one, then the fields in the order of
  // fields_. showCurrent works out its column numbers from this order, so the two must change
  // together.
  QStringList heads = {ArchiveEditor::CodeCaption(kind_), ArchiveEditor::NameCaption(kind_)};
  if (!parentCaption.isEmpty()) heads << parentCaption;
  for (const ArchiveEditor::Field& f : fields_) heads << f.caption;
  rows_ = new ArchiveRowsModel(heads, !parentCaption.isEmpty(), fields_, this);
  auto* grid = new ArchiveGrid(this);
  grid->sought = [this](const QString& typed) { SeekCode(typed); };
  Grid = grid;
  Grid->setModel(rows_);
  Grid->verticalHeader()->setVisible(false);
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->horizontalHeader()->setStretchLastSection(true);
  // The name column is hidden rather than left out, so the columns after it keep their numbers for
  // kinds without names.
  Grid->setColumnHidden(1, ArchiveEditor::NameCaption(kind_).isEmpty());

  txtCode = new QLineEdit(this);
  txtName = new QLineEdit(this);
  txtParent = new QLineEdit(this);
  auto* form = new QGridLayout;
  int cell = 0;
  // Lays out caption and editor pairs three to a row, each pair taking two grid columns. The fifth
  // pair (cell 4) goes to row 1, with its caption in column 2 and its editor in column 3.
  auto place = [&](const QString& caption, QWidget* editor) {
    const int row = cell / 3;
    const int col = (cell % 3) * 2;
    form->addWidget(new QLabel(caption, this), row, col);
    form->addWidget(editor, row, col + 1);
    ++cell;
  };
  // A kind whose records are their code alone keeps the name column hidden.
  const bool named = !ArchiveEditor::NameCaption(kind_).isEmpty();
  place(ArchiveEditor::CodeCaption(kind_), txtCode);
  if (named)
    place(ArchiveEditor::NameCaption(kind_), txtName);
  else
    txtName->hide();
  if (!parentCaption.isEmpty())
    place(parentCaption, txtParent);
  else
    txtParent->hide();
  for (const ArchiveEditor::Field& f : fields_) {
    QWidget* editor = nullptr;
    switch (f.type) {
      case FieldType::Text: {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(f.computed);
        editor = edit;
        break;
      }
      case FieldType::Flag:
        editor = new QCheckBox(this);
        break;
      case FieldType::Choice: {
        auto* combo = new QComboBox(this);
        // The blank entry has to come first: clearForm and showCurrent fall back to entry 0, which
        // for an optional choice then means no value.
        if (f.optional) combo->addItem(QString());
        combo->addItems(f.choices);
        editor = combo;
        break;
      }
    }
    editor->setObjectName(f.key);
    // Kept in step with fields_: showCurrent and formRow pair editor f with field f by index
    // alone.
    fieldEditors << editor;
    place(f.caption, editor);
  }

  cmdAdd = new QPushButton(QStringLiteral("增加(&A)"), this);
  cmdEdit = new QPushButton(QStringLiteral("修改(&E)"), this);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出(&X)"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel}) buttons->addWidget(b);
  const QList<ArchiveEditor::Child> children = ArchiveEditor::Children(kind_);
  for (int i = 0; i < children.size(); ++i) {
    auto* b = new QPushButton(children[i].caption, this);
    // The button carries the index of its child, not the child itself; OpenChild asks for the same
    // list again and looks it up there.
    connect(b, &QPushButton::clicked, this, [this, i] { OpenChild(i); });
    cmdChildren << b;
    buttons->addWidget(b);
  }
  buttons->addStretch();
  buttons->addWidget(cmdExit);
  notFound_ = new QLabel(this);
  notFound_->setObjectName(QStringLiteral("lblNotFound"));
  notFound_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
  notFound_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid, 1);
  layout->addWidget(notFound_);
  layout->addLayout(form);
  layout->addLayout(buttons);

  const bool adds = editable_ && ArchiveEditor::AddsAllowed(kind_);
  cmdAdd->setEnabled(adds);
  cmdDel->setEnabled(adds);
  cmdEdit->setEnabled(editable_ && named);
  connect(cmdAdd, &QPushButton::clicked, this, &frmArchive::AddRecord);
  connect(cmdEdit, &QPushButton::clicked, this, &frmArchive::EditRecord);
  connect(cmdDel, &QPushButton::clicked, this, &frmArchive::DeleteRecord);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
  // The selection model comes into being with setModel, so this connection must follow it. It is
  // also made after the form's editors exist, since showCurrent writes to them.
  connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmArchive::showCurrent);
  resize(fields_.size() > 4 ? 900 : 560, fields_.size() > 4 ? 600 : 460);
}

frmArchive::~frmArchive() {
  // This cuts the connection to showCurrent while the form's members still exist; the grid itself
  // is deleted later, as a child of the window.
  Grid->selectionModel()->disconnect(this);
  static_cast<ArchiveGrid*>(Grid)->sought = nullptr;
}

namespace {
// Runs one command; a refusal or a database failure becomes a message.
// `refused` tells the archive's refusal from a failure of the database.
template <typename F>
bool Try(QWidget* owner, F&& work, bool* refused = nullptr) {
  try {
    work();
    return true;
  } catch (const ArchiveError& e) {
    // Written on a refusal and left alone otherwise, so the caller has to start it at false. False
    // from Try with the flag still false means the database failed.
    if (refused) *refused = true;
    ZwMain::MsgBox(QMessageBox::Warning, e.Text(), ZwMain::kCaptionInfo, owner);
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, owner);
  }
  return false;
}
}  // namespace

void frmArchive::Reload() {
  // The record worked on stays the current one.
  const QString keep = boxCode();
  notFound_->hide();
  const bool read = Try(this, [&] {
    if (byCode_) {
      // Read while the list paints: a failure is said once the painting is
      // over, and the part stays empty until the list is read again.
      const auto guarded = [this](auto read) -> ArchiveRowsModel::Reader::Rows {
        try {
          return read();
        } catch (const DbError& e) {
          // A message box runs its own event loop, which must not start inside a paint. The window
          // is the timer's context, so the message is dropped if the window is gone by then, and
          // the text is copied because the exception ends with its handler.
          QTimer::singleShot(0, this, [this, text = e.Text()] {
            ZwMain::MsgBox(QMessageBox::Critical, text, ZwMain::kCaptionInfo, this);
          });
        } catch (const ArchiveError& e) {
          QTimer::singleShot(0, this, [this, text = e.Text()] {
            ZwMain::MsgBox(QMessageBox::Warning, text, ZwMain::kCaptionInfo, this);
          });
        }
        return std::nullopt;
      };
      ArchiveRowsModel::Reader reader;
      // The count has no guard of its own: an error goes on to the caller, and the Try around this
      // block reports it when the count is read here.
      reader.count = [this] { return ArchiveEditor::Count(conn_, kind_, scope_); };
      // The guard is copied into the reader because the reader outlives this call. The inner
      // function may refer to the arguments, since the guard runs it before returning.
      reader.rowsAt = [this, guarded](int position, int limit) {
        return guarded([&] { return ArchiveEditor::ListAt(conn_, kind_, scope_, position, limit); });
      };
      reader.rowsFrom = [this, guarded](const QString& code, int limit) {
        return guarded([&] { return ArchiveEditor::ListFrom(conn_, kind_, scope_, code, limit); });
      };
      reader.rowsBefore = [this, guarded](const QString& code, int limit) {
        return guarded([&] { return ArchiveEditor::ListBefore(conn_, kind_, scope_, code, limit); });
      };
      rows_->SetReader(std::move(reader));
    } else {
      rows_->SetAll(ArchiveEditor::List(conn_, kind_, scope_));
    }
  });
  if (!read) rows_->SetAll({});
  // A code the archive no longer holds gives row -1, which SetCurrentRow ignores.
  if (!keep.isEmpty() && read) SetCurrentRow(RowOf(keep));
}

void frmArchive::reseat(const QString& code, bool refused) {
  if (!byCode_) {
    // Every record is listed: read again whole.
    const QScopedValueRollback<bool> keep(keepForm_, refused);
    // After a refusal keepForm_ is true during this call, so the row that Reload makes current
    // does not overwrite what was typed. The flag goes back to its former value on leaving.
    Reload();
    if (code.isEmpty() || RowOf(code) < 0) Grid->selectionModel()->clear();
    return;
  }
  ArchiveEditor::Found at;
  int place = -1;
  if (!Try(this, [&] {
        rows_->Reread();
        if (code.isEmpty()) return;
        at = ArchiveEditor::Seek(conn_, kind_, scope_, code);
        // The place is asked for when the code is no longer there, which after a successful
        // command means it was deleted. If any of these reads fails, the selection is left as it
        // is.
        if (at.code != code) place = ArchiveEditor::PositionOf(conn_, kind_, scope_, code);
      }))
    return;
  const QScopedValueRollback<bool> keep(keepForm_, refused);
  if (at.code == code && !code.isEmpty()) {
    // The model is given the place before the row becomes current, because the change of row makes
    // showCurrent ask for that row's values at once.
    rows_->ReadAround(at.position, at.code);
    SetCurrentRow(at.position);
  } else if (!refused && place >= 0 && rows_->rowCount() > 0) {
    // A deletion: the record after it takes its place (the one before, at
    // the end).
    SetCurrentRow(qMin(place, rows_->rowCount() - 1));
  } else {
    Grid->selectionModel()->clear();
  }
}

int frmArchive::RowCount() const { return rows_->rowCount(); }

QString frmArchive::CodeAt(int row) const { return rows_->Code(row); }

int frmArchive::RowsRead() const { return rows_->RowsHeld(); }

int frmArchive::RowOf(const QString& code) {
  if (code.isEmpty()) return -1;
  if (!byCode_) {
    const int row = rows_->FindHeld(code);
    // The search may answer with a longer code that merely begins with this one, so the code found
    // is compared before its row is accepted.
    return rows_->Code(row) == code ? row : -1;
  }
  // For a kind listed by code each call queries the database. A failure is shown as a message and
  // then looks like a code that is not there: -1.
  ArchiveEditor::Found at;
  if (!Try(this, [&] { at = ArchiveEditor::Seek(conn_, kind_, scope_, code); })) return -1;
  return at.code == code ? at.position : -1;
}

void frmArchive::SetCurrentRow(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  const QModelIndex at = rows_->index(row, 0);
  Grid->selectionModel()->setCurrentIndex(at,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Grid->scrollTo(at);
}

bool frmArchive::SeekCode(const QString& typed) {
  const QString text = typed.trimmed();
  // Blank input changes nothing: the selection, the form and any earlier message stay.
  if (text.isEmpty()) return false;
  int row = -1;
  QString foundCode;
  if (byCode_) {
    ArchiveEditor::Found at;
    // A find reads the archive as stored: what another station changed
    // since the list was read is seen.
    if (!Try(this, [&] {
          rows_->Reread();
          at = ArchiveEditor::Seek(conn_, kind_, scope_, text);
        }))
      return false;
    row = at.code.isEmpty() ? -1 : at.position;
    foundCode = at.code;
  } else {
    row = rows_->FindHeld(text);
  }
  if (row < 0) {
    Grid->selectionModel()->clear();
    // Edit and delete act on the code box, so it is emptied too; otherwise they would still name
    // the record shown before the failed find.
    clearForm();
    sayNotFound(text);
    return false;
  }
  // Hidden here as well as in showCurrent, because no change of row is signalled when the record
  // found is already the current one.
  notFound_->hide();
  if (byCode_) rows_->ReadAround(row, foundCode);
  SetCurrentRow(row);
  return true;
}

void frmArchive::sayNotFound(const QString& typed) {
  notFound_->setText(QStringLiteral("没有找到编码为[%1]的记录").arg(typed));
  notFound_->show();
}

// isHidden tells whether the label itself was hidden, so the text is reported even while the
// window is not on screen; isVisible would then say no.
QString frmArchive::NotFoundText() const { return notFound_->isHidden() ? QString() : notFound_->text(); }

QString frmArchive::currentCode() const {
  const QModelIndex at = Grid->currentIndex();
  return at.isValid() ? rows_->Code(at.row()) : QString();
}

QString frmArchive::boxCode() const { return txtCode->text().trimmed(); }

void frmArchive::clearForm() {
  for (QLineEdit* e : {txtCode, txtName, txtParent}) e->clear();
  for (QWidget* editor : fieldEditors) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
      edit->clear();
    else if (auto* check = qobject_cast<QCheckBox*>(editor))
      check->setChecked(false);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
      combo->setCurrentIndex(0);
  }
}

void frmArchive::showCurrent() {
  const QModelIndex at = Grid->currentIndex();
  // Clearing the selection arrives here with an invalid index and leaves the form as it is;
  // whoever wants it empty calls clearForm.
  if (!at.isValid() || keepForm_) return;
  notFound_->hide();
  const int r = at.row();
  txtCode->setText(rows_->Value(r, 0));
  txtName->setText(rows_->Value(r, 1));
  // With a parent the first field is column 3, after code, name and parent; without one it is
  // column 2. The name column counts even when hidden.
  const int fieldStart = txtParent->isHidden() ? 2 : 3;
  if (fieldStart > 2) txtParent->setText(rows_->Value(r, 2));
  for (int f = 0; f < fields_.size(); ++f) {
    const QString value = rows_->Value(r, fieldStart + f);
    if (auto* edit = qobject_cast<QLineEdit*>(fieldEditors[f]))
      edit->setText(value);
    else if (auto* check = qobject_cast<QCheckBox*>(fieldEditors[f]))
      check->setChecked(value == QLatin1String("1"));
    else if (auto* combo = qobject_cast<QComboBox*>(fieldEditors[f]))
      combo->setCurrentIndex(qMax(0, combo->findText(value)));
  }
}

ArchiveEditor::Row frmArchive::formRow() const {
  // The texts go over as typed, spaces included, while boxCode trims. The commands therefore use a
  // trimmed code to find the record again.
  ArchiveEditor::Row row{txtCode->text(), txtName->text(), txtParent->text(), {}};
  for (int f = 0; f < fields_.size(); ++f) {
    QString value;
    if (auto* edit = qobject_cast<QLineEdit*>(fieldEditors[f]))
      value = edit->text();
    else if (auto* check = qobject_cast<QCheckBox*>(fieldEditors[f]))
      value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (auto* combo = qobject_cast<QComboBox*>(fieldEditors[f]))
      value = combo->currentText();
    row.values.insert(fields_[f].key, value);
  }
  return row;
}

bool frmArchive::AddRecord() {
  if (!editable_) return false;
  const ArchiveEditor::Row row = formRow();
  bool refused = false;
  const bool ok = Try(
      this, [&] { ArchiveEditor::Add(conn_, schemes_, kind_, row, scope_); }, &refused);
  // After a database failure there is neither success nor refusal, and the list and the form stay
  // untouched.
  if (ok || refused) reseat(row.code.trimmed(), refused);
  return ok;
}

bool frmArchive::EditRecord() {
  if (!editable_) return false;
  // The record the 编码 box names, never the row in sight: a code typed
  // over is another record (refused when the archive does not hold it).
  const QString code = boxCode();
  // Read before the command, since reseat can move the current row and so refill the form.
  const ArchiveEditor::Row row = formRow();
  bool refused = false;
  const bool ok = Try(
      this, [&] { ArchiveEditor::Update(conn_, kind_, code, row, scope_); }, &refused);
  if (ok || refused) reseat(code, refused);
  return ok;
}

bool frmArchive::DeleteRecord() {
  if (!editable_) return false;
  const QString code = boxCode();
  bool refused = false;
  const bool ok = Try(
      this, [&] { ArchiveEditor::Remove(conn_, kind_, code, scope_); }, &refused);
  if (ok || refused) reseat(code, refused);
  return ok;
}

bool frmArchive::OpenChild(int index) {
  const QList<ArchiveEditor::Child> children = ArchiveEditor::Children(kind_);
  // Children belong to the row selected in the list, not to a code typed in the box. The code
  // becomes the child window's scope, and the child edits only if this window may.
  const QString code = currentCode();
  if (index < 0 || index >= children.size() || code.isEmpty()) return false;
  frmArchive child(children[index].kind, conn_, schemes_, code, editable_, this);
  child.exec();
  return true;
}
