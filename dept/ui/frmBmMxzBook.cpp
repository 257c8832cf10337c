// The department detail-ledger windows; see frmBmMxzBook.h.
#include "dept/ui/frmBmMxzBook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "bookframe/LedgerWindows.h"
#include "bookframe/RowSeek.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "bookframe/ui/rMenu.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "books/DigestTails.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedBookWindow.h"
#include "books/ui/frmDigestOpt.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace dept {

namespace {

QList<QPointer<frmBmMxzBook>>& OpenWindows() {
  static QList<QPointer<frmBmMxzBook>> open;
  return open;
}

const char* WindowName(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount: return "frmBmKmMXZ";
    case DeptDetailBook::ByDept: return "frmBmMxz";
    default: break;
  }
  return "frmBmSLMxz";
}
}  // namespace

frmBmMxzBook::frmBmMxzBook(LedgerEnv& env, std::unique_ptr<frmBmMxzCon> cond, const QString& funcId, QWidget* parent)
    : QWidget(parent), env_(env), book_(cond->Book()), cond_(std::move(cond)), funcId_(funcId) {
  setObjectName(QLatin1String(WindowName(book_)));
  setWindowTitle(TitleOf(book_));
  cond_->MeUsedFlag = true;
  model_ = new DeptDetailModel(DeptStyleOf(env, book_), this);
  model_->SetDigestTails(books::DigestTails::ForBook(env, TitleOf(book_)));
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  // 定位 seeks a department row by account and an account row by
  // department; the three-column book has one pair and no 定位. 转换 is the
  // department book's, whose rows name their accounts.
  const bool seek = book_ != DeptDetailBook::ThreeColumn;
  const bool names = book_ == DeptDetailBook::ByDept;
  auto run = [this](void (frmBmMxzBook::*command)()) { return [this, command] { (this->*command)(); }; };
  books::AddToolCommands(toolbar_,
                         {{"设置", "打印设置", run(&frmBmMxzBook::rSetup)},
                          {"打印", "打印", run(&frmBmMxzBook::rPrint)},
                          {"预览", "打印预览", run(&frmBmMxzBook::rPreview)},
                          {"输出", "数据输出", run(&frmBmMxzBook::rDataOut), true, true},
                          {"查询", "查询", run(&frmBmMxzBook::rSearch)},
                          {"定位", "定位", run(&frmBmMxzBook::rFind), seek},
                          {"摘要", "摘要选择", run(&frmBmMxzBook::DigestOptions), true, !names},
                          {"转换", "中英文科目转换", run(&frmBmMxzBook::rCode), names, true},
                          {"还原", "还原默认列宽", run(&frmBmMxzBook::rRestore), true, true},
                          {"凭证", "联查凭证", run(&frmBmMxzBook::rDrillPZ)},
                          {"总账", "联查总账", run(&frmBmMxzBook::rDrillZZ), true, true},
                          {"帮助", "帮助", run(&frmBmMxzBook::rHelp)},
                          {"退出", "退出", run(&frmBmMxzBook::rExit)}},
                         {});
  if (names)
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] { SwitchNames(); });
  // F7 (calendar) and F9 (calculator) from anywhere in the window.
  ZwMain::AddPadKeys(this);
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this), &QShortcut::activated, this,
          [this] { Print(false); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this,
          [this] { AskConditions(); });
  layout->addWidget(toolbar_);
  lblHead_ = new QLabel(QStringLiteral("部门明细账"), this);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  lblHead_->setAlignment(Qt::AlignCenter);
  QFont head = lblHead_->font();
  head.setPointSize(head.pointSize() + 6);
  head.setBold(true);
  lblHead_->setFont(head);
  layout->addWidget(lblHead_);
  auto* info = new QHBoxLayout;
  lblKey_ = new QLabel(this);
  lblKey_->setObjectName(QStringLiteral("lblKm"));
  lblMonth_ = new QLabel(this);
  lblMonth_->setObjectName(QStringLiteral("lblMonth"));
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  cboStyle = new QComboBox(this);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  if (book_ != DeptDetailBook::ByDept) {
    cboKm = new QComboBox(this);
    cboKm->setObjectName(QStringLiteral("cboKm"));
    for (int i = 0; i < cond_->CboKm->count(); ++i) cboKm->addItem(cond_->CboKm->itemText(i));
    connect(cboKm, &QComboBox::activated, this, [this] { Rechoose(); });
    info->addWidget(new QLabel(QStringLiteral("科目"), this));
    info->addWidget(cboKm);
  }
  if (book_ != DeptDetailBook::ByAccount) {
    RefGridBm = new QLineEdit(this);
    RefGridBm->setObjectName(QStringLiteral("RefGridBm"));
    RefGridBm->setMaximumWidth(160);
    connect(RefGridBm, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
    info->addWidget(new QLabel(QStringLiteral("部门"), this));
    info->addWidget(RefGridBm);
  }
  info->addWidget(lblKey_, 1);
  info->addWidget(lblMonth_);
  info->addWidget(lblsl_);
  info->addWidget(lblwb_);
  info->addWidget(cboStyle);
  layout->addLayout(info);
  grid_ = books::MakeKeyedGrid(this, model_, [this] { DrillVoucher(); }, [this] { ShowMenu(); });
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  layout->addWidget(grid_, 1);
  auto* status = new QHBoxLayout;
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->hide();
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  status->addWidget(lblMsg, 1);
  status->addWidget(cmdStop_);
  layout->addLayout(status);
  connect(cboStyle, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (text.isEmpty() || text == styleShown_) return;
    SaveWidths();
    Layout(false);
  });
  // A right mouse-up on the title or the message pane shows the menu too.
  for (QWidget* pane : {static_cast<QWidget*>(lblHead_), static_cast<QWidget*>(lblKey_),
                        static_cast<QWidget*>(lblMonth_), static_cast<QWidget*>(lblMsg)})
    pane->installEventFilter(this);
  OpenWindows() << this;
}

frmBmMxzBook::~frmBmMxzBook() {
  OpenWindows().removeAll(QPointer<frmBmMxzBook>(this));
  OpenWindows().removeAll(QPointer<frmBmMxzBook>());
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

frmBmMxzBook* frmBmMxzBook::OpenWindow(DeptDetailBook book) {
  for (const QPointer<frmBmMxzBook>& w : OpenWindows())
    if (w && w->Book() == book) return w;
  return nullptr;
}

QString frmBmMxzBook::GeneralOf(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount: return QStringLiteral("部门科目总账");
    case DeptDetailBook::ByDept: return QStringLiteral("部门总账");
    default: break;
  }
  return QStringLiteral("部门三栏总账");
}

QString frmBmMxzBook::Caption() const {
  const DeptDetailCheck& c = cond_->Accepted();
  const QString account = env_.GetKmName(c.query.account);
  switch (book_) {
    case DeptDetailBook::ByAccount: {
      QString text = QStringLiteral("科目：") + c.query.account + QLatin1Char(' ') + account;
      if (!c.dept1Name.isEmpty() || !c.dept2Name.isEmpty())
        text += QStringLiteral("  部门：") + c.dept1Name + QStringLiteral("-") + c.dept2Name;
      return text;
    }
    case DeptDetailBook::ByDept: return QStringLiteral("部门：") + c.deptName;
    default: break;
  }
  return QStringLiteral("科目：") + c.query.account + QLatin1Char(' ') + account + QStringLiteral("  部门：") +
         c.deptName;
}

void frmBmMxzBook::Layout(bool defaults) {
  const QString style = cboStyle->currentText().isEmpty() ? QStringLiteral("金额式") : cboStyle->currentText();
  BmMxzGridInput in;
  in.funcId = FuncIdOf(book_);
  in.style = style;
  in.year = env_.LoginDate().Year;
  QList<qint16> saved;
  if (!defaults && env_.LoadColWidths(in.funcId, static_cast<int>(books::BookFormatOf(style)), saved))
    for (qint16 px : saved) in.saved << px * books::kTwipsPerPixel;
  const mdlBmXm::PrnGridLayout layout = InitBmMxzGrid(in);
  model_->SetLayout(layout);
  books::ApplyGridWidths(grid_, layout);
  styleShown_ = style;
}

void frmBmMxzBook::SwitchNames() {
  using namespace bmmxz;
  if (running_ || (grid_->isColumnHidden(kName) && grid_->isColumnHidden(kNameEngl))) return;
  const int from = grid_->isColumnHidden(kName) ? kNameEngl : kName;
  const int to = from == kName ? kNameEngl : kName;
  const int width = grid_->columnWidth(from);
  grid_->setColumnHidden(from, true);
  grid_->setColumnHidden(to, false);
  grid_->setColumnWidth(to, width);
}

void frmBmMxzBook::SaveWidths() {
  if (styleShown_.isEmpty()) return;
  books::SaveViewWidths(env_, FuncIdOf(book_), static_cast<int>(books::BookFormatOf(styleShown_)), grid_,
                        bmmxz::kColumns);
}

QList<int> frmBmMxzBook::WidthsTwips() const { return books::GridWidthsTwips(grid_, bmmxz::kColumns); }

void frmBmMxzBook::ApplyFormat(const QString& text) {
  const int i = cboStyle->findText(text.trimmed());
  if (i >= 0) cboStyle->setCurrentIndex(i);
}

books::BookResult frmBmMxzBook::Query() {
  if (running_) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  const DeptDetailQuery q = cond_->Accepted().query;
  // The widths the user gave the columns stay for the next layout.
  SaveWidths();
  const QString keep = cboStyle->currentText();
  cboStyle->blockSignals(true);
  cboStyle->clear();
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle, book_ == DeptDetailBook::ByDept ? QString() : q.account);
  if (cboStyle->findText(keep) >= 0) cboStyle->setCurrentIndex(cboStyle->findText(keep));
  cboStyle->blockSignals(false);
  Layout(false);
  lblKey_->setText(Caption());
  if (cboKm) {
    cboKm->setCurrentIndex(cond_->CboKm->currentIndex());
    cboKm->setToolTip(cboKm->currentText());
  }
  if (RefGridBm) RefGridBm->setText(cond_->Accepted().deptName);
  lblMonth_->setText(QStringLiteral("月份:") + env_.Periods().MonthText(q.m1 - 1) + QLatin1Char('-') +
                     env_.Periods().MonthText(q.m2 - 1));
  if (book_ != DeptDetailBook::ByDept) LedgerEnvWidgets::ShowKmUnits(env_, q.account, lblsl_, lblwb_);
  running_ = true;
  stop_ = false;
  lblMsg->setText(QStringLiteral("正在调入数据,请稍候..."));
  cmdStop_->show();
  toolbar_->setEnabled(false);
  DeptDetailModel::Sink sink(*model_);
  sink.keepGoing = [this] {
    QApplication::processEvents();
    return !stop_;
  };
  const books::BookResult r = RunDeptDetail(env_.Conn(), q, sink, [this](qint64 rows) {
    lblMsg->setText(QStringLiteral("正在处理:已读 %1 行").arg(rows));
    QApplication::processEvents();
    return !stop_;
  });
  running_ = false;
  cmdStop_->hide();
  toolbar_->setEnabled(true);
  books::TellRunEnd(this, lblMsg, r.status, r.message, QStringLiteral("账簿"));
  books::CloseIfPutOff(this, closeAfterRun_);
  return r;
}

void frmBmMxzBook::Rechoose() {
  if (running_) return;
  const DeptDetailCheck before = cond_->Accepted();
  if (cboKm) cond_->CboKm->setCurrentIndex(cboKm->currentIndex());
  if (RefGridBm) cond_->txtBm->setText(RefGridBm->text());
  if (cond_->Confirm()) {
    Query();
    return;
  }
  // A refused choice leaves the book as it was shown.
  if (cboKm) {
    cond_->SelectAccount(before.query.account);
    cboKm->setCurrentIndex(cond_->CboKm->currentIndex());
  }
  if (RefGridBm) {
    cond_->txtBm->setText(before.deptName);
    RefGridBm->setText(before.deptName);
  }
}

void frmBmMxzBook::AskConditions() {
  if (running_) return;
  if (cond_->exec() == QDialog::Accepted) Query();
}

bool frmBmMxzBook::DrillVoucher() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid() || running_) return false;
  const books::BookRow row = model_->Row(current.row());
  if (row.kind != books::RowKind::Line) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请把光标定位到有发生的行."), ZwMain::kCaptionInfo, this);
    return false;
  }
  LedgerWindows::VoucherKeys keys;
  keys.funcId = FuncIdOf(book_);
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(keys, reporter, this);
}

QVariantMap frmBmMxzBook::DrillGeneral() {
  if (running_ || model_->rowCount() == 0) return {};
  const DeptDetailQuery& q = cond_->Accepted().query;
  QVariantMap args{{QStringLiteral("m1"), q.m1},
                   {QStringLiteral("m2"), q.m2},
                   {QStringLiteral("Include"), q.includeUnposted},
                   {QStringLiteral("bookFormat"), cboStyle->currentText()}};
  if (book_ != DeptDetailBook::ByDept) {
    args.insert(QStringLiteral("SelKmCode"), q.account);
    args.insert(QStringLiteral("cboKmListIndex"), cond_->CboKm ? cond_->CboKm->currentIndex() : -1);
  }
  if (book_ != DeptDetailBook::ByAccount) args.insert(QStringLiteral("SelBmCode"), q.dept);
  if (book_ == DeptDetailBook::ByAccount) {
    args.insert(QStringLiteral("sBm1"), q.dept1);
    args.insert(QStringLiteral("sBm2"), q.dept2);
  }
  WidgetReporter reporter(this);
  LedgerWindows::Open(GeneralOf(book_), args, reporter, this);
  return args;
}

bool frmBmMxzBook::Print(bool preview, TablePrintControl* ctl) {
  if (running_ || model_->rowCount() == 0) return false;
  const DeptDetailCheck& c = cond_->Accepted();
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHead"), lblHead_->text())
      .With(QStringLiteral("lblMonth"), lblMonth_->text().section(QLatin1Char(':'), 1))
      .With(QStringLiteral("lblsl"), lblsl_->text(), lblsl_->isVisible())
      .With(QStringLiteral("lblwb"), lblwb_->text(), lblwb_->isVisible());
  mdlBmXmPrint::PrintArgs args;
  args.account = c.query.account;
  // By account the header names the department range as the window shows
  // it; the other books name their department by code.
  args.dept = book_ == DeptDetailBook::ByAccount
                  ? (c.dept1Name.isEmpty() && c.dept2Name.isEmpty() ? QString()
                                                                      : c.dept1Name + QStringLiteral(" - ") + c.dept2Name)
                  : c.query.dept;
  args.lastRepeat = bmmxz::kDigest;
  return books::PrintGrid(env_, *model_, WidthsTwips(), PrintKeyOf(book_), texts, cboStyle->currentText(), preview,
                          args, ctl);
}

void frmBmMxzBook::DataOut(IPrintUi* ui) {
  if (running_ || model_->rowCount() == 0) return;
  using namespace bmmxz;
  books::DataOutGrid(*model_, WidthsTwips(),
                     books::OutTypes(kColumns, {kPrice, kRate, kDebitQty, kDebitFc, kDebitAmt, kCreditQty, kCreditFc,
                                                kCreditAmt, kBalQty, kBalPrice, kBalFc, kBalRate, kBalAmt}),
                     books::BookFormatOf(cboStyle->currentText()) == books::BookFormat::Amount, ui);
}

void frmBmMxzBook::DigestOptions() {
  if (running_) return;
  books::frmDigestOpt dlg(env_, TitleOf(book_), model_->Style().base.tails.get(), this);
  if (dlg.exec() == QDialog::Accepted) model_->SetDigestTails(books::DigestTails::WithOptions(env_, dlg.Options()));
}

void frmBmMxzBook::Setup() {
  TablePrintControl ctl;
  mdlBmXmPrint::PrnSetup(env_, ctl, PrintKeyOf(book_), cboStyle->currentText());
}

QStringList frmBmMxzBook::MenuKeywords() const {
  QStringList keys{QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
                   QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search")};
  if (book_ != DeptDetailBook::ThreeColumn) keys << QStringLiteral("find");
  keys << QStringLiteral("se5");
  if (book_ == DeptDetailBook::ByDept) keys << QStringLiteral("code");
  keys << QStringLiteral("restore") << QStringLiteral("se8") << QStringLiteral("drillpz") << QStringLiteral("drillzz")
       << QStringLiteral("se9") << QStringLiteral("help");
  return keys;
}

void frmBmMxzBook::ShowMenu() {
  if (running_) return;
  rMenu::ShowRightMenu(MenuKeywords(), {}, this);
}

bool frmBmMxzBook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmBmMxzBook::rFind() {
  if (running_ || model_->rowCount() == 0 || book_ == DeptDetailBook::ThreeColumn) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  seek.iType = book_ == DeptDetailBook::ByAccount ? RowSeek::kDepartment : RowSeek::kAccount;
  seek.iLine = book_ == DeptDetailBook::ByAccount ? bmmxz::kDeptCode : bmmxz::kCode;
  seek.exec();
}

void frmBmMxzBook::rHelp() {
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"),
                 ZwMain::kCaptionInfo, this);
}

void frmBmMxzBook::rExit() { ZwMain::CloseWindow(this); }

void frmBmMxzBook::closeEvent(QCloseEvent* e) {
  if (books::PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  SaveWidths();
  QWidget::closeEvent(e);
}

}  // namespace dept
