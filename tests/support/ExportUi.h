// The print control's windows in a run without a screen (header only: a
// test program that uses it links the print control): the export goes to a
// chosen CSV file, every message is kept, dialogs answer at once.
#pragma once

#include <QString>
#include <QStringList>

#include "printctl/IPrintUi.h"

class ExportUi : public IPrintUi {
 public:
  QStringList messages;
  QString exportPath;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool ChooseExportFile(const QStringList&, QString& path, int& format) override {
    path = exportPath;
    format = 2;
    return !exportPath.isEmpty();
  }
  bool AskTableName(const QString&, QString&) override { return false; }
};
