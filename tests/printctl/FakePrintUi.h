// A scripted stand-in for the print control's windows: answers set by the
// test, messages recorded.
#pragma once

#include <QStringList>

#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"

// Answers the print control's dialogs and questions at once from public fields and records what it
// was shown, so a print runs without a window and can be checked afterwards. The fields are read
// at the moment of the call, so a test sets them before it starts the job. Counts and lists grow
// from call to call and are not reset here, so a second job on the same object adds to the first
// one's record.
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
  QList<int> exportPositions;  // what the export progress showed
  int stopExportAt = -1;       // the export's stop is pressed at this position
  int progressEnds = 0;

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
      // A true answer, the default, overwrites the caller's size even with the initial 0 by 0.
      w = paperW;
      h = paperH;
    }
    return paperSizeAnswer;
  }
  int OpenPreview(TablePrintControl&) override {
    ++previews;
    return previewAnswer;
  }
  void Message(const QString& caption, const QString& text, Icon icon) override {
    messages << caption + "|" + text;
    icons << icon;
  }
  bool AskYesNo(const QString&, const QString&) override { return yes; }
  QList<Icon> icons;  // of each message, in turn
  void ExportProgress(int position) override {
    exportPositions << position;
    // At or past, since positions may jump: with 50 set, 40 and then 60 stops at 60. The call is
    // static, so no particular control is addressed.
    if (stopExportAt >= 0 && position >= stopExportAt) TablePrintControl::SetAbortFlag(true);
  }
  void ProgressEnd() override { ++progressEnds; }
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
