// The department detail-ledger windows; see frmBmMxzBook.h.
#include "dept/ui/frmBmMxzBook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>

#include "bookframe/LedgerWindows.h"
#include "bookframe/RowSeek.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"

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

DetailLedgerFrame::Keys KeysOf(DeptDetailBook book) {
  DetailLedgerFrame::Keys k;
  k.windowName = QLatin1String(WindowName(book));
  k.title = TitleOf(book);
  k.head = QStringLiteral("部门明细账");
  k.widthId = FuncIdOf(book);
  k.printKey = PrintKeyOf(book);
  k.voucherFunc = FuncIdOf(book);
  k.columns = bmmxz::kColumns;
  k.nameCol = bmmxz::kName;
  k.nameEnglCol = bmmxz::kNameEngl;
  k.digestCol = bmmxz::kDigest;
  return k;
}
}  // namespace

frmBmMxzBook::frmBmMxzBook(LedgerEnv& env, std::unique_ptr<frmBmMxzCon> cond, const QString& funcId, QWidget* parent)
    : DetailLedgerFrame(env, KeysOf(cond->Book()), new DeptDetailModel(DeptStyleOf(env, cond->Book())),
                        [book = cond->Book(), &env](const QString& style, const QList<int>& saved) {
                          BmMxzGridInput in;
                          in.funcId = FuncIdOf(book);
                          in.style = style;
                          in.year = env.LoginDate().Year;
                          in.saved = saved;
                          return InitBmMxzGrid(in);
                        },
                        parent),
      book_(cond->Book()),
      cond_(std::move(cond)),
      funcId_(funcId) {
  cond_->MeUsedFlag = true;
  // 定位 seeks a department row by account and an account row by
  // department; the three-column book has one pair and no 定位. 转换 is the
  // department book's, whose rows name their accounts.
  const bool seek = book_ != DeptDetailBook::ThreeColumn;
  const bool names = book_ == DeptDetailBook::ByDept;
  AddButtons({
      {"设置", "打印设置", [this] { rSetup(); }, true, false},
      {"打印", "打印", [this] { rPrint(); }, true, false},
      {"预览", "打印预览", [this] { rPreview(); }, true, false},
      {"输出", "数据输出", [this] { rDataOut(); }, true, true},
      {"查询", "查询", [this] { rSearch(); }, true, false},
      {"定位", "定位", [this] { rFind(); }, seek, false},
      {"摘要", "摘要选择", [this] { DigestOptions(); }, true, !names},
      {"转换", "中英文科目转换", [this] { rCode(); }, names, true},
      {"锁定", "锁定摘要列", [this] { rLock(); }, !seek, false},
      {"还原", "还原默认列宽", [this] { rRestore(); }, true, true},
      {"凭证", "联查凭证", [this] { rDrillPZ(); }, true, false},
      {"总账", "联查总账", [this] { rDrillZZ(); }, true, true},
      {"帮助", "帮助", [this] { rHelp(); }, true, false},
      {"退出", "退出", [this] { rExit(); }, true, false},
  });
  // Month, day and voucher of the three-column book stay in view; 锁定 adds
  // the columns up to the digest.
  if (book_ == DeptDetailBook::ThreeColumn) FreezeColumns(bmmxz::kVoucher + 1, bmmxz::kDigest + 1);
  if (names)
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] { SwitchNames(); });
  if (book_ != DeptDetailBook::ByDept) {
    cboKm = new QComboBox(this);
    cboKm->setObjectName(QStringLiteral("cboKm"));
    for (int i = 0; i < cond_->CboKm->count(); ++i) cboKm->addItem(cond_->CboKm->itemText(i));
    connect(cboKm, &QComboBox::activated, this, [this] { Rechoose(); });
    AddInfo(new QLabel(QStringLiteral("科目"), this));
    AddInfo(cboKm);
  }
  if (book_ != DeptDetailBook::ByAccount) {
    RefGridBm = new QLineEdit(this);
    RefGridBm->setObjectName(QStringLiteral("RefGridBm"));
    RefGridBm->setMaximumWidth(160);
    connect(RefGridBm, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
    AddInfo(new QLabel(QStringLiteral("部门"), this));
    AddInfo(RefGridBm);
  }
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
  const QString account = Env().GetKmName(c.query.account);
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

books::BookResult frmBmMxzBook::Query() {
  if (Running()) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  const DeptDetailQuery q = cond_->Accepted().query;
  RefillFormats(book_ == DeptDetailBook::ByDept ? QString() : q.account);
  KeyLabel()->setText(Caption());
  if (cboKm) {
    cboKm->setCurrentIndex(cond_->CboKm->currentIndex());
    cboKm->setToolTip(cboKm->currentText());
  }
  if (RefGridBm) RefGridBm->setText(cond_->Accepted().deptName);
  MonthLabel()->setText(QStringLiteral("月份:") + Env().Periods().MonthText(q.m1 - 1) + QLatin1Char('-') +
                        Env().Periods().MonthText(q.m2 - 1));
  if (book_ != DeptDetailBook::ByDept) LedgerEnvWidgets::ShowKmUnits(Env(), q.account, QuantityLabel(), ForeignLabel());
  return RunIntoGrid([this, &q](books::BookSink& sink, const std::function<bool(qint64)>& progress) {
    return RunDeptDetail(Env().Conn(), q, sink, progress);
  });
}

void frmBmMxzBook::Rechoose() {
  if (Running()) return;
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
  if (Running()) return;
  if (cond_->exec() == QDialog::Accepted) Query();
}

QVariantMap frmBmMxzBook::DrillGeneral() {
  if (Running() || Model().rowCount() == 0) return {};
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
  // Through the router: the general ledger takes its own function at the
  // gate (refused as its menu item is) and holds it while it is open.
  namespace drill = mdlDrillDownZzMxz;
  drill::DrillTarget target = drill::BmSLZZ();
  QString procedure = QStringLiteral("DrillBmSLZZ");
  if (book_ == DeptDetailBook::ByAccount) {
    target = drill::BmKmZZ();
    procedure = QStringLiteral("DrillBmKmZZ");
  } else if (book_ == DeptDetailBook::ByDept) {
    target = drill::BmBmZZ();
    procedure = QStringLiteral("DrillBmBmZZ");
  }
  WidgetReporter reporter(this);
  drill::Drill(target, procedure, args, drill::WindowServices(), reporter, this);
  return args;
}

mdlBmXmPrint::PrintArgs frmBmMxzBook::PrintArguments() const {
  const DeptDetailCheck& c = cond_->Accepted();
  mdlBmXmPrint::PrintArgs args;
  args.account = c.query.account;
  // By account the header names the department range as the window shows
  // it; the other books name their department by code.
  args.dept = book_ == DeptDetailBook::ByAccount
                  ? (c.dept1Name.isEmpty() && c.dept2Name.isEmpty() ? QString()
                                                                      : c.dept1Name + QStringLiteral(" - ") + c.dept2Name)
                  : c.query.dept;
  return args;
}

QList<int> frmBmMxzBook::ExportTypes() const {
  // Unit prices, rates and quantities as numbers, foreign amounts and
  // amounts as money, the rest as text.
  QList<int> types;
  for (int c = 0; c < bmmxz::kColumns; ++c) {
    using namespace bmmxz;
    const bool number = c == kPrice || c == kRate || c == kDebitQty || c == kCreditQty || c == kBalQty ||
                        c == kBalPrice || c == kBalRate;
    const bool money = c == kDebitFc || c == kDebitAmt || c == kCreditFc || c == kCreditAmt || c == kBalFc ||
                       c == kBalAmt;
    types << (number ? 7 : money ? 5 : 10);
  }
  return types;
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

void frmBmMxzBook::rFind() {
  if (Running() || Model().rowCount() == 0 || book_ == DeptDetailBook::ThreeColumn) return;
  frmQuickSeekRow seek(&Env(), this);
  seek.SetForm = this;
  seek.Kvgrd = Grid();
  seek.iType = book_ == DeptDetailBook::ByAccount ? RowSeek::kDepartment : RowSeek::kAccount;
  seek.iLine = book_ == DeptDetailBook::ByAccount ? bmmxz::kDeptCode : bmmxz::kCode;
  seek.exec();
}

}  // namespace dept
