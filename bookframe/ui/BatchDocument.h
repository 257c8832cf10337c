// One print document for a whole batch of ledgers: each ledger is bound to
// the print control as usual, and its pages are drawn into this document
// instead of a print job of their own, so that a batch reaches the printer
// (or its PDF file) as one document, every ledger in it, numbered as each
// ledger's start page says.
#pragma once

#include <QPainter>
#include <QString>
#include <memory>

#include "bookframe/mdlBmXmPrintStep.h"
#include "printctl/IPrintUi.h"

class QPrinter;

class BatchDocument : public mdlBmXmPrint::LedgerOutput, private IPrintUi {
 public:
  // The document (and its PDF file when printing into one) is named by the
  // first ledger's print (its job name, the book's title), else docName.
  explicit BatchDocument(const QString& docName);
  // A document not finished is abandoned: its partial file is removed.
  ~BatchDocument() override;
  BatchDocument(const BatchDocument&) = delete;
  BatchDocument& operator=(const BatchDocument&) = delete;

  // The first ledger asks for the printer when the control's setup dialog
  // is on, and opens the document; each ledger adds its pages. Answers the
  // control's result code (67 for a ledger without rows, which adds nothing).
  int Print(TablePrintControl& ctl) override;
  // Closes the document; 0, or a result code when nothing could be written.
  // A document without any page writes nothing and answers 0.
  int Finish();
  int Pages() const { return pages_; }
  // The PDF file written when the batch printed into one ("" otherwise).
  QString PdfFile() const { return pdf_; }

 private:
  int Open(TablePrintControl& ctl);
  void Abandon();
  // The control's windows while a ledger's pages are taken: its prepared
  // job arrives as a preview, whose pages are drawn here.
  int OpenPreview(TablePrintControl& ctl) override;
  int PrintDialog(TablePrintControl& ctl, PrintDialogState& state) override;
  int PageSetupDialog(TablePrintControl& ctl, PageSettings& page, MarginSet& margins) override;
  bool PaperSizeDialog(int& width, int& height) override;
  void Message(const QString& caption, const QString& text, Icon icon) override;
  bool AskYesNo(const QString& caption, const QString& text) override;
  bool ChooseExportFile(const QStringList& filters, QString& path, int& format) override;
  bool AskTableName(const QString& generated, QString& name) override;

  QString docName_;
  IPrintUi* hostUi_ = nullptr;  // the control's own windows, for messages
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QString part_;  // the PDF written beside its name until finished
  QString pdf_;
  bool chosenFile_ = false;  // the user was asked for the PDF file
  int pages_ = 0;
  int drawCode_ = 0;
};
