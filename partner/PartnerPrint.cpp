// The partner books' print driver; see PartnerPrint.h.
#include "partner/PartnerPrint.h"

#include <QVariant>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "partner/PartnerBatch.h"
#include "printctl/IPrintGrid.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"

namespace partner {
namespace {

// Drives a print from the report's stored row. PrnReport reads the row, builds the heading and
// tail work rows, binds the control to templates and paper, and hands it to preview or print; a
// successful print writes changed paper and orientation back to the row. The mark in the caption,
// not a separate argument, switches to batch behaviour. Margins use the same row but travel apart,
// through MarginInit and MarginSave.
const QString kQuantityForeign = QStringLiteral("数量外币式");

const QString kRowSql = QStringLiteral("SELECT * FROM PrintEx WHERE cSystemName = 'AR' AND ntablenum = ?");

// A null, blank or non-numeric column reads as 0, which the callers take as "not set".
int Number(const DbRecordset& rs, const char* column) {
  return rs.Fields(QString::fromLatin1(column)).toString().trimmed().toInt();
}

// Keeps a stored margin of 0 apart from one never stored, which Number could not do.
std::optional<int> Kept(const DbRecordset& rs, const char* column) {
  const QVariant v = rs.Fields(QString::fromLatin1(column));
  if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
  return v.toInt();
}

}  // namespace

std::optional<TemplateRow> ReadTemplate(DbConnection& conn, Report report) {
  auto rs = conn.OpenRecordset(kRowSql, dbOpenForwardOnly, {static_cast<int>(report)});
  if (rs->Eof()) return std::nullopt;
  TemplateRow row;
  row.titleres = Number(*rs, "ititleres");
  row.head = rs->Text(QStringLiteral("cResPathHead")).trimmed();
  row.tail = rs->Text(QStringLiteral("cResPathtail")).trimmed();
  row.paper = Number(*rs, "cPaperSize");
  row.selfWidth = Number(*rs, "iSelfSize");
  row.selfHeight = Number(*rs, "iPageHeight");
  // An empty orientation reads as 0 and so means landscape.
  row.portrait = Number(*rs, "iOrient") != 0;
  row.left = Kept(*rs, "iLeftMargin");
  row.right = Kept(*rs, "iRightMargin");
  return row;
}

// A bare year is passed through by its length. Longer texts try each form in turn, so "2020-3-5"
// becomes "2020.03.05", while a period such as "2020.04-2020.12" fits none and stays as it is.
QString HeadingDate(const QString& text) {
  if (text.size() <= 4) return text;
  for (const char* form : {"yyyy-M-d", "yyyy.M.d", "yyyy/M/d", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(form));
    if (d.isValid()) return d.toString(QStringLiteral("yyyy.MM.dd"));
  }
  return text;
}

mdlBmXmPrint::WorkRow HeadingRow(LedgerEnv& env, const PrnCaption& c, const QDate& today) {
  mdlBmXmPrint::WorkRow row;
  row.Add(QStringLiteral("Caption"), c.Caption);
  row.Add(QStringLiteral("ItemName1"), c.ItemName1);
  row.Add(QStringLiteral("ItemStr1"), c.ItemStr1);
  row.Add(QStringLiteral("ItemName2"), c.ItemName2);
  row.Add(QStringLiteral("ItemStr2"), c.ItemStr2);
  row.Add(QStringLiteral("Exch"), c.Exch);
  row.Add(QStringLiteral("sdate"), HeadingDate(c.sdate));
  row.Add(QStringLiteral("Yyy"), QString());
  // Language 1 prints the unit name, any other language the English one.
  row.Add(QStringLiteral("dw"), env.Language() == 1 ? env.Options().UnitName() : env.Options().UnitEnName());
  row.Add(QStringLiteral("p_n"), env.User().UserName);
  row.Add(QStringLiteral("p_date"), today.toString(QStringLiteral("yyyy.MM.dd")));
  row.Add(QStringLiteral("str1"), c.str1.left(70));
  row.Add(QStringLiteral("str2"), c.str2);
  row.Add(QStringLiteral("str3"), c.str3);
  row.Add(QStringLiteral("strtop"), c.strtop);
  return row;
}

// Suppliers start at 33, so "外币金额式" gives 34 for them and 31 for customers. Any style not named
// here gets the third layout of its side.
int PrePrintedLayout(Side side, const QString& style) {
  if (style == kQuantityForeign) return 0;
  const int base = side == Side::Customer ? 30 : 33;
  if (style == QStringLiteral("金额式")) return base;
  if (style == QStringLiteral("外币金额式")) return base + 1;
  return base + 2;
}

namespace {
// The batch's callback hears only non-zero codes; a zero goes to the common routine even when the
// callback is set.
void SayFailure(const PrnTarget& t, int code, EngineReporter& say) {
  if (code != 0 && t.failed)
    t.failed(code);
  else
    ZwMain::ShowPrnError(code, say);
}
}  // namespace

// A missing template row returns before anything is bound and leaves the caption filled, so the
// caller can still use it.
int PrnReport(LedgerEnv& env, const PrnTarget& t, Report report, PrnAction action, PrnCaption& caption,
              const std::optional<PrePrinted>& prePrinted, const QDate& today) {
  RecordingReporter quiet;
  // Messages go to a local recorder when the target has no reporter, so the code below can speak
  // without testing for null.
  EngineReporter& say = t.reporter ? *t.reporter : quiet;
  const std::optional<TemplateRow> row = ReadTemplate(env.Conn(), report);
  if (!row) {
    say.Warning(kCaption, kNoTemplateText);
    return 0;
  }
  const bool batch = caption.strtop == kBatchMark;
  // A style whose layout is 0, the quantity and foreign currency one, prints on the ordinary
  // templates even when forms were passed.
  const bool onForms = batch && prePrinted && PrePrintedLayout(prePrinted->side, prePrinted->style) > 0;
  mdlBmXmPrint::WorkRow head = HeadingRow(env, caption, today);
  // The tail is copied before the form blanks are added, because a1 to a3 hold different texts in
  // the two rows.
  mdlBmXmPrint::WorkRow tail = head;
  if (onForms) {
    // The forms' templates print only their blanks: the book's title, the
    // account and partner, the period and the currency above, the company,
    // the operator and the date below.
    head.Add(QStringLiteral("a1"), caption.Caption);
    head.Add(QStringLiteral("a2"), caption.ItemName1 + caption.ItemStr1 + QStringLiteral("  ") +
                                       caption.ItemName2 + caption.ItemStr2);
    head.Add(QStringLiteral("a3"), HeadingDate(caption.sdate));
    head.Add(QStringLiteral("a4"), caption.Exch);
    head.Add(QStringLiteral("a5"), QString());
    head.Add(QStringLiteral("a6"), QString());
    tail.Add(QStringLiteral("a1"), head.Value(QStringLiteral("dw")));
    tail.Add(QStringLiteral("a2"), head.Value(QStringLiteral("p_n")));
    tail.Add(QStringLiteral("a3"), head.Value(QStringLiteral("p_date")));
  }
  // Built only after both rows are complete, and kept as a local to the end of the function
  // because the control knows the tables just by name while it prints.
  const mdlBmXmPrint::WorkTables tables(env, QStringLiteral("DwPrint"), head, tail);
  // This test stands before the choice of action, so a row of another kind stops data output too,
  // with an empty caption and 0.
  if (row->titleres != 2) {
    caption.Clear();
    return 0;
  }
  TablePrintControl& ctl = *t.ctl;
  if (action == PrnAction::DataOut) {
    ctl.SetobjrtpHeader(nullptr);
    ctl.SetobjrtpBodyGrid(t.grid);
    int shown = 0;
    // Columns of width 0 are hidden and not counted; without a grid the count stays 0.
    for (int c = 0; t.grid && c < t.grid->Cols(); ++c)
      if (t.grid->ColWidth(c) != 0) ++shown;
    ctl.rtpPrintToFile(-1, QString(), 10, shown);
    const int code = ctl.rtpPrintToFile(-2, QString(), 10, shown);
    // An empty grid is not worth a warning; other codes are shown as their number, and the caller
    // still gets 0.
    if (code != 0 && code != RtpCode::kNoDataRows) say.Warning(kCaption, QString::number(code));
    caption.Clear();
    return 0;
  }

  const PrnBindEnv bind = PrnBindEnv::From(env);
  ctl.rtpSetParent(nullptr);
  ctl.SetstrrtpTempBase(bind.workDbPath);
  // A row without a template name hands over an empty path, not the path of the program folder
  // alone.
  ctl.SetstrrtpTitleTempletFile(row->head.isEmpty() ? QString()
                                                    : basPrnUse::TemplatePath(bind.programDir, row->head));
  ctl.SetstrrtpTailTempletFile(row->tail.isEmpty() ? QString()
                                                   : basPrnUse::TemplatePath(bind.programDir, row->tail));
  ctl.SetstrrtpTitleTempTable(tables.Head());
  ctl.SetstrrtpTailTempTable(tables.Tail());
  ctl.SetobjrtpBodyGrid(t.grid);
  ctl.SetobjrtpHeader(nullptr);
  ctl.SetlngrtpType(1);
  ctl.SetlngrtpBorderType(1);
  // The job, the PDF and its file are named by the book's title.
  ctl.SetstrrtpQueueName(caption.Caption.trimmed());
  // Custom measures go in only when both are positive, ahead of the paper code that refers to
  // them.
  if (row->paper == PAPER_SELF_DEFINED && row->selfWidth > 0 && row->selfHeight > 0)
    ctl.rtpSetSelfDefPaper(row->selfWidth, row->selfHeight);
  // Paper 0 means none was kept, and the control's own paper stays.
  if (row->paper > 0) ctl.SetlngrtpPaperSize(row->paper);
  ctl.SetbrtpDelRowHeightIs0(false);
  ctl.SetlngrtpPaperOrient(row->portrait ? enmrtpPortrait : enmrtpLandscape);

  if (batch) {
    if (onForms) {
      basPrnUse::PrePrintedLayout layout;
      layout.layout = PrePrintedLayout(prePrinted->side, prePrinted->style);
      layout.tailTable = tables.Tail();
      basPrnUse::InitPrnCtl(ctl, tables.Head(), t.grid, QString(), bind, t.header, 0, 0, layout);
    } else {
      // The fixed columns repeat on every sheet across.
      ctl.SetlngrtpBodyRepeatBegin(0);
      // Two fixed columns repeat as 0 to 1; without a grid the end is -1.
      ctl.SetlngrtpBodyRepeatEnd(t.grid ? t.grid->FixedCols() - 1 : -1);
      ctl.SetobjrtpHeader(t.header);
      // Forms that reach this branch have no layout of their own, since the others took the branch
      // above.
      if (prePrinted) ctl.SetbFitPrintFlag(false);
    }
    ctl.SetbrtpDelRowHeightIs0(true);
  }
  if (!onForms) {
    // The row's paper is the one the last print used, kept after every
    // print: it is no page set-up that holds the sheet on portrait.
    PrnBindEnv fit = bind;
    fit.getPrnSet = nullptr;
    ctl.SetlngrtpStressOrPagedFlag(1);
    basPrnUse::FitBookPage(ctl, QString(), fit);
  }
  if (onForms) {
    for (int c = 0; t.grid && c < t.grid->Cols(); ++c) {
      // Columns beyond the list of widths get 0; grid and control receive the same figure so that
      // they agree.
      const int w = prePrinted->widths.value(c);
      if (prePrinted->setColWidth) prePrinted->setColWidth(c, w);
      ctl.rtpSetFitPrintColumn(c, w, t.grid->ColAlignment(c));
    }
  }

  // The control's own jobs; the preview stays modal until it closes (it
  // draws from the grid and the heading work tables, which go on return).
  mdlBmXmPrint::LedgerOutput own;
  // A batch passes its own output to gather the books; a single print uses the local one.
  mdlBmXmPrint::LedgerOutput& out = t.output ? *t.output : own;
  if (action == PrnAction::Preview) {
    const int code = out.Preview(ctl);
    SayFailure(t, code, say);
    caption.Clear();
    return 0;
  }
  // A window offers the print dialog; a batch decides it per book.
  if (!batch) ctl.SetbrtpUseSetupDialog(true);
  const int code = out.Print(ctl);
  SayFailure(t, code, say);
  // Paper and orientation are learned only from a print that succeeded; a preview has returned
  // before this.
  if (code == 0) {
    int width = 0, height = 0;
    QString paperName;
    const int used = ctl.rtpPageSetup(&width, &height, &paperName);
    if (used == RtpCode::kNoPrinter) {
      say.Error(kCaption, kNoPrinterText);
      return code;
    }
    // The answer packs two values: the paper in the low 16 bits and the orientation above them.
    // 65545 is paper 9, portrait; plain 9 is the same paper in landscape.
    const int paper = used % 65536;
    const bool portrait = used / 65536 != 0;
    DbConnection& conn = env.Conn();
    const QString where = QStringLiteral(" WHERE cSystemName = 'AR' AND ntablenum = ?");
    const int number = static_cast<int>(report);
    DbTransaction tx(conn);
    if (paper != row->paper) {
      // Measures belong to self-defined paper alone; for any other they are stored as null, so old
      // ones do not linger in the row.
      const QVariant w = paper == PAPER_SELF_DEFINED ? QVariant(width) : QVariant();
      const QVariant h = paper == PAPER_SELF_DEFINED ? QVariant(height) : QVariant();
      conn.Execute(
          QStringLiteral("UPDATE PrintEx SET cPaperSize = ?, iSelfSize = ?, iPageHeight = ?") + where,
          {QString::number(paper), w, h, number});
    }
    if (portrait != row->portrait)
      conn.Execute(QStringLiteral("UPDATE PrintEx SET iOrient = ?") + where, {portrait ? 1 : 0, number});
    tx.Commit();
  }
  caption.Clear();
  return code;
}

// All fourteen columns exist in every format, because the column number is passed straight to the
// spool; a format hides quantity or foreign columns by giving them width 0.
void FillThreeColumnGrid(MemoryPrintGrid& grid, const books::PrintSpool& spool, const QString& style,
                         int year, const dept::PagePlan& plan) {
  constexpr int kMoney = 1600, kForeign = 1400, kQuantity = 1200;
  const books::BookFormat bookFormat = books::BookFormatOf(style);
  grid.SetJoinedHeader(true);
  const QList<int> widths{340,       340,      850,    2400, kQuantity, kForeign, kMoney,
                          kQuantity, kForeign, kMoney, 300,  kQuantity, kForeign, kMoney};
  for (int c = 0; c < 14; ++c) {
    const bool quantity = c == 4 || c == 7 || c == 11, foreign = c == 5 || c == 8 || c == 12;
    const bool shown =
        !(quantity && !books::ShowsQuantity(bookFormat)) && !(foreign && !books::ShowsForeign(bookFormat));
    grid.SetColWidth(c, shown ? widths[c] : 0);
    grid.SetColAlignment(c, c >= 4 && c != 10 ? 1 : (c == 10 ? 2 : 0));
  }
  const QString y = QString::number(year) + QStringLiteral("年");
  const QString debit = QStringLiteral("借方"), credit = QStringLiteral("贷方"),
                balance = QStringLiteral("余额");
  // Group captions are repeated in each cell they cover, and the voucher, summary and direction
  // captions stand in both rows, for the joined heading to span.
  grid.AddRow({y, y, QStringLiteral("凭证号"), QStringLiteral("摘要"), debit, debit, debit, credit, credit,
               credit, QStringLiteral("方向"), balance, balance, balance});
  const QString q = QStringLiteral("数量"), f = QStringLiteral("外币"), a = QStringLiteral("金额");
  grid.AddRow({QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("凭证号"), QStringLiteral("摘要"),
               q, f, a, q, f, a, QStringLiteral("方向"), q, f, a});
  // endRow is exclusive: a plan from 40 to 80 has 40 rows, and grid row 0 reads spool row 40. The
  // first row is copied into the reader, but the spool is held by reference.
  grid.SetBody(plan.endRow - plan.firstRow,
               [&spool, first = plan.firstRow](int row, int col) { return spool.Cell(first + row, col); });
}

void MarginInit(DbConnection& conn, TablePrintControl& ctl, Report report) {
  const std::optional<TemplateRow> row = ReadTemplate(conn, report);
  // Without a left margin nothing is set, even if a right one is kept.
  if (!row || !row->left) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  ctl.rtpGetMargin(&left, &top, &right, &bottom);
  // Top and bottom go back as just read, since the row does not store them; a missing right margin
  // likewise keeps the control's.
  ctl.rtpSetMargin(*row->left, top, row->right.value_or(right), bottom);
}

// Writes both margins whether or not they changed; for a report without a row the update matches
// nothing.
void MarginSave(DbConnection& conn, const TablePrintControl& ctl, Report report) {
  int left = 0, top = 0, right = 0, bottom = 0;
  ctl.rtpGetMargin(&left, &top, &right, &bottom);
  conn.Execute(
      QStringLiteral("UPDATE PrintEx SET iLeftMargin = ?, iRightMargin = ? WHERE cSystemName = 'AR' AND "
                     "ntablenum = ?"),
      {left, right, static_cast<int>(report)});
}

}  // namespace partner
