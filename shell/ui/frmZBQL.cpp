// The book cleanup window.
#include "shell/ui/frmZBQL.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"

// Builds the window around one run mode: the list shows the entries BookCleanup gives for it, and
// Command1_Click() passes the same mode to the cleanup, so both describe the same run. The
// othersAtWork callback is only kept here and handed on then.
frmZBQL::frmZBQL(LedgerEnv& env, const QString& runMode, std::function<bool()> othersAtWork, QWidget* parent)
    : QDialog(parent), env_(env), runMode_(runMode), othersAtWork_(std::move(othersAtWork)) {
  setObjectName(QStringLiteral("frmZBQL"));
  setWindowTitle(QStringLiteral("账簿清理"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* label1 = new QLabel(
      QStringLiteral("账簿清理可以将本账套本年度已经录入的所有账务数据清空，但仍然保留所有公用目录的内"
                     "容。清空的数据库主要有："),
      this);
  label1->setWordWrap(true);
  top->addWidget(label1);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->addItems(BookCleanup::Entries(runMode_));
  top->addWidget(List1);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setVisible(false);
  ProBar1 = new QProgressBar(this);
  ProBar1->setObjectName(QStringLiteral("ProBar1"));
  // QProgressBar ignores a value outside its range, so the progress numbers sent by the cleanup
  // have to lie within 0 to 8.
  ProBar1->setRange(0, 8);
  ProBar1->setVisible(false);
  top->addWidget(Label2);
  top->addWidget(ProBar1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* run = new QPushButton(QStringLiteral("清理"), this);
  run->setObjectName(QStringLiteral("Command1"));
  auto* close = new QPushButton(QStringLiteral("不清理"), this);
  close->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(run);
  buttons->addWidget(close);
  top->addLayout(buttons);
  connect(run, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

BookCleanup::Result frmZBQL::Command1_Click() {
  WidgetReporter reporter(this);
  // The label and bar are revealed only for the mode ZW. In other modes the callback below still
  // sets them, but they stay hidden.
  if (runMode_ == QLatin1String("ZW")) {
    Label2->setVisible(true);
    ProBar1->setVisible(true);
    ProBar1->setValue(0);
  }
  WindowBusy busy(this);
  const BookCleanup::Result result =
      BookCleanup::Run(env_, runMode_, othersAtWork_, reporter, [this](const QString& text, int progress) {
        Label2->setText(text);
        ProBar1->setValue(progress);
        // The cleanup runs on the window's own thread, so pending events are handled here to let
        // the label and bar repaint. User input is held back, so a second click cannot start
        // another run inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
  busy.End();
  // Any other result leaves the window open, and the caller can tell the cases apart by the
  // returned value.
  if (result == BookCleanup::Result::Done) accept();
  return result;
}
