// The table print control: hosts set its properties (grid, header, templates,
// work tables, paper) and call its methods to preview, print, set up the page
// and export; every outcome comes back as a numeric result code.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "printctl/ControlSettings.h"
#include "printctl/ExportColumnTable.h"
#include "printctl/PrintTypes.h"

class IPrintGrid;
class IPrintHeader;
class IPrintUi;
class QPainter;
class QPrinter;
class TablePrintControl;
struct PrintJob;

// One printed document made of several print jobs: a batch that prints the
// book of every account of a range is one document, not a job an account
// (a second job into the same PDF file would replace the first). The first
// job printed into it opens it, asking for printer or file as that job
// would; every later job adds its pages after the last. End() closes it.
// A job that fails after the document opened spoils the whole document:
// nothing of it is kept (the PDF is not written, a printer's job aborted).
class TablePrintDocument {
 public:
  TablePrintDocument();
  ~TablePrintDocument();  // a document not ended is abandoned
  TablePrintDocument(const TablePrintDocument&) = delete;
  TablePrintDocument& operator=(const TablePrintDocument&) = delete;

  bool IsOpen() const { return painter_ != nullptr; }
  bool Failed() const { return failed_ != 0; }
  int Pages() const { return pages_; }
  // Closes the document: 0 when it was written (or nothing was printed
  // into it), else the code of the failure of a job or of the closing.
  int End();

 private:
  friend class TablePrintControl;
  void Abandon();
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  QString target_;      // the PDF file written when it ends; empty for a printer
  QString chosenFile_;  // the file the user chose, told when it is written
  IPrintUi* ui_ = nullptr;
  int failed_ = 0;
  int pages_ = 0;
};

class TablePrintControl {
 public:
  TablePrintControl();
  ~TablePrintControl();
  TablePrintControl(const TablePrintControl&) = delete;
  TablePrintControl& operator=(const TablePrintControl&) = delete;

  // Windows used by every control that has none of its own (set once by the program).
  static void SetDefaultUi(IPrintUi* ui);
  static IPrintUi* DefaultUi() { return defaultUi_; }
  void SetUi(IPrintUi* ui) { ui_ = ui; }
  IPrintUi* Ui() const;
  // Prints every job into this PDF file instead of a printer. The variable
  // GL_PRINT_TO_PDF=1 does the same (file GL_PRINT_PDF_FILE, else a file
  // named after the document in the system's temporary folder).
  void SetPdfOutput(const QString& file);
  // rtpPrinting prints into this document (see TablePrintDocument); null
  // prints a document of its own.
  void SetDocument(TablePrintDocument* document) { document_ = document; }
  bool PrintsToPdf() const;
  // True when a print into PDF has no file named by the caller or by
  // GL_PRINT_PDF_FILE: the user is asked for one (IPrintUi::ChoosePrintFile).
  bool AsksForPdfFile() const;
  QString PdfFile(const QString& docName) const;

  // Process-wide abort flag of print and export jobs.
  static void SetAbortFlag(bool on) { abortFlag_ = on; }
  static bool AbortFlag() { return abortFlag_; }

  // ---- properties
  bool brtpUseSetupDialog() const { return useSetupDialog_; }
  void SetbrtpUseSetupDialog(bool v) { useSetupDialog_ = v; }
  int lngrtpPaperSize() const { return paperSizeProp_; }
  void SetlngrtpPaperSize(int v);
  int lngrtpPaperOrient() const { return paperOrientProp_; }
  void SetlngrtpPaperOrient(int v);
  int lngrtpBorderType() const { return borderType_; }
  void SetlngrtpBorderType(int v) { borderType_ = v; }
  int lngrtpBodyRows() const { return bodyRows_; }
  void SetlngrtpBodyRows(int v) { bodyRows_ = v; }
  int lngrtpStressOrPagedFlag() const { return settings_.pagedFlag; }
  void SetlngrtpStressOrPagedFlag(int v) { settings_.pagedFlag = v; }
  int lngrtpBodyRepeatBegin() const { return repeatBegin_; }
  void SetlngrtpBodyRepeatBegin(int v) { repeatBegin_ = v; }
  int lngrtpBodyRepeatEnd() const { return repeatEnd_; }
  void SetlngrtpBodyRepeatEnd(int v) { repeatEnd_ = v; }
  IPrintGrid* objrtpBodyGrid() const { return grid_; }
  // Binding a grid forgets the fill column and the column widths of the
  // previous one.
  void SetobjrtpBodyGrid(IPrintGrid* g) {
    grid_ = g;
    fillCol_ = -1;
    fillMinTwips_ = 0;
    colWidths_.clear();
    sizer_ = nullptr;
  }
  // The column that takes the printable width the other shown columns leave
  // (never less than minTwips), measured on the job's own paper, so that a
  // change of paper or orientation in the set-up dialog or the preview lays
  // it out anew. -1: every column prints at the grid's width.
  void SetrtpFillColumn(int col, int minTwips) {
    fillCol_ = col;
    fillMinTwips_ = minTwips;
  }
  int rtpFillColumn() const { return fillCol_; }
  // The widths (twips) the grid's columns print at, one a column, in place
  // of the grid's own (a book sized for the widest text of its body); a
  // column beyond the list prints at the grid's width. Empty: the grid's.
  void SetrtpColumnWidths(const QList<int>& twips) { colWidths_ = twips; }
  const QList<int>& rtpColumnWidths() const { return colWidths_; }
  // The font the body prints in: the body font chosen in the print
  // settings (under custom fonts), else the bound grid's, else the print font.
  QFont rtpBodyFont() const;
  // The font the heading prints in (bold): the heading font chosen in the
  // print settings (under custom fonts), else the header control's where it
  // heads the print, an extended grid's heading font, else the grid's.
  QFont rtpHeadFont() const;
  // Sizes the column widths for the texts of the body and the captions of
  // the heading at a body and a heading font. Once set (with the widths it
  // gave for `body` and `head`), a job laid out in other fonts (ones chosen
  // in the print settings, before or in the preview) is sized again for
  // them, so that a larger font widens the columns rather than cutting or
  // squeezing their texts; with `oneSheet` a table so widened beyond the
  // sheet is scaled to it, as it was fitted at the first fonts. Binding
  // another grid forgets it.
  using TextSizer = std::function<QList<int>(const QFont& body, const QFont& head)>;
  void SetrtpTextSizer(TextSizer sizer, const QFont& body, const QFont& head, bool oneSheet) {
    sizer_ = std::move(sizer);
    sizedFor_ = body;
    sizedForHead_ = head;
    sizeOneSheet_ = oneSheet;
  }
  IPrintHeader* objrtpHeader() const { return header_; }
  void SetobjrtpHeader(IPrintHeader* h) { header_ = h; }
  QString strrtpTitleTempletFile() const { return titleFile_; }
  void SetstrrtpTitleTempletFile(const QString& v) { titleFile_ = v; }
  QString strrtpTitleTempTable() const { return titleTable_; }
  void SetstrrtpTitleTempTable(const QString& v) { titleTable_ = v; }
  QString strrtpTailTempletFile() const { return tailFile_; }
  void SetstrrtpTailTempletFile(const QString& v) { tailFile_ = v; }
  QString strrtpTailTempTable() const { return tailTable_; }
  void SetstrrtpTailTempTable(const QString& v) { tailTable_ = v; }
  QString strrtpTempBase() const { return tempBase_; }
  void SetstrrtpTempBase(const QString& v) { tempBase_ = v; }
  int lngrtpType() const { return printType_; }
  void SetlngrtpType(int v) { printType_ = v; }
  int lngrtpRowHeight() const { return rowHeight_; }
  void SetlngrtpRowHeight(int v) { rowHeight_ = v; }
  int lngrtpFitRows() const { return fitRows_; }
  void SetlngrtpFitRows(int v) { fitRows_ = v; }
  int lngrtpPrintOrient() const { return settings_.printOrient; }
  void SetlngrtpPrintOrient(int v) { settings_.printOrient = v; }
  int lngrtpStartPageNo() const { return startPageNo_; }
  void SetlngrtpStartPageNo(int v) { startPageNo_ = v; }
  bool brtpDelRowHeightIs0() const { return delRowHeight0_; }
  void SetbrtpDelRowHeightIs0(bool v) { delRowHeight0_ = v; }
  // Read only: the current printer, empty when none.
  QString strrtpPrinterName() const { return printerName_; }
  // Write only.
  void SetbFitPrintFlag(bool v) { fitPrint_ = v; }
  void SetstrrtpQueueName(const QString& v);
  QFont rtpPrintFont() const { return printFont_; }
  void SetrtpPrintFont(const QFont& f) { printFont_ = f; }

  // ---- methods
  int rtpPrintPreview();
  // The preview of a control that lives only as long as its caller's call (a
  // control and its grid on the stack): the preview is modal and the call
  // returns when it has closed, so the control and its rows outlive it.
  int rtpPrintPreviewAndWait();
  int rtpPrinting();
  int rtpAdvanceSetup();
  void rtpSetFitPrintColumn(int nIndex, int nWidth, int nAlign);
  void rtpGetFitPrintColumn(int nIndex, int& nWidth, int& nAlign) const;
  int rtpSetMargin(int nLeft, int nTop, int nRight, int nBottom);
  void rtpGetMargin(int* nLeft, int* nTop, int* nRight, int* nBottom) const;
  int rtpPrintTestPage();
  void rtpSetProofParam(int nProofDist, bool bPrintSheet, int nProofNo, const QString& strSheetNo);
  bool rtpSetSelfDefPaper(int nWidth, int nHeight);
  // Arguments are optional (null): lp1 0 skips the dialog, lp2 not 0 asks for
  // a self-defined size. Answers orientation << 16 | paper on success.
  int rtpPageSetup(int* lp1, int* lp2, QString* strFormName);
  int rtpPrintToFile(int nIndex, const QString& strFldName, int nFldType, int nFldSize);
  void rtpSetParent(void* hParentWnd) { parent_ = hParentWnd; }
  int rtpGetProofDist() const { return settings_.proofDist; }
  void rtpSetPrintSum(bool b) { printSum_ = b; }
  bool InitPrnEnv(const QString& subId, const QString& moduleId);
  bool SetStrWageBarTitle(const QString& title, int nLength);
  bool SetbDTPPageBrow(bool on) {
    pageBrow_ = on;
    return true;
  }
  bool SetnPageBrowAlignType(int align) {
    pageBrowAlign_ = align;
    return true;
  }
  bool SetstrDTPPageBrow0(const QString& s, int) {
    pageBrowLines_[0] = s;
    return true;
  }
  bool SetstrDTPPageBrow1(const QString& s, int) {
    pageBrowLines_[1] = s;
    return true;
  }
  bool SetstrDTPPageBrow2(const QString& s, int) {
    pageBrowLines_[2] = s;
    return true;
  }
  bool SetstrDTPPageBrow3(const QString& s, int) {
    pageBrowLines_[3] = s;
    return true;
  }
  bool SetstrDTPPageBrow4(const QString& s, int) {
    pageBrowLines_[4] = s;
    return true;
  }
  bool rtpSetSelfDefPaper2(int width, int height);

  // ---- state shown by dialogs and the preview
  PrintSettings& Settings() { return settings_; }
  const PageSettings& Page() const { return page_; }
  QString PaperName() const { return paperName_; }
  int Copies() const { return copies_; }
  QString WageBarTitle() const { return wageBarTitle_; }
  QString PageBrowLine(int i) const { return pageBrowLines_[i]; }
  QString SubID() const { return subId_; }
  QString ModuleID() const { return moduleId_; }
  bool StoreInUse() const { return storeInUse_; }
  bool FitPrint() const { return fitPrint_; }
  QString QueueName() const { return queueName_; }
  QString DocName() const;

  // ---- the open preview's job
  PrintJob* Job() const { return job_.get(); }
  int DrawPage(QPainter& p, int page);
  // Page size in printer pixels and the printer resolution of the job.
  QSizeF JobPagePixels() const;
  void ClosePreview();
  // Called when the control goes away while its preview is open.
  void SetPreviewCloser(std::function<void()> closer) { previewCloser_ = std::move(closer); }
  // Lays the open preview's job out again after its settings changed; the
  // current page becomes the page the settings ask for, at most the last.
  int RelayoutPreview();
  bool Previewing() const { return previewing_; }

 private:
  int PrepareJob();
  void ReleaseJob();
  int ChoosePrinter(bool showDialog);
  int RefreshPaper();
  void UpdatePaperDims();
  std::unique_ptr<QPrinter> MakePrinter(const QString& docName) const;
  int SetUpGeometry(QPrinter& printer);
  // The job's column widths sized again for `body` and `head` when a sizer
  // is set and the widths were sized for other fonts.
  void SizeForFonts(const QFont& body, const QFont& head);
  // started: a page is already on the printer (the next one needs a new sheet).
  int PrintPages(QPrinter& printer, QPainter& painter, bool started = false);
  int PrintIntoDocument();
  int FinishPdf(QPrinter& printer, const QString& doc, int code) const;
  int RunExport();
  void LoadPageSettingsFromStore();
  void LoadPrintSettingsFromStore();
  void SavePageSettingsToStore();

  static IPrintUi* defaultUi_;
  static std::atomic<bool> abortFlag_;
  IPrintUi* ui_ = nullptr;
  QString pdfFile_;
  TablePrintDocument* document_ = nullptr;
  int printedPages_ = 0;  // pages the running job put on the printer
  QString jobFile_;          // the file the user chose for the running print job
  bool noPrinter_ = false;   // no printer installed: print into a chosen PDF file

  bool useSetupDialog_ = true;
  int paperSizeProp_ = PAPER_A4;
  int paperOrientProp_ = enmrtpPortrait;
  int borderType_ = enmrtpDoubleLine;
  int bodyRows_ = 0;
  int repeatBegin_ = 0;
  int repeatEnd_ = -1;
  IPrintGrid* grid_ = nullptr;
  IPrintHeader* header_ = nullptr;
  QString titleFile_, titleTable_, tailFile_, tailTable_, tempBase_;
  int printType_ = enmrtpNonuse;
  int rowHeight_ = 400;
  int fitRows_ = 30;
  int startPageNo_ = 1;
  bool delRowHeight0_ = false;
  QString printerName_;
  bool fitPrint_ = false;
  QString queueName_;
  QFont printFont_;
  void* parent_ = nullptr;

  PrintSettings settings_;
  PageSettings page_;
  int prevPaper_ = -1;
  int selfWidth_ = 0;  // self-defined size, 0.1 mm, portrait terms
  int selfHeight_ = 0;
  QString paperName_;
  int copies_ = 1;
  bool rangeChosen_ = false;
  int firstPage_ = 1;
  int pageCount_ = 0;
  std::vector<int> fitWidths_ = std::vector<int>(256, 50);
  std::vector<int> fitAligns_ = std::vector<int>(256, 2);
  int fillCol_ = -1;
  int fillMinTwips_ = 0;
  QList<int> colWidths_;
  TextSizer sizer_;
  QFont sizedFor_;
  QFont sizedForHead_;
  bool sizeOneSheet_ = false;
  bool printSheet_ = false;
  int proofNo_ = 1;
  QString sheetNo_;
  bool printSum_ = true;
  QString subId_ = QStringLiteral("Default");
  QString moduleId_ = QStringLiteral("AllModules");
  bool storeInUse_ = false;
  QString wageBarTitle_;
  bool pageBrow_ = false;
  int pageBrowAlign_ = 0;
  QString pageBrowLines_[5];
  int lastPageCount_ = 0;

  std::unique_ptr<PrintJob> job_;
  bool previewing_ = false;
  std::function<void()> previewCloser_;
  bool previewWaits_ = false;  // rtpPrintPreviewAndWait is running
  ExportColumnTable export_;
};
