// The custom-table window.
#include "bookframe/ui/frmRpt.h"

#include <QAction>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace {
// Edits one custom table in a cell grid that shows either its title part or its data part. The
// caller's UserReport holds the state: showPart copies the current part from it into the widgets,
// keepPart copies the widgets back, and report_.Part tells both which sheet is meant.
// Toolbar1_ButtonClick runs the commands and must call keepPart before it switches, saves or
// prints, or edits still in the grid would be missed. After a command that changes the report,
// showPart refreshes the grid.
constexpr int kSheetRows = 40;
constexpr int kSheetCols = 12;
}  // namespace

// The report is held by reference, so it must outlive the window, and edits land in the caller's
// object.
frmRpt::frmRpt(CustomTables::UserReport& report, QString company, QString userName, QWidget* parent)
    : QDialog(parent), report_(report), company_(std::move(company)), userName_(std::move(userName)) {
  setObjectName(QStringLiteral("frmRpt"));
  setWindowTitle(QStringLiteral("自定义表"));
  auto* top = new QVBoxLayout(this);
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  const std::pair<const char*, const char*> buttons[] = {
      {"打印", "print"},  {"数据", "data"}, {"标题", "title"}, {"保存", "save"},
      {"另存", "saveas"}, {"增加", "add"},  {"删除", "del"},   {"退出", "exit"}};
  for (const auto& [text, key] : buttons) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(key));
    // Each handler owns a copy of its key, because the loop variables are gone by the time a
    // button is clicked.
    const QString k = QString::fromLatin1(key);
    connect(a, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
  }
  top->addWidget(Toolbar1);
  auto* form = new QFormLayout;
  TitleText = new QLineEdit(this);
  TitleText->setObjectName(QStringLiteral("TitleText"));
  form->addRow(QStringLiteral("表名标题："), TitleText);
  top->addLayout(form);
  Rpt = new QTableWidget(kSheetRows, kSheetCols, this);
  Rpt->setObjectName(QStringLiteral("Rpt"));
  top->addWidget(Rpt);
  // Default prompt, which the caller may replace. getText returns an empty string on cancel, and
  // the save commands take that as giving up.
  AskName = [this] {
    return QInputDialog::getText(this, QStringLiteral("另存"), QStringLiteral("表名："), QLineEdit::Normal,
                                 report_.ReportName);
  };
  showPart();
}

// Finds the last row with text first, so that the blank rows below it are not stored. With text in
// rows 0 and 4, lastRow is 4 and rows 0 to 4 are written, the blank ones between included; an
// empty grid leaves lastRow at -1 and writes no cell. Cells never filled have no item and count as
// empty text.
void frmRpt::keepPart() {
  report_.Title = TitleText->text();
  CustomTables::Sheet s;
  int lastRow = -1;
  for (int r = 0; r < Rpt->rowCount(); ++r)
    for (int c = 0; c < Rpt->columnCount(); ++c)
      if (Rpt->item(r, c) && !Rpt->item(r, c)->text().isEmpty()) lastRow = r;
  for (int r = 0; r <= lastRow; ++r)
    for (int c = 0; c < Rpt->columnCount(); ++c)
      s.SetCell(r, c, Rpt->item(r, c) ? Rpt->item(r, c)->text() : QString());
  (report_.Part == 1 ? report_.TitlePart : report_.DataPart) = s;
}

void frmRpt::showPart() {
  TitleText->setText(report_.Title);
  const CustomTables::Sheet& s = report_.Part == 1 ? report_.TitlePart : report_.DataPart;
  // Removes the items of the part shown before, whose text would otherwise remain in cells the new
  // sheet does not cover.
  Rpt->clearContents();
  // The constants are a minimum: a sheet of 3 rows still gets 40 to type in, one of 55 rows gets
  // 55.
  Rpt->setRowCount(std::max<int>(kSheetRows, static_cast<int>(s.rows.size())));
  Rpt->setColumnCount(std::max(kSheetCols, s.Cols()));
  for (int r = 0; r < s.rows.size(); ++r)
    for (int c = 0; c < s.rows[r].size(); ++c) Rpt->setItem(r, c, new QTableWidgetItem(s.rows[r][c]));
  setWindowTitle(QStringLiteral("自定义表") +
                 (report_.ReportName.isEmpty() ? QString() : QStringLiteral(" - ") + report_.ReportName));
}

void frmRpt::Toolbar1_ButtonClick(const QString& key) {
  try {
    if (key == QLatin1String("data") || key == QLatin1String("title")) {
      // Must come before ShowPart: once Part has changed, keepPart would store the grid's cells in
      // the other sheet.
      keepPart();
      report_.ShowPart(key == QLatin1String("title") ? 1 : 0);
      showPart();
    } else if (key == QLatin1String("save")) {
      keepPart();
      QString name = report_.ReportName;
      if (name.isEmpty() && AskName) name = AskName();
      // On cancel nothing is saved, but the edits stay in report_ through keepPart.
      if (name.isEmpty()) return;
      report_.SaveReport(name);
      showPart();
    } else if (key == QLatin1String("saveas")) {
      keepPart();
      const QString name = AskName ? AskName() : QString();
      if (name.isEmpty()) return;
      report_.Command(QStringLiteral("Save as"), name);
      showPart();
    } else if (key == QLatin1String("del")) {
      if (report_.DeleteReport(true)) {
        // Only after a successful deletion is the report reset to an unnamed one, in the same way
        // as for a new table.
        report_.ReportId = -1;
        report_.ReportName.clear();
        report_.OpenReport();
        showPart();
      }
    } else if (key == QLatin1String("add")) {
      report_.ReportId = -1;
      report_.ReportName.clear();
      report_.OpenReport();
      showPart();
    } else if (key == QLatin1String("exit")) {
      report_.Command(QStringLiteral("Terminate"));
      accept();
      if (BackToList) BackToList();
    } else if (key == QLatin1String("print")) {
      keepPart();
      report_.Command(QStringLiteral("@0") + report_.Title);
      report_.Command(QStringLiteral("@1单位名称：") + company_);
      report_.Command(QStringLiteral("@2制单人：") + userName_);
      report_.Command(QStringLiteral("@3[岚禾软件]"));
      TablePrintControl ctl;
      // Gives the caller the chance to set up the print control before Print uses it.
      if (PreparePrint) PreparePrint(ctl);
      report_.Print(ctl);
    }
  } catch (const CustomTables::SaveError& e) {
    ZwMain::MsgBox(QMessageBox::Information, e.text, ZwMain::kCaptionInfo, this);
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    ZwMain::MsgBox(QMessageBox::Information, e.Text(), ZwMain::kCaptionInfo, this);
  }
}
