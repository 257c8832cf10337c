// The individual detail-ledger windows; see frmGrmxBook.h.
#include "individual/ui/frmGrmxBook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "bookframe/LedgerWindows.h"
#include "books/ui/KeyedBookOpen.h"
#include "dept/ui/frmBmDlOpen.h"
#include "individual/GrDl.h"
#include "individual/GrMxzFind.h"
#include "individual/ui/frmGrDlCond.h"
#include "individual/ui/frmGrFind.h"
#include "individual/ui/frmGrPrn.h"
#include "individual/ui/frmGrmxOpen.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

namespace {

// The book name the digest composer keeps its choice under.
QString DigestBookOf(GrMxzBook book) {
  return book == GrMxzBook::ThreeColumn ? QStringLiteral("个人三栏式明细账") : TitleOf(book);
}

books::KeyedDetailFrame::Keys KeysOf(GrMxzBook book) {
  using namespace grmxz;
  // 转换 is the person book's, whose rows name their accounts.
  const bool names = book == GrMxzBook::ByPerson;
  return {
      .windowName = WindowNameOf(book),
      .title = TitleOf(book),
      .digestBook = DigestBookOf(book),
      .head = QStringLiteral("个人往来明细账"),
      .widthId = FuncIdOf(book),
      .printKey = frmGrmxBook::PrintKeyOf(book),
      .voucherFunc = QStringLiteral("GL0205"),
      .cols = {kColumns, names ? kName : -1, names ? kNameEngl : -1, kDigest, kFigures},
      // The department book's menu has no 还原.
      .menu = book == GrMxzBook::ByDept
                  ? QStringLiteral(
                        "setup print preview dataout se1 search find se5 code lock drillzz drillpz se9 help")
                  : QStringLiteral("setup print preview dataout se1 search find se5 code lock restore se8 "
                                   "drillzz drillpz se9 "
                                   "help"),
      .headName = QStringLiteral("lblheader"),
      .headPrint = QStringLiteral("lblHeader"),
      .monthName = QStringLiteral("lblDate"),
      .monthPrefix = QStringLiteral("月份："),
      .messageName = QStringLiteral("lblInfo"),
      .gridName = QStringLiteral("kvGrdDis"),
      .toolbarName = QStringLiteral("Toolbar1"),
      .runText = QStringLiteral("正在准备相关数据，请稍候 ..."),
      .pickerStrip = true,
      .toolbarWaits = false,
      .pickersWait = true,
      .formatWaits = true,
      .selectFirstRow = true,
      .tellNoLine = false,
      .wideDateCol = kDate};
}

constexpr unsigned kByAccount = books::BookBits(GrMxzBook::ByAccount);
constexpr unsigned kByPerson = books::BookBits(GrMxzBook::ByPerson);
constexpr unsigned kThree = books::BookBits(GrMxzBook::ThreeColumn);
using Q = GrMxzQuery;
using P = mdlBmXmPrint::PrintArgs;

// 锁定 is the three-column book's, 定位 the others'; 转换 is the person
// book's. The account picker is the books' with one account, the
// department one those with a department, the person one those with one
// person.
const frmGrmxBook::Description kLook{
    .tools = {{"设置 打印 预览 输出|查询 定位 转换 摘要|还原 锁定|凭证 总账|帮助 退出", kThree},
              {"设置 打印 预览 输出|查询 定位 转换 摘要|还原|凭证 总账|帮助 退出"}},
    .hidden = {{"定位", kThree}, {"锁定", ~kThree}, {"转换", ~kByPerson}},
    .tips = {{"转换", "科目转换"}, {"摘要", "摘要", kByAccount}},
    // 锁定 keeps the columns up to the summary in view while the figures
    // scroll.
    .locks = {{0, grmxz::kDigest + 1, kThree}},
    .pickers = {{"cboKm", "科目", nullptr, &frmGrmxCond::cbokm, nullptr, nullptr, ~kByPerson},
                {"cboBm", "部门", nullptr, nullptr, &frmGrmxCond::txtDept, &GrMxzCheck::deptName,
                 ~kByAccount},
                {"cboPerson", "个人", nullptr, nullptr, &frmGrmxCond::txtPerson, &GrMxzCheck::personName,
                 kByPerson | kThree}},
    .run = RunGrMxz,
    .everyFormat = kByPerson,
    .monthFrom = &frmGrmxCond::cboMonthStart,
    .monthTo = &frmGrmxCond::cboMonthEnd,
    // 总账 opens the book's balance table with the account, department and
    // person the book has, also from an empty book.
    .drillArgs = {{"SelKmCode", &Q::account, nullptr, ~kByPerson},
                  {"SelBmCode", &Q::dept, nullptr, ~kByAccount},
                  {"SelGrCode", &Q::person, nullptr, kByPerson | kThree}},
    .drills = {{nullptr, nullptr, "个人往来__科目余额表", kByAccount},
               {nullptr, nullptr, "个人往来__部门余额表", books::BookBits(GrMxzBook::ByDept)},
               {nullptr, nullptr, "个人往来__个人余额表", kByPerson},
               {nullptr, nullptr, "个人往来__三栏式余额表", kThree}},
    .drillWithoutRows = true,
    .openingAsFirstMonth = true,
    .printArgs = {{&P::account, &Q::account, nullptr, ~kByPerson},
                  {&P::dept, nullptr, &GrMxzCheck::deptName, ~kByAccount},
                  {&P::person, nullptr, &GrMxzCheck::personName, kByPerson | kThree}}};

}  // namespace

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

frmGrmxBook::frmGrmxBook(LedgerEnv& env, std::unique_ptr<frmGrmxCond> cond, const QString& funcId,
                         QWidget* parent)
    : KeyedDetailBook(
          env, kLook, KeysOf(cond->Book()),
          new GrMxzModel(GrStyleOf(env, cond->Book()), grmxz::kColumns, GrMxzCell),
          // The grid of the book in the interface language.
          books::GridOfInput(GrMxzGridInput{{}, cond->Book(), {}, env.Language() == 1, {}}, InitGrMxzGrid),
          funcId, parent, std::move(cond)) {}

void frmGrmxBook::Picked() {
  // A department changed in the three-column window takes its first person.
  if (book_ != GrMxzBook::ThreeColumn || cboBm->text().trimmed() == cond_->Accepted().deptName) return;
  const QString dept = Env().FindBm(cboBm->text().trimmed(), 0);
  const QString first =
      dept.isEmpty()
          ? QString()
          : Env()
                .Conn()
                .Scalar(QStringLiteral("SELECT cPersonName FROM Person WHERE cDepCode = ? ORDER BY "
                                       "cPersonCode LIMIT 1"),
                        {dept})
                .toString();
  cond_->txtPerson->setText(first);
}

void frmGrmxBook::AskConditions() {
  if (Running()) return;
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

bool frmGrmxBook::FindKeys(const QString& dept, const QString& person, const QString& account) {
  auto cell = [this](int r, int c) { return Model().Cell(r, c); };
  const int row = !account.isEmpty()
                      ? FindRow(Model().rowCount(), cell, account, grmxz::kCode)
                      : FindRow(Model().rowCount(), cell, dept, grmxz::kDeptCode, person, grmxz::kPersonCode);
  if (row < 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有符合条件的记录！"), ZwMain::kCaptionInfo,
                   this);
    return false;
  }
  Grid()->selectRow(row);
  Grid()->scrollTo(Model().index(row, 0), QAbstractItemView::PositionAtTop);
  Grid()->setFocus();
  return true;
}

void frmGrmxBook::rFind() {
  if (Running() || Model().rowCount() == 0 || book_ == GrMxzBook::ThreeColumn) return;
  // The keys each book's rows are found by: department and person by
  // account, the person in one department, the account of one person.
  static constexpr frmGrFind::Mode kModes[] = {frmGrFind::Mode::DeptAndPerson, frmGrFind::Mode::PersonOnly,
                                               frmGrFind::Mode::Account};
  frmGrFind dlg(Env(), kModes[static_cast<int>(book_)], this);
  if (dlg.exec() == QDialog::Accepted) FindKeys(dlg.FindDept(), dlg.FindPerson(), dlg.FindAccount());
}

void RegisterIndividualDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::KeyedDetailOpener<frmGrmxBook, frmGrmxCond, GrMxzBook>{
      .books = {GrMxzBook::ByAccount, GrMxzBook::ByDept, GrMxzBook::ByPerson, GrMxzBook::ThreeColumn},
      .title = TitleOf,
      .drillKeys = {QStringLiteral("SelKmCode"), QStringLiteral("SelBmCode"), QStringLiteral("SelGrCode")},
      .funcId = FuncIdOf}
      .Register(env, place);
  // 个人往来明细账打印: the batch print, modal; its function goes back when
  // it closes, or at once when no account can be printed.
  LedgerWindows::Register(QStringLiteral("个人往来明细账打印"), [env](const QVariantMap& args,
                                                                      QObject* owner) {
    LedgerEnv* e = env();
    const QString id = args.value(QStringLiteral("funcId")).toString();
    if (e) {
      frmGrPrn dlg(*e, qobject_cast<QWidget*>(owner));
      if (dlg.HasAccounts())
        dlg.exec();
      else
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无个人往来末级科目，不能打印个人明细账！"),
                       ZwMain::kCaptionInfo, qobject_cast<QWidget*>(owner));
    }
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
  });
  // 个人多栏明细账: the multi-column window in its person mode.
  LedgerWindows::Register(GrDl::kName, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env())
      dept::OpenKeyedDlmx(
          *e, GrDl::PersonBook(), [](LedgerEnv& en, QWidget* o) { return new frmGrDlCond(en, o); },
          GrDl::kNoAccounts, args, qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace individual
