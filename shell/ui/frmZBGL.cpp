// The book management window.
#include "shell/ui/frmZBGL.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookframe/ui/frmRpt.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

// Shows the names held by list_ and acts on the chosen one through report_; both work on the
// connection of env. A row change puts the entry's id into list_.CurrentId, and the open and
// delete handlers copy it to report_.ReportId before they act. Refresh() comes last because it
// needs the list widget.
frmZBGL::frmZBGL(LedgerEnv& env, QString userId, bool userFlag, QString company, QString userName,
                 QWidget* parent)
    : QDialog(parent),
      env_(env),
      list_(env.Conn(), QStringLiteral("GL")),
      report_(env.Conn(), QStringLiteral("GL"), &env.WorkDb()),
      company_(std::move(company)),
      userName_(std::move(userName)) {
  setObjectName(QStringLiteral("frmZBGL"));
  setWindowTitle(QStringLiteral("账簿"));
  PubMod1::SetFormIcon(this);
  report_.UserId = std::move(userId);
  report_.UserFlag = userFlag;
  auto* top = new QVBoxLayout(this);
  KVzbgl1 = new QListWidget(this);
  KVzbgl1->setObjectName(QStringLiteral("KVzbgl1"));
  top->addWidget(KVzbgl1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("新建表"), this);
  add->setObjectName(QStringLiteral("Command1"));
  auto* del = new QPushButton(QStringLiteral("删除表"), this);
  del->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(add);
  buttons->addWidget(del);
  buttons->addStretch();
  top->addLayout(buttons);
  connect(add, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(del, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(KVzbgl1, &QListWidget::itemDoubleClicked, this, [this] { OpenChosen(); });
  // The row can index Entries() directly because Refresh() adds one item per entry in the same
  // order. Row -1, sent when no row is current, clears the id.
  connect(KVzbgl1, &QListWidget::currentRowChanged, this, [this](int row) {
    list_.CurrentId =
        row >= 0 && row < list_.Entries().size() ? QString::number(list_.Entries()[row].id) : QString();
  });
  Refresh();
}

void frmZBGL::Refresh() {
  try {
    list_.Refresh();
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    ZwMain::MsgBox(QMessageBox::Information, e.Text(), ZwMain::kCaptionInfo, this);
  }
  // Emptying the widget can trigger the row handler above, so the id is cleared after it and no
  // earlier choice survives the rebuild. After a failed read the widget is filled from whatever
  // entries list_ holds.
  KVzbgl1->clear();
  list_.CurrentId.clear();
  for (const CustomTables::Entry& e : list_.Entries()) KVzbgl1->addItem(e.name);
}

// The caller sets ReportId first. The table window is modal, so the list is read again only once
// it has closed, which picks up tables added or renamed there.
void frmZBGL::showReport() {
  // A table the report store cannot open leaves the list as it was.
  try {
    if (!report_.OpenReport()) return;
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    ZwMain::MsgBox(QMessageBox::Information, e.Text(), ZwMain::kCaptionInfo, this);
    return;
  }
  frmRpt rpt(report_, company_, userName_, this);
  rpt.exec();
  Refresh();
}

// The same report_ object serves each table in turn, so the id is set to -1 for a new table and
// the name left by the previous one is cleared.
void frmZBGL::Command1_Click() {
  report_.GroupId = list_.NewTableGroup().toInt();
  report_.ReportId = -1;
  report_.ReportName.clear();
  showReport();
}

// With no row chosen CurrentId is empty and toInt() gives 0. The list is read again even after an
// error, so it shows the stored state.
void frmZBGL::Command2_Click() {
  report_.ReportId = list_.CurrentId.toInt();
  try {
    report_.DeleteReport(true);
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    ZwMain::MsgBox(QMessageBox::Information, e.Text(), ZwMain::kCaptionInfo, this);
  }
  Refresh();
}

void frmZBGL::OpenChosen() {
  report_.ReportId = list_.CurrentId.toInt();
  showReport();
}
