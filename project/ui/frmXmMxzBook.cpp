// The project detail-ledger windows; see frmXmMxzBook.h.
#include "project/ui/frmXmMxzBook.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>

#include "bookframe/LedgerWindows.h"
#include "bookframe/RowSeek.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "project/XmDrill.h"
#include "project/XmMxzCells.h"

namespace project {

namespace {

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

dept::DetailLedgerFrame::Keys KeysOf(XmMxzBook book) {
  dept::DetailLedgerFrame::Keys k;
  k.windowName = QLatin1String(WindowName(book));
  k.title = TitleOf(book);
  k.head = QStringLiteral("项目明细账");
  k.widthId = WidthIdOf(book);
  k.printKey = PrintKeyOf(book);
  k.voucherFunc = QStringLiteral("GL0205");
  k.columns = xmmxz::kColumns;
  k.nameCol = xmmxz::kName;
  k.nameEnglCol = xmmxz::kNameEngl;
  k.digestCol = xmmxz::kDigest2;
  return k;
}

dept::DeptDetailModel* MakeModel(LedgerEnv& env, XmMxzBook book) {
  const XmCellStyle style = XmStyleOf(env, book);
  const bool amountsOnly = style.amountsOnlyTotal;
  return new dept::DeptDetailModel(
      style.cells, xmmxz::kColumns, [amountsOnly](const books::BookRow& row, int col, const dept::DeptCellStyle& cells) {
        return XmMxzCell(row, col, cells, amountsOnly);
      });
}

}  // namespace

frmXmMxzBook::frmXmMxzBook(LedgerEnv& env, std::unique_ptr<frmXmMxzCon> cond, const QString& funcId, QWidget* parent)
    : DetailLedgerFrame(env, KeysOf(cond->Book()), MakeModel(env, cond->Book()),
                        [book = cond->Book(), &env, this](const QString& style, const QList<int>& saved) {
                          XmMxzGridInput in;
                          in.book = book;
                          in.style = style;
                          in.year = env.LoginDate().Year;
                          in.saved = saved;
                          mdlBmXm::PrnGridLayout layout = InitXmMxzGrid(in);
                          if (book == XmMxzBook::ThreeColumn) layout.frozenCols = locked_ ? 12 : 11;
                          return layout;
                        },
                        parent),
      book_(cond->Book()),
      cond_(std::move(cond)),
      funcId_(funcId) {
  // 定位 seeks an account row (项目明细账) or a project row; the three-column
  // book has one pair and no 定位 but 锁定. 转换 is 项目明细账's, whose rows
  // name their accounts.
  const bool three = book_ == XmMxzBook::ThreeColumn;
  const bool names = book_ == XmMxzBook::ByProject;
  AddButtons({
      {"设置", "打印设置", [this] { rSetup(); }, true, false},
      {"打印", "打印", [this] { rPrint(); }, true, false},
      {"预览", "打印预览", [this] { rPreview(); }, true, false},
      {"输出", "数据输出", [this] { rDataOut(); }, true, true},
      {"查询", "查询", [this] { rSearch(); }, true, false},
      {"定位", "定位", [this] { rFind(); }, !three, false},
      {"摘要", "摘要选择", [this] { DigestOptions(); }, true, true},
      {"转换", "中英文科目转换", [this] { rCode(); }, names, false},
      {"锁定", "锁定摘要列", [this] { rLock(); }, three, false},
      {"还原", "还原默认列宽", [this] { rRestore(); }, true, true},
      {"凭证", "联查凭证", [this] { rDrillPZ(); }, true, false},
      {"总账", "联查总账", [this] { rDrillZZ(); }, true, true},
      {"帮助", "帮助", [this] { rHelp(); }, true, false},
      {"退出", "退出", [this] { rExit(); }, true, false},
  });
  if (QAction* lock = Toolbar()->findChild<QAction*>(QStringLiteral("锁定"))) lock->setCheckable(true);
  if (names)
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] { SwitchNames(); });
  auto caption = [this](const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    AddInfo(label);
  };
  if (book_ != XmMxzBook::ByProject) {
    cboKm = new QComboBox(this);
    cboKm->setObjectName(QStringLiteral("cboKm"));
    connect(cboKm, &QComboBox::activated, this, [this] { Rechoose(); });
    caption(QStringLiteral("lblKM"), QStringLiteral("科目"));
    AddInfo(cboKm);
  }
  auto box = [this](const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaximumWidth(160);
    connect(edit, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
    return edit;
  };
  if (book_ == XmMxzBook::ByProject || three) {
    RefGridXm = box(QStringLiteral("RefGridXm"));
    caption(QStringLiteral("lblXm"), QStringLiteral("项目"));
    AddInfo(RefGridXm);
  }
  if (book_ == XmMxzBook::ByProject) {
    RefGridBm = box(QStringLiteral("RefGridBm"));
    caption(QStringLiteral("lblBm"), QStringLiteral("部门"));
    AddInfo(RefGridBm);
  }
  if (book_ == XmMxzBook::Category) {
    caption(QStringLiteral("lblFL"), QStringLiteral("分类"));
    KeyLabel()->setObjectName(QStringLiteral("lblFLName"));
  }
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

QList<QWidget*> frmXmMxzBook::BusyWidgets() const {
  QList<QWidget*> busy;
  for (QWidget* w : {static_cast<QWidget*>(cboKm), static_cast<QWidget*>(RefGridXm), static_cast<QWidget*>(RefGridBm)})
    if (w) busy << w;
  return busy;
}

books::BookResult frmXmMxzBook::Query() {
  if (Running()) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  const XmMxzCheck& accepted = cond_->Accepted();
  const XmMxzQuery q = accepted.query;
  RefillFormats(book_ == XmMxzBook::ByProject ? QString() : q.account);
  // The category ledger names its category; the others show their account,
  // project and department in their own boxes.
  KeyLabel()->setText(book_ == XmMxzBook::Category ? accepted.categoryName : QString());
  if (cboKm) {
    cboKm->clear();
    for (int i = 0; i < cond_->CboKm->count(); ++i) cboKm->addItem(cond_->CboKm->itemText(i));
    cboKm->setCurrentIndex(cond_->CboKm->currentIndex());
    cboKm->setToolTip(cboKm->currentText());
  }
  if (RefGridXm) RefGridXm->setText(accepted.projectName);
  if (RefGridBm) RefGridBm->setText(accepted.deptName);
  MonthLabel()->setText(QStringLiteral("月份:") + Env().Periods().MonthText(q.m1 - 1) + QLatin1Char('-') +
                        Env().Periods().MonthText(q.m2 - 1));
  if (book_ != XmMxzBook::ByProject) {
    LedgerEnvWidgets::ShowKmUnits(Env(), q.account, QuantityLabel(), ForeignLabel());
  } else {
    QuantityLabel()->hide();
    ForeignLabel()->hide();
  }
  return RunIntoGrid([this, &q](books::BookSink& sink, const std::function<bool(qint64)>& progress) {
    return RunXmMxz(Env().Conn(), q, sink, progress);
  });
}

void frmXmMxzBook::Rechoose() {
  if (Running()) return;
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
  if (Running()) return;
  if (RefGridXm) cond_->txtXm->setText(RefGridXm->text());
  if (RefGridBm) cond_->txtBm->setText(RefGridBm->text());
  if (cond_->exec() == QDialog::Accepted) Query();
}

void frmXmMxzBook::Lock() {
  if (Running() || book_ != XmMxzBook::ThreeColumn) return;
  locked_ = !locked_;
  if (QAction* a = Toolbar()->findChild<QAction*>(QStringLiteral("锁定"))) a->setChecked(locked_);
  mdlBmXm::PrnGridLayout layout = Model().Layout();
  layout.frozenCols = locked_ ? 12 : 11;
  SetLayout(layout);
}

QVariantMap frmXmMxzBook::DrillGeneral() {
  if (Running() || Model().rowCount() == 0) return {};
  const XmMxzQuery& q = cond_->Accepted().query;
  XmDrill::Conds c;
  c.itemClass = q.itemClass;
  c.m1 = q.m1;
  c.m2 = q.m2;
  c.include = q.includeUnposted;
  c.format = cboStyle->currentText();
  XmDrill::Target target = XmDrill::Target::XmKmZZ;
  switch (book_) {
    case XmMxzBook::ByProject:
      target = XmDrill::Target::XmZZ;
      c.project = q.project;
      c.dept = q.dept;
      c.accounts = q.accounts;
      break;
    case XmMxzBook::ThreeColumn:
      target = XmDrill::Target::XmSLZZ;
      c.project = q.project;
      c.account = q.account;
      break;
    case XmMxzBook::Category:
      target = XmDrill::Target::XmFLZZ;
      c.category = q.category;
      c.account = q.account;
      break;
    default:
      c.account = q.account;
      c.projects = q.projects;
      break;
  }
  // Through the router: the general ledger takes its own function at the
  // gate (refused as its menu item is) and holds it while it is open.
  WidgetReporter reporter(this);
  XmDrill::Drill(Env(), target, c, mdlDrillDownZzMxz::WindowServices(), reporter, this);
  return XmDrill::Args(Env(), target, c);
}

mdlBmXmPrint::PrintArgs frmXmMxzBook::PrintArguments() const {
  const XmMxzCheck& c = cond_->Accepted();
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
  return args;
}

QList<int> frmXmMxzBook::ExportTypes() const { return XmMxzExportTypes(); }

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

void frmXmMxzBook::rFind() {
  if (Running() || Model().rowCount() == 0 || book_ == XmMxzBook::ThreeColumn) return;
  frmQuickSeekRow seek(&Env(), this);
  seek.SetForm = this;
  seek.Kvgrd = Grid();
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

}  // namespace project
