// The individual detail-ledger windows; see frmGrmxBook.h.
#include "individual/ui/frmGrmxBook.h"

#include <QApplication>
#include <QCheckBox>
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
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/rMenu.h"
#include "books/DigestTails.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/KeyedBookWindow.h"
#include "books/ui/frmDigestOpt.h"
#include "individual/GrMxzFind.h"
#include "individual/ui/frmGrFind.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace individual {

namespace {

QList<QPointer<frmGrmxBook>>& OpenWindows() {
  static QList<QPointer<frmGrmxBook>> open;
  return open;
}

// The book name the digest composer keeps its choice under.
QString DigestBookOf(GrMxzBook book) {
  return book == GrMxzBook::ThreeColumn ? QStringLiteral("个人三栏式明细账") : TitleOf(book);
}
}  // namespace

GrMxzModel::GrMxzModel(GrCellStyle style, QObject* parent)
    : books::KeyedBookModel(
          grmxz::kColumns, [this](const books::BookRow& row, int col) { return GrMxzCell(row, col, style_); },
          parent),
      style_(std::move(style)) {}

void GrMxzModel::SetDigestTails(std::shared_ptr<const books::DigestTails> tails) {
  style_.base.tails = std::move(tails);
  Redraw();
}

QString frmGrmxBook::PrintKeyOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("GrMxzKm");
    case GrMxzBook::ByDept:
      return QStringLiteral("GrMxzBm");
    case GrMxzBook::ByPerson:
      return QStringLiteral("GrMxzGr");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("GrMxzSl");
  }
  return {};
}

QString frmGrmxBook::BalanceOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("个人往来__科目余额表");
    case GrMxzBook::ByDept:
      return QStringLiteral("个人往来__部门余额表");
    case GrMxzBook::ByPerson:
      return QStringLiteral("个人往来__个人余额表");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("个人往来__三栏式余额表");
  }
  return {};
}

frmGrmxBook::frmGrmxBook(LedgerEnv& env, std::unique_ptr<frmGrmxCond> cond, const QString& funcId,
                         QWidget* parent)
    : QWidget(parent), env_(env), book_(cond->Book()), cond_(std::move(cond)), funcId_(funcId) {
  setObjectName(WindowNameOf(book_));
  setWindowTitle(TitleOf(book_));
  cond_->MeUsedFlag = true;
  model_ = new GrMxzModel(GrStyleOf(env, book_), this);
  model_->SetDigestTails(books::DigestTails::ForBook(env, DigestBookOf(book_)));
  auto* layout = new QVBoxLayout(this);
  AddToolbar();
  layout->addWidget(toolbar_);
  lblheader_ = new QLabel(QStringLiteral("个人往来明细账"), this);
  lblheader_->setObjectName(QStringLiteral("lblheader"));
  lblheader_->setAlignment(Qt::AlignCenter);
  QFont head = lblheader_->font();
  head.setPointSize(head.pointSize() + 6);
  head.setBold(true);
  lblheader_->setFont(head);
  layout->addWidget(lblheader_);
  auto* strip = new QHBoxLayout;
  if (book_ != GrMxzBook::ByPerson) {
    cboKm = new QComboBox(this);
    cboKm->setObjectName(QStringLiteral("cboKm"));
    for (int i = 0; i < cond_->cbokm->count(); ++i) cboKm->addItem(cond_->cbokm->itemText(i));
    connect(cboKm, &QComboBox::activated, this, [this] { Rechoose(); });
    strip->addWidget(new QLabel(QStringLiteral("科目"), this));
    strip->addWidget(cboKm);
  }
  auto picker = [this, strip](const QString& name, const QString& caption) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaximumWidth(160);
    connect(box, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
    strip->addWidget(new QLabel(caption, this));
    strip->addWidget(box);
    return box;
  };
  if (book_ != GrMxzBook::ByAccount) cboBm = picker(QStringLiteral("cboBm"), QStringLiteral("部门"));
  if (book_ == GrMxzBook::ByPerson || book_ == GrMxzBook::ThreeColumn)
    cboPerson = picker(QStringLiteral("cboPerson"), QStringLiteral("个人"));
  strip->addStretch(1);
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  lblDate_ = new QLabel(this);
  lblDate_->setObjectName(QStringLiteral("lblDate"));
  strip->addWidget(lblsl_);
  strip->addWidget(lblwb_);
  strip->addWidget(lblDate_);
  layout->addLayout(strip);
  kvGrdDis_ = books::MakeKeyedGrid(
      this, model_, [this] { DrillVoucher(); }, [this] { ShowMenu(); });
  kvGrdDis_->setObjectName(QStringLiteral("kvGrdDis"));
  layout->addWidget(kvGrdDis_, 1);
  auto* status = new QHBoxLayout;
  lblInfo = new QLabel(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  cmdStop_->hide();
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  status->addWidget(cmdStop_);
  status->addWidget(lblInfo, 1);
  layout->addLayout(status);
  // A style change keeps the rows: it saves the widths of the style it
  // leaves and lays the grid out for the new one.
  connect(cboStyle, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (text.isEmpty() || text == styleShown_ || running_) return;
    SaveWidths();
    Layout(false);
  });
  for (QWidget* pane : {static_cast<QWidget*>(lblheader_), static_cast<QWidget*>(lblInfo)})
    pane->installEventFilter(this);
  ZwMain::AddPadKeys(this);
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this), &QShortcut::activated, this, [this] {
    if (!running_) Print(false);
  });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this, [this] {
    if (!running_) AskConditions();
  });
  if (book_ == GrMxzBook::ByPerson)
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] { rCode(); });
  OpenWindows() << this;
}

void frmGrmxBook::AddToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  const bool three = book_ == GrMxzBook::ThreeColumn;
  const bool byPerson = book_ == GrMxzBook::ByPerson;
  auto run = [this](void (frmGrmxBook::*command)()) { return [this, command] { (this->*command)(); }; };
  books::AddToolCommands(
      toolbar_,
      {{"设置", "打印设置", run(&frmGrmxBook::rSetup)},
       {"打印", "打印", run(&frmGrmxBook::rPrint)},
       {"预览", "打印预览", run(&frmGrmxBook::rPreview)},
       {"输出", "数据输出", run(&frmGrmxBook::rDataOut), true, true},
       {"查询", "查询", run(&frmGrmxBook::rSearch)},
       {"定位", "定位", run(&frmGrmxBook::rFind), !three},
       {"转换", "科目转换", run(&frmGrmxBook::rCode), byPerson},
       {"摘要", book_ == GrMxzBook::ByAccount ? "摘要" : "摘要选择", run(&frmGrmxBook::rDigest), true, true},
       {"还原", "还原默认列宽", run(&frmGrmxBook::rRestore), true, !three},
       {"锁定", "锁定摘要列", run(&frmGrmxBook::rLock), three, true},
       {"凭证", "联查凭证", run(&frmGrmxBook::rDrillPZ)},
       {"总账", "联查总账", run(&frmGrmxBook::rDrillZZ), true, true},
       {"帮助", "帮助", run(&frmGrmxBook::rHelp)},
       {"退出", "退出", run(&frmGrmxBook::rExit)}},
      [this] { return running_; });
  cboStyle = new QComboBox(this);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  toolbar_->addWidget(cboStyle);
}

void frmGrmxBook::rLock() {
  if (running_ || book_ != GrMxzBook::ThreeColumn) return;
  // The columns up to the summary stay in view while the figures scroll.
  auto* frozen = kvGrdDis_->findChild<books::FrozenColumns*>();
  if (!frozen) frozen = new books::FrozenColumns(kvGrdDis_);
  locked_ = !locked_;
  frozen->SetCount(locked_ ? grmxz::kDigest + 1 : 0);
  if (QAction* a = toolbar_->findChild<QAction*>(QStringLiteral("锁定"))) {
    a->setCheckable(true);
    a->setChecked(locked_);
  }
}

frmGrmxBook::~frmGrmxBook() {
  OpenWindows().removeAll(QPointer<frmGrmxBook>(this));
  OpenWindows().removeAll(QPointer<frmGrmxBook>());
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

frmGrmxBook* frmGrmxBook::OpenWindow(GrMxzBook book) {
  for (const QPointer<frmGrmxBook>& w : OpenWindows())
    if (w && w->Book() == book) return w;
  return nullptr;
}

void frmGrmxBook::Layout(bool defaults) {
  const QString style =
      cboStyle->currentText().isEmpty() ? QStringLiteral("金额式") : cboStyle->currentText();
  GrMxzGridInput in;
  in.book = book_;
  in.style = style;
  in.chinese = env_.Language() == 1;
  QList<qint16> saved;
  if (!defaults && env_.LoadColWidths(FuncIdOf(book_), static_cast<int>(books::BookFormatOf(style)), saved))
    for (qint16 px : saved) in.saved << px * books::kTwipsPerPixel;
  const mdlBmXm::PrnGridLayout layout = InitGrMxzGrid(in);
  model_->SetLayout(layout);
  // The screen font is wider than the print's: a default date column
  // still shows a whole date.
  QHash<int, int> least;
  if (in.saved.isEmpty())
    least.insert(grmxz::kDate, kvGrdDis_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 12);
  books::ApplyGridWidths(kvGrdDis_, layout, least);
  styleShown_ = style;
}

void frmGrmxBook::SaveWidths() {
  if (styleShown_.isEmpty()) return;
  books::SaveViewWidths(env_, FuncIdOf(book_), static_cast<int>(books::BookFormatOf(styleShown_)), kvGrdDis_,
                        grmxz::kColumns);
}

QList<int> frmGrmxBook::WidthsTwips() const { return books::GridWidthsTwips(kvGrdDis_, grmxz::kColumns); }

void frmGrmxBook::ApplyFormat(const QString& text) {
  const int i = cboStyle->findText(text.trimmed());
  if (i >= 0) cboStyle->setCurrentIndex(i);
}

// The pickers and captions show the accepted condition.
void frmGrmxBook::ShowChoice() {
  const GrMxzCheck& c = cond_->Accepted();
  if (cboKm) {
    cboKm->setCurrentIndex(cond_->cbokm->currentIndex());
    cboKm->setToolTip(cboKm->currentText());
  }
  if (cboBm) cboBm->setText(c.deptName);
  if (cboPerson) cboPerson->setText(c.personName);
  lblDate_->setText(QStringLiteral("月份：") + cond_->cboMonthStart->currentText() + QLatin1Char('-') +
                    cond_->cboMonthEnd->currentText());
  if (book_ != GrMxzBook::ByPerson) LedgerEnvWidgets::ShowKmUnits(env_, c.query.account, lblsl_, lblwb_);
}

books::BookResult frmGrmxBook::Query() {
  if (running_) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  const GrMxzQuery q = cond_->Accepted().query;
  SaveWidths();
  const QString keep = cboStyle->currentText();
  cboStyle->blockSignals(true);
  cboStyle->clear();
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle, book_ == GrMxzBook::ByPerson ? QString() : q.account);
  cboStyle->setCurrentIndex(qMax(0, cboStyle->findText(keep.isEmpty() ? QStringLiteral("金额式") : keep)));
  cboStyle->blockSignals(false);
  Layout(false);
  ShowChoice();
  running_ = true;
  stop_ = false;
  lblInfo->setText(QStringLiteral("正在准备相关数据，请稍候 ..."));
  cmdStop_->show();
  for (QWidget* w :
       {static_cast<QWidget*>(cboKm), static_cast<QWidget*>(cboBm), static_cast<QWidget*>(cboPerson)})
    if (w) w->setEnabled(false);
  GrMxzModel::Sink sink(*model_);
  sink.keepGoing = [this] {
    QApplication::processEvents();
    return !stop_;
  };
  const books::BookResult r = RunGrMxz(env_.Conn(), q, sink, [this](qint64 rows) {
    lblInfo->setText(QStringLiteral("正在处理:已读 %1 行").arg(rows));
    QApplication::processEvents();
    return !stop_;
  });
  running_ = false;
  cmdStop_->hide();
  for (QWidget* w :
       {static_cast<QWidget*>(cboKm), static_cast<QWidget*>(cboBm), static_cast<QWidget*>(cboPerson)})
    if (w) w->setEnabled(true);
  lblInfo->clear();
  books::TellRunEnd(this, lblInfo, r.status, r.message, QStringLiteral("账簿"));
  if (model_->rowCount() > 0) kvGrdDis_->selectRow(0);
  books::CloseIfPutOff(this, closeAfterRun_);
  return r;
}

void frmGrmxBook::Rechoose() {
  if (running_) return;
  const GrMxzCheck before = cond_->Accepted();
  const int beforeKm = cond_->cbokm ? cond_->cbokm->currentIndex() : -1;
  if (cboKm) cond_->cbokm->setCurrentIndex(cboKm->currentIndex());
  if (cboBm) cond_->txtDept->setText(cboBm->text());
  if (cboPerson) cond_->txtPerson->setText(cboPerson->text());
  // A department changed in the three-column window takes its first person.
  if (book_ == GrMxzBook::ThreeColumn && cboBm->text().trimmed() != before.deptName) {
    const QString dept = env_.FindBm(cboBm->text().trimmed(), 0);
    const QString first =
        dept.isEmpty()
            ? QString()
            : env_.Conn()
                  .Scalar(QStringLiteral("SELECT cPersonName FROM Person WHERE cDepCode = ? ORDER BY "
                                         "cPersonCode LIMIT 1"),
                          {dept})
                  .toString();
    cond_->txtPerson->setText(first);
  }
  if (cond_->Confirm()) {
    Query();
    return;
  }
  // A refused choice leaves the book as it was shown.
  if (cond_->cbokm) cond_->cbokm->setCurrentIndex(beforeKm);
  if (cond_->txtDept) cond_->txtDept->setText(before.deptName);
  if (cond_->txtPerson) cond_->txtPerson->setText(before.personName);
  ShowChoice();
}

void frmGrmxBook::AskConditions() {
  if (running_) return;
  const GrMxzCheck before = cond_->Accepted();
  if (cond_->exec() == QDialog::Accepted) {
    Query();
    return;
  }
  // 取消 leaves the boxes as the shown book has them.
  QVariantMap back{{QStringLiteral("SelKmCode"), before.query.account},
                   {QStringLiteral("m1"), before.query.m1},
                   {QStringLiteral("m2"), before.query.m2},
                   {QStringLiteral("Include"), before.query.includeUnposted}};
  if (cond_->txtDept) back.insert(QStringLiteral("SelBmCode"), before.query.dept);
  if (cond_->txtPerson) back.insert(QStringLiteral("SelGrCode"), before.query.person);
  cond_->SetFrom(back);
}

bool frmGrmxBook::DrillVoucher() {
  const QModelIndex current = kvGrdDis_->currentIndex();
  if (!current.isValid() || running_) return false;
  const books::BookRow row = model_->Row(current.row());
  if (row.kind != books::RowKind::Line || row.period < 1) return false;
  LedgerWindows::VoucherKeys keys;
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(keys, reporter, this);
}

QVariantMap frmGrmxBook::DrillBalance() {
  if (running_) return {};
  const GrMxzQuery& q = cond_->Accepted().query;
  QVariantMap args{{QStringLiteral("m1"), qMax(1, q.m1)},
                   {QStringLiteral("m2"), q.m2},
                   {QStringLiteral("Include"), q.includeUnposted},
                   {QStringLiteral("bookFormat"), cboStyle->currentText()}};
  if (book_ != GrMxzBook::ByPerson) args.insert(QStringLiteral("SelKmCode"), q.account);
  if (book_ != GrMxzBook::ByAccount) args.insert(QStringLiteral("SelBmCode"), q.dept);
  if (book_ == GrMxzBook::ByPerson || book_ == GrMxzBook::ThreeColumn)
    args.insert(QStringLiteral("SelGrCode"), q.person);
  WidgetReporter reporter(this);
  LedgerWindows::Open(BalanceOf(book_), args, reporter, this);
  return args;
}

bool frmGrmxBook::Print(bool preview, TablePrintControl* ctl) {
  if (running_ || model_->rowCount() == 0) return false;
  const GrMxzCheck& c = cond_->Accepted();
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHeader"), lblheader_->text())
      .With(QStringLiteral("lblDate"), lblDate_->text().section(QStringLiteral("："), 1))
      .With(QStringLiteral("lblsl"), lblsl_->text(), lblsl_->isVisible())
      .With(QStringLiteral("lblwb"), lblwb_->text(), lblwb_->isVisible());
  mdlBmXmPrint::PrintArgs args;
  if (book_ != GrMxzBook::ByPerson) args.account = c.query.account;
  if (book_ != GrMxzBook::ByAccount) args.dept = c.deptName;
  if (book_ == GrMxzBook::ByPerson || book_ == GrMxzBook::ThreeColumn) args.person = c.personName;
  args.lastRepeat = grmxz::kDigest;
  return books::PrintGrid(env_, *model_, WidthsTwips(), PrintKeyOf(book_), texts, cboStyle->currentText(),
                          preview, args, ctl);
}

void frmGrmxBook::DataOut(IPrintUi* ui) {
  if (running_ || model_->rowCount() == 0) return;
  using namespace grmxz;
  books::DataOutGrid(
      *model_, WidthsTwips(),
      books::OutTypes(kColumns, {kPrice, kRate, kDebitQty, kDebitFc, kDebitAmt, kCreditQty, kCreditFc,
                                 kCreditAmt, kBalQty, kBalPrice, kBalFc, kBalRate, kBalAmt}),
      books::BookFormatOf(cboStyle->currentText()) == books::BookFormat::Amount, ui);
}

void frmGrmxBook::rSetup() {
  if (running_) return;
  TablePrintControl ctl;
  mdlBmXmPrint::PrnSetup(env_, ctl, PrintKeyOf(book_), cboStyle->currentText());
}

bool frmGrmxBook::FindKeys(const QString& dept, const QString& person, const QString& account) {
  auto cell = [this](int r, int c) { return model_->Cell(r, c); };
  const int row = !account.isEmpty()
                      ? FindRow(model_->rowCount(), cell, account, grmxz::kCode)
                      : FindRow(model_->rowCount(), cell, dept, grmxz::kDeptCode, person, grmxz::kPersonCode);
  if (row < 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有符合条件的记录！"), ZwMain::kCaptionInfo,
                   this);
    return false;
  }
  kvGrdDis_->selectRow(row);
  kvGrdDis_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
  kvGrdDis_->setFocus();
  return true;
}

void frmGrmxBook::rFind() {
  if (running_ || model_->rowCount() == 0 || book_ == GrMxzBook::ThreeColumn) return;
  if (book_ == GrMxzBook::ByPerson) {
    frmGrFind dlg(env_, frmGrFind::Mode::Account, this);
    if (dlg.exec() == QDialog::Accepted) FindKeys({}, {}, dlg.FindAccount());
    return;
  }
  frmGrFind dlg(env_,
                book_ == GrMxzBook::ByAccount ? frmGrFind::Mode::DeptAndPerson : frmGrFind::Mode::PersonOnly,
                this);
  if (dlg.exec() != QDialog::Accepted) return;
  FindKeys(dlg.FindDept(), dlg.FindPerson());
}

void frmGrmxBook::rCode() {
  using namespace grmxz;
  if (running_ || book_ != GrMxzBook::ByPerson) return;
  const int from = kvGrdDis_->isColumnHidden(kName) ? kNameEngl : kName;
  const int to = from == kName ? kNameEngl : kName;
  const int width = kvGrdDis_->columnWidth(from);
  kvGrdDis_->setColumnHidden(from, true);
  kvGrdDis_->setColumnHidden(to, false);
  kvGrdDis_->setColumnWidth(to, width);
}

void frmGrmxBook::rDigest() {
  if (running_) return;
  books::frmDigestOpt dlg(env_, DigestBookOf(book_), model_->Style().base.tails.get(), this);
  if (dlg.exec() == QDialog::Accepted)
    model_->SetDigestTails(books::DigestTails::WithOptions(env_, dlg.Options()));
}

QStringList frmGrmxBook::MenuKeywords() const {
  QStringList keys{QStringLiteral("setup"),   QStringLiteral("print"), QStringLiteral("preview"),
                   QStringLiteral("dataout"), QStringLiteral("se1"),   QStringLiteral("search")};
  if (book_ != GrMxzBook::ThreeColumn) keys << QStringLiteral("find");
  keys << QStringLiteral("se5");
  if (book_ == GrMxzBook::ByPerson) keys << QStringLiteral("code");
  if (book_ == GrMxzBook::ThreeColumn) keys << QStringLiteral("lock");
  if (book_ != GrMxzBook::ByDept) keys << QStringLiteral("restore") << QStringLiteral("se8");
  keys << QStringLiteral("drillzz") << QStringLiteral("drillpz") << QStringLiteral("se9")
       << QStringLiteral("help");
  return keys;
}

void frmGrmxBook::ShowMenu() {
  // No command while the book is filled, the menu's neither.
  if (running_) return;
  rMenu::ShowRightMenu(MenuKeywords(), {}, this);
}

bool frmGrmxBook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmGrmxBook::rHelp() {
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"),
                 ZwMain::kCaptionInfo, this);
}

void frmGrmxBook::rExit() { ZwMain::CloseWindow(this); }

void frmGrmxBook::closeEvent(QCloseEvent* e) {
  if (books::PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  SaveWidths();
  QWidget::closeEvent(e);
}

}  // namespace individual
