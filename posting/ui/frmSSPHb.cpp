// The trial-balance window; see frmSSPHb.h.
#include "posting/ui/frmSSPHb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/Ssph.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

// Shows the trial balance of a period in a modal dialog and tells the caller whether it balances.
// ShowTrialBalance is the way in: it has the balances computed, builds the window, passes the
// result to Fill, runs the dialog and returns the verdict. The constructor creates one label pair
// per account class and Fill walks the classes again in the same order, so both must skip the same
// class. Fill also writes everything into a hidden grid, which serves only as the source for
// printing.
frmSSPHb::frmSSPHb(LedgerEnv& env, int period, QWidget* parent) : QDialog(parent), iPeriod(period), env_(env) {
  // Period 0 stands for the opening balances. Month texts are counted from zero, so period 3 reads
  // entry 2.
  setWindowTitle(period == 0 ? QStringLiteral("期初试算平衡表")
                             : env.Periods().MonthText(period - 1) + QStringLiteral("试算平衡表"));
  auto* root = new QVBoxLayout(this);
  auto* classes = new QGridLayout;
  root->addLayout(classes);
  // One caption and one amount label per shown class, on its side's column.
  const KmlxInfo& kinds = env.KmClasses();
  // Each side counts its own rows: classes debit, credit, debit land in left row 0, right row 0
  // and left row 1. The label lists keep the class order regardless of side.
  int left = 0, right = 0;
  for (int i = 0; i < kinds.Count(); ++i) {
    // Off-balance-sheet accounts take no part in the balance. Fill has the same test; if only one
    // of them changed, captions and amounts would move to the wrong labels.
    if (kinds.Name(i) == QStringLiteral("表外科目")) continue;
    auto* name = new QLabel(this);
    auto* amount = new QLabel(this);
    const bool debit = kinds.IsDebit(i);
    const int row = debit ? left++ : right++;
    classes->addWidget(name, row, debit ? 0 : 2);
    classes->addWidget(amount, row, debit ? 1 : 3);
    lblKMLX << name;
    lblye << amount;
  }
  auto* totals = new QHBoxLayout;
  lblHJ1 = new QLabel(this);
  lblHJ2 = new QLabel(this);
  totals->addWidget(new QLabel(QStringLiteral("合计 ="), this));
  totals->addWidget(lblHJ1, 1);
  totals->addWidget(new QLabel(QStringLiteral("合计 ="), this));
  totals->addWidget(lblHJ2, 1);
  root->addLayout(totals);
  lblResult = new QLabel(this);
  lblResult->setAlignment(Qt::AlignCenter);
  root->addWidget(lblResult);
  // Never shown; it holds the printable copy of the figures.
  Grid = new QTableWidget(0, 4, this);
  Grid->hide();
  const int widths[4] = {80, 200, 80, 200};  // 1200 and 3000 twips
  for (int c = 0; c < 4; ++c) Grid->setColumnWidth(c, widths[c]);
  auto* buttons = new QHBoxLayout;
  auto* print = new QPushButton(QStringLiteral("打印"), this);
  auto* ok = new QPushButton(QStringLiteral("确认"), this);
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(ok);
  root->addLayout(buttons);
  // Return confirms; printing is asked for by its button only (without a
  // printer a stray Return ended in a print error).
  print->setAutoDefault(false);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(print, &QPushButton::clicked, this, &frmSSPHb::print);
  resize(520, 300);
}

// Uses three counters: a for the label pair, j for the debit lists and i for the credit lists.
// With classes debit, credit, debit the third has a = 2 but j = 1, so it reads the second debit
// entry and goes to grid row 2. value() gives an empty default where a list is shorter than
// expected.
void frmSSPHb::Fill(const SsphInfo& info) {
  const KmlxInfo& kinds = env_.KmClasses();
  int a = 0, j = 0, i = 0;
  const int n = std::max(static_cast<int>(info.DebitClassName.size()), static_cast<int>(info.CreditClassName.size()));
  // Row 0 is the title, rows 1 to n the classes, n + 1 the totals and n + 2 the result; n is the
  // longer side, so 3 debit and 2 credit classes give 6 rows.
  Grid->setRowCount(n + 3);
  // The grid owns its items and frees the old one when a cell is set again, so Fill may be
  // repeated.
  const auto set = [this](int r, int c, const QString& t) { Grid->setItem(r, c, new QTableWidgetItem(t)); };
  for (int k = 0; k < kinds.Count() && a < lblKMLX.size(); ++k) {
    if (kinds.Name(k) == QStringLiteral("表外科目")) continue;
    QString caption, amount;
    if (kinds.IsDebit(k)) {
      caption = info.DebitClassName.value(j) + QStringLiteral(" = ");
      amount = SsphAmountText(info.DebitClassDir.value(j), info.DebitClassAmt.value(j));
      set(j + 1, 0, caption);
      set(j + 1, 1, amount);
      ++j;
    } else {
      caption = info.CreditClassName.value(i) + QStringLiteral(" = ");
      amount = SsphAmountText(info.CreditClassDir.value(i), info.CreditClassAmt.value(i));
      set(i + 1, 2, caption);
      set(i + 1, 3, amount);
      ++i;
    }
    lblKMLX[a]->setText(caption);
    lblye[a]->setText(amount);
    ++a;
  }
  lblHJ1->setText(SsphAmountText(info.DebitTotalDir, info.DebitTotal));
  lblHJ2->setText(SsphAmountText(info.CreditTotalDir, info.CreditTotal));
  set(n + 1, 0, QStringLiteral("合计="));
  set(n + 1, 2, QStringLiteral("合计="));
  set(n + 1, 1, lblHJ1->text());
  set(n + 1, 3, lblHJ2->text());
  lblResult->setText(info.Result);
  set(n + 2, 1, info.Result);
  set(0, 1, QStringLiteral("试算平衡表"));
  // The verdict is read from the result text, in Chinese or English. Any other wording counts as
  // not balanced, so a change to these texts has to be made here too.
  balanced_ = info.Result == QStringLiteral("试算结果平衡") || info.Result == QStringLiteral("Balance");
  lblResult->setStyleSheet(balanced_ ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
}

bool frmSSPHb::ShowTrialBalance(LedgerEnv& env, int period, QWidget* parent) {
  SsphInfo info;
  // Only in the ledger's first year can the opening period differ from 1. With a start in period
  // 4, a login in that year gives 4 and one in a later year gives 1; a start period of 0 also
  // gives 1.
  const int opening = env.LoginDate().Year == env.StartDate().StartYear && env.StartDate().StartPeriod > 0
                          ? env.StartDate().StartPeriod
                          : 1;
  try {
    Ssph(env.Conn(), env.KmClasses(), period, opening, info);
  } catch (const DbError& e) {
    // Balances that could not be read are not balanced: posting, which asks
    // this first, stops rather than go on unchecked.
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
    return false;
  }
  frmSSPHb window(env, period, parent);
  window.Fill(info);
  // How the user closes the dialog does not matter; the return value comes from the figures alone.
  window.exec();
  return window.IsBalanced();
}

void frmSSPHb::print() {
  // The title goes into the first row; an unfilled grid has none, and an
  // item put outside the grid would be neither shown nor freed.
  if (Grid->rowCount() == 0) Grid->setRowCount(1);
  // Replaces the general title written by Fill with the window's, which names the month or the
  // opening balance.
  Grid->setItem(0, 1, new QTableWidgetItem(windowTitle()));
  // The title row heads the print: a print without a heading row prints nothing.
  auto grid = PostingPrint::GridOf(*Grid, 1);
  try {
    const QString table = PostingPrint::HeaderTable(env_, QStringLiteral("SSPH"), {windowTitle()});
    PostingPrint::Run(env_, PostingPrint::Mode::Print, table, *grid, QStringLiteral("GLDzPh"), 0, this);
  } catch (const DbError& e) {
    // A failed print is logged and reported, and the dialog stays open with its figures.
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}
