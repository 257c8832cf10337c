// The real windows of the print control: Qt's print and page-setup dialogs,
// the self-defined paper size dialog, the preview, message boxes, the save
// dialog of exports and the table-name question.
#pragma once

#include <QPointer>

#include "printctl/IPrintUi.h"
#include "printctl/ui/CPrintProgressDlg.h"

class QProgressDialog;
class QWidget;

class PrintUi : public IPrintUi {
 public:
  explicit PrintUi(QWidget* owner = nullptr) : owner_(owner) {}
  ~PrintUi() override;
  int PrintDialog(TablePrintControl& ctl, PrintDialogState& state) override;
  int PageSetupDialog(TablePrintControl& ctl, PageSettings& page, MarginSet& margins) override;
  bool PaperSizeDialog(int& width, int& height) override;
  int OpenPreview(TablePrintControl& ctl) override;
  int OpenPreviewAndWait(TablePrintControl& ctl) override;
  void Message(const QString& caption, const QString& text, Icon icon) override;
  bool AskYesNo(const QString& caption, const QString& text) override;
  bool ChooseExportFile(const QStringList& filters, QString& path, int& format) override;
  bool ChoosePrintFile(QString& path) override;
  void PrintedToFile(const QString& path) override;
  bool AskTableName(const QString& generated, QString& name) override;
  // Progress dialog of a print job; its cancel button sets the abort flag,
  // which the job reads after the current page.
  void ProgressStart(const QString& printer, const QString& port, const QString& document) override;
  void Progress(int page, int pages, int percent) override;
  void ExportProgress(int position) override;
  void ProgressEnd() override;

  // Where the save dialogs of printing to a file and of exports open: the
  // folder last chosen in one of them during this run, else the user's
  // documents folder (never the program's working folder), with the
  // proposed file name `name` (its folder part left out).
  static QString ProposedFile(const QString& name);
  // The folder of a chosen file, where the next dialog opens.
  static void RememberFolder(const QString& chosenFile);

 private:
  QWidget* owner_;
  QProgressDialog* progress_ = nullptr;
  // Owned by the owner window too: gone with it.
  QPointer<CPrintProgressDlg> printProgress_;
};
