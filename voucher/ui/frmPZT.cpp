// The voucher list window and its model.
#include "voucher/ui/frmPZT.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "outside/EngineReporter.h"
#include "voucher/MessagesReporter.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherReview.h"
#include "voucher/ui/frmYHCheck.h"

namespace {
// Lists vouchers for audit, cashier signing or query and notes which row the operator takes. The
// constructor keeps the rows in source_ and starts Timer1; fillBatch moves them into the model and
// restarts the timer until none is left. While filling_ is set, 确定 and 退出 just stop the filling;
// afterwards they close the window and leave the result in chosen_ and cancelled_. sumShed and
// sumSh count the rows with and without a reviewer, and whatever changes a reviewer here must
// adjust both.
const QColor kAudited(128, 255, 255);
}

// A reset makes the view drop its current row and selection; AppendRows keeps them.
void VouchListModel::SetRows(const QList<VouchListRow>& rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

void VouchListModel::AppendRows(const QList<VouchListRow>& rows) {
  // An empty list must stop here: beginInsertRows would get a last row before its first. With 200
  // rows held, 50 more are announced as 200 to 249.
  if (rows.isEmpty()) return;
  const int at = static_cast<int>(rows_.size());
  beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
  rows_ += rows;
  endInsertRows();
}

// Announces the whole row, because the reviewer decides the background of every cell and not just
// the text in column 6.
void VouchListModel::RowChanged(int i) { emit dataChanged(index(i, 0), index(i, 8)); }

// Cashier signing looks at the cashier and the other modes at the auditor. Colour, column 6 and
// the button handlers all ask here, so they agree on what counts as reviewed.
QString VouchListModel::Reviewer(int i) const {
  const VouchListRow& r = rows_.at(i);
  return cashier_ ? r.ccashier : r.ccheck;
}

QVariant VouchListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const VouchListRow& r = rows_.at(index.row());
  const int c = index.column();
  if (role == Qt::DisplayRole) {
    switch (c) {
      case 0:
        // Takes the first ten characters, which drops a time behind the date, and replaces in that
        // copy, so the row keeps its own text.
        return QString(r.dbill_date.left(10)).replace(QLatin1Char('-'), QLatin1Char('.'));
      case 1:
        // The number is padded to four digits: 7 shows as 0007, while 12345 keeps its five.
        return r.csign + QStringLiteral(" - ") + QStringLiteral("%1").arg(r.ino_id, 4, 10, QLatin1Char('0'));
      case 2:
        return r.cdigest;
      case 3:
        return r.JJe.Format(2, true);
      case 4:
        return r.DJe.Format(2, true);
      case 5:
        return r.cbill;
      case 6:
        return Reviewer(index.row());
      case 7:
        return r.sysName;
      case 8:
        return r.iflag == VoucherMark::Void ? QStringLiteral("作废") : r.iflag == VoucherMark::Error ? QStringLiteral("有错") : QString();
      default:
        return {};
    }
  }
  if (role == Qt::TextAlignmentRole) {
    if (c == 2) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (c == 3 || c == 4) return int(Qt::AlignRight | Qt::AlignVCenter);
    return int(Qt::AlignCenter);
  }
  // In cashier mode this colours signed vouchers, whether or not they are audited.
  if (role == Qt::BackgroundRole && !Reviewer(index.row()).isEmpty()) return kAudited;
  return {};
}

QVariant VouchListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  static const char* captions[] = {"制单日期", "凭证编号", "摘要", "借方金额合计", "贷方金额合计",
                                   "制单人",   "审核人",   "系统名", "备注"};
  // Column 6 shows the cashier in this mode, so its caption changes with it.
  if (section == 6 && cashier_) return QStringLiteral("签字人");
  return section >= 0 && section < 9 ? QString::fromUtf8(captions[section]) : QVariant();
}

frmPZT::frmPZT(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const QList<VouchListRow>& rows,
               QWidget* parent)
    : QDialog(parent), env_(env), msg_(msg), task_(task) {
  setObjectName(QStringLiteral("frmPZT"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const PzMode ps = task_.PzState;
  setWindowTitle(QStringLiteral("未记帐凭证"));
  model_ = new VouchListModel(ps == PzMode::CashierSign, this);
  // The model starts empty; source_ holds the full list from which fillBatch takes rows.
  source_ = rows;

  auto* layout = new QVBoxLayout(this);
  auto* counts = new QHBoxLayout;
  labSHSum = new QLabel(this);
  auto swatch = [this](const QColor& c) {
    auto* s = new QLabel(this);
    s->setFixedSize(16, 12);
    s->setAutoFillBackground(true);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, c);
    s->setPalette(p);
    s->setFrameShape(QFrame::Box);
    return s;
  };
  labSHed = new QLabel(this);
  labSH = new QLabel(this);
  counts->addWidget(labSHSum);
  counts->addStretch();
  // The legend uses the same constant as the rows, so the two colours cannot drift apart.
  counts->addWidget(swatch(kAudited));
  counts->addWidget(labSHed);
  counts->addWidget(swatch(palette().color(QPalette::Base)));
  counts->addWidget(labSH);
  layout->addLayout(counts);

  MSFlexGrid1 = new QTableView(this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setModel(model_);
  MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->verticalHeader()->hide();
  const int widths[] = {1000, 1200, 2000, 1300, 1300, 1000, 1000, 1300, 1000};
  for (int c = 0; c < 9; ++c) MSFlexGrid1->setColumnWidth(c, widths[c] / 12);
  MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(MSFlexGrid1);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(Label1);

  auto* buttons = new QHBoxLayout;
  cmdCheck = new QPushButton(QStringLiteral("对照式审核"), this);
  cmdNoCheck = new QPushButton(QStringLiteral("取消审核"), this);
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdExit = new QPushButton(QStringLiteral("退出"), this);
  cmdOK->setDefault(true);
  buttons->addWidget(cmdCheck);
  buttons->addWidget(cmdNoCheck);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdExit);
  layout->addLayout(buttons);
  // Both buttons work on the auditor, so they show in audit mode alone.
  cmdCheck->setVisible(ps == PzMode::Audit);
  cmdNoCheck->setVisible(ps == PzMode::Audit);
  connect(cmdOK, &QPushButton::clicked, this, &frmPZT::cmdOK_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmPZT::cmdExit_Click);
  connect(cmdNoCheck, &QPushButton::clicked, this, &frmPZT::cmdNoCheck_Click);
  connect(cmdCheck, &QPushButton::clicked, this, &frmPZT::cmdCheck_Click);
  // A double click goes the way of 确定, so during the filling it stops the filling and takes no
  // row.
  connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] { cmdOK_Click(); });

  resize(1000, 480);

  // The filling starts on the timer's first tick, once the window is up.
  cmdOK->setText(QStringLiteral("停止处理"));
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  // One tick per start: fillBatch starts the timer again when rows remain, so a finished list gets
  // no further ticks.
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, [this, ps] {
    // next_ is 0 on the first tick, so titles and captions are set once. An empty list also passes
    // here once, and fillBatch then ends the filling.
    if (next_ == 0) {
      setWindowTitle(ps == PzMode::Audit   ? QStringLiteral("凭证审核")
                     : ps == PzMode::CashierSign ? QStringLiteral("出纳签字")
                               : QStringLiteral("查询凭证"));
      const bool cashier = ps == PzMode::CashierSign;
      labSHSum->setText(QStringLiteral("凭证共      张"));
      labSHed->setText(cashier ? QStringLiteral("已签字") : QStringLiteral("已审核"));
      labSH->setText(cashier ? QStringLiteral("未签字") : QStringLiteral("未审核"));
      setCursor(Qt::WaitCursor);
    }
    fillBatch();
  });
  Timer1->start();
}

void frmPZT::fillBatch() {
  // Rows go in small batches; between batches the window answers the
  // operator (停止处理, 退出) and paints what it holds.
  constexpr qsizetype kBatch = 200;
  QElapsedTimer spent;
  spent.start();
  QList<VouchListRow> batch;
  // A batch ends at 200 rows or after 30 milliseconds, whichever comes first. The batch.isEmpty()
  // test lets at least one row through, so each tick makes progress even on a slow machine.
  while (next_ < source_.size() && batch.size() < kBatch && (batch.isEmpty() || spent.elapsed() < 30)) {
    const VouchListRow& r = source_.at(next_++);
    // Must pick the same field as the model's Reviewer, or counts and colours would disagree.
    const bool reviewed = !(task_.PzState == PzMode::CashierSign ? r.ccashier : r.ccheck).isEmpty();
    (reviewed ? sumShed : sumSh) += 1;
    batch << r;
  }
  const bool first = model_->rowCount() == 0;
  model_->AppendRows(batch);
  // The first batch already gets a current row, so the list can be used while the rest arrives.
  if (first && model_->rowCount() > 0) SetCurrentRow(0);
  if (!batch.isEmpty()) {
    const VouchListRow& r = batch.constLast();
    Label1->setText(QStringLiteral("正在处理") + r.dbill_date.left(10) + QStringLiteral("的") + r.csign +
                    QStringLiteral(" - ") + QStringLiteral("%1").arg(r.ino_id, 4, 10, QLatin1Char('0')) +
                    QStringLiteral("号凭证..."));
  }
  if (next_ < source_.size()) {
    // An interval of 0 brings the next batch as soon as the waiting events are handled, without
    // the first 100 milliseconds' delay.
    Timer1->start(0);
    return;
  }
  labSHSum->setText(QStringLiteral("凭证共 %1 张").arg(model_->rowCount()));
  showCounts();
  if (model_->rowCount() > 0) SetCurrentRow(0);
  endFilling();
}

void frmPZT::stopFilling() {
  // Rows beyond next_ have not reached the model, so a stop before the end leaves the list
  // incomplete.
  incomplete_ = next_ < source_.size();
  // The counts of a stopped list would be wrong: they keep their first texts,
  // and the total says how much of the list is shown.
  if (incomplete_)
    labSHSum->setText(QStringLiteral("已列出 %1 张（停止处理，列表不完整，共 %2 张）")
                          .arg(model_->rowCount())
                          .arg(source_.size()));
  endFilling();
}

// Shared end of a full and a stopped run. The timer has to stop first, or a tick already started
// would go on filling after 停止处理.
void frmPZT::endFilling() {
  Timer1->stop();
  unsetCursor();
  filling_ = false;
  Label1->clear();
  Label1->hide();
  cmdOK->setText(QStringLiteral("确定"));
}

void frmPZT::showCounts() {
  const bool cashier = task_.PzState == PzMode::CashierSign;
  labSHed->setText((cashier ? QStringLiteral("已签字 ") : QStringLiteral("已审核 ")) + QString::number(sumShed) +
                   QStringLiteral(" 张"));
  labSH->setText((cashier ? QStringLiteral("未签字 ") : QStringLiteral("未审核 ")) + QString::number(sumSh) +
                 QStringLiteral(" 张"));
}

// Gives -1 when no row is current, which the button handlers test before they touch the model.
int frmPZT::CurrentRow() const { return MSFlexGrid1->currentIndex().isValid() ? MSFlexGrid1->currentIndex().row() : -1; }

bool frmPZT::SetCurrentRow(int row) {
  // A row outside the model answers false and leaves the selection as it was.
  if (row < 0 || row >= model_->rowCount()) return false;
  MSFlexGrid1->setCurrentIndex(model_->index(row, 2));
  MSFlexGrid1->selectRow(row);
  return true;
}

void frmPZT::cmdOK_Click() {
  if (filling_) {
    stopFilling();
    return;
  }
  const int row = CurrentRow();
  if (row < 0) return;  // nothing to take: the list stays open
  // Rows are appended in the order of source_, so this index fits both lists.
  chosen_ = row;
  cancelled_ = 0;
  accept();
}

void frmPZT::cmdExit_Click() {
  // During the filling the first press stops it and the window stays; a second press closes it.
  if (filling_) {
    stopFilling();
    return;
  }
  cancelled_ = -1;
  // Calls the base class by name: this class's reject() leads back here and would recurse without
  // end.
  QDialog::reject();
}

// Esc reaches the dialog through reject(), so it also stops a running filling first and sets
// cancelled_ when it closes.
void frmPZT::reject() { cmdExit_Click(); }

// Expects a valid row that is still counted as not audited, since it moves one voucher between the
// counts without a test: 3 audited and 7 open become 4 and 6. ccheck and ccheckRaw are set
// together so that they stay in step.
void frmPZT::MarkAudited(int row, const QString& auditor) {
  VouchListRow& r = model_->Row(row);
  r.ccheck = auditor;
  r.ccheckRaw = auditor;
  model_->RowChanged(row);
  ++sumShed;
  --sumSh;
  showCounts();
}

void frmPZT::cmdNoCheck_Click() {
  const int row = CurrentRow();
  // A row without an auditor has nothing to cancel; stopping here also keeps the counts right.
  if (row < 0 || model_->Reviewer(row).isEmpty()) return;
  MessagesReporter reporter(msg_);
  VoucherReview review(env_, reporter, task_.CurAuthId);
  // The cancellation needs the login, which is dereferenced below; without one the busy text shows
  // and the row stays as it is.
  if (!login_) {
    msg_.Show(VoucherReview::BusyText(), VoucherMessages::Icon::Information);
    return;
  }
  // Any outcome but Done leaves row and counts untouched, so the list changes after the
  // cancellation has gone through.
  if (review.ListCancelAudit(ReviewTarget::Of(model_->Rows().at(row)), *login_) != VoucherReview::Outcome::Done)
    return;
  // The reverse of MarkAudited: the raw value becomes a null QVariant, and one voucher moves back
  // to the open count.
  VouchListRow& r = model_->Row(row);
  r.ccheck.clear();
  r.ccheckRaw = QVariant();
  model_->RowChanged(row);
  --sumShed;
  ++sumSh;
  showCounts();
}

void frmPZT::cmdCheck_Click() {
  const int row = CurrentRow();
  // Takes just rows still without an auditor, which is also what MarkAudited expects.
  if (row < 0 || !model_->Reviewer(row).isEmpty()) return;
  frmYHCheck check(env_, msg_, task_, *this);
  // The login is handed over before LoadRow, and the window opens only if LoadRow answers true.
  check.SetLogin(login_);
  if (check.LoadRow()) check.exec();
}
