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
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/ui/ZwMainUi.h"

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
  Grid = new QTableWidget(0, heads.size(), this);
  Grid->setHorizontalHeaderLabels(heads);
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
  connect(Grid, &QTableWidget::currentCellChanged, this, &frmArchive::showCurrent);
  resize(fields_.size() > 4 ? 900 : 560, fields_.size() > 4 ? 600 : 460);
}

void frmArchive::Reload() {
  // The record worked on stays the current one.
  const QString keep = txtCode->text().trimmed();
  Grid->setRowCount(0);
  try {
    const QList<ArchiveEditor::Row> rows = ArchiveEditor::List(conn_, kind_, scope_);
    const int fieldStart = ArchiveEditor::ParentCaption(kind_).isEmpty() ? 2 : 3;
    Grid->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
      Grid->setItem(r, 0, new QTableWidgetItem(rows[r].code));
      Grid->setItem(r, 1, new QTableWidgetItem(rows[r].name));
      if (fieldStart > 2) Grid->setItem(r, 2, new QTableWidgetItem(rows[r].parent));
      for (int f = 0; f < fields_.size(); ++f) {
        const QString value = rows[r].values.value(fields_[f].key);
        const bool flag = fields_[f].type == FieldType::Flag;
        auto* item = new QTableWidgetItem(
            flag ? (value == QLatin1String("1") ? QStringLiteral("√") : QString()) : value);
        item->setData(Qt::UserRole, value);
        Grid->setItem(r, fieldStart + f, item);
      }
      if (rows[r].code == keep) Grid->setCurrentCell(r, 0);
    }
  } catch (const ArchiveError& e) {
    ZwMain::MsgBox(QMessageBox::Warning, e.Text(), ZwMain::kCaptionInfo, this);
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}

QString frmArchive::currentCode() const {
  const int r = Grid->currentRow();
  return r >= 0 && Grid->item(r, 0) ? Grid->item(r, 0)->text() : QString();
}

void frmArchive::showCurrent() {
  const int r = Grid->currentRow();
  if (r < 0 || !Grid->item(r, 0)) return;
  txtCode->setText(Grid->item(r, 0)->text());
  txtName->setText(Grid->item(r, 1)->text());
  const int fieldStart = txtParent->isHidden() ? 2 : 3;
  if (fieldStart > 2) txtParent->setText(Grid->item(r, 2)->text());
  for (int f = 0; f < fields_.size(); ++f) {
    const QString value = Grid->item(r, fieldStart + f)->data(Qt::UserRole).toString();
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

bool frmArchive::AddRecord() {
  if (!editable_) return false;
  const ArchiveEditor::Row row = formRow();
  const bool ok = Try(this, [&] { ArchiveEditor::Add(conn_, schemes_, kind_, row, scope_); });
  if (ok) Reload();
  return ok;
}

bool frmArchive::EditRecord() {
  const QString code = currentCode();
  if (!editable_ || code.isEmpty()) return false;
  const ArchiveEditor::Row row = formRow();
  const bool ok = Try(this, [&] { ArchiveEditor::Update(conn_, kind_, code, row, scope_); });
  if (ok) Reload();
  return ok;
}

bool frmArchive::DeleteRecord() {
  const QString code = currentCode();
  if (!editable_ || code.isEmpty()) return false;
  const bool ok = Try(this, [&] { ArchiveEditor::Remove(conn_, kind_, code, scope_); });
  if (ok) Reload();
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
