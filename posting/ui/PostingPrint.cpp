// Printing of the posting windows; see PostingPrint.h.
#include "posting/ui/PostingPrint.h"

#include <QDate>
#include <QHeaderView>
#include <QTableWidget>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace PostingPrint {

namespace {
// Screen pixels to the print control's twips.
int Twips(int pixels) { return pixels * 15; }
}  // namespace

// Columns are named by position, so the order of `texts` decides which of a1, a2 and so on holds
// each title. At least one text is needed to form the column list.
QString HeaderTable(LedgerEnv& env, const QString& base, const QStringList& texts) {
  // A table name cannot be bound as a parameter, so it is checked as an identifier before being
  // joined into the SQL. The texts are bound and may contain quotes.
  const QString name = DbConnection::CheckIdentifier(env.NewTempTable(base));
  QStringList cols, marks;
  for (int i = 1; i <= texts.size(); ++i) {
    cols << QStringLiteral("a%1 text").arg(i);
    marks << QStringLiteral("?");
  }
  env.WorkDb().Execute(QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (") +
                       cols.join(QLatin1Char(',')) + QLatin1Char(')'));
  QVariantList values;
  for (const QString& t : texts) values << t;
  env.WorkDb().Execute(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" VALUES (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                       values);
  return name;
}

// Copies every table row, heading rows included; a cell without an item becomes an empty text so
// that each row keeps its full column count.
std::unique_ptr<MemoryPrintGrid> GridOf(const QTableWidget& table, int fixedRows, int fixedCols) {
  auto grid = std::make_unique<MemoryPrintGrid>(table.columnCount(), fixedRows);
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* item = table.item(r, c);
      cells << (item ? item->text() : QString());
    }
    grid->AddRow(cells);
  }
  for (int c = 0; c < table.columnCount(); ++c) {
    // Hidden columns stay in the grid at width 0, which keeps column numbers equal to those of the
    // window.
    grid->SetColWidth(c, table.isColumnHidden(c) ? 0 : Twips(table.columnWidth(c)));
    // The first body row stands for its whole column: if that cell is right-aligned the column
    // gets 7, otherwise 1. With no body row or no item there, it also gets 1.
    const QTableWidgetItem* probe = table.rowCount() > fixedRows ? table.item(fixedRows, c) : nullptr;
    grid->SetColAlignment(c, probe && (probe->textAlignment() & Qt::AlignRight) ? 7 : 1);
  }
  grid->SetFixedCols(fixedCols);
  grid->SetFont(table.font());
  return grid;
}

// Indexes refer to the source grid, so {2, 0} puts source column 2 first. Text, widths, alignments
// and the fixed row count are carried over; the font and fixed columns are not.
std::unique_ptr<MemoryPrintGrid> ColumnsOf(const MemoryPrintGrid& grid, const QList<int>& columns) {
  auto out = std::make_unique<MemoryPrintGrid>(columns.size(), grid.FixedRows());
  for (int r = 0; r < grid.Rows(); ++r) {
    QStringList cells;
    for (int c : columns) cells << grid.TextMatrix(r, c);
    out->AddRow(cells);
  }
  for (int i = 0; i < columns.size(); ++i) {
    out->SetColWidth(i, grid.ColWidth(columns[i]));
    out->SetColAlignment(i, grid.ColAlignment(columns[i]));
  }
  return out;
}

// `g` must have at least two rows, which are read as the headings; the rest are copied unchanged.
std::unique_ptr<MemoryPrintGrid> JoinedHeading(const MemoryPrintGrid& g) {
  auto out = std::make_unique<MemoryPrintGrid>(g.Cols(), 2);
  QStringList top, bottom;
  for (int c = 0; c < g.Cols(); ++c) {
    top << g.TextMatrix(0, c);
    bottom << g.TextMatrix(1, c);
  }
  // Runs left to right because a group caption spreads through its left neighbour. Top "科目编码",
  // "金额合计", "" over bottom "", "借方", "贷方" becomes top "科目编码", "金额合计", "金额合计" over bottom "科目编码",
  // "借方", "贷方". An empty bottom cell is tested first, so such a column takes its own top text and
  // never its neighbour's caption.
  for (int c = 0; c < g.Cols(); ++c) {
    if (bottom[c].isEmpty())
      bottom[c] = top[c];
    else if (top[c].isEmpty() && c > 0)
      top[c] = top[c - 1];
  }
  out->AddRow(top);
  out->AddRow(bottom);
  for (int r = 2; r < g.Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
    out->AddRow(cells);
  }
  for (int c = 0; c < g.Cols(); ++c) {
    out->SetColWidth(c, g.ColWidth(c));
    out->SetColAlignment(c, MemoryPrintGrid::JoinedAlignment(g.ColAlignment(c)));
  }
  out->SetFixedCols(g.FixedCols());
  out->SetFont(g.Font());
  out->SetJoinedHeader(true);
  return out;
}

// Matches without regard to case and returns the listed spelling, so "GLPzhzJe" gives "GLPzHzJe".
// A name not in the list comes back as given.
QString StoredName(const QString& format) {
  static const QStringList kNames = {QStringLiteral("GLPzHzJe"), QStringLiteral("GLPzHzSlWb"),
                                     QStringLiteral("GLPzhzMx"), QStringLiteral("GLWJzPzHz"),
                                     QStringLiteral("GLDzPh")};
  for (const QString& n : kNames)
    if (n.compare(format, Qt::CaseInsensitive) == 0) return n;
  return format;
}

// `workTable` is the title table, as HeaderTable returns it. Nothing is caught here, so a DbError
// reaches the caller; PrintTable handles it for its own calls.
int Run(LedgerEnv& env, Mode mode, const QString& workTable, MemoryPrintGrid& grid, const QString& format,
        int repeatEnd, QWidget* parent) {
  TablePrintControl ctl;
  const PrnBindEnv bind = PrnBindEnv::From(env);
  basPrnUse::InitPrnCtl(ctl, workTable, &grid, StoredName(format), bind, nullptr, 0, repeatEnd);
  // One sheet across, every column as wide as its widest figure.
  basPrnUse::FitTablePage(ctl, StoredName(format), bind);
  int code = 0;
  if (mode == Mode::Preview) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    code = ctl.rtpPrinting();
  }
  // Called for every result code, 0 included, with the action that tells printing from preview.
  ZwMain::ShowPrnError(code, mode == Mode::Preview ? PrnAction::Preview : PrnAction::Print);
  return code;
}

// Goes through StoredName as Run does, so settings changed here apply to the later print whichever
// spelling the window uses.
void Setup(LedgerEnv& env, const QString& format) {
  TablePrintControl ctl;
  try {
    basPrnUse::PageSetup(StoredName(format), ctl, PrnBindEnv::From(env));
  } catch (const DbError& e) {
    // Settings that cannot be read or stored are said; the window goes on.
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, nullptr);
  }
}

// The control receives a pointer to the caller's grid, used within this call. The header is set to
// null, so unlike Run this needs no title work table.
void DataOut(MemoryPrintGrid& grid, const QStringList& names, const QList<int>& types,
             const QList<int>& sizes) {
  TablePrintControl ctl;
  ctl.SetobjrtpBodyGrid(&grid);
  ctl.SetobjrtpHeader(nullptr);
  basPrnUse::PrintToFile(ctl, names, types, sizes);
}

QString PrintDateText() {
  return QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
}

// Unlike GridOf, takes the captions from the table's horizontal header, which is not among its
// rows, and so adds them as row 0 with one fixed row.
void PrintTable(LedgerEnv& env, const QTableWidget& table, const QStringList& titleTexts,
                const QString& format, int action, QWidget* parent) {
  try {
    QStringList texts = titleTexts;
    // Appended after the caller's titles, so their column numbers depend on how many came first:
    // with two titles, unit, operator and date land in a3, a4 and a5.
    texts << QStringLiteral("核算单位:") + env.Options().UnitName()
          << QStringLiteral("制表:") + env.User().UserName << PrintDateText();
    const QString head = HeaderTable(env, QStringLiteral("ZPDJ_Head"), texts);
    MemoryPrintGrid grid(table.columnCount(), 1);
    QStringList header;
    for (int c = 0; c < table.columnCount(); ++c) {
      const QTableWidgetItem* h = table.horizontalHeaderItem(c);
      header << (h ? h->text() : QString());
    }
    grid.AddRow(header);
    for (int r = 0; r < table.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* item = table.item(r, c);
        cells << (item ? item->text() : QString());
      }
      grid.AddRow(cells);
    }
    for (int c = 0; c < table.columnCount(); ++c) grid.SetColWidth(c, table.columnWidth(c) * 15);
    grid.SetFont(table.font());
    // Only action 1 prints; any other value previews. The grid is local, so the control must be
    // done with it when Run returns, which is why the preview waits.
    Run(env, action == 1 ? Mode::Print : Mode::Preview, head, grid, format, 0, parent);
  } catch (const DbError& e) {
    // A failure in building the title table or in the print itself ends here: it is logged, shown
    // and not passed on, so the caller gets no sign of it.
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
}

}  // namespace PostingPrint
