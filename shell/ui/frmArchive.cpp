// The archive maintenance window over ArchiveEditor.
#include "shell/ui/frmArchive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ui/ArchiveRowsModel.h"

using ArchiveEditor::FieldType;

frmArchive::frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, QWidget* parent)
    : frmArchive(kind, conn, ArchiveWriter::Schemes{}, QString(), true, parent) {}

frmArchive::frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, const ArchiveWriter::Schemes& schemes,
                       const QString& scope, bool editable, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      conn_(conn),
      schemes_(schemes),
      scope_(scope),
      editable_(editable),
      fields_(ArchiveEditor::Fields(kind)) {
  build();
  Reload();
}

void frmArchive::build() {
  setObjectName(QStringLiteral("frmArchive"));
  setWindowTitle(scope_.isEmpty() ? ArchiveEditor::Title(kind_)
                                  : ArchiveEditor::Title(kind_) + QStringLiteral(" - ") + scope_);
  const QString parentCaption = ArchiveEditor::ParentCaption(kind_);
  QStringList heads = {ArchiveEditor::CodeCaption(kind_), ArchiveEditor::NameCaption(kind_)};
  if (!parentCaption.isEmpty()) heads << parentCaption;
  for (const ArchiveEditor::Field& f : fields_) heads << f.caption;
  rows_ = new ArchiveRowsModel(heads, !parentCaption.isEmpty(), fields_, this);
  Grid = new QTableView(this);
  Grid->setModel(rows_);
  // Row numbers would count the rows read, not the records' places.
  Grid->verticalHeader()->setVisible(false);
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setColumnHidden(1, ArchiveEditor::NameCaption(kind_).isEmpty());

  txtCode = new QLineEdit(this);
  txtName = new QLineEdit(this);
  txtParent = new QLineEdit(this);
  auto* form = new QGridLayout;
  int cell = 0;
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
        if (f.optional) combo->addItem(QString());
        combo->addItems(f.choices);
        editor = combo;
        break;
      }
    }
    editor->setObjectName(f.key);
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
    connect(b, &QPushButton::clicked, this, [this, i] { OpenChild(i); });
    cmdChildren << b;
    buttons->addWidget(b);
  }
  buttons->addStretch();
  buttons->addWidget(cmdExit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid, 1);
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
  connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmArchive::showCurrent);
  // Scrolled to the top of a run that starts further down, the part before
  // it is read and the rows in sight stay where they were.
  connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value != Grid->verticalScrollBar()->minimum() || !rows_->CanFetchBefore()) return;
    const int put = rows_->FetchBefore();
    Grid->verticalScrollBar()->setValue(value + put);
  });
  resize(fields_.size() > 4 ? 900 : 560, fields_.size() > 4 ? 600 : 460);
}

frmArchive::~frmArchive() { Grid->verticalScrollBar()->disconnect(this); }

namespace {
// Runs one command; a refusal or a database failure becomes a message.
template <typename F>
bool Try(QWidget* owner, F&& work) {
  try {
    work();
    return true;
  } catch (const ArchiveError& e) {
    ZwMain::MsgBox(QMessageBox::Warning, e.Text(), ZwMain::kCaptionInfo, owner);
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, owner);
  }
  return false;
}
}  // namespace

void frmArchive::Reload() {
  // The record worked on stays the current one.
  const QString keep = txtCode->text().trimmed();
  const bool read = Try(this, [&] {
    if (ArchiveEditor::ListedByCode(kind_)) {
      rows_->SetReader([this](const QString& code, int limit, bool before) {
        QList<ArchiveEditor::Row> part;
        // A failure further on ends the list where it stands, said once.
        Try(this, [&] {
          part = before ? ArchiveEditor::ListBefore(conn_, kind_, scope_, code, limit)
                        : ArchiveEditor::ListAfter(conn_, kind_, scope_, code, limit);
        });
        return part;
      });
    } else {
      rows_->SetAll(ArchiveEditor::List(conn_, kind_, scope_));
    }
  });
  if (!read) rows_->SetAll({});
  if (keep.isEmpty()) return;
  if (read && RowOf(keep) < 0 && ArchiveEditor::ListedByCode(kind_)) rows_->OpenAt(keep);
  SetCurrentRow(RowOf(keep));
}

void frmArchive::refresh(const QString& code, bool removed) {
  if (!ArchiveEditor::ListedByCode(kind_)) {
    Reload();
    return;
  }
  QList<ArchiveEditor::Row> around;
  if (!Try(this, [&] { around = ArchiveEditor::ListAround(conn_, kind_, scope_, code); })) return;
  rows_->Refresh(around, removed ? code : QString());
  if (removed) return;
  // A record beyond the rows held: the list moves to it.
  if (RowOf(code) < 0) rows_->OpenAt(code);
  SetCurrentRow(RowOf(code));
}

int frmArchive::RowCount() const { return rows_->rowCount(); }

QString frmArchive::CodeAt(int row) const { return rows_->Code(row); }

int frmArchive::RowOf(const QString& code) const { return rows_->RowOf(code); }

void frmArchive::SetCurrentRow(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  const QModelIndex at = rows_->index(row, 0);
  Grid->selectionModel()->setCurrentIndex(at,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  Grid->scrollTo(at);
}

QString frmArchive::currentCode() const {
  const QModelIndex at = Grid->currentIndex();
  return at.isValid() ? rows_->Code(at.row()) : QString();
}

void frmArchive::showCurrent() {
  const QModelIndex at = Grid->currentIndex();
  if (!at.isValid()) return;
  const int r = at.row();
  txtCode->setText(rows_->Value(r, 0));
  txtName->setText(rows_->Value(r, 1));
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
  const bool ok = Try(this, [&] { ArchiveEditor::Add(conn_, schemes_, kind_, row, scope_); });
  if (ok) refresh(row.code.trimmed(), false);
  return ok;
}

bool frmArchive::EditRecord() {
  const QString code = currentCode();
  if (!editable_ || code.isEmpty()) return false;
  const ArchiveEditor::Row row = formRow();
  const bool ok = Try(this, [&] { ArchiveEditor::Update(conn_, kind_, code, row, scope_); });
  if (ok) refresh(code, false);
  return ok;
}

bool frmArchive::DeleteRecord() {
  const QString code = currentCode();
  if (!editable_ || code.isEmpty()) return false;
  const bool ok = Try(this, [&] { ArchiveEditor::Remove(conn_, kind_, code, scope_); });
  if (ok) refresh(code, true);
  return ok;
}

bool frmArchive::OpenChild(int index) {
  const QList<ArchiveEditor::Child> children = ArchiveEditor::Children(kind_);
  const QString code = currentCode();
  if (index < 0 || index >= children.size() || code.isEmpty()) return false;
  frmArchive child(children[index].kind, conn_, schemes_, code, editable_, this);
  child.exec();
  return true;
}
