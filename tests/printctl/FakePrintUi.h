// A scripted stand-in for the print control's windows: answers set by the
// test, messages recorded.
#pragma once

#include <QStringList>

#include "printctl/IPrintUi.h"

class FakePrintUi : public IPrintUi {
 public:
  int printAnswer = 1;
  PrintDialogState printChoice;
  bool usePrintChoice = false;
  int pageSetupAnswer = 1;
  PageSettings pageChoice;
  bool usePageChoice = false;
  MarginSet marginChoice;
  bool useMarginChoice = false;
  bool paperSizeAnswer = true;
  int paperW = 0, paperH = 0;
  int previewAnswer = 0;
  int previews = 0;
  QString exportPath;
  int exportFormat = -1;
  bool yes = true;
  QString tableName;
  bool tableAnswer = true;
  QStringList messages;  // "caption|text"

  int PrintDialog(TablePrintControl&, PrintDialogState& st) override {
    if (usePrintChoice) st = printChoice;
    return printAnswer;
  }
  int PageSetupDialog(TablePrintControl&, PageSettings& p, MarginSet& m) override {
    if (usePageChoice) p = pageChoice;
    if (useMarginChoice) m = marginChoice;
    return pageSetupAnswer;
  }
  bool PaperSizeDialog(int& w, int& h) override {
    if (paperSizeAnswer) {
      w = paperW;
      h = paperH;
    }
    return paperSizeAnswer;
  }
  int OpenPreview(TablePrintControl&) override {
    ++previews;
    return previewAnswer;
  }
  void Message(const QString& caption, const QString& text, Icon) override {
    messages << caption + "|" + text;
  }
  bool AskYesNo(const QString&, const QString&) override { return yes; }
  bool ChooseExportFile(const QStringList&, QString& path, int& format) override {
    path = exportPath;
    format = exportFormat;
    return !exportPath.isEmpty();
  }
  bool AskTableName(const QString& generated, QString& name) override {
    name = tableName.isEmpty() ? generated : tableName;
    return tableAnswer;
  }
};
