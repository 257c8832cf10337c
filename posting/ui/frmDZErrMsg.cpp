// The reconciliation error list; see frmDZErrMsg.h.
#include "posting/ui/frmDZErrMsg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/Recon.h"
#include "posting/ui/PostingPrint.h"

namespace {

// Plain number text: no grouping, no padding of decimals.
QString Plain(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// Builds the grid and its buttons, then fills the grid once through load(). The buttons pass their
// action number to PrintList, which prints what the grid holds without reading the database again.
frmDZErrMsg::frmDZErrMsg(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("对账错误信息表"));
  setObjectName(QStringLiteral("frmDZErrMsg"));
  grid_ = new QTableWidget(this);
  grid_->setColumnCount(8);
  grid_->setHorizontalHeaderLabels({QStringLiteral("对账方式"), QStringLiteral("期间"), QStringLiteral("科目编码"),
                                    QStringLiteral("科目名称"), QStringLiteral("辅助项"), QStringLiteral("总账数值"),
                                    QStringLiteral("明细账数值"), QStringLiteral("说明")});
  const int widths[] = {150, 64, 70, 90, 150, 90, 90, 100};
  for (int c = 0; c < 8; ++c) grid_->setColumnWidth(c, widths[c]);
  // The cells made in load() keep their editable flag, so this setting is what stops the user from
  // typing into them.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  auto* print = new QPushButton(QStringLiteral("打印"), this);
  auto* preview = new QPushButton(QStringLiteral("预览"), this);
  auto* setup = new QPushButton(QStringLiteral("打印设置"), this);
  auto* exit = new QPushButton(QStringLiteral("退出"), this);
  connect(print, &QPushButton::clicked, this, [this] { PrintList(1); });
  connect(preview, &QPushButton::clicked, this, [this] { PrintList(2); });
  connect(setup, &QPushButton::clicked, this, [this] { PostingPrint::Setup(env_, QString::fromLatin1(kFormat)); });
  connect(exit, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {print, preview, setup, exit}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(860, 420);
  load();
}

// Reads the rows stored under this station's key and turns each into eight cells, in the order of
// the header captions set in the constructor.
void frmDZErrMsg::load() {
  QList<mduDUIZ::ErrRow> rows;
  try {
    rows = mduDUIZ::Recon::Errors(env_.Conn(), mduDUIZ::Recon::StationKey(env_));
  } catch (const DbError& e) {
    // The failure is logged and shown, then the code goes on with an empty list, so the window
    // opens with no rows.
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  // The rows must exist before setItem, which ignores positions outside the table.
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    const mduDUIZ::ErrRow& e = rows[r];
    // A credit balance is stored negative; a credit account shows it positive.
    const bool flip = e.msg.contains(QStringLiteral("余额")) && !env_.GetKmAttr(e.code, 7).toBool();
    const double sign = flip ? -1 : 1;
    const QStringList cells = {e.checkType, e.month, e.code, e.codeName, e.assName,
                               Plain(sign * e.total), Plain(sign * e.detail), e.msg};
    for (int c = 0; c < 8; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // The period is centred and the two amounts, columns 5 and 6, are set to the right.
      item->setTextAlignment(c == 1 ? Qt::AlignCenter : (c == 5 || c == 6 ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignLeft | Qt::AlignVCenter));
      grid_->setItem(r, c, item);
    }
  }
}

// Uses the same format name as the settings button, so the page settings stored there apply to
// this printout.
void frmDZErrMsg::PrintList(int action) {
  PostingPrint::PrintTable(env_, *grid_, {QStringLiteral("对账错误信息"), QStringLiteral("页号：")},
                          QString::fromLatin1(kFormat), action, this);
}
