// Real windows of the print control; see PrintUi.h.
#include "printctl/ui/PrintUi.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "printctl/PaperTable.h"
#include "printctl/PreviewZoom.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/CPreview.h"
#include "printctl/ui/CPrintProgressDlg.h"
#include "printctl/ui/PrintSettingsDlg.h"

namespace {
// Loads the page settings into a printer before a dialog opens on it; fromPrinter takes the
// operator's choice back afterwards. A run to PDF sets no printer name. For a landscape page width
// and height change places, so a sheet 2970 wide and 2100 high is asked for as 2100 by 2970.
void toPrinter(QPrinter& pr, TablePrintControl& ctl, const PageSettings& page) {
  if (!ctl.PrintsToPdf()) pr.setPrinterName(ctl.strrtpPrinterName());
  QPageSize ps = PaperTable::PageSizeOf(page.paperSize, page.orientation == 1 ? page.width : page.height,
                                        page.orientation == 1 ? page.height : page.width);
  // When PageSizeOf gives no valid paper, the printer keeps its own size and only the orientation
  // is set.
  if (ps.isValid()) pr.setPageSize(ps);
  pr.setPageOrientation(page.orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}
// Width and height are written for a self-defined paper alone; with any other code they keep the
// values the caller had.
void fromPrinter(const QPrinter& pr, PageSettings& page) {
  const QPageSize size = pr.pageLayout().pageSize();
  page.paperSize = PaperTable::CodeOf(size);
  page.orientation = pr.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 0;
  // A self-defined paper goes back with its size (portrait terms, 0.1 mm):
  // without it the control would not know the paper and fall back to A4.
  if (page.paperSize == PAPER_SELF_DEFINED) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Rounded rather than cut off: 99.99 mm is 999.9 tenths and becomes 1000, where a plain cast
    // would give 999.
    page.width = static_cast<int>(std::lround(mm.width() * 10));
    page.height = static_cast<int>(std::lround(mm.height() * 10));
  }
}
}  // namespace

PrintUi::~PrintUi() {
  delete progress_;
  // The guarded pointer is already null when the owner window took the dialog with it, and
  // deleting null does nothing.
  delete printProgress_;
}

// Returns 1 after OK and 0 after cancelling, when `st` keeps what the caller put in. The printer
// carries the settings both ways: filled from `st` before the dialog, read back into it after OK.
int PrintUi::PrintDialog(TablePrintControl& ctl, PrintDialogState& st) {
  QPrinter pr(QPrinter::HighResolution);
  toPrinter(pr, ctl, st.page);
  pr.setCopyCount(st.copies);
  QPrintDialog dlg(&pr, owner_);
  dlg.setOptions(QAbstractPrintDialog::PrintPageRange);
  dlg.setMinMax(1, 65535);
  // The control's own settings, reachable from the print dialog.
  auto* tab = new QWidget;
  // Qt takes the caption of an option tab from the widget's window title. The tab has no parent
  // here because setOptionTabs hands it to the dialog.
  tab->setWindowTitle(QStringLiteral("专用设置(&S)"));
  auto* lay = new QVBoxLayout(tab);
  auto* settings = new QPushButton(QStringLiteral("专用设置(&S)"), tab);
  lay->addWidget(settings);
  lay->addStretch();
  // Through Run, so that a cancelled settings dialog puts the settings back.
  QObject::connect(settings, &QPushButton::clicked, &dlg,
                   [&ctl, &dlg] { PrintSettingsDlg::Run(ctl, &dlg); });
  dlg.setOptionTabs({tab});
  if (dlg.exec() != QDialog::Accepted) return 0;
  st.printerName = pr.printerName();
  fromPrinter(pr, st.page);
  st.copies = pr.copyCount();
  st.rangeChosen = pr.printRange() == QPrinter::PageRange;
  // Both page numbers are copied whatever was chosen; rangeChosen tells whether the operator asked
  // for a range.
  st.fromPage = dlg.fromPage();
  st.toPage = dlg.toPage();
  return 1;
}

int PrintUi::PageSetupDialog(TablePrintControl& ctl, PageSettings& page, MarginSet& m) {
  QPrinter pr(QPrinter::HighResolution);
  toPrinter(pr, ctl, page);
  // Margins are held in hundredths of a millimetre: 2540 is shown as 25.4 mm. They follow the
  // paper and orientation, since Qt checks margins against the page layout in force.
  pr.setPageMargins(QMarginsF(m.left / 100.0, m.top / 100.0, m.right / 100.0, m.bottom / 100.0),
                    QPageLayout::Millimeter);
  QPageSetupDialog dlg(&pr, owner_);
  if (dlg.exec() != QDialog::Accepted) return 0;
  fromPrinter(pr, page);
  const QMarginsF mm = pr.pageLayout().margins(QPageLayout::Millimeter);
  // The added half rounds to the nearest hundredth: a margin that comes back as 25.399999 mm still
  // gives 2540, where the cast alone would give 2539.
  m = MarginSet{static_cast<int>(mm.left() * 100 + 0.5), static_cast<int>(mm.top() * 100 + 0.5),
                static_cast<int>(mm.right() * 100 + 0.5), static_cast<int>(mm.bottom() * 100 + 0.5)};
  return 1;
}

bool PrintUi::PaperSizeDialog(int& width, int& height) {
  QDialog dlg(owner_);
  dlg.setWindowTitle(QStringLiteral("自定义纸大小(单位0.1毫米)"));
  auto* w = new QSpinBox;
  auto* h = new QSpinBox;
  // The boxes take in more than is accepted; PaperSizeValid decides when OK is pressed.
  for (QSpinBox* b : {w, h}) b->setRange(0, 99999);
  w->setValue(width);
  h->setValue(height);
  auto* form = new QFormLayout(&dlg);
  form->addRow(QStringLiteral("宽度："), w);
  form->addRow(QStringLiteral("高度："), h);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("放弃(&C)"), QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  // Out-of-range sizes keep the dialog open without a message.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
    if (PreviewZoom::PaperSizeValid(w->value(), h->value())) dlg.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  if (dlg.exec() != QDialog::Accepted) return false;
  // Written back after acceptance, so a cancelled dialog leaves the caller's sizes as they were.
  width = w->value();
  height = h->value();
  return true;
}

// Does not wait: show() returns at once, and so does this call, with the preview still open.
int PrintUi::OpenPreview(TablePrintControl& ctl) {
  auto* frame = new CPreview(ctl, owner_);
  frame->show();
  return 0;
}

int PrintUi::OpenPreviewAndWait(TablePrintControl& ctl) {
  auto* frame = new CPreview(ctl, owner_);
  // Nothing else of the program runs meanwhile, so the caller that holds the
  // rows cannot be closed under the preview.
  frame->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // The wait ends when the frame is destroyed; hiding it would not be enough. Connected before the
  // frame is shown, so its end cannot be missed.
  QObject::connect(frame, &QObject::destroyed, &loop, &QEventLoop::quit);
  frame->show();
  loop.exec();
  return 0;
}

void PrintUi::Message(const QString& caption, const QString& text, Icon icon) {
  // Indexed by the Icon value, so the order here must follow the order of that enum.
  static const QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                             QMessageBox::Critical, QMessageBox::Question};
  QMessageBox box(kIcons[icon], caption, text, QMessageBox::Ok, owner_);
  box.exec();
}

bool PrintUi::AskYesNo(const QString& caption, const QString& text) {
  // No is the default button, so a stray Enter does not confirm.
  return QMessageBox::question(owner_, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

// `format` is the position of the chosen filter in `filters`, not taken from the typed suffix:
// with the workbook third in the list and left selected, it is 2. Cancelling returns false with
// `path` emptied.
bool PrintUi::ChooseExportFile(const QStringList& filters, QString& path, int& format) {
  // A workbook is offered first: the report format at the head of the list
  // is read by no program here.
  QString selected = filters.value(0);
  for (const QString& f : filters)
    if (f.contains(QLatin1String("*.xlsx"))) selected = f;
  path = QFileDialog::getSaveFileName(owner_, QStringLiteral("输出到文件"), ProposedFile(path),
                                      filters.join(QStringLiteral(";;")), &selected);
  if (path.isEmpty()) return false;
  RememberFolder(path);
  format = static_cast<int>(filters.indexOf(selected));
  // A selected filter that is not found in the list gives -1 and counts as no choice.
  return format >= 0;
}

namespace {
QString& LastFolder() {
  // One folder for the whole program run, shared by every PrintUi object and empty until a file is
  // chosen. Handed out by reference so that RememberFolder can assign to it.
  static QString folder;
  return folder;
}
}  // namespace

QString PrintUi::ProposedFile(const QString& name) {
  // A folder that is gone (or a documents folder never made) would open
  // the dialog in the working folder.
  QString dir = QDir::homePath();
  // The first folder that exists wins, the last used one before the documents folder; the home
  // folder stands in when neither does.
  for (const QString& d :
       {LastFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
    if (!d.isEmpty() && QFileInfo(d).isDir()) {
      dir = d;
      break;
    }
  }
  const QString file = QFileInfo(name).fileName();
  // A name "/tmp/book.pdf" becomes "book.pdf" in the folder found; an empty name opens the bare
  // folder.
  return file.isEmpty() ? dir : QDir(dir).filePath(file);
}

void PrintUi::RememberFolder(const QString& chosenFile) {
  if (!chosenFile.isEmpty()) LastFolder() = QFileInfo(chosenFile).absolutePath();
}

bool PrintUi::ChoosePrintFile(QString& path) {
  // The book's name in the folder last used or the documents folder, not
  // the temporary folder the control names its files in.
  QString chosen = QFileDialog::getSaveFileName(owner_, QStringLiteral("打印到文件"), ProposedFile(path),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
  if (chosen.isEmpty()) return false;
  // A name typed without a suffix gets one: "book" becomes "book.pdf".
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".pdf");
  RememberFolder(chosen);
  path = chosen;
  return true;
}

void PrintUi::PrintedToFile(const QString& path) {
  Message(QStringLiteral("打印"), QStringLiteral("没有可用的打印机，已打印到文件：\n") + QDir::toNativeSeparators(path),
          Information);
}

bool PrintUi::AskTableName(const QString& generated, QString& name) {
  bool ok = false;
  // An accepted empty name still returns true, so the caller tells it from cancelling by the
  // result, not by the text.
  name = QInputDialog::getText(owner_, QStringLiteral("请输入表／工作单名"), QString(), QLineEdit::Normal,
                               generated, &ok);
  return ok;
}

void PrintUi::ProgressStart(const QString& printer, const QString& port, const QString& document) {
  // A dialog left from an earlier job is removed first, so no more than one is open for this
  // object.
  delete printProgress_;
  printProgress_ = new CPrintProgressDlg(printer, port, document, owner_);
  printProgress_->show();
}

void PrintUi::Progress(int page, int pages, int percent) {
  // Makes up for a missing start, or for a dialog that went with its owner window, with empty
  // texts.
  if (!printProgress_) ProgressStart(QString(), QString(), QString());
  printProgress_->SetProgress(page, pages, percent);
}

void PrintUi::ExportProgress(int position) {
  if (!progress_) {
    progress_ = new QProgressDialog(owner_);
    progress_->setWindowTitle(QStringLiteral("打印到文件"));
    progress_->setLabelText(QStringLiteral("已完成比例："));
    progress_->setCancelButtonText(QStringLiteral("放弃(&C)"));
    // The scale is in thousandths: position 250 is a quarter done. The dialog is made on the first
    // call and kept for the later ones.
    progress_->setRange(0, 1000);
    progress_->setMinimumDuration(500);
    // Cancelling just sets the static abort flag; the export has to read it to stop.
    QObject::connect(progress_, &QProgressDialog::canceled, [] { TablePrintControl::SetAbortFlag(true); });
  }
  progress_->setValue(std::clamp(position, 0, 1000));
}

void PrintUi::ProgressEnd() {
  delete progress_;
  // Cleared because ExportProgress tests this pointer to decide whether to make a new dialog.
  progress_ = nullptr;
  delete printProgress_;
  printProgress_ = nullptr;
}
