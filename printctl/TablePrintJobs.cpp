// Print and preview jobs of the table print control: job preparation, the
// printer step, geometry and layout on the printer, the page loop, the test
// page and the preview's job.
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"
#include "printctl/IPrintUi.h"
#include "printctl/PageRenderer.h"
#include "printctl/PaperTable.h"
#include "printctl/PdfTextLayer.h"
#include "printctl/PrintJob.h"
#include "printctl/TablePrintControl.h"

namespace {
bool usesGrid(int type) { return type == 0 || type == 1 || type == 5 || type == 6 || type == 7; }

// An empty file name is no error: it returns 0 and leaves `out` null, so a title or tail is
// optional. `out` is filled after both load steps succeed; on failure it keeps what it had and the
// template's own code comes back negated, 5 as -5.
int loadTemplate(std::unique_ptr<ReportTemplate>& out, const QString& file, ReportTemplate::Role role,
                 const QString& base, const QString& table) {
  if (file.isEmpty()) return 0;
  auto t = std::make_unique<ReportTemplate>();
  int e = t->Load(file, role);
  if (e == 0) e = t->LoadFields(base, table);
  if (e != 0) return -e;
  out = std::move(t);
  return 0;
}
}  // namespace

// Checks the properties first, then copies them into a new job_, so later changes to the control
// don't reach a job already prepared. A failure after job_ is created leaves it half filled; the
// callers answer a non-zero code with ReleaseJob().
int TablePrintControl::PrepareJob() {
  // A new job ends the preview of the previous one.
  if (previewing_ && previewCloser_) previewCloser_();
  // Comes after the closer has run, because ReleaseJob drops previewCloser_ without calling it.
  ReleaseJob();
  if (printerName_.isEmpty()) return RtpCode::kNoPrinter;
  if (printType_ < 0 || printType_ > 7) return RtpCode::kBadPrintType;
  if (paperSizeProp_ < 0) return RtpCode::kBadPaperSize;
  if (paperOrientProp_ != 0 && paperOrientProp_ != 1) return RtpCode::kBadOrient;
  if (borderType_ != 0 && borderType_ != 1) return RtpCode::kBadBorder;
  if (bodyRows_ < 0 || fitRows_ < 0) return RtpCode::kBadRows;
  if (settings_.pagedFlag != 0 && settings_.pagedFlag != 1) return RtpCode::kBadPagedFlag;
  if (repeatBegin_ < 0) return RtpCode::kBadRepeatBegin;
  // A negative end column is accepted as long as no repeat begins, that is with repeatBegin_ at 0.
  if (repeatEnd_ < 0 && repeatBegin_ != 0) return RtpCode::kBadRepeatEnd;

  job_ = std::make_unique<PrintJob>();
  PrintJob& j = *job_;
  if (grid_ && usesGrid(printType_)) {
    j.grid = grid_;
    // Fixed rows don't count as data: 3 rows with 1 fixed leave 2 to print, 1 row with 1 fixed is
    // refused.
    if (grid_->Rows() - grid_->FixedRows() <= 0) return RtpCode::kNoDataRows;
  }
  // The order decides the heading: an extended grid's own wins even when a header control is set,
  // and the fixed row is the last resort. rtpHeadFont() follows the same order, so change both
  // together.
  if (j.grid && j.grid->IsExtendedGrid()) {
    j.source = HeaderSource::GridHeader;
  } else if (j.grid && header_) {
    j.source = HeaderSource::Control;
    j.header = header_;
  } else if (j.grid) {
    j.source = HeaderSource::FixedRow;
    if (j.grid->FixedRows() <= 0) return RtpCode::kNoHeader;
  }
  if (printType_ == enmrtpNonuse && !j.grid) return RtpCode::kPlainWithoutGrid;
  if (printType_ == enmrtpWageBar) {
    // Wage bars need a heading from an extended grid or a header control; a plain fixed row won't
    // do, and neither will the compressed layout.
    if (!j.grid || j.source == HeaderSource::FixedRow) return RtpCode::kWageBarNoSource;
    if (settings_.pagedFlag == 0) return RtpCode::kWageBarCompressed;
  }
  const bool forms = printType_ >= enmrtpProof && printType_ <= enmrtpFixedAsset;
  if (forms) {
    // Whole pages: the title template is a page form over every row of the
    // title work table; the grid and the header are not used.
    j.grid = nullptr;
    j.header = nullptr;
    j.source = HeaderSource::None;
    if (titleFile_.isEmpty()) return RtpCode::kComponentFailed;
    if (const int e = loadTemplate(j.title, titleFile_, ReportTemplate::Page, QString(), QString()); e != 0)
      return e;
    j.formDb = tempBase_;
    j.formTable = titleTable_;
    j.formSpacing01mm = printType_ == enmrtpProof ? settings_.proofDist : 0;
    j.formSeparators = printType_ == enmrtpProof && settings_.prnSplit;
    if (printType_ == enmrtpProof && printSheet_) {
      // The sheet list of one voucher ("1,3-4"): its sheets only.
      j.sheetsOnly = true;
      j.sheetGroup = QString::number(proofNo_);
      // "1,3-4" splits into "1", giving a = b = 1, and "3-4", giving a = 3 and b = 4, so sheets
      // becomes 1, 3, 4.
      for (const QString& part : sheetNo_.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const int a = ends.value(0).trimmed().toInt();
        const int b = ends.size() > 1 ? ends.value(1).trimmed().toInt() : a;
        // A range that runs backwards, such as 4-3, adds nothing, and a single range stops after
        // 10000 sheets, which bounds the list for a mistyped end.
        for (int s = a; s <= b && s - a < 10000; ++s) j.sheets.push_back(s);
      }
    }
  } else if (printType_ != enmrtpNonuse && printType_ != enmrtpWageBar) {
    // The tail is loaded once the title has succeeded or was not asked for, so the first error is
    // the one returned.
    int e = loadTemplate(j.title, titleFile_, ReportTemplate::Title, tempBase_, titleTable_);
    if (e == 0) e = loadTemplate(j.tail, tailFile_, ReportTemplate::Tail, tempBase_, tailTable_);
    if (e != 0) return e;
  }
  j.printType = printType_;
  j.overlay = fitPrint_;
  j.compressed = settings_.pagedFlag == 0;
  j.preprinted = settings_.preprinted;
  j.prnHeader = settings_.prnHeader;
  j.adjustCapWidth = settings_.adjustCapWidth && !fitPrint_;
  j.selfDefFont = settings_.selfDefFont;
  j.capRatio = settings_.capFontRatio;
  j.ftRatio = settings_.ftNoteFontRatio;
  j.border = borderType_;
  j.delRowHeight0 = delRowHeight0_;
  j.startPageNo = startPageNo_;
  j.printOrient = settings_.printOrient;
  j.bodyRows = bodyRows_;
  j.fitRows = fitRows_;
  j.rowHeight01mm = rowHeight_;
  j.repeatBegin = repeatBegin_;
  j.repeatEnd = repeatEnd_;
  j.baseFont = printFont_;
  j.fitWidths = fitWidths_;
  j.fitAligns = fitAligns_;
  j.fillCol = fillCol_;
  j.fillMinTwips = fillMinTwips_;
  // SizeForFonts() replaces these widths when the job's fonts differ from those the columns were
  // last sized for.
  j.colTwips.assign(colWidths_.begin(), colWidths_.end());
  j.pageBrow = pageBrow_;
  j.pageBrowAlign = pageBrowAlign_;
  for (int i = 0; i < 5; ++i) j.pageBrowLines[i] = pageBrowLines_[i];
  j.wageBarTitle = wageBarTitle_;
  j.wageBarDist01mm = settings_.wageBarDist;
  // A fit print takes its paper from the properties; other jobs keep the paper already in page_,
  // from the dialog or the store.
  if (fitPrint_) {
    page_.paperSize = paperSizeProp_;
    page_.orientation = paperOrientProp_;
  }
  return RefreshPaper();
}

// Can be called without a job. References to *job_, such as the local `j` in the methods here, are
// dead afterwards.
void TablePrintControl::ReleaseJob() {
  job_.reset();
  previewing_ = false;
  previewCloser_ = nullptr;
}

// Without the setup dialog this just refreshes the paper. Otherwise the stored settings are loaded
// first, so that the dialog opens with them, and they are saved again once the dialog is accepted.
int TablePrintControl::ChoosePrinter(bool showDialog) {
  if (!useSetupDialog_) return RefreshPaper();
  if (storeInUse_) LoadPageSettingsFromStore();
  IPrintUi* ui = Ui();
  if (showDialog && ui) {
    PrintDialogState st;
    st.printerName = printerName_;
    st.page = page_;
    st.copies = copies_;
    const int r = ui->PrintDialog(*this, st);
    // The dialog answers 1 for accepted and 0 for cancelled; other values count as a failed setup.
    // Both exits come before its choices are copied.
    if (r == 0) return RtpCode::kPrintDialogCancelled;
    if (r != 1) return RtpCode::kSetupFailed;
    if (!PrintsToPdf() && !st.printerName.isEmpty()) printerName_ = st.printerName;
    page_.paperSize = st.page.paperSize;
    page_.orientation = st.page.orientation == 1 ? 1 : 0;
    copies_ = std::max(1, st.copies);
    rangeChosen_ = st.rangeChosen;
    firstPage_ = 1;
    pageCount_ = 0;
    if (st.rangeChosen) {
      // The two ends may come in either order: 5 to 3 gives firstPage_ 3 and pageCount_ 5 + 1 - 3
      // = 3.
      const int from = std::min(st.fromPage, st.toPage);
      const int to = std::max(st.fromPage, st.toPage);
      firstPage_ = from;
      pageCount_ = to + 1 - from;
    }
    SavePageSettingsToStore();
  }
  return RefreshPaper();
}

std::unique_ptr<QPrinter> TablePrintControl::MakePrinter(const QString& docName) const {
  auto pr = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (PrintsToPdf()) {
    pr->setOutputFormat(QPrinter::PdfFormat);
    // Written under a temporary name; FinishPdf() or TablePrintDocument::End() renames it once the
    // output is complete.
    pr->setOutputFileName(PdfFile(docName) + QStringLiteral(".part"));
  } else {
    pr->setPrinterName(printerName_);
  }
  // Puts the origin at the paper's corner instead of the printable area's, so SetUpGeometry has to
  // keep the margins clear of the unprintable edge itself.
  pr->setFullPage(true);
  pr->setDocName(docName);
  QPageSize ps = PaperTable::PageSizeOf(page_.paperSize, selfWidth_, selfHeight_);
  if (!ps.isValid()) ps = QPageSize(QPageSize::A4);
  pr->setPageSize(ps);
  // A transverse paper is its sheet turned: portrait on it is landscape on
  // the sheet Qt knows (A4 for A4_TRANSVERSE).
  const bool portrait = (page_.orientation == enmrtpPortrait) != PaperTable::IsTransverse(page_.paperSize);
  pr->setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  // PrintPages() loops over the copies; a count here as well would multiply them.
  pr->setCopyCount(1);
  return pr;
}

// Needs job_ and a printer, but no active painter, so the preview uses it too. The order matters:
// resolution and margins give the printable area, SizeForFonts compares the columns with that
// area, and Layout() works with the resulting widths and fonts.
int TablePrintControl::SetUpGeometry(QPrinter& printer) {
  PrintJob& j = *job_;
  j.dpiX = printer.resolution();
  j.dpiY = printer.resolution();
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  j.pagePixels = paper.size();
  QPageLayout pl = printer.pageLayout();
  pl.setUnits(QPageLayout::Millimeter);
  const QMarginsF un = pl.minimumMargins();
  j.unprintableMm = un;
  // A queue has no port of its own: its location says where it prints; a
  // job without a printer goes into a file chosen when it prints.
  j.port = printer.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("文件") : QPrinterInfo(printer).location();
  // Hundredths of a millimetre to pixels, rounded by adding 0.5 before the cut: 500 (5 mm) at 600
  // dpi is 118.1, so 118.
  auto px = [&](double hundredthsMm) { return static_cast<int>(hundredthsMm * j.dpiX / 2540.0 + 0.5); };
  const int unL = px(un.left() * 100), unT = px(un.top() * 100), unR = px(un.right() * 100),
            unB = px(un.bottom() * 100);
  MarginSet& m = settings_.Active(fitPrint_);
  // Binding adds 5 mm on the left (1) or at the top (2), and nothing for a fit print.
  const int bindL = (!fitPrint_ && settings_.bindingPos == 1) ? 500 : 0;
  const int bindT = (!fitPrint_ && settings_.bindingPos == 2) ? 500 : 0;
  int l = px(m.left + bindL), t = px(m.top + bindT), r = px(m.right), b = px(m.bottom);
  // A margin inside the unprintable edge is moved to one pixel past it.
  if (l < unL) l = unL + 1;
  if (t < unT) t = unT + 1;
  if (r < unR) r = unR + 1;
  if (b < unB) b = unB + 1;
  // What was printed goes back into the set, without the binding allowance.
  auto back = [&](int pixels) { return static_cast<int>(pixels * 2540.0 / j.dpiX + 0.5); };
  // `m` refers to the stored settings, so this changes them. Without taking the allowance off, a
  // bound margin would grow by 500 with each layout. At 600 dpi a left margin of 1000 plus 500
  // becomes 354 pixels, back to 1499, stored as 999; the next pass gives 999 again.
  m = MarginSet{back(l) - bindL, back(t) - bindT, back(r), back(b)};
  // Added after the margins were stored, so the room for the page brow doesn't end up in the
  // settings.
  if (printType_ == enmrtpSlfDefTbl && pageBrow_) t += j.PixelsY(30);
  j.printable =
      QRect(l, t, static_cast<int>(paper.width()) - l - r, static_cast<int>(paper.height()) - t - b);
  if (j.printable.width() <= 0 || j.printable.height() <= 0) return RtpCode::kPaperTooLow;
  // Device fonts of the job; the templates take their face from the print font.
  j.baseFont = PageRenderer::JobFont(printFont_, j.dpiY, false);
  const QFont head = rtpHeadFont();
  const QFont body = rtpBodyFont();
  j.headerFont = PageRenderer::JobFont(head, j.dpiY, true);
  j.bodyFont = PageRenderer::JobFont(body, j.dpiY, false);
  SizeForFonts(body, head);
  const int code = j.Layout();
  // Kept in the control so that the count outlasts the job.
  lastPageCount_ = j.PageCount();
  return code;
}

// The user's own font needs both the general switch and a font chosen for the body; otherwise the
// grid's font applies, or the print font without a grid.
QFont TablePrintControl::rtpBodyFont() const {
  if (settings_.selfDefFont && settings_.bodyFontChosen) return settings_.bodyFont;
  return grid_ ? grid_->Font() : printFont_;
}

QFont TablePrintControl::rtpHeadFont() const {
  if (settings_.selfDefFont && settings_.headFontChosen) return settings_.headFont;
  if (!grid_) return printFont_;
  // As PrepareJob picks the heading: an extended grid's own, else the
  // header control's, else the grid's fixed row.
  if (grid_->IsExtendedGrid()) return grid_->HeadFont();
  if (header_) return header_->Font();
  return grid_->Font();
}

// Asks sizer_ for new widths when either font differs from the last sizing. They stay in
// colWidths_, where the next PrepareJob picks them up, so returning early for unchanged fonts
// still leaves the job with the right columns.
void TablePrintControl::SizeForFonts(const QFont& body, const QFont& head) {
  if (!sizer_ || !grid_ || (body == sizedFor_ && head == sizedForHead_)) return;
  colWidths_ = sizer_(body, head);
  sizedFor_ = body;
  sizedForHead_ = head;
  PrintJob& j = *job_;
  j.colTwips.assign(colWidths_.begin(), colWidths_.end());
  if (!sizeOneSheet_ || j.compressed || j.overlay) return;
  // Fitted to one sheet across at the first font: wider now, it is scaled
  // to the sheet rather than continued on a second one.
  int table = 0;
  for (int c = 0; c < grid_->Cols(); ++c) {
    const int twips = c < colWidths_.size() ? colWidths_[c] : grid_->ColWidth(c);
    // The fill column counts with its minimum width, or 0 when hidden. Widths of 1000 and 3000
    // twips, the second being the fill column with a minimum of 500, count as 1500.
    table += j.TwipsToPixelsX(c == fillCol_ ? (twips > 0 ? fillMinTwips_ : 0) : twips);
  }
  if (table > j.printable.width()) {
    // The setting changes along with the job: later jobs with the same fonts return early above
    // and must start out compressed.
    settings_.pagedFlag = 0;
    j.compressed = true;
  }
}

// `started` says whether the painter's current page is already used. Beginning a painter opens the
// first page, so newPage() is due from the second page on, or at once when an earlier job has
// drawn into the same document.
int TablePrintControl::PrintPages(QPrinter& printer, QPainter& painter, bool started) {
  PrintJob& j = *job_;
  const int total = j.PageCount();
  const int first = std::max(1, firstPage_);
  // The count applies when a range was chosen and it lies within the total; otherwise it is the
  // total, cut off at the last page. With 10 pages, first page 8 and count 5, last is min(12, 10)
  // = 10.
  const int count = (pageCount_ <= 0 || pageCount_ > total || !rangeChosen_) ? total : pageCount_;
  if (first > total) return RtpCode::kFirstPageBeyondLast;
  const int last = std::min(first + count - 1, total);
  IPrintUi* ui = Ui();
  if (ui) ui->ProgressStart(PrintsToPdf() ? QStringLiteral("PDF") : printer.printerName(), j.port, printer.docName());
  // Copies come out collated: pages 1 to 3 twice print as 1, 2, 3, 1, 2, 3.
  for (int copy = 0; copy < std::max(1, copies_); ++copy) {
    for (int page = first; page <= last; ++page) {
      if (started && !printer.newPage()) {
        return j.compressed ? RtpCode::kSetupFailed : RtpCode::kStartPageFailed;
      }
      started = true;
      if (ui) ui->Progress(page, last, 0);
      // Pages are drawn with their origin at the printable corner; without the restore the shift
      // would add up from page to page.
      painter.save();
      painter.translate(j.printable.topLeft());
      // Page numbers count from 1 here, DrawPage counts from 0.
      const int code = PageRenderer::DrawPage(painter, j, page - 1);
      painter.restore();
      if (code != 0) return code;
      ++printedPages_;
      if (printer.printerState() == QPrinter::Error) return RtpCode::kEndPageFailed;
      if (ui) ui->Progress(page, last, 100);
      // Lets waiting events run, so that abortFlag_ can be set during the loop; the stop takes
      // effect between pages, never within one.
      QCoreApplication::processEvents();
      if (abortFlag_) return RtpCode::kUserStopped;
    }
  }
  return 0;
}

// An open document takes the job straight away. Otherwise the job is prepared before the printer
// dialog, so bad properties are reported without asking the user anything, and then goes to its
// own printer or opens the document.
int TablePrintControl::rtpPrinting() {
  if (document_ && document_->IsOpen()) return PrintIntoDocument();
  int code = PrepareJob();
  const QString doc = DocName();
  if (code == 0) code = ChoosePrinter(true);
  jobFile_.clear();
  if (code == 0 && AsksForPdfFile() && Ui()) {
    QString path = PdfFile(doc);
    // An empty path counts as a cancel, like a declined dialog.
    if (!Ui()->ChoosePrintFile(path) || path.isEmpty()) code = RtpCode::kPrintDialogCancelled;
    jobFile_ = path;
  }
  if (code != 0) {
    ReleaseJob();
    jobFile_.clear();
    return code;
  }
  auto printer = MakePrinter(doc);
  if (!printer->isValid()) {
    ReleaseJob();
    return RtpCode::kNoPrinterDc;
  }
  abortFlag_ = false;
  if (document_) {
    // The first job of a document opens it and leaves it open.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
      ReleaseJob();
      return RtpCode::kStartDocFailed;
    }
    TablePrintDocument& d = *document_;
    // Moving the pointer leaves the QPrinter at its address, so the painter begun on it stays
    // valid.
    d.printer_ = std::move(printer);
    d.painter_ = std::move(painter);
    d.target_ = PrintsToPdf() ? PdfFile(doc) : QString();
    d.chosenFile_ = jobFile_;
    d.ui_ = Ui();
    jobFile_.clear();
    // Prepares the job afresh, replacing the one made above.
    return PrintIntoDocument();
  }
  QPainter painter;
  if (!painter.begin(printer.get())) {
    ReleaseJob();
    return RtpCode::kStartDocFailed;
  }
  code = SetUpGeometry(*printer);
  if (code == 0) code = PrintPages(*printer, painter);
  // The abort comes while the painter is still active, and the painter ends before FinishPdf,
  // since a PDF is complete only then.
  if (code != 0) printer->abort();
  painter.end();
  code = FinishPdf(*printer, doc, code);
  if (Ui()) Ui()->ProgressEnd();
  if (code == 0 && !jobFile_.isEmpty() && Ui()) Ui()->PrintedToFile(jobFile_);
  jobFile_.clear();
  ReleaseJob();
  return code;
}

// Adds a job to the open document without asking for a printer. Once the document has failed,
// further jobs get that code back and draw nothing.
int TablePrintControl::PrintIntoDocument() {
  TablePrintDocument& d = *document_;
  // The document's printer and paper were chosen by its first job.
  int code = d.Failed() ? d.failed_ : PrepareJob();
  if (code != 0) {
    ReleaseJob();
    return code;
  }
  abortFlag_ = false;
  code = SetUpGeometry(*d.printer_);
  if (code != 0) {
    // A layout that does not fit the paper (repeated columns wider than the
    // sheet) fails before anything of the job is drawn: the document keeps
    // what earlier jobs put into it.
    ReleaseJob();
    return code;
  }
  const int before = d.pages_;
  printedPages_ = 0;
  code = PrintPages(*d.printer_, *d.painter_, d.pages_ > 0);
  d.pages_ = before + printedPages_;
  // Unlike a layout error above, a code from PrintPages fails the whole document, and End() then
  // abandons it.
  if (code != 0) d.failed_ = code;
  if (Ui()) Ui()->ProgressEnd();
  ReleaseJob();
  return code;
}

TablePrintDocument::TablePrintDocument() = default;

// A document that was never ended is discarded; after End() the painter is gone and this does
// nothing.
TablePrintDocument::~TablePrintDocument() { Abandon(); }

// painter_ doubles as the sign that the document is open. The painter must end before its printer
// is destroyed, and the file name is read while the printer still exists.
void TablePrintDocument::Abandon() {
  if (!painter_) return;
  printer_->abort();
  painter_->end();
  if (!target_.isEmpty()) QFile::remove(printer_->outputFileName());
  painter_.reset();
  printer_.reset();
}

// Closes the document and gives its result. A repeated call finds no painter and returns the
// stored code, 0 after a success.
int TablePrintDocument::End() {
  if (!painter_) return failed_;
  if (failed_ == 0 && pages_ == 0) {
    // Every job failed before drawing: no empty document is written.
    Abandon();
    return 0;
  }
  if (failed_ != 0 || printer_->printerState() == QPrinter::Error) {
    if (failed_ == 0) failed_ = RtpCode::kEndPageFailed;
    Abandon();
    return failed_;
  }
  painter_->end();
  // Read before the printer goes; the file is mended and renamed after both objects have let go of
  // it.
  const QString written = printer_->outputFileName();
  painter_.reset();
  printer_.reset();
  if (target_.isEmpty()) return 0;
  PdfTextLayer::MendPrinted(written);
  // QFile::rename doesn't overwrite, so the old file has to go first.
  QFile::remove(target_);
  if (!QFile::rename(written, target_)) {
    QFile::remove(written);
    failed_ = RtpCode::kEndPageFailed;
    return failed_;
  }
  if (!chosenFile_.isEmpty() && ui_) ui_->PrintedToFile(chosenFile_);
  return 0;
}

// Turns the setup dialog on for this call, because ChoosePrinter would otherwise return without
// showing it, then puts the caller's choice back.
int TablePrintControl::rtpAdvanceSetup() {
  if (printerName_.isEmpty()) return RtpCode::kNoPrinter;
  const bool keep = useSetupDialog_;
  useSetupDialog_ = true;
  const int code = ChoosePrinter(true);
  useSetupDialog_ = keep;
  return code;
}

// Call it after the painter has ended. Real printers pass their code through unchanged; for a PDF
// an earlier error is kept and the partial file removed.
int TablePrintControl::FinishPdf(QPrinter& printer, const QString& doc, int code) const {
  if (!PrintsToPdf()) return code;
  // The PDF was written beside its name; a failed job leaves the last good file.
  const QString target = PdfFile(doc);
  if (code != 0) {
    QFile::remove(printer.outputFileName());
    return code;
  }
  PdfTextLayer::MendPrinted(printer.outputFileName());
  QFile::remove(target);
  return QFile::rename(printer.outputFileName(), target) ? 0 : RtpCode::kEndPageFailed;
}

int TablePrintControl::rtpPrintTestPage() {
  if (RefreshPaper() != 0) return RtpCode::kSetupFailed;
  auto printer = MakePrinter(QStringLiteral("打印测试页"));
  if (!printer->isValid()) return RtpCode::kNoPrinterDc;
  QPainter p;
  if (!p.begin(printer.get())) return RtpCode::kStartDocFailed;
  QPageLayout pl = printer->pageLayout();
  pl.setUnits(QPageLayout::Millimeter);
  const double dpi = printer->resolution();
  // The page is set up from the paper's corner, so the unprintable margin is added by hand: 5 mm
  // at 600 dpi is 118.1 pixels. The two lines are 200 device pixels long, about 8.5 mm at that
  // resolution.
  const QPointF o(pl.minimumMargins().left() * dpi / 25.4, pl.minimumMargins().top() * dpi / 25.4);
  p.drawLine(o, o + QPointF(200, 0));
  p.drawLine(o, o + QPointF(0, 200));
  const bool failed = printer->printerState() == QPrinter::Error;
  if (failed) printer->abort();
  p.end();
  return FinishPdf(*printer, QStringLiteral("打印测试页"), failed ? RtpCode::kEndPageFailed : 0);
}

int TablePrintControl::rtpPrintPreview() {
  // Stored settings are loaded before PrepareJob copies them into the job, unless the ids are the
  // general ones, "Default" or "AllModules".
  if (storeInUse_ && subId_ != QLatin1String("Default") && moduleId_ != QLatin1String("AllModules")) {
    LoadPrintSettingsFromStore();
    LoadPageSettingsFromStore();
  }
  IPrintUi* ui = Ui();
  int code = PrepareJob();
  if (code == 0 && !ui) code = RtpCode::kPreviewCreateFailed;
  if (code == 0) {
    // This printer supplies measurements and is gone at the end of the block; nothing is painted
    // on it.
    auto printer = MakePrinter(DocName());
    code = SetUpGeometry(*printer);
  }
  if (code != 0) {
    ReleaseJob();
    return code;
  }
  firstPage_ = 1;
  pageCount_ = job_->PageCount();
  // The page counts from 0 and is held within the job: 12 in a job of 5 pages becomes 4, and a job
  // without pages gives 0.
  job_->currentPage = std::clamp(settings_.prevPageNo, 0, std::max(0, job_->PageCount() - 1));
  // Set before opening: if the preview closes during the call, ReleaseJob has already cleared the
  // flag, and setting it afterwards would bring it back.
  previewing_ = true;
  code = previewWaits_ ? ui->OpenPreviewAndWait(*this) : ui->OpenPreview(*this);
  if (code != 0) ReleaseJob();
  return code;
}

int TablePrintControl::rtpPrintPreviewAndWait() {
  previewWaits_ = true;
  const int code = rtpPrintPreview();
  previewWaits_ = false;
  return code;
}

// `page` counts from 0. Without a job, as after ClosePreview(), it reports a failed draw.
int TablePrintControl::DrawPage(QPainter& p, int page) {
  if (!job_) return RtpCode::kDrawFailed;
  return PageRenderer::DrawPage(p, *job_, page);
}

// Without a job the size is invalid, not zero.
QSizeF TablePrintControl::JobPagePixels() const { return job_ ? job_->pagePixels : QSizeF(); }

void TablePrintControl::ClosePreview() { ReleaseJob(); }

// Applies changed settings to the open job without preparing it again: grid, templates and the
// other copied properties stay as PrepareJob took them. A setting that should take effect in an
// open preview has to be copied here as well.
int TablePrintControl::RelayoutPreview() {
  if (!job_) return RtpCode::kDrawFailed;
  PrintJob& j = *job_;
  j.compressed = settings_.pagedFlag == 0;
  j.adjustCapWidth = settings_.adjustCapWidth && !fitPrint_;
  j.printOrient = settings_.printOrient;
  j.preprinted = settings_.preprinted;
  j.prnHeader = settings_.prnHeader;
  j.selfDefFont = settings_.selfDefFont;
  j.capRatio = settings_.capFontRatio;
  j.ftRatio = settings_.ftNoteFontRatio;
  // A new printer picks up the current paper and orientation from page_.
  auto printer = MakePrinter(DocName());
  const int code = SetUpGeometry(*printer);
  // Clamped again after the layout, because the new one may have fewer pages.
  j.currentPage = std::clamp(settings_.prevPageNo, 0, std::max(0, j.PageCount() - 1));
  return code;
}
