// The batch print of partner detail books; see FrmZBPrint.h.
#include "partner/ui/FrmZBPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bookframe/TdPaper.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/BatchDocument.h"
#include "books/BookRow.h"
#include "books/PrintSpool.h"
#include "multicol/DlEngine.h"
#include "multicol/DlPrint.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/PartnerMulti.h"
#include "partner/ui/PartnerMonths.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"

namespace partner {

namespace {

// A book's spool could not be read back while it printed: what printed of
// it is not the book, and the batch's document is not written.
struct SpoolReadFailed : std::runtime_error {
  // This type derives from std::runtime_error, so RunPrint has to catch it ahead of its plain
  // runtime_error handler; caught there instead, a book cut short would still be written into the
  // document.
  SpoolReadFailed() : std::runtime_error(books::kSpoolReadFailedText.toStdString()) {}
};

}  // namespace

// Both variants of the window build every control, and `detail` only decides which group shows and
// how the account list is filled. RunPrint later reads the format group or the analysis group by
// the same flag, so the hidden group's controls still need to exist. A failed account query is
// logged and leaves the list short, which HasAccounts() then reports.
FrmZBPrint::FrmZBPrint(LedgerEnv& env, Side side, bool detail, QWidget* parent)
    : QDialog(parent), CusorSup(side), bDLorMx(detail), env_(env) {
  setObjectName(QStringLiteral("FrmZBPrint"));
  PubMod1::SetFormIcon(this);
  auto* frame = new QGroupBox(QStringLiteral("打印条件"), this);
  auto* grid = new QGridLayout(frame);
  Combkm = new QComboBox(this);
  Combkm->setObjectName(QStringLiteral("Combkm"));
  try {
    if (detail) {
      // This entry sits at index 0, and the handler below treats index 0 as no single account. The
      // multi-column list has no such entry, because those books need one named parent account.
      Combkm->addItem(QStringLiteral("全部"));
      Combkm->addItems(env_.KmComboItems(side == Side::Customer ? 15 : 16));
    } else {
      Combkm->addItems(MultiParentAccounts(env_, side));
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  grid->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  grid->addWidget(Combkm, 0, 1, 1, 3);
  Combyf1 = new QComboBox(this);
  Combyf2 = new QComboBox(this);
  // Choice() reads a month as the list index plus one, so both lists must keep one entry a month,
  // starting with January.
  SetUpMonthRange(env_, Combyf1, Combyf2);
  grid->addWidget(new QLabel(QStringLiteral("月份"), this), 1, 0);
  grid->addWidget(Combyf1, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("___"), this), 1, 2);
  grid->addWidget(Combyf2, 1, 3);
  TxtItem = new QLineEdit(this);
  TxtItem->setObjectName(QStringLiteral("TxtItem"));
  TxtItem1 = new QLineEdit(this);
  TxtItem1->setObjectName(QStringLiteral("TxtItem1"));
  grid->addWidget(new QLabel(SideWord(side), this), 2, 0);
  grid->addWidget(TxtItem, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("____"), this), 2, 2);
  grid->addWidget(TxtItem1, 2, 3);

  auto* format = new QGroupBox(QStringLiteral("账页格式"), this);
  auto* formatLayout = new QVBoxLayout(format);
  optStyle3 = new QRadioButton(QStringLiteral("打印账页格式设置与所选账页格式相同的科目"), this);
  optStyle2 = new QRadioButton(QStringLiteral("按所选账页格式打印"), this);
  optStyle2->setChecked(true);
  CombOut = new QComboBox(this);
  CombOut->setObjectName(QStringLiteral("CombOut"));
  LedgerEnvWidgets::FillBookStyleCombo(env_, CombOut);
  formatLayout->addWidget(optStyle3);
  formatLayout->addWidget(optStyle2);
  formatLayout->addWidget(CombOut);
  auto* analysis = new QGroupBox(QStringLiteral("分析方式"), this);
  auto* analysisLayout = new QHBoxLayout(analysis);
  opt1 = new QRadioButton(QStringLiteral("余额分析"), this);
  opt2 = new QRadioButton(QStringLiteral("金额分析"), this);
  opt1->setChecked(true);
  analysisLayout->addWidget(opt1);
  analysisLayout->addWidget(opt2);
  format->setVisible(detail);
  analysis->setVisible(!detail);
  // QComboBox::activated fires for the user's choice only, so setting the account from code does
  // not refresh the formats. Matching by each account's own format makes sense only over all
  // accounts, hence a single account disables optStyle3 and falls back to optStyle2.
  connect(Combkm, &QComboBox::activated, this, [this](int i) {
    const bool all = i <= 0;
    optStyle3->setEnabled(all);
    if (!all) optStyle2->setChecked(true);
    const QString code = all ? QString() : Combkm->currentText().section(QLatin1Char(' '), 0, 0);
    LedgerEnvWidgets::FillBookStyleCombo(env_, CombOut, code);
    if (!all) {
      // Attribute 8 is the account's own book format. When the refilled list lacks it, findText
      // answers -1 and the selection made by the fill stands.
      const int own = CombOut->findText(env_.GetKmAttr(code, 8).toString().trimmed());
      if (own >= 0) CombOut->setCurrentIndex(own);
    }
  });

  chkLastPage = new QCheckBox(QStringLiteral("最后一页未满页也打印"), this);
  chkHaveQc = new QCheckBox(QStringLiteral("有期初余额，但本期无发生也打印"), this);
  chkAllNone = new QCheckBox(QStringLiteral("无期初余额，本期无发生也打印"), this);
  chkLastPage->setChecked(true);
  // When the books are paged by year, neither option for books without movement applies, so both
  // boxes are disabled; Choice() leaves both out in that case too.
  const bool byMonth = !env_.Options().DatOutStl();
  chkHaveQc->setEnabled(byMonth);
  chkAllNone->setEnabled(byMonth && detail);
  connect(chkHaveQc, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkLastPage->setChecked(true);
  });
  // The three boxes form a chain: printing books with neither opening balance nor movement implies
  // printing those with a balance, which implies printing an unfilled last page. chkHaveQc is
  // locked while this box is on, so the implied choice cannot be taken back alone.
  connect(chkAllNone, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      chkHaveQc->setChecked(true);
      chkLastPage->setChecked(true);
    }
    chkHaveQc->setEnabled(!on);
  });
  LblInfo = new QLabel(this);
  ComdView = new QPushButton(QStringLiteral("预览"), this);
  ComdPrint = new QPushButton(QStringLiteral("打印"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  connect(ComdView, &QPushButton::clicked, this, [this] { RunPrint(true); });
  connect(ComdPrint, &QPushButton::clicked, this, [this] { RunPrint(false); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LblInfo, 1);
  buttons->addWidget(ComdView);
  buttons->addWidget(ComdPrint);
  buttons->addWidget(cancel);
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addWidget(format);
  top->addWidget(analysis);
  top->addWidget(chkLastPage);
  top->addWidget(chkHaveQc);
  top->addWidget(chkAllNone);
  top->addLayout(buttons);
}

// The detail list holds 全部 even when no account was found, so one entry there means nothing to
// print, while one entry in the multi-column list is a real parent account.
bool FrmZBPrint::HasAccounts() const { return Combkm->count() > (bDLorMx ? 1 : 0); }

// An empty box leaves its end of the range open and its code empty. from_ and to_ change only
// after both boxes resolve, so a failed check keeps the previous range, and RunPrint stops on the
// false answer.
bool FrmZBPrint::CheckDwRange() {
  QString codes[2];
  QLineEdit* boxes[2] = {TxtItem, TxtItem1};
  for (int i = 0; i < 2; ++i) {
    const QString typed = boxes[i]->text().trimmed();
    if (typed.isEmpty()) continue;
    codes[i] = LookupDw(env_, CusorSup, typed);
    if (codes[i].isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information,
                     QStringLiteral("未找到名称为'") + typed + QStringLiteral("'的查询对象，请重新输入！"),
                     kCaption, this);
      boxes[i]->setFocus();
      return false;
    }
    boxes[i]->setText(DwName(env_, CusorSup, codes[i]));
  }
  // The codes are compared as text: 200 and 100 become the range 100 to 200, but 9 and 10 become
  // 10 to 9. With one end open nothing is swapped, since an empty code sorts before any other and
  // would turn an open end into the wrong one.
  if (!codes[0].isEmpty() && !codes[1].isEmpty() && codes[1] < codes[0]) std::swap(codes[0], codes[1]);
  from_ = codes[0];
  to_ = codes[1];
  return true;
}

// The partner range comes from from_ and to_, so CheckDwRange() has to run first; RunPrint calls
// the two in that order.
BatchChoice FrmZBPrint::Choice() const {
  BatchChoice c;
  c.side = CusorSup;
  // An empty account stands for all accounts. Otherwise the code is the entry's text up to the
  // first space, so "1131 ABC" gives 1131.
  c.account = Combkm->currentText() == QStringLiteral("全部")
                  ? QString()
                  : Combkm->currentText().section(QLatin1Char(' '), 0, 0);
  c.m1 = Combyf1->currentIndex() + 1;
  // An end month before the start is raised to it: start index 4 and end index 2 give months 5 to
  // 5.
  c.m2 = std::max(c.m1, Combyf2->currentIndex() + 1);
  c.from = from_;
  c.to = to_;
  c.allNone = chkAllNone->isEnabled() && chkAllNone->isChecked();
  // Unlike chkAllNone this box is not tested with isEnabled(), because it is disabled but still
  // ticked while chkAllNone forces it on. The paging option is asked instead, which covers the
  // other reason for it being disabled.
  c.haveQc = chkHaveQc->isChecked() && env_.Options().DatOutStl() == false;
  c.pagesByYear = env_.Options().DatOutStl();
  c.lastPage = chkLastPage->isChecked();
  return c;
}

PrnCaption FrmZBPrint::BatchCaption(const BatchPair& pair, const QString& style) const {
  PrnCaption c;
  c.strtop = kBatchMark;
  // The title takes the name of the first-grade account, cut from the front of the code: with a
  // first grade of 4 digits, 113101 is titled by 1131. The account line below still names the full
  // account.
  const QString first = pair.account.left(env_.GradeLen(1));
  c.Caption = env_.GetKmName(first) + (bDLorMx ? QStringLiteral("三栏明细账") : QStringLiteral("多栏明细账"));
  c.ItemName1 = QStringLiteral("科目：");
  c.ItemStr1 = env_.GetKmName(pair.account, 4) + QLatin1Char('(') + pair.account + QLatin1Char(')');
  c.ItemName2 = SideWord(CusorSup) + QStringLiteral("：");
  c.ItemStr2 = pair.partner + QLatin1Char(' ') + pair.partnerName;
  // The fixed paper families print the year where the months would stand.
  const int family = env_.State().tdFormat;
  // The year replaces the months only when all of these hold: a detail book, printing on forms, a
  // layout for this side and format, and a paper family other than 0, 5 and 6. Any other book
  // names the month range as the two lists show it.
  if (bDLorMx && env_.Options().ProofFitPrt() && PrePrintedLayout(CusorSup, style) > 0 && family != 0 &&
      family != 5 && family != 6)
    c.sdate = QString::number(env_.LoginDate().Year);
  else
    c.sdate = QStringLiteral("月份：") + Combyf1->currentText() + QLatin1Char('-') + Combyf2->currentText();
  return c;
}

// A pre-printed layout decides the row count first, as the rows must fall on the form's printed
// lines. Without one, or when its row count cannot be read, the option that belongs to the book
// format applies.
int FrmZBPrint::LinesOf(const QString& style) const {
  const AccOptions& o = env_.Options();
  if (o.ProofFitPrt() && PrePrintedLayout(CusorSup, style) > 0) {
    try {
      return TdPaper::GetTdLines(env_.Conn(), PrePrintedLayout(CusorSup, style));
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);  // the option's lines then
    }
  }
  switch (books::BookFormatOf(style)) {
    case books::BookFormat::Amount:
      return o.MnyPrtLn();
    case books::BookFormat::ForeignAmount:
      return o.FgnCurPrnLn();
    case books::BookFormat::QuantityAmount:
      return o.QuanMnyPrnLn();
    case books::BookFormat::QuantityForeign:
      return o.QuanFgnCurPrnLn();
  }
  return o.MnyPrtLn();
}

// Each book is read into its own spool, planned, laid into a grid and printed before the next one
// starts, so a run holds one book at a time. A DbError or spool error leaves this method and ends
// the whole run; RunPrint turns it into the message.
void FrmZBPrint::RunDetailBooks(const BatchChoice& choice, const QString& style, const BookPrint& print,
                                int& offered) {
  FigureFormat figures;
  figures.quanDecimals = env_.Options().QuanDecDgt();
  figures.priceDecimals = env_.Options().PriceDecDgt();
  for (const BatchPair& pair : BatchPairs(env_.Conn(), choice)) {
    // An account with no format of its own passes the filter below and prints in the chosen
    // format.
    const QString own = env_.GetKmAttr(pair.account, 8).toString().trimmed();
    // 打印账页格式设置与所选账页格式相同的科目: an account of another format is left out.
    if (optStyle3->isChecked() && optStyle3->isEnabled() && !own.isEmpty() && own != style) continue;
    LblInfo->setText(QStringLiteral("正在处理") + pair.account + QLatin1Char(' ') + pair.partnerName);
    // Pending events are handled here so that the label repaints during a long run. That can also
    // deliver user input, which is why RunPrint refuses to start again while running_ is set.
    QApplication::processEvents();
    const int lines = LinesOf(style);
    // The book goes to the print spool as its printed cells as it is read.
    books::PrintSpool spool;
    // The sink turns each row into printed cells as it arrives and gathers the periods that
    // BatchPlan needs, so the plan can only be made after BatchBook has finished.
    books::LedgerSpoolSink rows(spool,
                                [&figures](const books::BookRow& row) { return BatchCells(row, figures); });
    BatchBook(env_.Conn(), choice, pair, lines, rows);
    const dept::PagePlan plan = BatchPlan(rows.Periods(), lines, choice);
    // A book the options leave out is skipped before it is counted, so a run made up of such books
    // ends with offered at 0 and the message that there was nothing to print.
    if (!plan.print) continue;
    MemoryPrintGrid grid(14, 2);
    FillThreeColumnGrid(grid, spool, style, env_.LoginDate().Year, plan);
    // The count goes up before the print call because the callback shows the print dialog when
    // offered is exactly 1. Counting afterwards would move the dialog to the second book.
    ++offered;
    const bool goOn = print(grid, pair, lines, plan.startPage);
    // The spool is checked before goOn, so a read failure is raised even when this book would have
    // ended the run anyway.
    if (spool.ReadFailed()) throw SpoolReadFailed();
    if (!goOn) return;
  }
}

// One ledger and one column layout serve the whole run, and only q.partner changes from book to
// book. That keeps the columns the same for every partner of the parent account.
void FrmZBPrint::RunMultiBooks(const BatchChoice& choice, const BookPrint& print, int& offered) {
  PartnerQuery q;
  q.code = CusorSup == Side::Customer ? 29 : 39;
  q.account = choice.account;
  q.amountAnalysis = opt2->isChecked();
  // Paged by year a book runs from January and keeps its page numbers.
  q.m1 = choice.pagesByYear ? 1 : choice.m1;
  q.m2 = choice.m2;
  // A setting below 3 rows a page is not used; 30 rows stand in for it.
  const int lines = env_.Options().MnyMulPrnLn() >= 3 ? env_.Options().MnyMulPrnLn() : 30;
  basDLZ::DlLedger ledger(env_.Conn());
  if (!InitMultiColumns(ledger, q)) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有合适的往来科目，不能打印多栏账！"), kCaption,
                   this);
    // The value -1 tells RunPrint that the reason has already been said, so it does not add its
    // own message about having nothing to print.
    offered = -1;
    return;
  }
  const basDLZ::DlLayout& layout =
      ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
  // Each partner once, whichever of the parent's accounts qualified it.
  std::vector<BatchPair> partners;
  // The pairs come by account and partner, while a multi-column book covers the whole parent. The
  // kept entry therefore carries choice.account, which BatchCaption then prints as the book's
  // account.
  for (const BatchPair& pair : BatchPairs(env_.Conn(), choice))
    if (partners.empty() || std::none_of(partners.begin(), partners.end(),
                                         [&pair](const BatchPair& p) { return p.partner == pair.partner; }))
      partners.push_back({choice.account, pair.partner, pair.partnerName});
  // Sorting by partner code fixes the order of the books whatever order the pairs came in.
  std::sort(partners.begin(), partners.end(),
            [](const BatchPair& a, const BatchPair& b) { return a.partner < b.partner; });
  RecordingReporter quiet;
  for (const BatchPair& pair : partners) {
    LblInfo->setText(QStringLiteral("正在处理") + pair.partnerName);
    QApplication::processEvents();
    q.partner = pair.partner;
    // The book with its page carry rows goes to the spool as it is
    // computed, never held; only the pages of the plan print.
    books::PrintSpool spool;
    books::BookResult r;
    const basDLZ::DlSpooled spooled = basDLZ::LoadSpooledDl(ledger, MultiQuery(q), quiet, lines,
                                                            choice.pagesByYear ? choice.m1 : 0, spool, r);
    // The engine reports a failed book in its result, not by an exception. Raising it as a DbError
    // gives it the same path as a failed query: the run stops, the error is shown, and the books
    // printed so far are still written.
    if (r.status == books::RunStatus::Failed) throw DbError(-1, r.message);
    const int cols = static_cast<int>(layout.columns.size());
    MemoryPrintGrid grid(cols, 2);
    grid.SetJoinedHeader(true);
    QStringList top, bottom;
    for (int c = 0; c < cols; ++c) {
      const basDLZ::DlGridColumn& g = layout.columns[static_cast<size_t>(c)];
      grid.SetColWidth(c, g.width);
      grid.SetColAlignment(
          c, g.align == basDLZ::DlAlign::Number ? 1 : (g.align == basDLZ::DlAlign::Direction ? 2 : 0));
      top << g.top;
      bottom << g.bottom;
    }
    grid.AddRow(top);
    grid.AddRow(bottom);
    const basDLZ::DlPagePlan plan = basDLZ::PlanDlPages(spooled, lines, choice.lastPage);
    if (plan.rows == 0) continue;
    // The pages of the plan, read from the spool page by page as they print.
    grid.SetBody(plan.rows,
                 [&spool, first = plan.firstRow](int row, int col) { return spool.Cell(first + row, col); });
    ++offered;
    const bool goOn = print(grid, pair, lines, plan.startPage);
    if (spool.ReadFailed()) throw SpoolReadFailed();
    if (!goOn) return;
  }
}

// The run is set up here once, and the book loops call back into `print` for each book. Problems
// found on the way are kept in `failure` and shown only after the window is usable again. The
// count answered holds only books whose print returned 0.
int FrmZBPrint::RunPrint(bool preview, TablePrintControl* ctl) {
  // running_ is tested first, so a second click during a run returns 0 without touching the boxes
  // or the range in use.
  if (running_ || !CheckDwRange()) return 0;
  const BatchChoice choice = Choice();
  const QString chosen = bDLorMx ? CombOut->currentText() : QStringLiteral("金额式");
  // This is a notice only; the run goes on afterwards.
  if (bDLorMx && chosen == QStringLiteral("数量外币式") && env_.Options().ProofFitPrt())
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有此类套打纸,只能按非套打格式打印！"),
                   kCaption, this);
  running_ = true;
  WindowBusy busy(this);
  // The results of the last batch are cleared up front, so after a preview or a failed run
  // LastPdf() is empty and LastPages() is 0.
  lastPdf_.clear();
  lastPages_ = 0;
  // Books handed to the print (-1: said why none could be) and books it
  // printed: a book that failed is no printed book, yet there was data.
  int offered = 0;
  int printed = 0;
  QString failure;
  bool abandoned = false;
  BatchDocument doc(windowTitle());
  TablePrintControl own;
  TablePrintControl& control = ctl ? *ctl : own;
  if (printUi_) control.SetUi(printUi_);
  const Report report = bDLorMx ? Report::ThreeColumnDetail : Report::MultiColumn;
  const bool onForms = bDLorMx && env_.Options().ProofFitPrt() && PrePrintedLayout(CusorSup, chosen) > 0;
  WidgetReporter say(this);
  std::optional<QList<int>> formWidths;
  const auto print = [&](MemoryPrintGrid& grid, const BatchPair& pair, int lines, int startPage) {
    // The pages a book leaves out keep their numbers: rows of height 0 are
    // dropped and the first printed page is numbered startPage.
    control.SetlngrtpBodyRows(std::max(lines, 0));
    control.SetlngrtpStartPageNo(startPage);
    // The print dialog before the first book of a run only.
    control.SetbrtpUseSetupDialog(offered == 1);
    PrnCaption caption = BatchCaption(pair, chosen);
    PrnTarget target;
    target.ctl = &control;
    target.grid = &grid;
    // A preview gets no output document, so doc stays without pages and nothing is written at the
    // end.
    target.output = preview ? nullptr : &doc;
    target.reporter = &say;
    bool goOn = false;  // a failed book said with its partner, the rest wanted
    // The callback sets goOn, which is read after PrnReport returns. It stays false for a code
    // that has no message, so such a failure ends the run without asking.
    target.failed = [&](int code) {
      const QString book = QStringLiteral("科目") + pair.account + QLatin1Char(',') + SideWord(CusorSup) +
                           QStringLiteral("：") + pair.partnerName;
      goOn = !ZwMain::PrnErrorMessage(code).isEmpty() && ZwMain::BatchPrnFailure(say, book, code, !preview);
    };
    // On pre-printed forms the layout's widths (0.1 mm), read once a run.
    if (onForms && !formWidths) {
      formWidths = QList<int>();
      // Grid widths are in 1/1440 inch and an inch is 254 tenths of a millimetre, so 1440 becomes
      // 254 and 567 becomes 100; integer division drops the rest. The widths come from the first
      // book's grid and serve the later ones too.
      for (int c = 0; c < grid.Cols(); ++c) *formWidths << grid.ColWidth(c) * 254 / 1440;
      // A form given by its table row alone prints at the grid's widths, as
      // the other auxiliary batches' forms do.
      const int layout = PrePrintedLayout(CusorSup, chosen);
      if (!TdPaper::ReadTdFields(env_.Conn(), layout).isEmpty())
        TdPaper::LoadTdColWidths(env_.Conn(), layout, *formWidths, {}, say);
    }
    std::optional<PrePrinted> forms;
    // The width setter is bound to this book's grid, so the structure is built for each book
    // although the widths are read once.
    if (onForms)
      forms = PrePrinted{CusorSup, chosen, *formWidths, [&grid](int c, int w) { grid.SetColWidth(c, w); }};
    const int code =
        PrnReport(env_, target, report, preview ? PrnAction::Preview : PrnAction::Print, caption, forms);
    if (code == 0) ++printed;
    // Stopping the print or cancelling its dialog ends the whole batch, not just this book. Books
    // already finished stay in the document.
    if (code == RtpCode::kUserStopped || code == RtpCode::kPrintDialogCancelled) return false;
    if (code != 0 && !goOn) return false;
    return !preview;  // a preview shows the first book
  };
  try {
    if (bDLorMx)
      RunDetailBooks(choice, chosen, print, offered);
    else
      RunMultiBooks(choice, print, offered);
  } catch (const DbError& e) {
    // The handlers only record the error. After a database error the pages already gathered are
    // still written below; only a spool that could not be read back sets `abandoned` and drops the
    // document.
    Log::Failure(glBooks, e);
    failure = e.Text();
  } catch (const SpoolReadFailed& e) {
    failure = QString::fromUtf8(e.what());
    abandoned = true;  // the document goes unwritten with the window's copy
  } catch (const std::runtime_error& e) {
    // The print spool's temporary file could not be made, written or read.
    Log::Failure(glBooks, e);
    failure = QString::fromUtf8(e.what());
  }
  if (!preview && !abandoned && doc.Pages() > 0) {
    // The file name and page count are kept only when the document was finished with code 0, so
    // the two accessors never describe a file that failed.
    if (const int code = doc.Finish(); code == 0) {
      lastPdf_ = doc.PdfFile();
      lastPages_ = doc.Pages();
    } else {
      ZwMain::BatchPrnFailure(say, windowTitle(), code, false);
    }
  }
  LblInfo->clear();
  // The busy state ends and running_ is reset before any message box opens, so the window can be
  // used again as soon as the user closes the message.
  busy.End();
  running_ = false;
  // An error takes precedence over the message about having nothing to print, since a failure
  // before the first book also leaves offered at 0. At -1 neither message is due.
  if (!failure.isEmpty())
    ZwMain::MsgBox(QMessageBox::Critical, failure, kCaption, this);
  else if (offered == 0)
    ZwMain::MsgBox(QMessageBox::Information, kBatchNothingText, kCaption, this);
  return printed;
}

}  // namespace partner
