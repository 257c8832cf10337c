// The posting wizard; see frmpost1.h.
#include "posting/ui/frmpost1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"
#include "posting/JzProcs.h"
#include "posting/Posting.h"
#include "posting/ui/PostingPrint.h"
#include "posting/ui/PostingWidgets.h"
#include "posting/ui/frmSSPHb.h"
#include "posting/ui/frmposterror1.h"
#include "printctl/MemoryPrintGrid.h"

namespace {

// Leads the user through posting in three steps: choosing number ranges for each voucher type,
// reading the account totals, and posting. Page holds the step; next and back change it and
// showPage derives the visible controls from it. CreateData has to run before the first step is
// left, since it sets iperiod and fills the range grid together with signSeqs_. leaveStep1 turns
// the typed ranges into ranges_, chosen_ and vouchers_, and post sends the first two on, so what
// is posted is what the report showed. Database errors caught on the way are shown through
// reporter.
const QString kCaption = QStringLiteral("提示信息");

// A cell; read-only cells of the range grid are shaded, the report is white.
QTableWidgetItem* Cell(const QString& text, bool readOnly = true, Qt::Alignment align = Qt::AlignLeft,
                       bool shaded = true) {
  auto* item = new QTableWidgetItem(text);
  // An editable cell keeps its default flags and background, which sets it apart from the shaded
  // ones.
  if (readOnly) {
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (shaded) item->setBackground(QColor(230, 230, 230));
  }
  item->setTextAlignment(align | Qt::AlignVCenter);
  return item;
}

// Blank when the rounded text is zero, not only when the value is: 0.004 with two decimals becomes
// "0.00" and shows nothing, while 0.005 or more of a visible digit is kept as formatted.
QString Quantity(double q, int decimals) {
  const QString text = QString::number(q, 'f', decimals);
  return text.toDouble() == 0 ? QString() : text;
}

}  // namespace

frmpost1::frmpost1(LedgerEnv& env, const QString& userName, EngineReporter* reporter, QWidget* parent)
    : QDialog(parent), env_(env), userName_(userName), reporter_(reporter) {
  setWindowTitle(QStringLiteral("记账"));
  auto* root = new QVBoxLayout(this);
  auto* steps = new QHBoxLayout;
  const char* stepTexts[3] = {"选择本次 记账范围", "记账报告", "记   账"};
  for (int i = 0; i < 3; ++i) {
    lblStep[i] = new QLabel(QString::fromUtf8(stepTexts[i]), this);
    steps->addWidget(lblStep[i]);
  }
  root->addLayout(steps);

  grdDis = new QTableWidget(0, 6, this);
  grdDis->setObjectName(QStringLiteral("grdDis"));
  grdDis->setHorizontalHeaderLabels({QStringLiteral("期间"), QStringLiteral("类别"),
                                     QStringLiteral("未记账凭证"), QStringLiteral("作废凭证"),
                                     QStringLiteral("已审核凭证"), QStringLiteral("记账范围")});
  // Hidden but still counted, so the audited numbers stay in column 4 and the typed range in
  // column 5, the indexes used throughout.
  grdDis->setColumnHidden(3, true);
  grdDis->verticalHeader()->hide();
  grdDis->horizontalHeader()->setStretchLastSection(true);
  grdDis->setColumnWidth(0, 70);
  grdDis->setColumnWidth(1, 120);
  grdDis->setColumnWidth(2, 100);
  grdDis->setColumnWidth(4, 100);
  root->addWidget(grdDis, 1);

  lblpz = new QLabel(QStringLiteral("凭证张数："), this);
  root->addWidget(lblpz);
  KvGrdHz = new QTableWidget(0, 11, this);
  KvGrdHz->setObjectName(QStringLiteral("KvGrdHz"));
  KvGrdHz->horizontalHeader()->hide();
  KvGrdHz->verticalHeader()->hide();
  KvGrdHz->setEditTriggers(QAbstractItemView::NoEditTriggers);
  root->addWidget(KvGrdHz, 1);

  // The posting display takes the grids' place below the step captions,
  // which stay at the top at every step.
  postingPane_ = new QWidget(this);
  auto* pane = new QVBoxLayout(postingPane_);
  lbljiz = new QLabel(QStringLiteral("正在记账..."), postingPane_);
  pbjiz = new QProgressBar(postingPane_);
  pbjiz->setRange(0, 100);
  pane->addWidget(lbljiz);
  pane->addWidget(pbjiz);
  pane->addStretch();
  root->addWidget(postingPane_, 1);

  auto* buttons = new QHBoxLayout;
  cmdSelectAll = new QPushButton(QStringLiteral("全选"), this);
  cmdRemoveAll = new QPushButton(QStringLiteral("全消"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  cmdPreview = new QPushButton(QStringLiteral("打印预览"), this);
  cmdUp = new QPushButton(QStringLiteral("上一步"), this);
  cmdNext = new QPushButton(QStringLiteral("下一步"), this);
  cmdExit = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {cmdSelectAll, cmdRemoveAll, cmdPrint, cmdPreview}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {cmdUp, cmdNext, cmdExit}) buttons->addWidget(b);
  root->addLayout(buttons);
  cmdNext->setDefault(true);

  connect(cmdNext, &QPushButton::clicked, this, &frmpost1::next);
  connect(cmdUp, &QPushButton::clicked, this, &frmpost1::back);
  connect(cmdSelectAll, &QPushButton::clicked, this, &frmpost1::selectAll);
  connect(cmdRemoveAll, &QPushButton::clicked, this, &frmpost1::removeAll);
  connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintReport(1); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { PrintReport(2); });
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

  // Both dialogs are called through members that can be replaced. An empty ShowNotPostable is
  // skipped, whereas an empty OpeningTrialBalance makes post stop when nothing has been posted
  // yet.
  OpeningTrialBalance = [this] { return frmSSPHb::ShowTrialBalance(env_, 0, this); };
  ShowNotPostable = [this](int period, const QList<jiz::TypeRange>& ranges) {
    frmposterror1 list(env_, period, ranges, this);
    list.exec();
  };
  resize(860, 480);
  showPage();
}

frmpost1::~frmpost1() = default;

EngineReporter& frmpost1::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// Sets every control that depends on the step from Page alone, so it must follow each change of
// Page, which has to stay within 0 to 2.
void frmpost1::showPage() {
  const bool range = Page == 0, report = Page == 1, posting = Page == 2;
  grdDis->setVisible(range);
  cmdSelectAll->setVisible(range);
  cmdRemoveAll->setVisible(range);
  lblpz->setVisible(report);
  KvGrdHz->setVisible(report);
  cmdPrint->setVisible(report);
  cmdPreview->setVisible(report);
  cmdUp->setVisible(!range);
  cmdNext->setText(posting ? QStringLiteral("记账") : QStringLiteral("下一步"));
  // The progress text is hidden at each change of step; post shows it once the run really begins.
  lbljiz->setVisible(false);
  postingPane_->setVisible(posting);
  for (int i = 0; i < 3; ++i) {
    QFont f = lblStep[i]->font();
    f.setBold(i == Page);
    lblStep[i]->setFont(f);
  }
}

// Fills the range grid for the first open period. Returns false, with the next button disabled,
// when there is no such period or it holds no unposted voucher.
bool frmpost1::CreateData() {
  // Row r of the grid belongs to signSeqs_[r], so both are emptied together and grow together.
  grdDis->setRowCount(0);
  signSeqs_.clear();
  DbConnection& conn = env_.Conn();
  iperiod = jiz::FirstOpenPeriod(conn, env_.LoginDate().Year, env_.StartDate().StartYear,
                                 env_.StartDate().StartPeriod);
  // Period 0 means that no period is open.
  if (iperiod == 0) {
    cmdNext->setEnabled(false);
    return false;
  }
  // The unposted and the audited unposted numbers of every type in one read.
  auto rs = conn.OpenRecordset(
      QStringLiteral(
          "SELECT d.isignseq, d.csign, MIN(a.ino_id) AS lo, MAX(a.ino_id) AS hi, "
          "MIN(CASE WHEN COALESCE(a.ccheck, '') <> '' THEN a.ino_id END) AS alo, "
          "MAX(CASE WHEN COALESCE(a.ccheck, '') <> '' THEN a.ino_id END) AS ahi "
          "FROM dsign d JOIN GL_accvouch a ON a.isignseq = d.isignseq AND a.ibook = 0 AND a.iperiod = ? "
          "AND a.inid = 1 GROUP BY d.isignseq, d.csign ORDER BY d.isignseq"),
      dbOpenForwardOnly, {iperiod});
  // The inner join leaves out types without an unposted voucher in the period. Each span runs from
  // the lowest to the highest number and does not show gaps: vouchers 3, 5 and 9 read "3-9". If
  // only 5 and 9 are audited, the CASE gives NULL for 3, which MIN and MAX ignore, and the audited
  // span is "5-9".
  for (; !rs->Eof(); rs->MoveNext()) {
    const int row = grdDis->rowCount();
    grdDis->insertRow(row);
    // MonthText counts from 0, periods from 1.
    grdDis->setItem(row, 0, Cell(env_.Periods().MonthText(iperiod - 1)));
    grdDis->setItem(row, 1, Cell(rs->Text(QStringLiteral("csign"))));
    grdDis->setItem(row, 2,
                    Cell(rs->Text(QStringLiteral("lo")) + QLatin1Char('-') + rs->Text(QStringLiteral("hi"))));
    grdDis->setItem(row, 3, Cell(QString()));
    // A type with no audited voucher keeps its cell blank.
    grdDis->setItem(
        row, 4,
        Cell(rs->IsNull(QStringLiteral("alo"))
                 ? QString()
                 : rs->Text(QStringLiteral("alo")) + QLatin1Char('-') + rs->Text(QStringLiteral("ahi"))));
    // The only cell the user can edit; it starts blank, which leaves the type out.
    grdDis->setItem(row, 5, Cell(QString(), false));
    signSeqs_ << static_cast<int>(rs->Int(QStringLiteral("isignseq")));
  }
  if (grdDis->rowCount() == 0) {
    cmdNext->setEnabled(false);
    return false;
  }
  grdDis->setCurrentCell(0, 5);
  return true;
}

// Replaces each typed range with the type's audited span, so a type without audited vouchers ends
// up blank.
void frmpost1::selectAll() {
  for (int r = 0; r < grdDis->rowCount(); ++r)
    grdDis->item(r, 5)->setText(grdDis->item(r, 4)->text().trimmed());
}

void frmpost1::removeAll() {
  for (int r = 0; r < grdDis->rowCount(); ++r) grdDis->item(r, 5)->setText(QString());
}

// Checks the typed ranges and selects the vouchers. The members are set only at the very end, so a
// refusal keeps the wizard on this step with its earlier selection unchanged.
bool frmpost1::leaveStep1() {
  // Text still being typed exists only in the cell's editor. Taking the focus away commits it to
  // the item before the loop below reads the cells.
  if (QWidget* editor = grdDis->indexWidget(grdDis->currentIndex())) editor->clearFocus();
  grdDis->setCurrentItem(nullptr);
  QList<jiz::TypeRange> ranges;
  bool any = false;
  for (int r = 0; r < grdDis->rowCount(); ++r) {
    const QString text = grdDis->item(r, 5)->text().trimmed();
    if (text.isEmpty()) continue;
    any = true;
    const auto pieces = jiz::ParseRange(text);
    // An unreadable range stops the whole step and puts the cursor on its row; nothing has been
    // sent to the database yet.
    if (!pieces) {
      reporter().Info(kCaption, QStringLiteral("记账范围错误！"));
      grdDis->setCurrentCell(r, 5);
      grdDis->setFocus();
      return false;
    }
    // The row number leads to the type through signSeqs_, so the grid must keep the order in which
    // CreateData filled it.
    ranges.append({signSeqs_[r], *pieces});
  }
  if (!any) ranges.clear();
  WindowBusy busy(this);
  const bool proofSign = env_.Options().ProofSign();
  int chosen = 0;
  QList<jiz::VoucherKey> keys;
  try {
    // ChosenVouchers is given only the connection, so it depends on the selection made just before
    // it on that same connection; the two calls must stay in this order.
    chosen = jiz::GL_P_JZA(env_.Conn(), iperiod, proofSign, ranges);
    keys = jiz::ChosenVouchers(env_.Conn());
  } catch (const DbError& e) {
    // The wizard stays at the range, usable, and says why it could not go on.
    busy.End();
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
    return false;
  }
  // The busy state ends before any dialog or message opens.
  busy.End();
  // The count decides, not the typed text: a well-formed range may still contain no voucher that
  // can be posted. The list of those vouchers comes first, then the message.
  if (chosen == 0) {
    if (ShowNotPostable) ShowNotPostable(iperiod, ranges);
    reporter().Info(kCaption, QStringLiteral("无可记账凭证！"));
    grdDis->setFocus();
    return false;
  }
  // From here on the later steps work with this fixed selection and do not look at the range cells
  // again.
  ranges_ = ranges;
  chosen_ = keys;
  vouchers_ = chosen;
  return true;
}

// Resets the report to its two heading rows. It must run before fillReport, which appends below
// them; otherwise a second visit would add to the old totals.
void frmpost1::Step2_Load() {
  KvGrdHz->clearSpans();
  KvGrdHz->setRowCount(2);
  KvGrdHz->setColumnHidden(0, true);
  const int widths[11] = {0, 107, 133, 50, 50, 113, 113, 113, 113, 113, 113};
  // Starts at 1 because column 0 is hidden; its width entry only keeps the indexes aligned.
  for (int c = 1; c < 11; ++c) KvGrdHz->setColumnWidth(c, widths[c]);
  const QStringList first = {QString(),
                             QStringLiteral("科目编码"),
                             QStringLiteral("科目名称"),
                             QStringLiteral("外币名称"),
                             QStringLiteral("数量单位"),
                             QStringLiteral("金额合计"),
                             QString(),
                             QStringLiteral("外币合计"),
                             QString(),
                             QStringLiteral("数量合计"),
                             QString()};
  for (int c = 0; c < 11; ++c) {
    KvGrdHz->setItem(0, c, Cell(first[c], true, Qt::AlignCenter));
    // From column 5 on, odd columns are debit and even ones credit.
    KvGrdHz->setItem(1, c,
                     Cell(c >= 5 ? (c % 2 ? QStringLiteral("借方") : QStringLiteral("贷方")) : QString(),
                          true, Qt::AlignCenter));
  }
  // The four descriptive headings run down both rows, while amount, currency and quantity each
  // stretch over their debit and credit columns.
  for (int c = 1; c <= 4; ++c) KvGrdHz->setSpan(0, c, 2, 1);
  for (int c = 5; c <= 9; c += 2) KvGrdHz->setSpan(0, c, 1, 2);
}

// Appends one row per account total, reading through the connection on which leaveStep1 made the
// selection.
void frmpost1::fillReport() {
  const int dec = env_.Options().QuanDecDgt();
  try {
    for (const jiz::AccountTotal& t : jiz::GL_P_JZB(env_.Conn())) {
      const int row = KvGrdHz->rowCount();
      KvGrdHz->insertRow(row);
      const QStringList cells = {QString(),
                                 t.ccode,
                                 t.ccodeName,
                                 t.cexchName,
                                 t.cmeasure,
                                 t.smd.Format(2, true, true),
                                 t.smc.Format(2, true, true),
                                 t.smdF.Format(2, true, true),
                                 t.smcF.Format(2, true, true),
                                 Quantity(t.smdS, dec),
                                 Quantity(t.smcS, dec)};
      // The cells stand in column order, with the hidden column 0 first; from 5 on they are
      // figures and align right.
      for (int c = 0; c < cells.size(); ++c)
        KvGrdHz->setItem(row, c, Cell(cells[c], true, c >= 5 ? Qt::AlignRight : Qt::AlignLeft, false));
    }
    // The totals are now in the grid and the voucher keys in chosen_, so posting can do without
    // the work tables. Going back and forward again repeats the selection in leaveStep1.
    jiz::DropWorkTables(env_.Conn());
  } catch (const DbError& e) {
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
  // The count comes from leaveStep1, so it appears even when reading the totals failed. The
  // English locale groups digits: 1234 shows as "1,234".
  lblpz->setText(QStringLiteral("凭证张数：") + QLocale(QLocale::English).toString(vouchers_));
}

void frmpost1::Step3_Load() { lbljiz->hide(); }

// Moves one step on, or posts at the last one. Leaving the first step can be refused, and Page
// then stays 0. The report's headings are built before its rows are filled in.
void frmpost1::next() {
  if (Page == 0) {
    if (!leaveStep1()) return;
    Page = 1;
    Step2_Load();
    showPage();
    fillReport();
  } else if (Page == 1) {
    Page = 2;
    Step3_Load();
    showPage();
  } else {
    post();
  }
}

// From posting back to the report nothing is recomputed. From the report back to the ranges the
// typed cells are still there, and the next step forward checks and selects anew.
void frmpost1::back() {
  if (Page == 0) return;
  --Page;
  showPage();
}

void frmpost1::post() {
  WindowBusy busy(this);
  DbConnection& conn = env_.Conn();
  bool gate = false;
  try {
    // The opening trial balance is asked for only while no voucher has been posted; after that the
    // left side is true and the window does not appear. An unbalanced result closes the gate, and
    // so does a database error, because gate starts as false.
    gate = jiz::HasPostedVouchers(conn) || (OpeningTrialBalance && OpeningTrialBalance());
  } catch (const DbError& e) {
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
  // The wizard stays open at the posting step, so the user can go back or try again.
  if (!gate) {
    busy.End();
    return;
  }
  lbljiz->show();
  // The request is filled completely from the wizard's state and the current options before the
  // run's connection is opened.
  jiz::PostRequest req;
  req.period = iperiod;
  req.ranges = ranges_;
  // Exactly the vouchers of the report the user confirmed.
  req.chosen = chosen_;
  req.proofSign = env_.Options().ProofSign();
  req.ctlCust = env_.Options().CtlStlCust();
  req.ctlSup = env_.Options().CtlStlProvid();
  req.user = userName_;
  req.loginYear = env_.LoginDate().Year;
  req.startYear = env_.StartDate().StartYear;
  req.startPeriod = env_.StartDate().StartPeriod;
  // The run takes a connection of its own, as long runs do.
  DbConnection run;
  try {
    run.Open(env_.DbInfo().AccConnStr);
  } catch (const DbError& e) {
    // Without the connection nothing is posted and the dialog is not accepted.
    busy.End();
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
    return;
  }
  // Combines the window's reporter with the label and bar of the posting pane, so the run can show
  // its progress there.
  const auto bar = PostingWidgets::BarReporter(reporter(), lbljiz, pbjiz);
  jiz::PostVouchers(run, req, *bar);
  busy.End();
  accept();
}

// Prints the report grid as it stands, without reading the totals again. Mode 1 prints and any
// other value previews; database errors are reported here.
void frmpost1::PrintReport(int mode) {
  try {
    const QString table = PostingPrint::HeaderTable(
        env_, QStringLiteral("XJZ"),
        {lblpz->text() + QStringLiteral(" 原始单据数：0"),
         QStringLiteral("单位：") + env_.Options().UnitName(),
         QStringLiteral("制表：") + env_.User().UserName, PostingPrint::PrintDateText()});
    // Both heading rows, as the window shows them (科目编码 over both, 金额合计 over 借方 and 贷方).
    auto grid = PostingPrint::JoinedHeading(*PostingPrint::GridOf(*KvGrdHz, 2));
    PostingPrint::Run(env_, mode == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, table, *grid,
                      QStringLiteral("GLWJzPzHz"), 2, this);
  } catch (const DbError& e) {
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
}
