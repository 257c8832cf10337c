// The real windows of the print control: Qt's print and page-setup dialogs,
// the self-defined paper size dialog, the preview, message boxes, the save
// dialog of exports and the table-name question.
#pragma once

#include "printctl/IPrintUi.h"

class QWidget;

class PrintUi : public IPrintUi {
 public:
  explicit PrintUi(QWidget* owner = nullptr) : owner_(owner) {}
  int PrintDialog(TablePrintControl& ctl, PrintDialogState& state) override;
  int PageSetupDialog(TablePrintControl& ctl, PageSettings& page, MarginSet& margins) override;
  bool PaperSizeDialog(int& width, int& height) override;
  int OpenPreview(TablePrintControl& ctl) override;
  void Message(const QString& caption, const QString& text, Icon icon) override;
  bool AskYesNo(const QString& caption, const QString& text) override;
  bool ChooseExportFile(const QStringList& filters, QString& path, int& format) override;
  bool AskTableName(const QString& generated, QString& name) override;

 private:
  QWidget* owner_;
};
