// One print document for a batch of ledgers; see BatchDocument.h.
#include "bookframe/ui/BatchDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinter>

#include "printctl/PaperTable.h"
#include "printctl/PdfTextLayer.h"
#include "printctl/PrintJob.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"

namespace {

// The printer's paper as the control's page settings say (0.1 mm sizes in
// the terms of their orientation).
void ApplyPage(QPrinter& printer, const PageSettings& page) {
  const bool portrait = page.orientation == enmrtpPortrait;
  const int w = portrait ? page.width : page.height;
  const int h = portrait ? page.height : page.width;
  QPageSize size = PaperTable::PageSizeOf(page.paperSize, w, h);
  if (!size.isValid()) size = QPageSize(QPageSize::A4);
  printer.setPageSize(size);
  printer.setPageOrientation(portrait != PaperTable::IsTransverse(page.paperSize) ? QPageLayout::Portrait
                                                                                  : QPageLayout::Landscape);
}

}  // namespace

BatchDocument::BatchDocument(const QString& docName) : docName_(docName) {}

BatchDocument::~BatchDocument() { Abandon(); }

void BatchDocument::Abandon() {
  if (!printer_) return;
  if (painter_.isActive()) {
    printer_->abort();
    painter_.end();
  }
  if (!part_.isEmpty()) QFile::remove(part_);
  printer_.reset();
}

int BatchDocument::Open(TablePrintControl& ctl) {
  if (ctl.brtpUseSetupDialog()) {
    if (const int code = ctl.rtpAdvanceSetup(); code != 0) return code;
  }
  // The document is the book its ledgers print: named by their title.
  if (!ctl.QueueName().isEmpty()) docName_ = ctl.QueueName();
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (ctl.PrintsToPdf()) {
    QString file = ctl.PdfFile(docName_);
    chosenFile_ = ctl.AsksForPdfFile() && hostUi_;
    if (chosenFile_ && (!hostUi_->ChoosePrintFile(file) || file.isEmpty()))
      return RtpCode::kPrintDialogCancelled;
    pdf_ = file;
    part_ = file + QStringLiteral(".part");
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(part_);
  } else {
    printer->setPrinterName(ctl.strrtpPrinterName());
    printer->setCopyCount(std::max(1, ctl.Copies()));
  }
  printer->setFullPage(true);
  printer->setDocName(docName_);
  ApplyPage(*printer, ctl.Page());
  if (!printer->isValid()) return RtpCode::kNoPrinterDc;
  printer_ = std::move(printer);
  if (!painter_.begin(printer_.get())) {
    printer_.reset();
    return RtpCode::kStartDocFailed;
  }
  return 0;
}

int BatchDocument::Print(TablePrintControl& ctl) {
  hostUi_ = ctl.Ui();
  if (!printer_) {
    if (const int code = Open(ctl); code != 0) return code;
  }
  drawCode_ = 0;
  TablePrintControl::SetAbortFlag(false);
  ctl.SetUi(this);
  const int code = ctl.rtpPrintPreview();
  ctl.SetUi(hostUi_);
  ctl.ClosePreview();
  return code != 0 ? code : drawCode_;
}

int BatchDocument::OpenPreview(TablePrintControl& ctl) {
  const PrintJob* job = ctl.Job();
  if (!job) return RtpCode::kDrawFailed;
  // The job was laid out for the control's own printer; a document of
  // another resolution draws it scaled.
  const double k = printer_->resolution() / job->dpiX;
  for (int page = 0; page < job->PageCount(); ++page) {
    if (pages_ > 0) {
      ApplyPage(*printer_, ctl.Page());
      if (!printer_->newPage()) return drawCode_ = RtpCode::kStartPageFailed;
    }
    painter_.save();
    painter_.scale(k, k);
    painter_.translate(job->printable.topLeft());
    const int code = ctl.DrawPage(painter_, page);
    painter_.restore();
    if (code != 0) return drawCode_ = code;
    ++pages_;
    if (printer_->printerState() == QPrinter::Error) return drawCode_ = RtpCode::kEndPageFailed;
    if (hostUi_) hostUi_->Progress(pages_, pages_, 100);
    QCoreApplication::processEvents();
    if (TablePrintControl::AbortFlag()) return drawCode_ = RtpCode::kUserStopped;
  }
  return 0;
}

int BatchDocument::Finish() {
  if (!printer_) return 0;
  if (hostUi_) hostUi_->ProgressEnd();
  if (pages_ == 0) {
    Abandon();
    return 0;
  }
  painter_.end();
  const bool failed = printer_->printerState() == QPrinter::Error;
  printer_.reset();
  if (part_.isEmpty()) return failed ? RtpCode::kEndPageFailed : 0;
  if (failed) {
    QFile::remove(part_);
    return RtpCode::kEndPageFailed;
  }
  PdfTextLayer::MendPrinted(part_);
  QFile::remove(pdf_);
  const bool moved = QFile::rename(part_, pdf_);
  part_.clear();
  // Where the file went is said to the user who chose it, as the control
  // says it of a single print; a file the caller or the environment named
  // is known to them.
  if (moved && chosenFile_) hostUi_->PrintedToFile(pdf_);
  return moved ? 0 : RtpCode::kEndPageFailed;
}

int BatchDocument::PrintDialog(TablePrintControl& ctl, PrintDialogState& state) {
  return hostUi_ ? hostUi_->PrintDialog(ctl, state) : 1;
}
int BatchDocument::PageSetupDialog(TablePrintControl& ctl, PageSettings& page, MarginSet& margins) {
  return hostUi_ ? hostUi_->PageSetupDialog(ctl, page, margins) : 1;
}
bool BatchDocument::PaperSizeDialog(int& width, int& height) {
  return hostUi_ && hostUi_->PaperSizeDialog(width, height);
}
void BatchDocument::Message(const QString& caption, const QString& text, Icon icon) {
  if (hostUi_) hostUi_->Message(caption, text, icon);
}
bool BatchDocument::AskYesNo(const QString& caption, const QString& text) {
  return hostUi_ && hostUi_->AskYesNo(caption, text);
}
bool BatchDocument::ChooseExportFile(const QStringList& filters, QString& path, int& format) {
  return hostUi_ && hostUi_->ChooseExportFile(filters, path, format);
}
bool BatchDocument::AskTableName(const QString& generated, QString& name) {
  return hostUi_ && hostUi_->AskTableName(generated, name);
}
