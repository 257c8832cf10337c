// The input box; see frmInpt.h.
#include "outside/ui/frmInpt.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/ZwMainCommon.h"
#include "outside/ui/PubMod1Windows.h"

// Builds a one-line input dialog whose caption, prompt and text the caller fills in through the
// public widgets and whose answer it reads back from them after the box closes. 确认 sets Succeeded
// before accepting. 放弃 clears it and raises the shared inputCancel flag before rejecting, so both
// results are in place when the caller goes on.
frmInpt::frmInpt(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInpt"));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(Label1);
  auto* textRow = new QHBoxLayout;
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  textRow->addWidget(Text1);
  ComFile1 = new QToolButton(this);
  ComFile1->setObjectName(QStringLiteral("ComFile1"));
  ComFile1->setText(QStringLiteral("..."));
  ComFile1->setVisible(false);
  textRow->addWidget(ComFile1);
  layout->addLayout(textRow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1 = new QPushButton(QStringLiteral("确认"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // The default button takes Enter typed in Text1.
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] {
    Succeeded = true;
    accept();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    Succeeded = false;
    ZwMain::SharedState().inputCancel = true;
    reject();
  });
  connect(ComFile1, &QToolButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, windowTitle(), Text1->text());
    // A cancelled file dialog answers an empty name, and the text already typed stays.
    if (!file.isEmpty()) Text1->setText(file);
  });
  PubMod1::SetFormIcon(this);
}
