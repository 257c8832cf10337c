// A print control's dialogs that export to one CSV file without asking,
// for the data output of the book windows.
#pragma once

#include <QString>
#include <QStringList>

#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"

namespace bookstest {

// Answers the export's file dialog with a CSV file; every other dialog is
// declined.
class ExportTo : public IPrintUi {
 public:
  explicit ExportTo(QString path) : path_(std::move(path)) {}
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 0; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 0; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return false; }
  bool ChooseExportFile(const QStringList& filters, QString& path, int& format) override {
    path = path_;
    for (format = 0; format < filters.size(); ++format)
      if (filters[format].contains(QStringLiteral("csv"), Qt::CaseInsensitive)) return true;
    return false;
  }
  bool AskTableName(const QString&, QString&) override { return false; }
  QStringList messages;

 private:
  QString path_;
};

}  // namespace bookstest
