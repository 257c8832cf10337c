// The department detail-ledger windows; see frmBmMxzBook.h.
#include "dept/ui/frmBmMxzBook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "bookframe/LedgerWindows.h"
#include "bookframe/RowSeek.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"

namespace dept {

namespace {

const char* WindowName(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount: return "frmBmKmMXZ";
    case DeptDetailBook::ByDept: return "frmBmMxz";
    default: break;
  }
  return "frmBmSLMxz";
}

books::KeyedDetailFrame::Keys KeysOf(DeptDetailBook book) {
  using namespace bmmxz;
  return {.windowName = QLatin1String(WindowName(book)),
          .title = TitleOf(book),
          .head = QStringLiteral("部门明细账"),
          .widthId = FuncIdOf(book),
          .printKey = PrintKeyOf(book),
          .voucherFunc = FuncIdOf(book),
          .cols = {kColumns, kName, kNameEngl, kDigest, kFigures},
          .menu = QStringLiteral(
              "setup print preview dataout se1 search find se5 code restore se8 drillpz drillzz se9 help")};
}

constexpr unsigned kByAccount = books::BookBits(DeptDetailBook::ByAccount);
constexpr unsigned kByDept = books::BookBits(DeptDetailBook::ByDept);
constexpr unsigned kThree = books::BookBits(DeptDetailBook::ThreeColumn);

// 定位 seeks a department row by account and an account row by department;
// the three-column book has one pair and no 定位 but 锁定, which adds the
// columns up to the digest to month, day and voucher. 转换 is the
// department book's, whose rows name their accounts. The account picker
// is the books' with an account, the department one those with one
// department.
const frmBmMxzBook::Description kLook{
    .tools = {{"设置 打印 预览 输出|查询 定位 摘要 转换|锁定 还原|凭证 总账|帮助 退出"}},
    .hidden = {{"锁定", ~kThree}, {"定位", kThree}, {"转换", ~kByDept}},
    .frozen = {{bmmxz::kVoucher + 1, bmmxz::kDigest + 1, kThree}},
    .pickers = {{"cboKm", "科目", nullptr, &frmBmMxzCon::CboKm, nullptr, nullptr, ~kByDept},
                {"RefGridBm", "部门", nullptr, nullptr, &frmBmMxzCon::txtBm, &DeptDetailCheck::deptName,
                 ~kByAccount}}};
}  // namespace

frmBmMxzBook::frmBmMxzBook(LedgerEnv& env, std::unique_ptr<frmBmMxzCon> cond, const QString& funcId,
                           QWidget* parent)
    : KeyedDetailBook(
          env, kLook, KeysOf(cond->Book()),
          new DeptDetailModel(DeptStyleOf(env, cond->Book()), bmmxz::kColumns, DeptDetailCell),
          // The grid of the book's function id in the login year.
          books::GridOfInput(BmMxzGridInput{{}, FuncIdOf(cond->Book()), {}, env.LoginDate().Year, {}},
                             InitBmMxzGrid),
          funcId, parent, std::move(cond)) {}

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
  const DeptDetailQuery q = cond_->Accepted().query;
  return FillBook(
      book_ == DeptDetailBook::ByDept ? QString() : q.account,
      [this, &q] {
        KeyLabel()->setText(Caption());
        ShowMonthRange(q.m1, q.m2);
        if (book_ != DeptDetailBook::ByDept) ShowUnits(q.account);
      },
      [this, &q](books::BookSink& sink, const std::function<bool(qint64)>& progress) {
        return RunDeptDetail(Env().Conn(), q, sink, progress);
      });
}

QVariantMap frmBmMxzBook::DrillGeneral() {
  if (Running() || Model().rowCount() == 0) return {};
  const DeptDetailQuery& q = cond_->Accepted().query;
  QVariantMap args = GeneralArgs(q.m1, q.m2, q.includeUnposted);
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

void frmBmMxzBook::rFind() {
  if (Running() || Model().rowCount() == 0 || book_ == DeptDetailBook::ThreeColumn) return;
  if (book_ == DeptDetailBook::ByAccount)
    SeekRow(RowSeek::kDepartment, bmmxz::kDeptCode);
  else
    SeekRow(RowSeek::kAccount, bmmxz::kCode);
}

}  // namespace dept
