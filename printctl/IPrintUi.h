// The windows the print control opens (print, page-setup, paper-size and
// table-name dialogs, the preview, message boxes, the save-file dialog),
// behind an interface so that the control runs and is tested without them.
// printctl/ui provides the real ones.
#pragma once

#include <QString>
#include <QStringList>

#include "printctl/ControlSettings.h"

class TablePrintControl;

// What the print dialog shows and gives back.
struct PrintDialogState {
  QString printerName;
  PageSettings page;
  int copies = 1;
  bool rangeChosen = false;
  int fromPage = 1;
  int toPage = 1;
};

class IPrintUi {
 public:
  enum Icon { Information, Warning, Critical, Question };
  virtual ~IPrintUi() = default;
  // 1 confirmed, 0 cancelled, -1 the dialog failed.
  virtual int PrintDialog(TablePrintControl& ctl, PrintDialogState& state) = 0;
  // Paper, orientation and the margin set in force; 1, 0 or -1 as above.
  virtual int PageSetupDialog(TablePrintControl& ctl, PageSettings& page, MarginSet& margins) = 0;
  // Self-defined size in 0.1 mm; true when confirmed.
  virtual bool PaperSizeDialog(int& width, int& height) = 0;
  // Opens the preview of the control's prepared job; 0 or a result code.
  virtual int OpenPreview(TablePrintControl& ctl) = 0;
  // The same for a caller whose control and rows live on its stack: the
  // preview is modal and the call returns once it has closed. The default
  // (a run without a screen) does not wait.
  virtual int OpenPreviewAndWait(TablePrintControl& ctl) { return OpenPreview(ctl); }
  virtual void Message(const QString& caption, const QString& text, Icon icon) = 0;
  virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
  // Save dialog over the export formats ("description|pattern"); `path`
  // comes with the proposed name (the book's, or empty) and answers the
  // chosen path, `format` the chosen format index; false when cancelled.
  virtual bool ChooseExportFile(const QStringList& filters, QString& path, int& format) = 0;
  // Printing into a PDF file because no printer is installed: the file to
  // write, proposed in `path` (named after the book); false when cancelled.
  // The default keeps the proposal, for runs without a screen.
  virtual bool ChoosePrintFile(QString& /*path*/) { return true; }
  // Says where a printed file went.
  virtual void PrintedToFile(const QString& /*path*/) {}
  // Table name for a database with several tables; false when cancelled.
  virtual bool AskTableName(const QString& generated, QString& name) = 0;
  // A print job starts: the printer, where it prints and the document, for
  // the caption and the queue line of its progress dialog.
  virtual void ProgressStart(const QString& /*printer*/, const QString& /*port*/, const QString& /*document*/) {}
  // Progress of a print job (page of pages, percent of the current page).
  virtual void Progress(int /*page*/, int /*pages*/, int /*percent*/) {}
  // Progress of an export, 0 to 1000; its dialog's stop sets the abort flag,
  // which ends the export between rows.
  virtual void ExportProgress(int /*position*/) {}
  // Closes either progress dialog.
  virtual void ProgressEnd() {}
};
