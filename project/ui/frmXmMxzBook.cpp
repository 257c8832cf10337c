// The project detail-ledger windows; see frmXmMxzBook.h.
#include "project/ui/frmXmMxzBook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "bookframe/LedgerWindows.h"
#include "bookframe/RowSeek.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/KeyedBookOpen.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "project/XmDrill.h"
#include "project/XmMxzCells.h"
#include "project/ui/frmXmMxzOpen.h"
#include "project/ui/frmXmSLMxzPrn.h"

namespace project {

namespace {

const char* WindowName(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return "frmXmMxz";
    case XmMxzBook::ByAccount: return "frmXmKmMxz";
    case XmMxzBook::Category: return "frmXmFLMxz";
    default: break;
  }
  return "frmXmSLMxz";
}

books::KeyedDetailFrame::Keys KeysOf(XmMxzBook book) {
  using namespace xmmxz;
  return {
      .windowName = QLatin1String(WindowName(book)),
      .title = TitleOf(book),
      .head = QStringLiteral("项目明细账"),
      .widthId = WidthIdOf(book),
      .printKey = PrintKeyOf(book),
      .voucherFunc = QStringLiteral("GL0205"),
      .cols = {kColumns, kName, kNameEngl, kDigest2, kFigures},
      .menu = QStringLiteral(
          "setup print preview dataout se1 search find se5 code lock restore se8 drillpz drillzz se9 help"),
      .pickersWait = true,
      .tellReleaseFailure = true};
}

books::KeyedDetailRows* MakeModel(LedgerEnv& env, XmMxzBook book) {
  const XmCellStyle style = XmStyleOf(env, book);
  const bool amountsOnly = style.amountsOnlyTotal;
  return new books::KeyedDetailModel<dept::DeptCellStyle>(
      style.cells, xmmxz::kColumns,
      [amountsOnly](const books::BookRow& row, int col, const dept::DeptCellStyle& cells) {
        return XmMxzCell(row, col, cells, amountsOnly);
      });
}

constexpr unsigned kByProject = books::BookBits(XmMxzBook::ByProject);
constexpr unsigned kByAccount = books::BookBits(XmMxzBook::ByAccount);
constexpr unsigned kThree = books::BookBits(XmMxzBook::ThreeColumn);
constexpr unsigned kCategory = books::BookBits(XmMxzBook::Category);
using Q = XmMxzQuery;
using P = mdlBmXmPrint::PrintArgs;

// 定位 seeks an account row (项目明细账) or a project row; the three-column
// book has one pair and no 定位 but 锁定. 转换 is 项目明细账's, whose rows
// name their accounts. The category book names its category beside the
// account.
const frmXmMxzBook::Description kLook{
    .tools = {{"设置 打印 预览 输出|查询 定位 摘要|转换 锁定 还原|凭证 总账|帮助 退出"}},
    .hidden = {{"定位", kThree}, {"锁定", ~kThree}, {"转换", ~kByProject}},
    // 锁定 keeps the digest in view too.
    .locks = {{11, 12, kThree, true}},
    .pickers = {{"cboKm", "科目", "lblKM", &frmXmMxzCon::CboKm, nullptr, nullptr, ~kByProject},
                {"RefGridXm", "项目", "lblXm", nullptr, &frmXmMxzCon::txtXm, &XmMxzCheck::projectName,
                 kByProject | kThree},
                {"RefGridBm", "部门", "lblBm", nullptr, &frmXmMxzCon::txtBm, &XmMxzCheck::deptName,
                 kByProject},
                {nullptr, "分类", "lblFL", nullptr, nullptr, nullptr, kCategory}},
    // The category ledger names its category; the others show their
    // account, project and department in their own boxes.
    .keyName = "lblFLName",
    .keyShown = &XmMxzCheck::categoryName,
    .keyBooks = kCategory,
    .run = RunXmMxz,
    .everyFormat = kByProject,
    .hideUnits = true,
    // The header names the class (but by account), the department, the
    // project, the account or the category as each book has them.
    .printArgs = {{&P::itemClass, &Q::itemClass, nullptr, ~kByAccount},
                  {&P::dept, &Q::dept, nullptr, kByProject},
                  {&P::item, &Q::project, nullptr, kByProject | kThree},
                  {&P::account, &Q::account, nullptr, ~kByProject},
                  {&P::dept, nullptr, &XmMxzCheck::categoryName, kCategory}},
    .seeks = {{RowSeek::kAccount, xmmxz::kCode, nullptr, kByProject},
              {RowSeek::kProjectItem, xmmxz::kItemCode, &Q::itemClass, ~(kByProject | kThree)}}};

}  // namespace

frmXmMxzBook::frmXmMxzBook(LedgerEnv& env, std::unique_ptr<frmXmMxzCon> cond, const QString& funcId,
                           QWidget* parent)
    : KeyedDetailBook(
          env, kLook, KeysOf(cond->Book()), MakeModel(env, cond->Book()),
          books::GridOfInput(XmMxzGridInput{{}, cond->Book(), {}, env.LoginDate().Year, {}}, InitXmMxzGrid),
          funcId, parent, std::move(cond)) {}

void frmXmMxzBook::AskConditions() {
  if (Running()) return;
  BoxesToDialog();
  KeyedDetailBook::AskConditions();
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

namespace {
// A drill that comes without the router's id takes the book's own, in the
// program's run mode.
QString OwnId(LedgerEnv& env, XmMxzBook book) {
  static const XmDrill::Target kTargets[] = {XmDrill::Target::XmMxz, XmDrill::Target::XmKmMxz,
                                             XmDrill::Target::XmSLMxz, XmDrill::Target::XmFLMxz};
  return XmDrill::TargetOf(kTargets[static_cast<int>(book)], env.State().runMode).funcId;
}

}  // namespace

void RegisterProjectDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::KeyedDetailOpener<frmXmMxzBook, frmXmMxzCon, XmMxzBook>{
      .books = {XmMxzBook::ByProject, XmMxzBook::ByAccount, XmMxzBook::ThreeColumn, XmMxzBook::Category},
      .title = TitleOf,
      .drillKeys = {QStringLiteral("SelXmCode"), QStringLiteral("SelKmCode"), QStringLiteral("SelFLCode")},
      .ownId = OwnId}
      .Register(env, place);
  books::RegisterBatchPrint<frmXmSLMxzPrn>(TitleOf(XmMxzBook::Batch), env);
}

}  // namespace project
