// The frame of the clearing and dunning windows; see KeyedClearWindow.h.
#include "individual/ui/KeyedClearWindow.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/ui/BatchDocument.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace individual {

namespace {
// Two characters of the 9-point heading font (180 twips each) and the
// cell's padding either side.
constexpr int kMarkCaptionWidth = 2 * 180 + 240;

// The backgrounds of PaintRow: white for a mark of zero, cyan for any other.
const QColor kOpen(255, 255, 255);
const QColor kCleared(0, 255, 255);

// An invalid date gives an empty cell; a valid one is padded, as in 2024.03.05.
QString DateText(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

}  // namespace

KeyedListWindow::KeyedListWindow(LedgerEnv& env, QDialog* owned, const QString& funcId,
                                 const QString& objectName, const QString& heading, QWidget* parent)
    : QWidget(parent), env_(env), ctl_(std::make_unique<TablePrintControl>()), funcId_(funcId) {
  setObjectName(objectName);
  // setParent without flags would reset the window flags and embed the dialog as a plain child
  // widget. Passing its own flags back keeps it a dialog, while this window becomes its owner and
  // deletes it.
  if (owned) owned->setParent(this, owned->windowFlags());
  const ListFrame frame = BuildListFrame(this, heading);
  toolbar_ = frame.toolbar;
  title_ = frame.title;
  heading_ = frame.heading;
  grid_ = frame.grid;
  info_ = frame.info;
}

// The call sits in the destructor, not in rExit, so it is made however the window comes to be
// destroyed. An empty function id skips it.
KeyedListWindow::~KeyedListWindow() {
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

void KeyedListWindow::rHelp() { ShowHelp(this); }

void KeyedListWindow::rExit() { ZwMain::CloseWindow(this); }

// Only the check state is flipped here; Reload and Load_data read it when they build the grid. A
// window without the action has a null lock_ and ignores the call.
void KeyedListWindow::rLock() {
  if (lock_) lock_->setChecked(!lock_->isChecked());
}

void KeyedListWindow::keyReleaseEvent(QKeyEvent* event) {
  if (!WindowKey(
          event, this, [this] { rPrint(); }, [this] { rSearch(); }))
    QWidget::keyReleaseEvent(event);
}

// An empty result tells the caller to do nothing: either the list is being filled, which moves its
// index without a user's choice, or the same account was picked again.
QString KeyedListWindow::otherAccount(const QComboBox* list, int index, const QString& current) const {
  const QString code = list->itemText(index).section(QLatin1Char(' '), 0, 0);
  return filling_ || code == current ? QString() : code;
}

// The base is built first and reads objectName and heading from `desc`; only then is it moved into
// desc_. The body must use desc_, since the parameter has been emptied by then.
KeyedClearWindow::KeyedClearWindow(LedgerEnv& env, QDialog* owned, const QString& funcId, Description desc,
                                   QWidget* parent)
    : KeyedListWindow(env, owned, funcId, desc.objectName, desc.heading, parent), desc_(std::move(desc)) {
  QWidget* band = heading_->parentWidget();
  km_ = new QLabel(band);
  second_ = new QLabel(band);
  picker_ = new QComboBox(band);
  balanceHead_ = new QLabel(QStringLiteral("余额："), band);
  balance_ = new QLabel(band);
  balance_->setObjectName(QStringLiteral("lblYe"));
  title_->addWidget(new QLabel(desc_.accountCaption, band), 1, 0);
  title_->addWidget(km_, 1, 1);
  title_->addWidget(new QLabel(desc_.secondCaption, band), 1, 2);
  title_->addWidget(second_, 1, 3);
  title_->addWidget(new QLabel(desc_.pickerCaption, band), 2, 0);
  title_->addWidget(picker_, 2, 1);
  title_->addWidget(balanceHead_, 2, 2);
  title_->addWidget(balance_, 2, 3);

  // The columns refused here are the ones InitGrid gives no width: the line id, the foreign
  // amounts of an account without a currency, and a salesman's code. exch_ and aux_ are read at
  // each query, so one connection stays right after the account changes.
  connect(grid_, &ReVivo::columnQuery, this, [this](int col, bool* allowed) {
    if (col == kId)
      *allowed = false;
    else if (col == At(kDebitF) || col == At(kCreditF))
      *allowed = exch_;
    else if (aux_ != GrClear::ClearAux::None && col == kVoucher + 1)
      *allowed = aux_ != GrClear::ClearAux::Salesman;
  });
  // Activating the mark cell of a line ticks it. Any other cell drills to the voucher, including
  // the mark cell of the total row, where rDrillPZ then finds no line and returns.
  connect(grid_, &ReVivo::cellActivated, this, [this](int row, int col) {
    if (col == At(kMark) && lineIndexOf(row) >= 0)
      TickRow(row);
    else
      rDrillPZ();
  });
  // Lets eventFilter see the space key before the grid does.
  grid_->installEventFilter(this);
}

// Rebuilds the grid with its two heading rows and no lines. It is static and takes all it needs as
// arguments, because the letter windows and the unseen print grid use it too. The auxiliary
// columns exist only when auxHeading is not empty.
void KeyedClearWindow::InitGrid(LedgerEnv& env, ReVivo* g, bool exch, bool locked,
                                const QString& auxHeading) {
  const bool aux = !auxHeading.isEmpty();
  const int cols = kCols + (aux ? kAuxCols : 0);
  // Columns behind the voucher move right when the auxiliary pair is inserted, so each of them
  // must be addressed through this helper. The id, date and voucher columns stay where they are.
  const auto at = [aux](Col c) { return AuxShift(c, aux); };
  g->SetRedraw(false);
  g->SetFixedCols(0);
  g->SetCols(cols);
  g->SetRows(2);
  g->SetFixedRows(2);
  g->SetDefaultRowHeight(env.Fonts().RowHeight);
  g->SetHeadFont(QFont(QStringLiteral("宋体"), 9));
  // Joins from an earlier layout are undone first; otherwise the 借方 pair of a currency account
  // would stay joined after a change to an account without one.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < cols; ++c) g->SetJoinCells(r, c, r, c, false);
  // Writes the caption into both heading rows and joins them downwards, for a column without
  // subheadings.
  const auto both = [g](int col, const QString& text) {
    g->SetTextMatrix(0, col, text);
    g->SetTextMatrix(1, col, text);
    g->SetJoinCells(0, col, 1, col, true);
  };
  // Puts one caption over two neighbouring columns, joined across, with a subheading under each.
  const auto pair = [g](int first, const QString& top, const QString& left, const QString& right) {
    g->SetTextMatrix(0, first, top);
    g->SetTextMatrix(0, first + 1, top);
    g->SetJoinCells(0, first, 0, first + 1, true);
    g->SetTextMatrix(1, first, left);
    g->SetTextMatrix(1, first + 1, right);
  };
  both(kId, {});
  both(kDate, QStringLiteral("日期"));
  both(kVoucher, QStringLiteral("凭证号数"));
  both(at(kDigest), QStringLiteral("摘要"));
  both(at(kMark), QStringLiteral("两清"));
  if (aux) pair(kVoucher + 1, auxHeading, QStringLiteral("编号"), QStringLiteral("名称"));
  if (exch) {
    pair(at(kDebitF), QStringLiteral("借方"), QStringLiteral("外币"), QStringLiteral("金额"));
    pair(at(kCreditF), QStringLiteral("贷方"), QStringLiteral("外币"), QStringLiteral("金额"));
  } else {
    // The foreign columns are kept but lose their captions and, below, their width. The column
    // numbers are thus the same with and without a currency, and LineCells needs no second layout.
    both(at(kDebitF), {});
    both(at(kCreditF), {});
    both(at(kDebit), QStringLiteral("借方"));
    both(at(kCredit), QStringLiteral("贷方"));
  }
  // The print widths are set at login; before it the grid takes the widths
  // of a new account set's options.
  const int money = zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1530;
  const int brief = zwconst::gBreifWidth > 0 ? zwconst::gBreifWidth : 3600;
  // Both arrays are indexed by Col and must follow its order. With the fallback widths, a currency
  // account gets 1530 for each of the four amount columns; without a currency the foreign ones get
  // 0.
  const int widths[kCols] = {0, 1300, 850, brief, exch ? money : 0, money, exch ? money : 0, money, 300};
  const int align[kCols] = {ReVivo::kAlignText,   ReVivo::kAlignText,   ReVivo::kAlignText,
                            ReVivo::kAlignText,   ReVivo::kAlignNumber, ReVivo::kAlignNumber,
                            ReVivo::kAlignNumber, ReVivo::kAlignNumber, ReVivo::kAlignDirection};
  for (int c = 0; c < kCols; ++c) {
    g->SetColWidth(at(static_cast<Col>(c)), widths[c]);
    g->SetColAlignment(at(static_cast<Col>(c)), align[c]);
  }
  if (aux) {
    // A salesman is named by the line alone: his code column stays empty.
    const bool salesman = auxHeading == QStringLiteral("业务员");
    g->SetColWidth(kVoucher + 1, salesman ? 0 : 1000);
    g->SetColWidth(kVoucher + 2, 1600);
    g->SetColAlignment(kVoucher + 1, ReVivo::kAlignText);
    g->SetColAlignment(kVoucher + 2, ReVivo::kAlignText);
  }
  // Set last, when all columns stand. Three fixes the id, date and voucher; four adds the next
  // column, which is the digest or, with an auxiliary pair, its code.
  g->SetFixedCols(locked ? 4 : 3);
  g->SetRedraw(true);
}

// The cells must stand in the order of Col, as the row is added as one tab-joined text and each
// cell lands by its position.
QStringList KeyedClearWindow::LineCells(const GrClear::ClearLine& l, bool aux) {
  QStringList cells{QString::number(l.id),
                    DateText(l.date),
                    l.voucher,
                    l.digest,
                    l.mdF.Format(2, true, true),
                    l.md.Format(2, true, true),
                    l.mcF.Format(2, true, true),
                    l.mc.Format(2, true, true),
                    GrClear::MarkText(l.mark)};
  if (aux) {
    // The code goes in before the name: the name's index counts on the list having already grown
    // by one.
    cells.insert(kVoucher + 1, l.auxCode);
    cells.insert(kVoucher + 2, l.auxName);
  }
  return cells;
}

void KeyedClearWindow::PaintRow(ReVivo* grid, int row, int mark) {
  for (int c = 0; c < grid->Cols(); ++c) grid->SetCellBackColor(row, c, mark ? kCleared : kOpen);
}

// An account with a currency gets the foreign amount columns. This has to run before Reload, which
// passes exch_ on to InitGrid.
void KeyedClearWindow::takeAccount(const QString& code) {
  const QString currency = env_.GetKmAttr(code, 10).toString();
  exch_ = !currency.isEmpty();
  balanceHead_->setText(exch_ ? QStringLiteral("余额(") + currency + QStringLiteral(")：")
                              : QStringLiteral("余额："));
}

bool KeyedClearWindow::Reload() {
  // Until this is cleared, ticking, printing, export and drilling return at once, so no event
  // during the load can work on lines_ while it and the grid disagree.
  filling_ = true;
  const bool aux = aux_ != GrClear::ClearAux::None;
  InitGrid(env_, grid_, exch_, lock_ && lock_->isChecked(), auxHeading_);
  if (!desc_.loading.isEmpty()) info_->setText(desc_.loading);
  startLoad();
  try {
    lines_ = GrClear::LoadLines(env_, scope(), query());
  } catch (const std::exception& e) {
    // The flag is cleared before the message box, which runs its own event loop. Emptying lines_
    // makes it agree with the grid, which InitGrid has already emptied.
    filling_ = false;
    info_->clear();
    lines_.clear();
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("读取两清数据失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return false;
  }
  grid_->SetRedraw(false);
  // Rows are added in the order of lines_ with nothing between them; lineIndexOf depends on this
  // to turn a row into an index.
  for (const GrClear::ClearLine& l : lines_)
    PaintRow(grid_, grid_->AddItem(LineCells(l, aux).join(QLatin1Char('\t'))), l.mark);
  if (!lines_.empty()) {
    QStringList total = GrClear::TotalCells(GrClear::SumLines(lines_));
    // TotalCells knows no auxiliary columns, so blanks are put in for them; without these the sums
    // would stand two columns too far left.
    if (aux)
      for (int i = 0; i < kAuxCols; ++i) total.insert(kVoucher + 1, QString());
    PaintRow(grid_, grid_->AddItem(total.join(QLatin1Char('\t'))), 0);
  }
  grid_->SetRedraw(true);
  showBalance();
  info_->clear();
  if (!lines_.empty()) grid_->SetRow(2);
  filling_ = false;
  return true;
}

// With two heading rows and five lines, rows 2 to 6 give 0 to 4. The headings give a negative
// index and the total in row 7 gives 5, and both come back as -1.
int KeyedClearWindow::lineIndexOf(int row) const {
  const int i = row - grid_->FixedRows();
  return i >= 0 && i < static_cast<int>(lines_.size()) ? i : -1;
}

void KeyedClearWindow::TickRow(int row) {
  const int i = lineIndexOf(row);
  if (i < 0 || filling_) return;
  // `l` refers into lines_, so tick must not reload or resize the list while it works on the line.
  GrClear::ClearLine& l = lines_[static_cast<size_t>(i)];
  try {
    if (!tick(l)) return;
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("两清标记未能保存：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  // Reached only when tick returned true without throwing, so a refused or failed tick leaves the
  // row as it was. The new mark is read from the line, and only this row is redrawn.
  grid_->SetTextMatrix(row, At(kMark), GrClear::MarkText(l.mark));
  PaintRow(grid_, row, l.mark);
}

// A failure is reported here and not passed on; the caller then gets a default result, which is
// why rAutoCheck looks at `ran` before showing anything.
GrClear::AutoResult KeyedClearWindow::AutoClear() {
  WidgetReporter reporter(this);
  GrClear::AutoResult r;
  try {
    r = runAuto(reporter);
  } catch (const std::exception& e) {
    reporter.Error(ZwMain::kCaptionInfo, QStringLiteral("自动勾对失败：") + QString::fromUtf8(e.what()));
  }
  return r;
}

GrClear::CheckSums KeyedClearWindow::CheckBalance() {
  // Works on the lines in memory, so it sees the ticks made since the last load without reading
  // the ledger again.
  const GrClear::CheckSums sums = GrClear::CheckMarked(lines_, exch_);
  if (sums.Balanced())
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("往来两清检查平衡"), ZwMain::kCaptionInfo, this);
  else
    showUnbalanced(sums);
  return sums;
}

void KeyedClearWindow::print(int action) {
  if (filling_) return;
  PrintList(env_, *ctl_, *grid_, desc_.printKey, action, desc_.heading,
            balanceHead_->text() + balance_->text(), printArgs(), this);
}

void KeyedClearWindow::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, desc_.printKey); }

void KeyedClearWindow::rPrint() {
  Busy busy(this);
  print(mdlBmXmPrint::kPrint);
}

void KeyedClearWindow::rPreview() { print(mdlBmXmPrint::kPreview); }

void KeyedClearWindow::rDataOut() {
  if (filling_ || (exportNeedsLine_ && grid_->Rows() < 3)) return;
  Busy busy(this);
  QList<int> amounts;
  // The amount columns go through At, since an auxiliary pair moves them.
  for (int c : {kDebitF, kDebit, kCreditF, kCredit}) amounts << At(c);
  DataOutList(*ctl_, *grid_, amounts);
}

void KeyedClearWindow::rAutoCheck() {
  if (filling_) return;
  GrClear::AutoResult r;
  {
    // The inner block ends the busy state before the result is shown.
    Busy busy(this);
    r = AutoClear();
  }
  if (r.ran) showAutoResult(r);
  // Done after a failed run as well, so the grid shows the marks as they are then stored.
  Reload();
}

// Nothing is changed until both the dialog and the confirmation have been accepted, and the busy
// state begins only after them.
void KeyedClearWindow::rUndoCheck() {
  if (filling_) return;
  frmGrUnGD dialog(env_, this);
  prepareUndo(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  const int month = dialog.Month();
  if (!confirmUndo(month)) return;
  Busy busy(this);
  UndoTo(month);
}

void KeyedClearWindow::rDrillPZ() {
  if (filling_) return;
  const int i = lineIndexOf(grid_->Row());
  if (i < 0) return;  // the total row carries no voucher
  DrillVoucher(env_, lines_[static_cast<size_t>(i)], this);
}

bool KeyedClearWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The space key is taken over only in the mark column. There it is swallowed even on the total
    // row, where TickRow finds no line; elsewhere the grid handles it as usual.
    if (key->key() == Qt::Key_Space && grid_->Col() == At(kMark)) {
      TickRow(grid_->Row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Each key is loaded, laid out in the one hidden grid and printed into the shared document. A
// letter that fails to load or print does not stop the rest. Four keys that give 0, 67, a load
// error and 0 return 2 printed, with one reported as failed.
int PrintLetterRun(
    const QString& title, const QStringList& keys, const std::function<GrDun::Letter(const QString&)>& load,
    const std::function<int(const ReVivo&, const QString&, mdlBmXmPrint::LedgerOutput*)>& print,
    LedgerEnv& env, QWidget* window) {
  BatchDocument doc(title);
  ReVivo prn;  // kvGrdPrn: one letter at a time, never shown
  int printed = 0, failed = 0;
  for (const QString& key : keys) {
    try {
      KeyedLetterWindow::FillGrid(env, &prn, load(key), false, false);
    } catch (const std::exception& e) {
      ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, window);
      ++failed;
      continue;
    }
    const int code = print(prn, key, &doc);
    // A stop or the printer dialog cancelled at the first letter ends the run.
    if (code == 1000 || code == 1003) break;
    // A code of 67 counts neither as printed nor as failed.
    if (code == 0)
      ++printed;
    else if (code != 67)
      ++failed;  // said by the print control's message
  }
  // Reached after an early end of the loop too, so the document is always finished before the
  // counts are reported.
  if (const int end = doc.Finish(); end != 0) ZwMain::ShowPrnError(end, PrnAction::Print);
  if (failed > 0)
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("%1份%2未能打印。").arg(failed).arg(title),
                   ZwMain::kCaptionInfo, window);
  return printed;
}

KeyedLetterWindow::KeyedLetterWindow(LedgerEnv& env, QDialog* owned, const QString& funcId,
                                     const QString& objectName, const QString& heading,
                                     const QString& keyWord, QWidget* parent)
    : KeyedListWindow(env, owned, funcId, objectName, heading, parent), keyWord_(keyWord) {}

void KeyedLetterWindow::FillGrid(LedgerEnv& env, ReVivo* grid, const GrDun::Letter& letter, bool locked,
                                 bool colours) {
  // No auxiliary heading is passed, so the columns are not shifted and the Col values can be used
  // below without At.
  KeyedClearWindow::InitGrid(env, grid, letter.exch, locked);
  // A letter is not ticked: its 两清 column, the last one, is as wide as
  // its caption, which a tick's width squeezed on the printed letter.
  grid->SetColWidth(KeyedClearWindow::kMark, std::max(grid->ColWidth(KeyedClearWindow::kMark), kMarkCaptionWidth));
  grid->SetRedraw(false);
  const auto add = [&](QStringList cells, int mark) {
    const int row = grid->AddItem(cells.join(QLatin1Char('\t')));
    if (colours) KeyedClearWindow::PaintRow(grid, row, mark);
  };
  for (const GrClear::ClearLine& l : letter.lines) {
    QStringList cells = KeyedClearWindow::LineCells(l);
    // The id serves the clearing windows; in a letter the cell is emptied.
    cells[KeyedClearWindow::kId].clear();
    add(cells, l.mark);
  }
  // A letter with lines ends in two rows, the sums and the balance. One without lines keeps just
  // the headings, which is what the row count below 3 in rDataOut detects.
  if (!letter.lines.empty()) {
    add(GrClear::TotalCells(letter.sums), 0);
    add(GrDun::BalanceCells(letter.sums), 0);
  }
  grid->SetRedraw(true);
}

bool KeyedLetterWindow::Load_data() {
  filling_ = true;
  startLoad();
  const bool locked = lock_ && lock_->isChecked();
  try {
    letter_ = loadLetter({});
  } catch (const std::exception& e) {
    filling_ = false;
    info_->clear();
    // The old letter is dropped and the grid rebuilt empty, so a later print or preview cannot
    // show the previous person's lines under the new selection.
    letter_ = {};
    KeyedClearWindow::InitGrid(env_, grid_, false, locked);
    ZwMain::MsgBox(QMessageBox::Critical, loadFailure() + QString::fromUtf8(e.what()), ZwMain::kCaptionInfo,
                   this);
    return false;
  }
  heading_->setText(letter_.title);
  // Runs when letter_ is already the new one but before the grid is filled from it.
  loaded();
  FillGrid(env_, grid_, letter_, locked, true);
  if (!letter_.lines.empty()) grid_->SetRow(2);
  info_->clear();
  filling_ = false;
  return true;
}

// Returns the number of letters printed. For the single letter the grid on screen is printed, and
// any code other than 0 counts as none.
int KeyedLetterWindow::PrintLetters(bool allKeys) {
  if (filling_) return 0;
  if (!allKeys) return printOne(*grid_, picker_->currentText(), mdlBmXmPrint::kPrint, nullptr) == 0 ? 1 : 0;
  QStringList keys;
  try {
    keys = letterKeys();
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
    return 0;
  }
  if (keys.isEmpty()) return 0;
  return PrintLetterRun(
      letter_.title, keys, [this](const QString& key) { return loadLetter(key); },
      [this](const ReVivo& grid, const QString& key, mdlBmXmPrint::LedgerOutput* doc) {
        // The key is turned into its printed name, matching the picker text that the single letter
        // passes.
        return printOne(grid, printedName(key), mdlBmXmPrint::kPrint, doc);
      },
      env_, this);
}

void KeyedLetterWindow::rPrint() {
  if (filling_) return;
  frmGrDzdPrint scope(this, keyWord_);
  if (scope.exec() != QDialog::Accepted) return;
  PrintLetters(scope.AllPersons());
}

void KeyedLetterWindow::rPreview() {
  // Previews only the letter on screen; there is no choice of scope as in rPrint.
  if (!filling_) printOne(*grid_, picker_->currentText(), mdlBmXmPrint::kPreview, nullptr);
}

void KeyedLetterWindow::rDataOut() {
  // Nothing to put out without a line where the window says so.
  if (filling_ || (exportNeedsLine_ && grid_->Rows() < 3)) return;
  DataOutList(*ctl_, *grid_);
}

}  // namespace individual
