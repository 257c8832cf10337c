// Properties, paper state, margins, page setup and the print-format store of
// the table print control.
#include "printctl/TablePrintControl.h"

#include <QDir>
#include <QPageSize>
#include <QPrinterInfo>

#include "printctl/IPrintUi.h"
#include "printctl/PaperTable.h"
#include "printctl/PrintFormatStore.h"
#include "printctl/PrintJob.h"

// Keeps the control's paper, margin and naming state and settles it against the current printer.
// Hosts set a requested paper and orientation, which go into page_ at once; RefreshPaper then
// replaces a paper the printer does not offer and derives size and name. Custom sizes are held in
// portrait terms and swapped for landscape, while page_ holds the size as oriented. Page setup
// ties this together: it loads stored settings when the store is in use, lets the user edit
// copies, refreshes the paper and saves the result.
IPrintUi* TablePrintControl::defaultUi_ = nullptr;
std::atomic<bool> TablePrintControl::abortFlag_{false};

TablePrintControl::TablePrintControl() {
  printFont_ = QFont(QStringLiteral("宋体"), 11);
  // Without any printer installed the control prints into a PDF file the
  // user chooses, rather than refusing to print at all.
  noPrinter_ = !PrintsToPdf() && QPrinterInfo::defaultPrinterName().isEmpty() &&
               QPrinterInfo::availablePrinterNames().isEmpty();
  // noPrinter_ now counts in PrintsToPdf, so a machine without printers gets the non-empty name
  // "PDF" and RefreshPaper does not stop at its empty-name test.
  printerName_ = PrintsToPdf() ? QStringLiteral("PDF") : QPrinterInfo::defaultPrinterName();
  page_.paperSize = paperSizeProp_;
  page_.orientation = paperOrientProp_;
  // Taking the printer when the control is created: the fall-back page
  // settings first, then the paper the printer offers.
  if (useSetupDialog_) LoadPageSettingsFromStore();
  RefreshPaper();
}

TablePrintControl::~TablePrintControl() {
  if (previewing_ && previewCloser_) previewCloser_();
}

void TablePrintControl::SetDefaultUi(IPrintUi* ui) { defaultUi_ = ui; }
// The control's own UI wins over the shared one. Both may be null, so callers test the result.
IPrintUi* TablePrintControl::Ui() const { return ui_ ? ui_ : defaultUi_; }

void TablePrintControl::SetPdfOutput(const QString& file) {
  pdfFile_ = file;
  printerName_ = PrintsToPdf() ? QStringLiteral("PDF") : QPrinterInfo::defaultPrinterName();
  // PDF output accepts papers a printer may not, so the current paper is judged again after the
  // switch.
  RefreshPaper();
}

bool TablePrintControl::PrintsToPdf() const {
  return noPrinter_ || !pdfFile_.isEmpty() || qEnvironmentVariable("GL_PRINT_TO_PDF") == QLatin1String("1");
}

bool TablePrintControl::AsksForPdfFile() const {
  return PrintsToPdf() && pdfFile_.isEmpty() && qEnvironmentVariable("GL_PRINT_PDF_FILE").isEmpty();
}

QString TablePrintControl::PdfFile(const QString& docName) const {
  // The first name found wins: the host's file, the user's choice for this job, the environment
  // variable, then a file in the temporary folder.
  if (!pdfFile_.isEmpty()) return pdfFile_;
  if (!jobFile_.isEmpty()) return jobFile_;
  const QString env = qEnvironmentVariable("GL_PRINT_PDF_FILE");
  if (!env.isEmpty()) return env;
  return QDir::tempPath() + QStringLiteral("/") + (docName.isEmpty() ? QStringLiteral("print") : docName) +
         QStringLiteral(".pdf");
}

void TablePrintControl::SetlngrtpPaperSize(int v) {
  paperSizeProp_ = v;
  page_.paperSize = v;
  UpdatePaperDims();
}

void TablePrintControl::SetlngrtpPaperOrient(int v) {
  paperOrientProp_ = v;
  page_.orientation = v;
  UpdatePaperDims();
}

// Width and height of a known paper for the current orientation, so that
// margins set next are checked against this paper. Unknown papers wait for
// the printer step, which replaces them.
void TablePrintControl::UpdatePaperDims() {
  int w = selfWidth_, h = selfHeight_;
  // An unknown code leaves the previous width and height in place, and rtpSetMargin goes on
  // checking against those.
  if (page_.paperSize != PAPER_SELF_DEFINED && !PaperTable::SizeOf(page_.paperSize, w, h)) return;
  if (w <= 0 || h <= 0) return;
  if (page_.orientation == enmrtpLandscape) std::swap(w, h);
  page_.width = w;
  page_.height = h;
}

void TablePrintControl::SetstrrtpQueueName(const QString& v) { queueName_ = v.left(31); }

QString TablePrintControl::DocName() const {
  static const char* const kTypes[] = {"无用",       "账类",   "凭证",     "利息通知单",
                                       "固定资产卡", "工资条", "自定义表", "单据"};
  if (!queueName_.isEmpty()) return queueName_;
  // The bounds match the eight entries of kTypes. Other types give an empty name, for which
  // PdfFile substitutes "print".
  if (printType_ >= 0 && printType_ <= 7) return QString::fromUtf8(kTypes[printType_]);
  return {};
}

void TablePrintControl::rtpSetFitPrintColumn(int i, int w, int a) {
  if (i < 0 || i > 255) return;
  fitWidths_[i] = w;
  fitAligns_[i] = a;
}

void TablePrintControl::rtpGetFitPrintColumn(int i, int& w, int& a) const {
  // The arrays hold 256 slots. A bad index answers -1 for both values here, while the setter
  // ignores it.
  if (i < 0 || i > 255) {
    w = a = -1;
    return;
  }
  w = fitWidths_[i];
  a = fitAligns_[i];
}

int TablePrintControl::rtpSetMargin(int l, int t, int r, int b) {
  // Opposite margins must leave some paper between them: on a width of 2100, 1000 and 1099 pass,
  // but 1000 and 1100 are refused. Nothing is stored on refusal.
  if (l < 0 || t < 0 || r < 0 || b < 0 || l + r >= page_.width || t + b >= page_.height) {
    return RtpCode::kBadMargins;
  }
  // Margins are stored ten times finer than the interface's unit, so 20 is kept as 200.
  // rtpGetMargin divides back and drops the remainder: a stored 55 reads as 5.
  const MarginSet m{l * 10, t * 10, r * 10, b * 10};
  settings_.normal = m;
  settings_.overlay = m;
  return 0;
}

void TablePrintControl::rtpGetMargin(int* l, int* t, int* r, int* b) const {
  const MarginSet& m = settings_.Active(fitPrint_);
  if (l) *l = m.left / 10;
  if (t) *t = m.top / 10;
  if (r) *r = m.right / 10;
  if (b) *b = m.bottom / 10;
}

void TablePrintControl::rtpSetProofParam(int dist, bool sheet, int no, const QString& sheetNo) {
  settings_.proofDist = dist;
  printSheet_ = sheet;
  proofNo_ = no;
  sheetNo_ = sheetNo.left(127);
}

bool TablePrintControl::InitPrnEnv(const QString& subId, const QString& moduleId) {
  subId_ = subId;
  moduleId_ = moduleId;
  storeInUse_ = true;
  return true;
}

bool TablePrintControl::SetStrWageBarTitle(const QString& title, int n) {
  // The length is clamped to the text: a negative n gives an empty title, and one beyond the end
  // takes the whole title.
  wageBarTitle_ = title.left(std::max(0, std::min<int>(n, title.size())));
  return true;
}

// Without named forms the self-defined size goes straight to the paper state
// (portrait terms, 0.1 mm); the paper becomes 256.
bool TablePrintControl::rtpSetSelfDefPaper(int w, int h) {
  if (w <= 0 || h <= 0 || printerName_.isEmpty()) return false;
  prevPaper_ = page_.paperSize;
  // Both dimensions must be set before RefreshPaper, which accepts the self-defined paper only
  // when they are positive.
  selfWidth_ = w;
  selfHeight_ = h;
  page_.paperSize = PAPER_SELF_DEFINED;
  paperSizeProp_ = PAPER_SELF_DEFINED;
  return RefreshPaper() == 0;
}

bool TablePrintControl::rtpSetSelfDefPaper2(int w, int h) { return rtpSetSelfDefPaper(w, h); }

// Tries the current paper, then the last accepted one, then the printer's first listed size, and
// finally A4. paperSizeProp_ is left alone, so the host's property can differ from the paper in
// use.
int TablePrintControl::RefreshPaper() {
  if (printerName_.isEmpty()) return RtpCode::kSetupFailed;
  auto offered = [&](int code) {
    if (code == PAPER_SELF_DEFINED) return selfWidth_ > 0 && selfHeight_ > 0;
    const QPageSize ps = PaperTable::PageSizeOf(code);
    if (!ps.isValid()) return false;
    if (PrintsToPdf()) return true;
    for (const QPageSize& s : QPrinterInfo::printerInfo(printerName_).supportedPageSizes()) {
      if (s.windowsId() == code) return true;
    }
    return false;
  };
  if (offered(page_.paperSize)) {
    prevPaper_ = page_.paperSize;
  } else {
    int code = prevPaper_ >= 0 && offered(prevPaper_) ? prevPaper_ : -1;
    if (code < 0) {
      const auto sizes =
          PrintsToPdf() ? QList<QPageSize>{} : QPrinterInfo::printerInfo(printerName_).supportedPageSizes();
      code = sizes.isEmpty() ? PAPER_A4 : PaperTable::CodeOf(sizes.first());
      if (!offered(code)) code = PAPER_A4;
    }
    page_.paperSize = code;
    // A replaced paper may be too small for the old margins, so the normal set returns to 50,
    // which rtpGetMargin would report as 5.
    settings_.normal = MarginSet{50, 50, 50, 50};
  }
  int w = selfWidth_, h = selfHeight_;
  if (page_.paperSize != PAPER_SELF_DEFINED) PaperTable::SizeOf(page_.paperSize, w, h);
  paperName_ = page_.paperSize == PAPER_SELF_DEFINED
                   ? QStringLiteral("[自定义]%1x%2(0.100mm)").arg(selfWidth_).arg(selfHeight_)
                   : PaperTable::NameOf(page_.paperSize);
  // Any value other than portrait becomes 0, so the result packed by rtpPageSetup carries only 0
  // or 1.
  page_.orientation = page_.orientation == enmrtpPortrait ? 1 : 0;
  if (page_.orientation == enmrtpLandscape) std::swap(w, h);
  page_.width = w;
  page_.height = h;
  return 0;
}

void TablePrintControl::LoadPageSettingsFromStore() {
  // Loading into a copy leaves page_ untouched when the store fails.
  PageSettings p = page_;
  QString msg;
  if (PrintFormatStore().LoadPageSettings(subId_, moduleId_, p, &msg) != 1) {
    if (Ui()) Ui()->Message(QString(), msg, IPrintUi::Warning);
    return;
  }
  if (p.paperSize == PAPER_SELF_DEFINED) {
    // The stored size is as oriented, so landscape is turned back: 2000 x 1000 becomes a custom
    // size of 1000 x 2000. Otherwise RefreshPaper would swap it wrongly.
    selfWidth_ = p.orientation == 1 ? p.width : p.height;
    selfHeight_ = p.orientation == 1 ? p.height : p.width;
  }
  page_ = p;
  paperOrientProp_ = p.orientation;
  RefreshPaper();  // the paper's name and a paper the printer offers
}

void TablePrintControl::LoadPrintSettingsFromStore() {
  QString msg;
  if (PrintFormatStore().LoadPrintSettings(subId_, moduleId_, printType_, fitPrint_, settings_, &msg) != 1 &&
      Ui()) {
    Ui()->Message(QString(), msg, IPrintUi::Warning);
  }
}

void TablePrintControl::SavePageSettingsToStore() {
  QString msg;
  if (PrintFormatStore().SavePageSettings(subId_, moduleId_, page_, &msg) != 1 && Ui()) {
    Ui()->Message(QString(), msg, IPrintUi::Warning);
  }
}

int TablePrintControl::rtpPageSetup(int* lp1, int* lp2, QString* formName) {
  if (storeInUse_) LoadPageSettingsFromStore();
  if (printerName_.isEmpty()) return RtpCode::kNoPrinter;
  // A null lp1 also shows the dialog; only a pointer to 0 skips it.
  if (!(lp1 && *lp1 == 0)) {
    IPrintUi* ui = Ui();
    if (!ui) return RtpCode::kSetupFailed;
    // The dialog edits copies, so cancelling changes neither page nor margins.
    PageSettings p = page_;
    MarginSet m = settings_.Active(fitPrint_);
    const int r = ui->PageSetupDialog(*this, p, m);
    if (r == 0) return RtpCode::kPageSetupCancelled;
    if (r != 1) return RtpCode::kSetupFailed;
    page_.paperSize = p.paperSize;
    page_.orientation = p.orientation;
    paperOrientProp_ = p.orientation;
    paperSizeProp_ = p.paperSize;
    // The margins go in before RefreshPaper, which may still reset the normal set if the chosen
    // paper is not offered.
    settings_.Active(fitPrint_) = m;
    RefreshPaper();
  }
  if (lp1) {
    if (lp2 && *lp2 != 0 && page_.paperSize == PAPER_SELF_DEFINED) {
      IPrintUi* ui = Ui();
      int w = page_.width, h = page_.height;
      if (!ui || !ui->PaperSizeDialog(w, h)) return RtpCode::kPageSetupCancelled;
      // The size dialog works on the page as oriented, so landscape values are exchanged to give
      // rtpSetSelfDefPaper portrait terms.
      if (page_.orientation == enmrtpPortrait) {
        rtpSetSelfDefPaper(w, h);
      } else {
        rtpSetSelfDefPaper(h, w);
      }
    }
    *lp1 = page_.width;
  }
  if (lp2) *lp2 = page_.height;
  if (formName) *formName = paperName_;
  if (storeInUse_) SavePageSettingsToStore();
  // A portrait self-defined paper, for example, answers 65536 + 256 = 65792.
  return page_.orientation * 65536 + page_.paperSize;
}
