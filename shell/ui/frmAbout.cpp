// The about window; see frmAbout.h.
#include "shell/ui/frmAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ZwMain.h"

// The grid has two columns: the icon spans the first three rows on the left, the title and two
// lines of text stand beside it, and the buttons fill row 3 across both. Each widget has the
// dialog as its parent, which deletes it, so the member pointers own nothing.
frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("关于岚禾账途"));
  auto* layout = new QGridLayout(this);
  picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setPixmap(PubMod1::RunModeIcon().pixmap(32, 32));
  layout->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
  lblTitle = new QLabel(ZwMain::gTitle + QStringLiteral("V1.0"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont f = lblTitle->font();
  f.setBold(true);
  // Scales the font that the label already has, so the title follows the desktop's size: 10 points
  // become 14.
  f.setPointSizeF(f.pointSizeF() * 1.4);
  lblTitle->setFont(f);
  layout->addWidget(lblTitle, 0, 1);
  // The platform and database this build runs on, not the ones of the
  // system it replaces.
  Label1 = new QLabel(QStringLiteral("适用于 Linux 桌面"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(Label1, 1, 1);
  Label2 = new QLabel(QStringLiteral("嵌入式数据库或 PostgreSQL 服务器"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(Label2, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  // Enter closes the window through this button.
  cmdOK->setDefault(true);
  cmdSysInfo = new QPushButton(QStringLiteral("系统信息(&S)..."), this);
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdSysInfo);
  layout->addLayout(buttons, 3, 0, 1, 2);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  // Unlike cmdOK this one does not end the dialog; the message opens over it and the about window
  // stays.
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::showSystemInfo);
  PubMod1::SetFormIcon(this);
}

void frmAbout::showSystemInfo() {
  // This platform has no system information tool to start.
  ZwMain::MsgBox(QMessageBox::NoIcon, QStringLiteral("此时系统信息无效"), ZwMain::kCaptionInfo, this);
}
