// Preview window; see CPreview.h.
#include "printctl/ui/CPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include "printctl/PreviewZoom.h"
#include "printctl/PrintJob.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/CPreviewArea.h"
#include "printctl/ui/PrintSettingsDlg.h"

// Puts one print job on screen page by page and turns tool bar, key and zoom list input into calls
// on the page view and the control. Page and zoom changes go to the view, which writes the page
// number into the control's job; Refresh then reads the job back to set the page actions and
// status panes. closed_ records that the job is already released or handed over, so closing and
// destruction do not release it twice.
CPreview::CPreview(TablePrintControl& ctl, QWidget* parent) : QMainWindow(parent), ctl_(ctl) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("打印预览"));
  setMinimumSize(240, 240);
  QToolBar* tb = addToolBar(QStringLiteral("tools"));
  tb->setMovable(false);
  tb->addAction(QStringLiteral("退出(&E)"), this, &QWidget::close);
  tb->addSeparator();
  tb->addAction(QStringLiteral("打印(&P)"), this, &CPreview::PrintNow);
  tb->addAction(QStringLiteral("设置(&S)"), this, &CPreview::ShowSettings);
  tb->addSeparator();
  prev_ = tb->addAction(QStringLiteral("前页(&L)"), this, &CPreview::PrevPage);
  next_ = tb->addAction(QStringLiteral("后页(&N)"), this, &CPreview::NextPage);
  tb->addSeparator();
  area_ = new CPreviewArea(ctl, this);
  tb->addAction(QStringLiteral("缩小(&R)"), this,
                [this] { area_->SetZoom(PreviewZoom::ZoomOut(area_->Zoom())); });
  tb->addAction(QStringLiteral("放大(&D)"), this,
                [this] { area_->SetZoom(PreviewZoom::ZoomIn(area_->Zoom())); });
  tb->addSeparator();
  tb->addAction(QStringLiteral("提示(&H)"), this, &CPreview::ShowInfo);
  zoomList_ = new QComboBox(tb);
  // An entry's place is its zoom index, 0 being the whole page, and goes to SetZoom unchanged, so
  // this order has to match the menu in CPreviewArea and the steps of PreviewZoom.
  zoomList_->addItems({QStringLiteral("整页"), QStringLiteral("25%"), QStringLiteral("50%"),
                       QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                       QStringLiteral("200%"), QStringLiteral("400%")});
  tb->addWidget(zoomList_);
  // activated fires for the user's choice, not for setCurrentIndex, so the two connections keep
  // list and view in step without calling each other in a loop.
  connect(zoomList_, &QComboBox::activated, area_, &CPreviewArea::SetZoom);
  connect(area_, &CPreviewArea::zoomChanged, zoomList_, &QComboBox::setCurrentIndex);
  setCentralWidget(area_);
  pagePane_ = new QLabel(this);
  pagePane_->setMinimumWidth(80);
  paperPane_ = new QLabel(this);
  paperPane_->setMinimumWidth(180);
  statusBar()->addWidget(pagePane_);
  statusBar()->addWidget(paperPane_);
  statusBar()->addWidget(new QLabel(this), 1);
  resize(900, 700);
  Refresh();
  // Called when the control goes first. Setting closed_ keeps closeEvent and the destructor from
  // reaching the control afterwards, and deleteLater leaves the object valid until this callback
  // has returned.
  ctl.SetPreviewCloser([this] {
    closed_ = true;  // the control is going away: its job with it
    hide();
    deleteLater();
  });
}

// Covers a window destroyed without a close, such as by its parent.
CPreview::~CPreview() {
  if (!closed_) ctl_.ClosePreview();
}

QString CPreview::PagePane() const { return pagePane_->text(); }

// currentPage counts from 0 and the pane from 1: on the first of 3 pages it reads 1/3, with only
// the next action enabled. Without a job both actions are disabled.
void CPreview::Refresh() {
  const PrintJob* j = ctl_.Job();
  const int pages = j ? j->PageCount() : 0;
  const int cur = j ? j->currentPage : 0;
  prev_->setEnabled(cur > 0);
  next_->setEnabled(cur + 1 < pages);
  pagePane_->setText(QStringLiteral("页数：%1/%2").arg(cur + 1).arg(pages));
  paperPane_->setText(QStringLiteral("纸张：") + ctl_.PaperName());
}

// On the first page this asks for page -1, which SetPage clamps to 0; the keys rely on that, as
// they call here even when the action is disabled.
void CPreview::PrevPage() {
  area_->SetPage(area_->Page() - 1);
  Refresh();
}

void CPreview::NextPage() {
  area_->SetPage(area_->Page() + 1);
  Refresh();
}

void CPreview::PrintNow() {
  hide();
  closed_ = true;  // printing runs a job of its own and ends this one
  ctl_.rtpPrinting();
  // close() delivers its event to a hidden window too, and with closed_ set closeEvent leaves the
  // control alone.
  close();
}

void CPreview::ShowSettings() {
  // Setting the current zoom again makes the view recompute its page rectangle and repaint.
  if (PrintSettingsDlg::Run(ctl_, this)) area_->SetZoom(area_->Zoom());
  Refresh();
}

// The sources differ in unit: page sizes are tenths of a millimetre (2100 shows as 210.00),
// margins hundredths (2540 shows as 25.40) and the unprintable borders millimetres already.
// Without a job the port is empty and the counts and borders are 0.
QStringList CPreview::InfoLines() const {
  const PrintJob* j = ctl_.Job();
  const PageSettings& p = ctl_.Page();
  const MarginSet& m = ctl_.Settings().normal;
  QStringList lines;
  const QMarginsF un = j ? j->unprintableMm : QMarginsF();
  lines << QStringLiteral("打印机名：%1").arg(ctl_.strrtpPrinterName())
        << QStringLiteral("打印口：%1").arg(j ? j->port : QString())
        << QStringLiteral("纸张类型：%1").arg(ctl_.PaperName())
        << QString::asprintf("纸张大小：长：%6.2f，宽：%6.2f毫米", p.width / 10.0, p.height / 10.0)
        << QStringLiteral("打印方向：%1")
               .arg(p.orientation == 1 ? QStringLiteral("竖放") : QStringLiteral("横放"))
        << QStringLiteral("复制份数：%1").arg(ctl_.Copies())
        << QStringLiteral("起始页号：%1 终止页号：%2").arg(1).arg(j ? j->PageCount() : 0)
        << QString::asprintf("非打印区域(上下左右)：%5.2f,%5.2f,%5.2f,%5.2f毫米", un.top(), un.bottom(),
                             un.left(), un.right())
        << QString::asprintf("设置边宽(上下左右)：%5.2f,%5.2f,%5.2f,%5.2f毫米", m.top / 100.0,
                             m.bottom / 100.0, m.left / 100.0, m.right / 100.0)
        << QStringLiteral("打印方式：%1")
               .arg(ctl_.lngrtpStressOrPagedFlag() == 0 ? QStringLiteral("填充纸方式")
                                                        : QStringLiteral("分页方式"))
        << QStringLiteral("打印类型：%1").arg(ctl_.DocName())
        << QStringLiteral("分页数模式分页数：横向%1页,纵向%2页")
               .arg(j ? j->layout.hpages.size() : 0)
               .arg(j ? j->layout.vpages.size() : 0);
  return lines;
}

void CPreview::ShowInfo() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("相关信息"), InfoLines().join('\n'), QMessageBox::Ok,
                  this);
  box.exec();
}

// Commands run on release; accepting the press keeps it from passing on to a parent widget.
void CPreview::keyPressEvent(QKeyEvent* e) { e->accept(); }

void CPreview::keyReleaseEvent(QKeyEvent* e) {
  QScrollBar* h = area_->horizontalScrollBar();
  QScrollBar* v = area_->verticalScrollBar();
  switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_E:
      close();
      break;
    case Qt::Key_PageUp:
    case Qt::Key_L:
      PrevPage();
      break;
    case Qt::Key_PageDown:
    case Qt::Key_N:
      NextPage();
      break;
    case Qt::Key_Insert:
    case Qt::Key_R:
      area_->SetZoom(PreviewZoom::ZoomOut(area_->Zoom()));
      break;
    case Qt::Key_D:
      area_->SetZoom(PreviewZoom::ZoomIn(area_->Zoom()));
      break;
    case Qt::Key_H:
      ShowInfo();
      break;
    case Qt::Key_P:
      PrintNow();
      break;
    case Qt::Key_S:
      ShowSettings();
      break;
    case Qt::Key_Left:
      h->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Up:
      v->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Home:
      h->setValue(0);
      v->setValue(0);
      break;
    case Qt::Key_End:
      h->setValue(h->maximum());
      v->setValue(v->maximum());
      break;
    default:
      QApplication::beep();
      break;
  }
}

// The flag is set here because the accepted close leads to deletion, and the destructor would
// release the job again.
void CPreview::closeEvent(QCloseEvent* e) {
  if (!closed_) ctl_.ClosePreview();
  closed_ = true;
  e->accept();
}
