// The archive maintenance window over ArchiveEditor.
#include "shell/ui/frmArchive.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "shell/ui/ZwMainUi.h"

frmArchive::frmArchive(ArchiveEditor::Kind kind, DbConnection& conn, QWidget* parent)
    : QDialog(parent), kind_(kind), conn_(conn) {
  setObjectName(QStringLiteral("frmArchive"));
  setWindowTitle(ArchiveEditor::Title(kind));
  const QString parentCaption = ArchiveEditor::ParentCaption(kind);
  Grid = new QTableWidget(0, parentCaption.isEmpty() ? 2 : 3, this);
  QStringList heads = {QStringLiteral("编码"), QStringLiteral("名称")};
  if (!parentCaption.isEmpty()) heads << parentCaption;
  Grid->setHorizontalHeaderLabels(heads);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->horizontalHeader()->setStretchLastSection(true);
  txtCode = new QLineEdit(this);
  txtName = new QLineEdit(this);
  txtParent = new QLineEdit(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("编码"), txtCode);
  form->addRow(QStringLiteral("名称"), txtName);
  if (!parentCaption.isEmpty())
    form->addRow(parentCaption, txtParent);
  else
    txtParent->hide();
  cmdAdd = new QPushButton(QStringLiteral("增加(&A)"), this);
  cmdEdit = new QPushButton(QStringLiteral("修改(&E)"), this);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出(&X)"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel, cmdExit}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(cmdAdd, &QPushButton::clicked, this, &frmArchive::AddRecord);
  connect(cmdEdit, &QPushButton::clicked, this, &frmArchive::RenameRecord);
  connect(cmdDel, &QPushButton::clicked, this, &frmArchive::DeleteRecord);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
  connect(Grid, &QTableWidget::currentCellChanged, this, &frmArchive::showCurrent);
  resize(520, 420);
  Reload();
}

void frmArchive::Reload() {
  Grid->setRowCount(0);
  try {
    const QList<ArchiveEditor::Row> rows = ArchiveEditor::List(conn_, kind_);
    Grid->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
      Grid->setItem(r, 0, new QTableWidgetItem(rows[r].code));
      Grid->setItem(r, 1, new QTableWidgetItem(rows[r].name));
      if (Grid->columnCount() > 2) Grid->setItem(r, 2, new QTableWidgetItem(rows[r].parent));
    }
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
  if (r < 0) return;
  txtCode->setText(Grid->item(r, 0)->text());
  txtName->setText(Grid->item(r, 1)->text());
  if (Grid->columnCount() > 2) txtParent->setText(Grid->item(r, 2)->text());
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
  const ArchiveEditor::Row row{txtCode->text(), txtName->text(), txtParent->text()};
  const bool ok = Try(this, [&] { ArchiveEditor::Add(conn_, ArchiveWriter::Schemes{}, kind_, row); });
  if (ok) Reload();
  return ok;
}

bool frmArchive::RenameRecord() {
  const QString code = currentCode();
  if (code.isEmpty()) return false;
  const bool ok = Try(this, [&] { ArchiveEditor::Rename(conn_, kind_, code, txtName->text()); });
  if (ok) Reload();
  return ok;
}

bool frmArchive::DeleteRecord() {
  const QString code = currentCode();
  if (code.isEmpty()) return false;
  const bool ok = Try(this, [&] { ArchiveEditor::Remove(conn_, kind_, code); });
  if (ok) Reload();
  return ok;
}
