// Book printing; see BookPrint.h.
#include "books/ui/BookPrint.h"

#include <QApplication>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/TablePrintControl.h"

namespace books {

// Presents a book to the print control as body and header at once, and runs the print. The grid
// reads its rows through two functions set by the constructor, one pair over a BookModel and one
// over a PrintSpool, so the rest of the class does not care which it has. Both keep a reference to
// their source, which must outlive the grid. MakeGroups runs last in each constructor because it
// works from the finished column list. PrintBook ties a grid, a title table and the control
// together for one print.
BookPrintGrid::BookPrintGrid(const BookModel& model, QList<int> columns, QList<int> widths,
                             std::function<bool(int row)> hidden)
    : hidden_(std::move(hidden)) {
  for (int i = 0; i < columns.size(); ++i)
    columns_.append({columns[i], widths.value(i), model.Caption(columns[i]), model.Group(columns[i]),
                     model.IsNumeric(columns[i])});
  rows_ = [&model] { return model.rowCount(); };
  // Maps the printed column to the model's: with columns 0, 2 and 5, printed column 1 reads model
  // column 2. The list is moved here, after the loop above has finished with it.
  cell_ = [&model, cols = std::move(columns)](int row, int col) { return model.Cell(row, cols.value(col)); };
  MakeGroups();
}

BookPrintGrid::BookPrintGrid(const PrintSpool& spool, QList<PrintedColumn> columns, int first, int count)
    : columns_(std::move(columns)) {
  // With first 40 and count 20, printed rows 0 to 19 are spool rows 40 to 59. For a negative count
  // the end is worked out at each call, so it follows the spool's size.
  rows_ = [&spool, first, count] { return count >= 0 ? count : spool.Rows() - first; };
  cell_ = [&spool, first](int row, int col) { return spool.Cell(first + row, col); };
  MakeGroups();
}

void BookPrintGrid::MakeGroups() {
  // A column outside every group is a group of its own: its caption then
  // takes the header's whole height instead of leaving a blank band above
  // it. Without any group the header is one caption line high.
  for (int i = 0; i < columns_.size(); ++i) {
    const QString& g = columns_[i].group;
    if (g.isEmpty()) {
      groups_.append({i, i, {}});
      continue;
    }
    twoLines_ = true;
    // Only direct neighbours join. Groups "A", "A", none, "A" give the ranges 0-1, 2-2 and 3-3,
    // and a second "A" caption is printed.
    if (!groups_.isEmpty() && !groups_.last().text.isEmpty() && groups_.last().text == g &&
        groups_.last().last == i - 1)
      groups_.last().last = i;
    else
      groups_.append({i, i, g});
  }
}

QFont BookPrintGrid::Font() const { return QApplication::font(); }

// A group number out of range answers -1 for both ends.
void BookPrintGrid::GroupRange(int g, int& first, int& last) const {
  first = groups_.value(g, {-1, -1, {}}).first;
  last = groups_.value(g, {-1, -1, {}}).last;
}

QString BookPrintGrid::GroupText(int g) const { return groups_.value(g).text; }

TitleTable::TitleTable(LedgerEnv& env, const QString& base, const QStringList& texts)
    : env_(env), name_(PostingPrint::HeaderTable(env, base, texts)) {}

TitleTable::~TitleTable() {
  try {
    // The name becomes part of the statement's text, so it goes through CheckIdentifier first.
    // That call stands inside the try as well, because an exception must not leave a destructor.
    env_.WorkDb().Execute(QStringLiteral("DROP TABLE ") + DbConnection::CheckIdentifier(name_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
  }
}

QString PrintFormatName(const QString& bookCode, BookFormat format) { return bookCode + BookFormatSuffix(format); }

QStringList WithFoot(LedgerEnv& env, QStringList heading) {
  while (heading.size() < 4) heading << QString();
  // Cuts a longer heading to four texts, so the foot stands at positions 4 and 5 whatever the
  // caller passed.
  heading = heading.mid(0, 4);
  heading << QStringLiteral("核算单位：") + env.Options().UnitName().trimmed() + QStringLiteral("    制表：") +
                 env.User().UserName.trimmed()
          << PostingPrint::PrintDateText();
  return heading;
}

int PrintBook(LedgerEnv& env, PrintMode mode, const BookModel& model, const QList<int>& columns,
              const QList<int>& widths, const QString& formatName, const QStringList& titleTexts, int repeatEnd,
              QWidget* parent, const std::function<bool(int row)>& hidden) {
  if (!model.IsComplete()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("账簿未查询完整，不能打印！"), ZwMain::kCaptionInfo, parent);
    return -1;
  }
  BookPrintGrid grid(model, columns, widths, hidden);
  // Declared before the control, so it is destroyed after it: the table is dropped when the
  // control that was given its name is gone.
  const TitleTable table(env, QStringLiteral("bookhead"), titleTexts);
  TablePrintControl ctl;
  const PrnBindEnv bind = PrnBindEnv::From(env);
  // The grid is passed twice, once as the body and once as the header.
  basPrnUse::InitPrnCtl(ctl, table.Name(), &grid, formatName, bind, &grid, 0, repeatEnd);
  // Named after the book (its first title), not "账类".
  ctl.SetstrrtpQueueName(titleTexts.value(0).trimmed());
  // The window's page as every book prints it: one sheet across with the
  // default widths.
  basPrnUse::FitBookPage(ctl, formatName, bind);
  ctl.SetlngrtpBorderType(1);
  // Follows whether a hidden function was given, since RowHeight then answers 0 for the rows left
  // out.
  ctl.SetbrtpDelRowHeightIs0(static_cast<bool>(hidden));
  int code = 0;
  if (mode == PrintMode::Preview) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    ctl.SetbrtpUseSetupDialog(true);
    code = ctl.rtpPrinting();
  }
  ZwMain::ShowPrnError(code, mode == PrintMode::Preview ? PrnAction::Preview : PrnAction::Print);
  return code;
}

}  // namespace books
