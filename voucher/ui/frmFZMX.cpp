// The auxiliary detail window over the AuxDetail engine.
#include "voucher/ui/frmFZMX.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "voucher/VoucherEnv.h"

namespace {
// Shows an account's detail lines with running balances in a grid, from a chosen start period to
// the bill date. The first show runs load, which fixes the dates, fills the period list, lays out
// the headings and starts a timer whose tick runs ThreadProc. The fill runs on the window's own
// thread and handles events between lines, so one button can serve as stop and as exit: bExit asks
// the running fill to end, bUnLoad says that it has ended. Choosing another period resets both
// flags and fills again.
constexpr int kHeadingRows = 2;

// Values that would round to zero become blank: with 2 decimals the limit is 0.005, so 0.004 shows
// nothing, while 1234.5 shows as 1,234.50.
QString Number(double v, int decimals) {
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) return {};
  return QLocale(QLocale::English).toString(v, 'f', decimals);
}
QString Amount(Money m) { return m.Format(2, true, true); }
QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy.MM.dd")); }
}  // namespace

frmFZMX::frmFZMX(VoucherEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("辅助明细"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  lblKm = new QLabel(this);
  lblFZ = new QLabel(this);
  lblRQ = new QLabel(this);
  auto* Label1 = new QLabel(QStringLiteral("开始期间："), this);
  cboPeriod = new QComboBox(this);
  ReVivo1 = new QTableWidget(this);
  ReVivo1->horizontalHeader()->hide();
  ReVivo1->verticalHeader()->hide();
  ReVivo1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lblDisp = new QLabel(this);
  cmdExit = new QPushButton(QStringLiteral("停止"), this);
  cmdExit->setDefault(true);
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  // One tick is enough: the short delay lets the event loop paint the window before the fill
  // occupies the thread.
  Timer1->setSingleShot(true);

  auto* top = new QHBoxLayout;
  top->addWidget(lblKm);
  top->addWidget(lblFZ);
  top->addStretch();
  top->addWidget(lblRQ);
  top->addWidget(Label1);
  top->addWidget(cboPeriod);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblDisp);
  bottom->addStretch();
  bottom->addWidget(cmdExit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ReVivo1);
  layout->addLayout(bottom);
  resize(1000, 560);

  connect(Timer1, &QTimer::timeout, this, [this] { ThreadProc(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] {
    // After a fill the click closes the window; during one it only sets bExit, which the progress
    // callback reports at the next line.
    if (bUnLoad) accept();
    bExit = true;
  });
  connect(cboPeriod, &QComboBox::currentIndexChanged, this, [this](int index) {
    // load clears and refills the list, which also emits this signal; without the guard a fill
    // would start before the grid has its columns.
    if (loading_ || index < 0) return;
    iPeriod = cboPeriod->itemData(index).toInt();
    // PeriodDate counts periods from 0 while iPeriod counts from 1, so period 3 is asked for as 2.
    dYCDate = env_.PeriodDate(iPeriod - 1, 0);
    setRange();
    cmdExit->setText(QStringLiteral("停止"));
    // A stop request left from the previous fill would make the first progress call of the new one
    // answer false.
    bExit = bUnLoad = false;
    ThreadProc();
  });
}

void frmFZMX::reject() {
  // Esc presses the button: it closes only after a fill has ended.
  cmdExit->click();
}

void frmFZMX::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!loaded_) load();
}

void frmFZMX::setRange() {
  lblRQ->setText(QStringLiteral("日期：") + DateText(dYCDate) + QStringLiteral("-") + DateText(dBillDate));
}

// Runs once, at the first show, so Keys, iPeriod, the dates and the unit and currency names must
// be set before that. A start date already set by the caller is kept.
void frmFZMX::load() {
  loaded_ = true;
  cmdExit->setText(QStringLiteral("停止"));
  bExit = bUnLoad = false;
  if (!dYCDate.isValid()) dYCDate = env_.PeriodDate(iPeriod - 1, 0);
  setRange();
  loading_ = true;
  cboPeriod->clear();
  // The list ends at the start period the caller gave, so the user can only go further back. With
  // a first period of 1 and iPeriod 3 it holds three months, and the last is preselected.
  for (int p = AuxDetail::FirstPeriod(env_); p <= iPeriod; ++p)
    cboPeriod->addItem(env_.PeriodDate(p - 1, 1).toString(QStringLiteral("yyyy.MM")), p);
  cboPeriod->setCurrentIndex(cboPeriod->findData(iPeriod));
  loading_ = false;
  layoutGrid();
  Timer1->start();
}

// Lays out 15 columns with fixed positions: debit at 4 to 6, credit at 7 to 9, balance at 11 to
// 13, each as quantity, currency and amount. Columns without a unit or currency are hidden, not
// removed, so addRow can use the same numbers in every case.
void frmFZMX::layoutGrid() {
  const bool unit = !Measure.isEmpty(), currency = !CurrencyName.isEmpty();
  ReVivo1->clear();
  ReVivo1->clearSpans();
  ReVivo1->setColumnCount(15);
  ReVivo1->setRowCount(kHeadingRows);
  // Widths are given in twips, 1440 to the inch: at 96 dpi a width of 1400 becomes 93 pixels.
  const double px = logicalDpiX() / 1440.0;
  const int q = unit ? 1000 : 0, f = currency ? 1300 : 0;
  const int widths[15] = {1100, 1400, 1600, unit ? 1400 : 0, q, f, 1300, q, f, 1300, 400, q, f, 1300, 450};
  for (int c = 0; c < 15; ++c) {
    ReVivo1->setColumnWidth(c, int(widths[c] * px));
    ReVivo1->setColumnHidden(c, widths[c] == 0);
  }
  const QStringList single = {QStringLiteral("日期"), QStringLiteral("凭证号数"), QStringLiteral("摘要"),
                              QStringLiteral("单价")};
  auto heading = [this](int r, int c, const QString& t) {
    auto* item = new QTableWidgetItem(t);
    item->setTextAlignment(Qt::AlignCenter);
    ReVivo1->setItem(r, c, item);
  };
  for (int c = 0; c < 4; ++c) {
    heading(0, c, single[c]);
    heading(1, c, single[c]);
    ReVivo1->setSpan(0, c, 2, 1);
  }
  for (int c : {10, 14}) {
    const QString t = c == 10 ? QStringLiteral("方向") : QStringLiteral("两清标志");
    heading(0, c, t);
    heading(1, c, t);
    ReVivo1->setSpan(0, c, 2, 1);
  }
  const QString groups[3] = {QStringLiteral("借方"), QStringLiteral("贷方"), QStringLiteral("余额")};
  const int starts[3] = {4, 7, 11};
  for (int g = 0; g < 3; ++g) {
    const int s = starts[g];
    heading(0, s, groups[g]);
    if (!unit && !currency) {
      // Only the amount column is shown: the caption fills both rows.
      for (int k = 0; k < 3; ++k) heading(1, s + k, groups[g]);
      ReVivo1->setSpan(0, s, 2, 3);
    } else {
      ReVivo1->setSpan(0, s, 1, 3);
      heading(1, s, QStringLiteral("数量"));
      heading(1, s + 1, QStringLiteral("外币"));
      heading(1, s + 2, QStringLiteral("金额"));
    }
  }
}

// What is filled depends on the kind of row. An empty opening row stops after its digest and 平,
// other opening rows show just the balance, and only a Line has a date, number, cleared mark and
// price.
void frmFZMX::addRow(const AuxDetailRow& r) {
  const int quanDec = env_.Options().QuanDecDgt;
  const int row = ReVivo1->rowCount();
  ReVivo1->insertRow(row);
  auto cell = [&](int c, const QString& t) {
    auto* item = new QTableWidgetItem(t);
    const Qt::Alignment a = (c == 0 || c == 10 || c == 14) ? Qt::AlignCenter
                            : (c == 1 || c == 2)           ? Qt::AlignLeft | Qt::AlignVCenter
                                                           : Qt::AlignRight | Qt::AlignVCenter;
    item->setTextAlignment(a);
    ReVivo1->setItem(row, c, item);
  };
  cell(2, r.digest);
  if (r.kind == AuxDetailRow::Opening && r.empty) {
    cell(10, QStringLiteral("平"));
    return;
  }
  if (r.kind == AuxDetailRow::Line) {
    cell(0, r.date.toString(QStringLiteral("yyyy-MM-dd")));
    // The number is padded to four digits: sign 结 with number 7 reads 结-0007.
    cell(1, r.csign + QStringLiteral("-") + QStringLiteral("%1").arg(r.ino_id, 4, 10, QLatin1Char('0')));
    cell(14, r.cleared ? QStringLiteral("Y") : QString());
    if (!Measure.isEmpty()) {
      const AuxFigures& f = r.figures;
      // The price is not read but worked out from the side that has a quantity, using the foreign
      // amount when the account has a currency. Quantity 4 and amount 100.00 give 25.00. A zero
      // quantity leaves the cell blank, which also avoids the division.
      const double qty = f.nd_s != 0 ? f.nd_s : f.nc_s;
      if (qty != 0) {
        const bool foreign = !CurrencyName.isEmpty();
        const Money debitSide = foreign ? f.md_f : f.md;
        const Money value = debitSide.IsZero() ? (foreign ? f.mc_f : f.mc) : debitSide;
        cell(3, Number(std::fabs(value.ToDouble() / qty), 2));
      }
    }
  }
  if (r.kind != AuxDetailRow::Opening) {
    const AuxFigures& f = r.figures;
    cell(4, Number(f.nd_s, quanDec));
    cell(5, Amount(f.md_f));
    cell(6, Amount(f.md));
    cell(7, Number(f.nc_s, quanDec));
    cell(8, Amount(f.mc_f));
    cell(9, Amount(f.mc));
  }
  const AuxBalance& b = r.balance;
  const QString dir = b.Direction();
  // The direction column carries the sign, so a credit balance is negated for display: -500.00
  // shows as 贷 and 500.00. All three figures flip together.
  const bool credit = dir == QStringLiteral("贷");
  cell(10, dir);
  cell(11, Number(credit ? -b.quantity : b.quantity, quanDec));
  cell(12, Amount(credit ? -b.foreign : b.foreign));
  cell(13, Amount(credit ? -b.amount : b.amount));
}

void frmFZMX::ThreadProc() {
  Timer1->stop();
  // A period chosen while a fill runs would start a second fill inside it.
  cboPeriod->setEnabled(false);
  // Drops the lines of an earlier fill but keeps the two heading rows.
  ReVivo1->setRowCount(kHeadingRows);
  ReVivo1->setUpdatesEnabled(false);
  try {
    AuxDetail engine(env_.Conn());
    const QList<AuxDetailRow> rows =
        engine.Rows(Keys, iPeriod, dYCDate, dBillDate, [this](const AuxDetailRow& line) {
          lblDisp->setText(
              QStringLiteral("正在调入数据：") + line.date.toString(QStringLiteral("yyyy-MM-dd")) +
              QStringLiteral(" ") + line.csign + QStringLiteral("-") +
              QStringLiteral("%1").arg(line.ino_id, 4, 10, QLatin1Char('0')) + QStringLiteral(" 号凭证"));
          // Lets the window repaint and a click on the button arrive; without it bExit could not
          // change while the lines are read.
          QApplication::processEvents();
          return !bExit;
        });
    for (const AuxDetailRow& r : rows) addRow(r);
  } catch (const DbError& e) {
    // A failed read ends the fill with what was shown, and says so.
    Log::Failure(glVoucher, e);
    QMessageBox::warning(this, QStringLiteral("提示信息"), QStringLiteral("读取明细失败：") + e.Text());
  }
  // Reached after a full, stopped or failed read alike, since the catch does not return. The grid
  // and the period list would otherwise stay frozen.
  ReVivo1->setUpdatesEnabled(true);
  cboPeriod->setEnabled(true);
  bUnLoad = true;
  lblDisp->clear();
  cmdExit->setText(QStringLiteral("退出"));
}
