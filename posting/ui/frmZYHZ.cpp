// The digest summary window; see frmZYHZ.h.
#include "posting/ui/frmZYHZ.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "posting/ui/PostingWidgets.h"
#include "posting/ui/PostingPrint.h"
#include "posting/ui/frmZYHZcon.h"
#include "printctl/MemoryPrintGrid.h"

namespace {
using PostingWidgets::Item;
}  // namespace

// Shows the digest summary in a grid and prints or exports what that grid holds. LoadData takes
// the conditions last confirmed in condWindow_, writes the head labels and two heading rows, runs
// the query and appends the formatted rows with their total. rPrint and rDataOut read no data
// again: they work from ReVivo1 and the labels, so they reflect the last load. The sort order
// lives in iSortType and takes effect at the next load. During the query the stop button sets
// shutDown_, which the query's callback hands back.
frmZYHZ::frmZYHZ(LedgerEnv& env, std::unique_ptr<frmZYHZcon> cond, EngineReporter* reporter, QWidget* parent)
    : QWidget(parent), env_(env), condWindow_(std::move(cond)), reporter_(reporter) {
  setWindowTitle(QStringLiteral("摘要汇总表"));
  auto* root = new QVBoxLayout(this);
  QToolBar* bar = PostingWidgets::PrintBar(this, env_, QStringLiteral("GLXmMxzJe"), [this](int action) {
    // Action 3 exports; every other code goes on to rPrint, which previews on 2 and prints
    // otherwise.
    if (action == 3)
      rDataOut();
    else
      rPrint(action);
  });
  bar->addSeparator();
  bar->addAction(QStringLiteral("查询"), this, [this] {
    // Accepted comes only after the condition window has stored checked conditions; a cancelled
    // window leaves the grid as it was.
    if (condWindow_ && condWindow_->exec() == QDialog::Accepted) LoadData();
  });
  bar->addAction(QStringLiteral("排序"), this, [this] {
    const QStringList options = {QStringLiteral("按摘要排序"), QStringLiteral("按期末借方排序"),
                                 QStringLiteral("按期末贷方排序")};
    bool ok = false;
    // The list position and the sort value differ by one: the first option, index 0, is sort value
    // 1. The options must therefore stay in the order of the enum values.
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("摘要汇总排序"), QString(), options,
                                                 static_cast<int>(iSortType) - 1, false, &ok);
    if (ok) iSortType = static_cast<Zyhz::Sort>(options.indexOf(chosen) + 1);
    LoadData();
  });
  bar->addSeparator();
  bar->addAction(QStringLiteral("退出"), this, [this] { close(); });
  root->addWidget(bar);
  lblHead = new QLabel(QStringLiteral("摘要汇总表"), this);
  lblHead->setAlignment(Qt::AlignCenter);
  lblMonth = new QLabel(this);
  lblKM = new QLabel(this);
  lblBm = new QLabel(this);
  lblXm = new QLabel(this);
  // Both stay hidden until LoadData knows whether the account uses them; HeadTexts leaves hidden
  // ones out of the printed head.
  lblBm->hide();
  lblXm->hide();
  root->addWidget(lblHead);
  root->addWidget(lblMonth);
  root->addWidget(lblKM);
  root->addWidget(lblBm);
  root->addWidget(lblXm);
  ReVivo1 = new QTableWidget(0, 7, this);
  ReVivo1->horizontalHeader()->hide();
  ReVivo1->verticalHeader()->hide();
  ReVivo1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ReVivo1->setColumnWidth(0, 200);
  for (int c = 1; c < 7; ++c) ReVivo1->setColumnWidth(c, 110);
  root->addWidget(ReVivo1, 1);
  lblMsg = new QLabel(this);
  cmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  lblMsg->hide();
  cmdStop->hide();
  // Only raises the flag; the running query learns of it at its next callback.
  connect(cmdStop, &QPushButton::clicked, this, [this] { shutDown_ = true; });
  root->addWidget(lblMsg);
  root->addWidget(cmdStop, 0, Qt::AlignRight);
  resize(900, 480);
}

frmZYHZ::~frmZYHZ() = default;

EngineReporter& frmZYHZ::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// Stores the order only; rows already shown keep their places until LoadData runs.
void frmZYHZ::SetSort(Zyhz::Sort sort) { iSortType = sort; }

void frmZYHZ::LoadData() {
  // Nothing has been confirmed yet, so grid and labels stay untouched.
  if (!condWindow_ || !condWindow_->cond) return;
  const Zyhz::Cond& c = *condWindow_->cond;
  lblMonth->setText(condWindow_->cboMonthStart->currentText() + QLatin1Char('-') +
                    condWindow_->cboMonthEnd->currentText());
  lblKM->setText(QStringLiteral("科目：") + condWindow_->txtKm->text());
  // A summary of one department or project says so, on screen and on paper.
  // "全部" unless the conditions really carry the code (a box left enabled
  // by an account typed before is not a restriction).
  const auto restriction = [](QLabel* label, const QLineEdit* box, const QString& applied, const QString& caption) {
    // Visibility follows the box, the wording follows the applied condition: an enabled box
    // showing 01 with an empty applied code still reads "全部".
    label->setVisible(box->isEnabled());
    const QString text = box->text().trimmed();
    label->setText(caption + (applied.isEmpty() || text.isEmpty() ? QStringLiteral("全部") : text));
  };
  restriction(lblBm, condWindow_->txtBm, c.dept, QStringLiteral("部门："));
  restriction(lblXm, condWindow_->txtXm, c.item, QStringLiteral("项目："));
  // Spans outlive a change of the row count, so they are cleared before being set again. Cutting
  // back to two rows drops the previous result, and data is then appended from row 2.
  ReVivo1->clearSpans();
  ReVivo1->setRowCount(2);
  const QStringList first = {QStringLiteral("摘要"), QStringLiteral("期初余额"), QString(), QStringLiteral("本期发生"),
                             QString(), QStringLiteral("期末余额"), QString()};
  for (int col = 0; col < 7; ++col) {
    ReVivo1->setItem(0, col, Item(first[col], Qt::AlignCenter));
    // Odd columns are debit and even ones credit; column 0 is covered by the span of the digest
    // heading.
    ReVivo1->setItem(1, col, Item(col == 0 ? QString() : (col % 2 ? QStringLiteral("借方") : QStringLiteral("贷方")),
                                  Qt::AlignCenter));
  }
  ReVivo1->setSpan(0, 0, 2, 1);
  for (int col = 1; col <= 5; col += 2) ReVivo1->setSpan(0, col, 1, 2);
  // A stop from an earlier run would otherwise be reported to this query at its first callback.
  shutDown_ = false;
  lblMsg->setText(QStringLiteral("正在调入数据..."));
  lblMsg->show();
  cmdStop->show();
  QList<Zyhz::Row> rows;
  try {
    // The query runs on the window's own thread, so the callback has to pump events; without that
    // a click on the stop button would not arrive before the query ended.
    rows = Zyhz::DigestSummary(env_.Conn(), c, iSortType, [this] {
      QApplication::processEvents();
      return shutDown_;
    });
  } catch (const DbError& e) {
    // rows is still empty here, so the grid ends with its headings alone and the code below still
    // hides the progress controls.
    reporter().Error(QStringLiteral("提示信息"), PostingWidgets::ErrorText(e));
  }
  // Every amount is formatted once, here.
  const auto add = [this](const Zyhz::Row& r) {
    const int row = ReVivo1->rowCount();
    ReVivo1->insertRow(row);
    // The order must match columns 1 to 6: opening, period and closing, debit before credit in
    // each.
    const QList<Money> amounts = {r.qcJ, r.qcD, r.fsJ, r.fsD, r.qmJ, r.qmD};
    ReVivo1->setItem(row, 0, Item(r.digest));
    for (int col = 1; col < 7; ++col)
      ReVivo1->setItem(row, col, Item(amounts[col - 1].Format(2, true, true), Qt::AlignRight));
  };
  for (const Zyhz::Row& r : rows) add(r);
  // An empty result gets no total row.
  if (!rows.isEmpty()) add(Zyhz::Total(c, rows));
  lblMsg->hide();
  cmdStop->hide();
}

// Gives three texts, or up to five when the department and project labels are shown, in the order
// of the window.
QStringList frmZYHZ::HeadTexts() const {
  QStringList texts = {lblHead->text(), lblMonth->text(), lblKM->text()};
  // isVisibleTo: the window itself may not be shown (printing from a test).
  for (const QLabel* label : {lblBm, lblXm})
    if (label->isVisibleTo(this)) texts << label->text();
  return texts;
}

// Mode 2 previews and any other value prints. Database errors are reported here and do not reach
// the toolbar.
void frmZYHZ::rPrint(int mode) {
  try {
    const QString table = PostingPrint::HeaderTable(env_, QStringLiteral("ZYHZ"), HeadTexts());
    // Both heading rows, as the window shows them (摘要 over both, 期初余额 over 借方 and 贷方).
    auto grid = PostingPrint::JoinedHeading(*PostingPrint::GridOf(*ReVivo1, 2, 1));
    PostingPrint::Run(env_, mode == 2 ? PostingPrint::Mode::Preview : PostingPrint::Mode::Print, table, *grid,
                      QStringLiteral("GLXmMxzJe"), 0, this);
  } catch (const DbError& e) {
    reporter().Error(QStringLiteral("提示信息"), PostingWidgets::ErrorText(e));
  }
}

void frmZYHZ::rDataOut() {
  auto grid = PostingPrint::GridOf(*ReVivo1, 2, 1);
  // The export has a single heading line, so each pair of headings is merged into one name. All
  // three lists carry one entry for each of the seven grid columns and must change together with
  // them.
  PostingPrint::DataOut(*grid,
                        {QStringLiteral("摘要"), QStringLiteral("期初余额借方"), QStringLiteral("期初余额贷方"),
                         QStringLiteral("本期发生借方"), QStringLiteral("本期发生贷方"), QStringLiteral("期末余额借方"),
                         QStringLiteral("期末余额贷方")},
                        {10, 5, 5, 5, 5, 5, 5}, {60, 17, 17, 17, 17, 17, 17});
}
