// The department detail-ledger windows; see frmBmMxzBook.h.
#include "dept/ui/frmBmMxzBook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "bookframe/RowSeek.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "books/ui/KeyedBookOpen.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "outside/LedgerEnv.h"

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
using Q = DeptDetailQuery;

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
                 ~kByAccount}},
    .run = RunDeptDetail,
    .everyFormat = kByDept,
    // 总账 hands over the account (with its box's position), the
    // department or the department range.
    .drillArgs = {{"SelKmCode", &Q::account, nullptr, ~kByDept},
                  {"cboKmListIndex", nullptr, &frmBmMxzCon::CboKm, ~kByDept},
                  {"SelBmCode", &Q::dept, nullptr, ~kByAccount},
                  {"sBm1", &Q::dept1, nullptr, kByAccount},
                  {"sBm2", &Q::dept2, nullptr, kByAccount}},
    .drills = {{mdlDrillDownZzMxz::BmKmZZ, "DrillBmKmZZ", nullptr, kByAccount},
               {mdlDrillDownZzMxz::BmBmZZ, "DrillBmBmZZ", nullptr, kByDept},
               {mdlDrillDownZzMxz::BmSLZZ, "DrillBmSLZZ"}},
    .printArgs = {{&mdlBmXmPrint::PrintArgs::account, &Q::account},
                  {&mdlBmXmPrint::PrintArgs::dept, &Q::dept, nullptr, ~kByAccount}},
    .seeks = {{RowSeek::kDepartment, bmmxz::kDeptCode, nullptr, kByAccount},
              {RowSeek::kAccount, bmmxz::kCode, nullptr, kByDept}}};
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

QString frmBmMxzBook::KeyCaption(const DeptDetailCheck& c) const {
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

void frmBmMxzBook::MorePrintArgs(const DeptDetailCheck& c, mdlBmXmPrint::PrintArgs& args) const {
  // By account the header names the department range as the window shows
  // it; the other books name their department by code.
  if (book_ == DeptDetailBook::ByAccount)
    args.dept = c.dept1Name.isEmpty() && c.dept2Name.isEmpty()
                    ? QString()
                    : c.dept1Name + QStringLiteral(" - ") + c.dept2Name;
}

void RegisterDeptDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::KeyedDetailOpener<frmBmMxzBook, frmBmMxzCon, DeptDetailBook>{
      .books = {DeptDetailBook::ByAccount, DeptDetailBook::ByDept, DeptDetailBook::ThreeColumn},
      .title = TitleOf,
      .drillKeys = {QStringLiteral("SelKmCode"), QStringLiteral("SelBmCode")},
      .funcId = FuncIdOf}
      .Register(env, place);
  books::RegisterBatchPrint<frmBmSLMxzPrn>(TitleOf(DeptDetailBook::Batch), env);
}

}  // namespace dept
