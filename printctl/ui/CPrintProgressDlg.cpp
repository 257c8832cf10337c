// The print job's progress dialog; see CPrintProgressDlg.h.
#include "printctl/ui/CPrintProgressDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "printctl/TablePrintControl.h"

namespace {
// The names are cut as the spooler's fields are, so a long path cannot widen the dialog.
QString Cut(const QString& text) { return text.left(80); }
}  // namespace

CPrintProgressDlg::CPrintProgressDlg(const QString& printer, const QString& port, const QString& document,
                                     QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("打印机：%1 口：%2").arg(Cut(printer), Cut(port)));
  setModal(false);
  auto* root = new QVBoxLayout(this);
  QueueLabel = new QLabel(QStringLiteral("打印队列名: %1").arg(Cut(document)), this);
  PageLabel = new QLabel(this);
  root->addWidget(QueueLabel);
  root->addWidget(PageLabel);
  root->addWidget(new QLabel(QStringLiteral("整个打印进程完成比例"), this));
  WholeBar = new QProgressBar(this);
  root->addWidget(WholeBar);
  root->addWidget(new QLabel(QStringLiteral("当前页完成比例"), this));
  PageBar = new QProgressBar(this);
  root->addWidget(PageBar);
  for (QProgressBar* bar : {WholeBar, PageBar}) bar->setRange(0, 100);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  CancelButton = new QPushButton(QStringLiteral("取消(&C)"), this);
  buttons->addWidget(CancelButton);
  buttons->addStretch();
  root->addLayout(buttons);
  // The job reads the flag after the page it is printing.
  connect(CancelButton, &QPushButton::clicked, this, [] { TablePrintControl::SetAbortFlag(true); });
  SetProgress(0, 0, 0);
  setMinimumWidth(360);
}

CPrintProgressDlg::~CPrintProgressDlg() = default;

void CPrintProgressDlg::SetProgress(int page, int pages, int percent) {
  PageLabel->setText(QStringLiteral("正在打印第 %1 页总共 %2 页").arg(page).arg(pages));
  const int current = std::clamp(percent, 0, 100);
  PageBar->setValue(current);
  // Pages before this one are whole; this one counts by its own share.
  WholeBar->setValue(pages > 0 ? std::clamp(((page - 1) * 100 + current) / pages, 0, 100) : 0);
}
