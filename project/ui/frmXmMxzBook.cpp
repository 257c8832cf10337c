// The project detail-ledger windows; see frmXmMxzBook.h.
#include "project/ui/frmXmMxzBook.h"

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

#include "bookframe/LedgerWindows.h"
#include "bookframe/RowSeek.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "bookframe/ui/rMenu.h"
#include "books/DigestTails.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/frmDigestOpt.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"
#include "project/XmMxzCells.h"

namespace project {

namespace {
constexpr int kTwipsPerPixel = 15;

QList<QPointer<frmXmMxzBook>>& OpenWindows() {
  static QList<QPointer<frmXmMxzBook>> open;
  return open;
}

const char* WindowName(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return "frmXmMxz";
    case XmMxzBook::ByAccount: return "frmXmKmMxz";
    case XmMxzBook::Category: return "frmXmFLMxz";
    default: break;
  }
  return "frmXmSLMxz";
}

dept::DeptDetailModel* MakeModel(LedgerEnv& env, XmMxzBook book, QObject* parent) {
  const XmCellStyle style = XmStyleOf(env, book);
  const bool amountsOnly = style.amountsOnlyTotal;
  return new dept::DeptDetailModel(
      style.cells, xmmxz::kColumns,
      [amountsOnly](const books::BookRow& row, int col, const dept::DeptCellStyle& cells) {
        return XmMxzCell(row, col, cells, amountsOnly);
      },
      parent);
}
}  // namespace

frmXmMxzBook::frmXmMxzBook(LedgerEnv& env, std::unique_ptr<frmXmMxzCon> cond, const QString& funcId, QWidget* parent)
    : QWidget(parent), env_(env), book_(cond->Book()), cond_(std::move(cond)), funcId_(funcId) {
  setObjectName(QLatin1String(WindowName(book_)));
  setWindowTitle(TitleOf(book_));
  model_ = MakeModel(env, book_, this);
  model_->SetDigestTails(books::DigestTails::ForBook(env, TitleOf(book_)));
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  // 定位 seeks an account row (项目明细账) or a project row; the three-column
  // book has one pair and no 定位 but 锁定. 转换 is 项目明细账's, whose rows
  // name their accounts.
  const bool three = book_ == XmMxzBook::ThreeColumn;
  const bool names = book_ == XmMxzBook::ByProject;
  const struct {
    const char* caption;
    const char* tip;
    void (frmXmMxzBook::*command)();
    bool shown;
    bool separator;
  } buttons[] = {
      {"设置", "打印设置", &frmXmMxzBook::rSetup, true, false},
      {"打印", "打印", &frmXmMxzBook::rPrint, true, false},
      {"预览", "打印预览", &frmXmMxzBook::rPreview, true, false},
      {"输出", "数据输出", &frmXmMxzBook::rDataOut, true, true},
      {"查询", "查询", &frmXmMxzBook::rSearch, true, false},
      {"定位", "定位", &frmXmMxzBook::rFind, !three, false},
      {"摘要", "摘要选择", &frmXmMxzBook::DigestOptions, true, true},
      {"转换", "中英文科目转换", &frmXmMxzBook::rCode, names, false},
      {"锁定", "锁定摘要列", &frmXmMxzBook::rLock, three, false},
      {"还原", "还原默认列宽", &frmXmMxzBook::rRestore, true, true},
      {"凭证", "联查凭证", &frmXmMxzBook::rDrillPZ, true, false},
      {"总账", "联查总账", &frmXmMxzBook::rDrillZZ, true, true},
      {"帮助", "帮助", &frmXmMxzBook::rHelp, true, false},
      {"退出", "退出", &frmXmMxzBook::rExit, true, false},
  };
  for (const auto& b : buttons) {
    if (!b.shown) continue;
    QAction* a = toolbar_->addAction(QString::fromUtf8(b.caption), this, b.command);
    a->setObjectName(QString::fromUtf8(b.caption));
    a->setToolTip(QString::fromUtf8(b.tip));
    if (QString::fromUtf8(b.caption) == QStringLiteral("锁定")) a->setCheckable(true);
    if (b.separator) toolbar_->addSeparator();
  }
  if (names)
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] { SwitchNames(); });
  ZwMain::AddPadKeys(this);
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this), &QShortcut::activated, this,
          [this] { Print(false); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this,
          [this] { AskConditions(); });
  layout->addWidget(toolbar_);
  lblHead_ = new QLabel(QStringLiteral("项目明细账"), this);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  lblHead_->setAlignment(Qt::AlignCenter);
  QFont head = lblHead_->font();
  head.setPointSize(head.pointSize() + 6);
  head.setBold(true);
  lblHead_->setFont(head);
  layout->addWidget(lblHead_);
  auto* info = new QHBoxLayout;
  lblKey_ = new QLabel(this);
  lblKey_->setObjectName(book_ == XmMxzBook::Category ? QStringLiteral("lblFLName") : QStringLiteral("lblXmInfo"));
  lblMonth_ = new QLabel(this);
  lblMonth_->setObjectName(QStringLiteral("lblMonth"));
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  cboStyle = new QComboBox(this);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  if (book_ != XmMxzBook::ByProject) {
    cboKm = new QComboBox(this);
    cboKm->setObjectName(QStringLiteral("cboKm"));
    connect(cboKm, &QComboBox::activated, this, [this] { Rechoose(); });
    auto* lblKM = new QLabel(QStringLiteral("科目"), this);
    lblKM->setObjectName(QStringLiteral("lblKM"));
    info->addWidget(lblKM);
    info->addWidget(cboKm);
  }
  if (book_ == XmMxzBook::ByProject || three) {
    RefGridXm = new QLineEdit(this);
    RefGridXm->setObjectName(QStringLiteral("RefGridXm"));
    RefGridXm->setMaximumWidth(160);
    connect(RefGridXm, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
    auto* lblXm = new QLabel(QStringLiteral("项目"), this);
    lblXm->setObjectName(QStringLiteral("lblXm"));
    info->addWidget(lblXm);
    info->addWidget(RefGridXm);
  }
  if (book_ == XmMxzBook::ByProject) {
    RefGridBm = new QLineEdit(this);
    RefGridBm->setObjectName(QStringLiteral("RefGridBm"));
    RefGridBm->setMaximumWidth(160);
    connect(RefGridBm, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
    auto* lblBm = new QLabel(QStringLiteral("部门"), this);
    lblBm->setObjectName(QStringLiteral("lblBm"));
    info->addWidget(lblBm);
    info->addWidget(RefGridBm);
  }
  if (book_ == XmMxzBook::Category) {
    auto* lblFL = new QLabel(QStringLiteral("分类"), this);
    lblFL->setObjectName(QStringLiteral("lblFL"));
    info->addWidget(lblFL);
  }
  info->addWidget(lblKey_, 1);
  info->addWidget(lblMonth_);
  info->addWidget(lblsl_);
  info->addWidget(lblwb_);
  info->addWidget(cboStyle);
  layout->addLayout(info);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  connect(grid_, &QTableView::doubleClicked, this, [this] { DrillVoucher(); });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this] { ShowMenu(); });
  layout->addWidget(grid_, 1);
  auto* status = new QHBoxLayout;
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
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
  for (QWidget* pane : {static_cast<QWidget*>(lblHead_), static_cast<QWidget*>(lblKey_),
                        static_cast<QWidget*>(lblMonth_), static_cast<QWidget*>(lblMsg)})
    pane->installEventFilter(this);
  OpenWindows() << this;
}

frmXmMxzBook::~frmXmMxzBook() {
  OpenWindows().removeAll(QPointer<frmXmMxzBook>(this));
  OpenWindows().removeAll(QPointer<frmXmMxzBook>());
  if (!funcId_.isEmpty() && !ZwMain::CheckTask(funcId_, 0))
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("功能释放失败"), ZwMain::kCaptionInfo, nullptr);
}

frmXmMxzBook* frmXmMxzBook::OpenWindow(XmMxzBook book) {
  for (const QPointer<frmXmMxzBook>& w : OpenWindows())
    if (w && w->Book() == book) return w;
  return nullptr;
}

QString frmXmMxzBook::GeneralOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return QStringLiteral("项目总账");
    case XmMxzBook::ByAccount: return QStringLiteral("项目科目总账");
    case XmMxzBook::Category: return QStringLiteral("项目分类总账");
    default: break;
  }
  return QStringLiteral("项目三栏总账");
}

QString frmXmMxzBook::Caption() const {
  // The category ledger names its category; the others show their account,
  // project and department in their own boxes.
  return book_ == XmMxzBook::Category ? cond_->Accepted().categoryName : QString();
}

void frmXmMxzBook::Layout(bool defaults) {
  const QString style = cboStyle->currentText().isEmpty() ? QStringLiteral("金额式") : cboStyle->currentText();
  XmMxzGridInput in;
  in.book = book_;
  in.style = style;
  in.year = env_.LoginDate().Year;
  QList<qint16> saved;
  if (!defaults && env_.LoadColWidths(WidthIdOf(book_), static_cast<int>(books::BookFormatOf(style)), saved))
    for (qint16 px : saved) in.saved << px * kTwipsPerPixel;
  mdlBmXm::PrnGridLayout layout = InitXmMxzGrid(in);
  if (book_ == XmMxzBook::ThreeColumn) layout.frozenCols = locked_ ? 12 : 11;
  model_->SetLayout(layout);
  for (int c = 0; c < xmmxz::kColumns; ++c) {
    const int width = layout.cols[c].width;
    grid_->setColumnHidden(c, width == 0);
    if (width > 0) grid_->setColumnWidth(c, qMax(1, width / kTwipsPerPixel));
  }
  styleShown_ = style;
}

void frmXmMxzBook::rRestore() { Layout(true); }

void frmXmMxzBook::SwitchNames() {
  using namespace xmmxz;
  if (running_ || (grid_->isColumnHidden(kName) && grid_->isColumnHidden(kNameEngl))) return;
  const int from = grid_->isColumnHidden(kName) ? kNameEngl : kName;
  const int to = from == kName ? kNameEngl : kName;
  const int width = grid_->columnWidth(from);
  grid_->setColumnHidden(from, true);
  grid_->setColumnHidden(to, false);
  grid_->setColumnWidth(to, width);
}

void frmXmMxzBook::Lock() {
  if (running_ || book_ != XmMxzBook::ThreeColumn) return;
  locked_ = !locked_;
  if (QAction* a = toolbar_->findChild<QAction*>(QStringLiteral("锁定"))) a->setChecked(locked_);
  mdlBmXm::PrnGridLayout layout = model_->Layout();
  layout.frozenCols = locked_ ? 12 : 11;
  model_->SetLayout(layout);
}

void frmXmMxzBook::SaveWidths() {
  if (styleShown_.isEmpty()) return;
  books::SaveViewWidths(env_, WidthIdOf(book_), static_cast<int>(books::BookFormatOf(styleShown_)), grid_,
                        xmmxz::kColumns);
}

QList<int> frmXmMxzBook::WidthsTwips() const {
  QList<int> widths;
  for (int c = 0; c < xmmxz::kColumns; ++c)
    widths << (grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c) * kTwipsPerPixel);
  return widths;
}

void frmXmMxzBook::ApplyFormat(const QString& text) {
  const int i = cboStyle->findText(text.trimmed());
  if (i >= 0) cboStyle->setCurrentIndex(i);
}

books::BookResult frmXmMxzBook::Query() {
  if (running_) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  const XmMxzCheck& accepted = cond_->Accepted();
  const XmMxzQuery q = accepted.query;
  SaveWidths();
  const QString keep = cboStyle->currentText();
  cboStyle->blockSignals(true);
  cboStyle->clear();
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle, book_ == XmMxzBook::ByProject ? QString() : q.account);
  if (cboStyle->findText(keep) >= 0) cboStyle->setCurrentIndex(cboStyle->findText(keep));
  cboStyle->blockSignals(false);
  Layout(false);
  lblKey_->setText(Caption());
  if (cboKm) {
    cboKm->clear();
    for (int i = 0; i < cond_->CboKm->count(); ++i) cboKm->addItem(cond_->CboKm->itemText(i));
    cboKm->setCurrentIndex(cond_->CboKm->currentIndex());
    cboKm->setToolTip(cboKm->currentText());
  }
  if (RefGridXm) RefGridXm->setText(accepted.projectName);
  if (RefGridBm) RefGridBm->setText(accepted.deptName);
  lblMonth_->setText(QStringLiteral("月份:") + env_.Periods().MonthText(q.m1 - 1) + QLatin1Char('-') +
                     env_.Periods().MonthText(q.m2 - 1));
  if (book_ != XmMxzBook::ByProject) {
    LedgerEnvWidgets::ShowKmUnits(env_, q.account, lblsl_, lblwb_);
  } else {
    lblsl_->hide();
    lblwb_->hide();
  }
  running_ = true;
  stop_ = false;
  lblMsg->setText(QStringLiteral("正在调入数据,请稍候......"));
  cmdStop_->show();
  toolbar_->setEnabled(false);
  for (QWidget* box : {static_cast<QWidget*>(cboKm), static_cast<QWidget*>(RefGridXm),
                       static_cast<QWidget*>(RefGridBm)})
    if (box) box->setEnabled(false);
  dept::DeptDetailModel::Sink sink(*model_);
  sink.keepGoing = [this] {
    QApplication::processEvents();
    return !stop_;
  };
  const books::BookResult r = RunXmMxz(env_.Conn(), q, sink, [this](qint64 rows) {
    lblMsg->setText(QStringLiteral("正在处理:已读 %1 行").arg(rows));
    QApplication::processEvents();
    return !stop_;
  });
  running_ = false;
  cmdStop_->hide();
  toolbar_->setEnabled(true);
  for (QWidget* box : {static_cast<QWidget*>(cboKm), static_cast<QWidget*>(RefGridXm),
                       static_cast<QWidget*>(RefGridBm)})
    if (box) box->setEnabled(true);
  books::TellRunEnd(this, lblMsg, r.status, r.message, QStringLiteral("账簿"));
  books::CloseIfPutOff(this, closeAfterRun_);
  return r;
}

void frmXmMxzBook::Rechoose() {
  if (running_) return;
  const XmMxzCheck before = cond_->Accepted();
  if (cboKm) cond_->CboKm->setCurrentIndex(cboKm->currentIndex());
  if (RefGridXm) cond_->txtXm->setText(RefGridXm->text());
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
  if (RefGridXm) {
    cond_->txtXm->setText(before.projectName);
    RefGridXm->setText(before.projectName);
  }
  if (RefGridBm) {
    cond_->txtBm->setText(before.deptName);
    RefGridBm->setText(before.deptName);
  }
}

void frmXmMxzBook::AskConditions() {
  if (running_) return;
  if (RefGridXm) cond_->txtXm->setText(RefGridXm->text());
  if (RefGridBm) cond_->txtBm->setText(RefGridBm->text());
  if (cond_->exec() == QDialog::Accepted) Query();
}

bool frmXmMxzBook::DrillVoucher() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid() || running_) return false;
  const books::BookRow row = model_->Row(current.row());
  if (row.kind != books::RowKind::Line) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请把光标定位到有发生的行."), ZwMain::kCaptionInfo, this);
    return false;
  }
  // The row's own keys: its period, not the period of its date, and the
  // voucher's type and number as stored.
  LedgerWindows::VoucherKeys keys;
  keys.funcId = QStringLiteral("GL0205");
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(keys, reporter, this);
}

QVariantMap frmXmMxzBook::DrillGeneral() {
  if (running_ || model_->rowCount() == 0) return {};
  const XmMxzQuery& q = cond_->Accepted().query;
  QVariantMap args{{QStringLiteral("XmClassCode"), q.itemClass},
                   {QStringLiteral("m1"), q.m1},
                   {QStringLiteral("m2"), q.m2},
                   {QStringLiteral("Include"), q.includeUnposted},
                   {QStringLiteral("bookFormat"), cboStyle->currentText()}};
  switch (book_) {
    case XmMxzBook::ByProject:
      args.insert(QStringLiteral("SelXmCode"), q.project);
      args.insert(QStringLiteral("SelBmCode"), q.dept);
      args.insert(QStringLiteral("SelKmStr"), q.accounts);
      break;
    case XmMxzBook::ThreeColumn:
      args.insert(QStringLiteral("SelXmCode"), q.project);
      args.insert(QStringLiteral("SelKmCode"), q.account);
      break;
    case XmMxzBook::Category:
      args.insert(QStringLiteral("SelFLCode"), q.category);
      args.insert(QStringLiteral("SelKmCode"), q.account);
      break;
    default:
      args.insert(QStringLiteral("SelKmCode"), q.account);
      if (!q.projects.isEmpty()) args.insert(QStringLiteral("XmCodes"), q.projects);
      break;
  }
  WidgetReporter reporter(this);
  LedgerWindows::Open(GeneralOf(book_), args, reporter, this);
  return args;
}

bool frmXmMxzBook::Print(bool preview, TablePrintControl* ctl) {
  if (running_ || model_->rowCount() == 0) return false;
  const XmMxzCheck& c = cond_->Accepted();
  auto grid = dept::PrintGridOf(*model_, WidthsTwips());
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHead"), lblHead_->text())
      .With(QStringLiteral("lblMonth"), lblMonth_->text().section(QLatin1Char(':'), 1))
      .With(QStringLiteral("lblsl"), lblsl_->text(), lblsl_->isVisible())
      .With(QStringLiteral("lblwb"), lblwb_->text(), lblwb_->isVisible());
  mdlBmXmPrint::PrintArgs args;
  args.itemClass = c.query.itemClass;
  switch (book_) {
    case XmMxzBook::ByProject:
      args.dept = c.query.dept;
      args.item = c.query.project;
      break;
    case XmMxzBook::ThreeColumn:
      args.account = c.query.account;
      args.item = c.query.project;
      break;
    case XmMxzBook::Category:
      args.account = c.query.account;
      args.dept = c.categoryName;
      break;
    default:
      args.account = c.query.account;
      args.itemClass.clear();
      break;
  }
  args.lastRepeat = xmmxz::kDigest2;
  TablePrintControl own;
  mdlBmXmPrint::PrintTarget target;
  target.ctl = ctl ? ctl : &own;
  target.grid = grid.get();
  return mdlBmXmPrint::PrintProcess(env_, PrintKeyOf(book_), texts, cboStyle->currentText(),
                                    preview ? mdlBmXmPrint::kPreview : mdlBmXmPrint::kPrint, args, target, 0,
                                    QDate::currentDate());
}

void frmXmMxzBook::DataOut(IPrintUi* ui) {
  if (running_ || model_->rowCount() == 0) return;
  auto grid = dept::PrintGridOf(*model_, WidthsTwips());
  const auto fields = mdlBmXmPrint::GridFields(
      *grid, XmMxzExportTypes(), books::BookFormatOf(cboStyle->currentText()) == books::BookFormat::Amount);
  TablePrintControl ctl;
  if (ui) ctl.SetUi(ui);
  mdlBmXmPrint::DataOut(ctl, grid.get(), nullptr, fields, ui);
}

void frmXmMxzBook::DigestOptions() {
  if (running_) return;
  books::frmDigestOpt dlg(env_, TitleOf(book_), model_->Style().base.tails.get(), this);
  if (dlg.exec() == QDialog::Accepted) model_->SetDigestTails(books::DigestTails::WithOptions(env_, dlg.Options()));
}

void frmXmMxzBook::Setup() {
  TablePrintControl ctl;
  mdlBmXmPrint::PrnSetup(env_, ctl, PrintKeyOf(book_), cboStyle->currentText());
}

QStringList frmXmMxzBook::MenuKeywords() const {
  QStringList keys{QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
                   QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search")};
  if (book_ != XmMxzBook::ThreeColumn) keys << QStringLiteral("find");
  keys << QStringLiteral("se5");
  if (book_ == XmMxzBook::ByProject) keys << QStringLiteral("code");
  if (book_ == XmMxzBook::ThreeColumn) keys << QStringLiteral("lock");
  keys << QStringLiteral("restore") << QStringLiteral("se8") << QStringLiteral("drillpz") << QStringLiteral("drillzz")
       << QStringLiteral("se9") << QStringLiteral("help");
  return keys;
}

void frmXmMxzBook::ShowMenu() {
  if (running_) return;
  rMenu::ShowRightMenu(MenuKeywords(), {}, this);
}

bool frmXmMxzBook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmXmMxzBook::rFind() {
  if (running_ || model_->rowCount() == 0 || book_ == XmMxzBook::ThreeColumn) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  if (book_ == XmMxzBook::ByProject) {
    seek.iType = RowSeek::kAccount;
    seek.iLine = xmmxz::kCode;
  } else {
    seek.iType = RowSeek::kProjectItem;
    seek.iLine = xmmxz::kItemCode;
    seek.XmClassID = cond_->Accepted().query.itemClass;
  }
  seek.exec();
}

void frmXmMxzBook::rHelp() {
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"),
                 ZwMain::kCaptionInfo, this);
}

void frmXmMxzBook::rExit() { ZwMain::CloseWindow(this); }

void frmXmMxzBook::closeEvent(QCloseEvent* e) {
  if (books::PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  SaveWidths();
  QWidget::closeEvent(e);
}

}  // namespace project
