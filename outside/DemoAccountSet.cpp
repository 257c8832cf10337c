// The demo account set's data and its creation through the same engines an
// administrator uses.
#include "outside/DemoAccountSet.h"

#include <QDate>
#include <QRandomGenerator>

#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/SysDb.h"

namespace {

// One chart line: code, name and flags separated by blanks: cash, bank,
// cus, sup, person, dept, 贷 (credit balance), cur:<currency>, unit:<unit>,
// proj:<project class>.
struct ChartLine {
  const char* code;
  const char* name;
  // Empty for a plain account. Flags are split at blanks, so the value after "cur:", "unit:" or
  // "proj:" can't contain one.
  const char* flags;
};

// Each parent stands before its subordinates (1002 before 100201, 222101 before 22210101), and
// FillArchives writes the rows in this order, so a new row belongs after its parent. Codes have 4,
// 6 or 8 digits, which fits the scheme 4-2-2-2 that Create sets. Flags are not inherited: 1221 has
// none although 122101 keeps persons, and the accounts below 1002 repeat "bank". A "cur:" or
// "proj:" value has to name a currency or project class that FillArchives writes.
const ChartLine kChart[] = {
    {"1001", "库存现金", "cash"},
    {"1002", "银行存款", "bank"},
    {"100201", "工商银行基本户", "bank"},
    {"100202", "建设银行一般户", "bank"},
    {"100203", "中国银行美元户", "bank cur:美元"},
    {"1012", "其他货币资金", ""},
    {"101201", "银行汇票", ""},
    {"101202", "存出投资款", ""},
    {"1101", "交易性金融资产", ""},
    {"1121", "应收票据", "cus"},
    {"1122", "应收账款", "cus"},
    {"1123", "预付账款", "sup"},
    {"1131", "应收股利", ""},
    {"1132", "应收利息", ""},
    {"1221", "其他应收款", ""},
    {"122101", "职工借款", "person"},
    {"122102", "单位往来", "cus"},
    {"1231", "坏账准备", "贷"},
    {"1401", "材料采购", ""},
    {"1403", "原材料", ""},
    {"140301", "钢材", "unit:吨"},
    {"140302", "辅助材料", "unit:千克"},
    {"1405", "库存商品", "unit:件"},
    {"1411", "周转材料", ""},
    {"1471", "存货跌价准备", "贷"},
    {"1511", "长期股权投资", ""},
    {"1601", "固定资产", ""},
    {"1602", "累计折旧", "贷"},
    {"1604", "在建工程", "proj:01"},
    {"1605", "工程物资", ""},
    {"1606", "固定资产清理", ""},
    {"1701", "无形资产", ""},
    {"1702", "累计摊销", "贷"},
    {"1801", "长期待摊费用", ""},
    {"1811", "递延所得税资产", ""},
    {"1901", "待处理财产损溢", ""},
    {"2001", "短期借款", ""},
    {"2201", "应付票据", "sup"},
    {"2202", "应付账款", "sup"},
    {"2203", "预收账款", "cus"},
    {"2211", "应付职工薪酬", ""},
    {"221101", "工资", ""},
    {"221102", "职工福利", ""},
    {"221103", "社会保险费", ""},
    {"221104", "住房公积金", ""},
    {"2221", "应交税费", ""},
    {"222101", "应交增值税", ""},
    {"22210101", "进项税额", ""},
    {"22210102", "销项税额", ""},
    {"22210103", "已交税金", ""},
    {"222102", "未交增值税", ""},
    {"222103", "应交企业所得税", ""},
    {"222104", "应交个人所得税", ""},
    {"222105", "应交城市维护建设税", ""},
    {"222106", "应交教育费附加", ""},
    {"2231", "应付利息", ""},
    {"2232", "应付股利", ""},
    {"2241", "其他应付款", ""},
    {"2501", "长期借款", ""},
    {"2701", "长期应付款", ""},
    {"2901", "递延所得税负债", ""},
    {"4001", "实收资本", ""},
    {"4002", "资本公积", ""},
    {"4101", "盈余公积", ""},
    {"410101", "法定盈余公积", ""},
    {"4103", "本年利润", ""},
    {"4104", "利润分配", ""},
    {"410401", "提取法定盈余公积", ""},
    {"410415", "未分配利润", ""},
    {"5001", "生产成本", ""},
    {"500101", "直接材料", ""},
    {"500102", "直接人工", ""},
    {"500103", "制造费用", ""},
    {"5101", "制造费用", "dept"},
    {"5301", "研发支出", "proj:02"},
    {"6001", "主营业务收入", "贷"},
    {"6051", "其他业务收入", "贷"},
    {"6111", "投资收益", "贷"},
    {"6301", "营业外收入", "贷"},
    {"6401", "主营业务成本", ""},
    {"6402", "其他业务成本", ""},
    {"6403", "税金及附加", ""},
    {"6601", "销售费用", "dept"},
    {"6602", "管理费用", ""},
    {"660201", "办公费", "dept"},
    {"660202", "差旅费", "dept"},
    {"660203", "工资", "dept"},
    {"660204", "折旧费", "dept"},
    {"660205", "业务招待费", "dept"},
    {"6603", "财务费用", ""},
    {"660301", "利息支出", ""},
    {"660302", "手续费", ""},
    {"660303", "汇兑损益", ""},
    {"6711", "营业外支出", ""},
    {"6801", "所得税费用", ""},
    {"6901", "以前年度损益调整", ""},
};

// The tests are independent, so one line may set several fields: "bank cur:美元" splits into two
// flags, sets bank and puts 美元 in currency. An empty string yields no flags and leaves the
// record's defaults. A flag that matches no test is dropped without an error, so a new kind of
// flag needs its own test here.
AccountRecord ToRecord(const ChartLine& line) {
  AccountRecord a;
  a.code = QString::fromUtf8(line.code);
  a.name = QString::fromUtf8(line.name);
  for (const QString& flag : QString::fromUtf8(line.flags).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (flag == QStringLiteral("cash")) a.cash = true;
    if (flag == QStringLiteral("bank")) a.bank = true;
    if (flag == QStringLiteral("cus")) a.customer = true;
    if (flag == QStringLiteral("sup")) a.supplier = true;
    if (flag == QStringLiteral("person")) a.person = true;
    if (flag == QStringLiteral("dept")) a.department = true;
    if (flag == QStringLiteral("贷")) a.direction = flag;
    if (flag.startsWith(QStringLiteral("cur:"))) a.currency = flag.mid(4);
    if (flag.startsWith(QStringLiteral("unit:"))) a.measure = flag.mid(5);
    // One flag fills two fields: "proj:02" marks the account as kept by project and names class
    // 02. mid(5) skips the five characters of "proj:".
    if (flag.startsWith(QStringLiteral("proj:"))) {
      a.project = true;
      a.projectClass = flag.mid(5);
    }
  }
  return a;
}

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Writes each class before its categories, and those before the projects that name them. The last
// value of a project is its category within the same class: 003 of class 01 belongs to category
// 02, 设备安装. Classes 01 and 02 are the ones the chart refers to with "proj:01" (1604) and "proj:02"
// (5301), so their codes must change together.
void FillProjects(ArchiveWriter& w) {
  w.AddProjectClass({S("01"), S("在建工程"), S("2")});
  w.AddProjectCategory({S("01"), S("01"), S("房屋建筑")});
  w.AddProjectCategory({S("01"), S("02"), S("设备安装")});
  w.AddProject({S("01"), S("001"), S("新办公楼"), S("01")});
  w.AddProject({S("01"), S("002"), S("成品仓库"), S("01")});
  w.AddProject({S("01"), S("003"), S("生产线改造"), S("02")});
  w.AddProjectClass({S("02"), S("研发项目"), S("2")});
  w.AddProjectCategory({S("02"), S("01"), S("产品研发")});
  w.AddProject({S("02"), S("001"), S("新产品研发"), S("01")});
  w.AddProject({S("02"), S("002"), S("工艺改进"), S("01")});
  // Cash-flow items are kept as project class 98, which voucher entry needs.
  w.AddProjectClass({S("98"), S("现金流量项目"), S("2")});
  const char* const flows[][2] = {
      {"01", "销售商品、提供劳务收到的现金"},   {"02", "收到的税费返还"},
      {"03", "收到其他与经营活动有关的现金"},   {"04", "购买商品、接受劳务支付的现金"},
      {"05", "支付给职工以及为职工支付的现金"}, {"06", "支付的各项税费"},
      {"07", "支付其他与经营活动有关的现金"},   {"08", "购建固定资产、无形资产和其他长期资产支付的现金"},
  };
  // Class 98 gets no categories, so its items leave that value empty.
  for (const auto& f : flows) w.AddProject({S("98"), S(f[0]), S(f[1]), {}});
}

// Districts and classes come first because the customers and vendors name them by code. The
// departments and persons named here must already have been written by FillArchives: customer 003
// has class 01, district 02 (华东), department 03 (销售部) and person 004, who belongs to that
// department. Vendors name a department but no person.
void FillPartners(ArchiveWriter& w) {
  w.AddDistrict({S("01"), S("华北")});
  w.AddDistrict({S("02"), S("华东")});
  w.AddDistrict({S("03"), S("华南")});
  w.AddCustomerClass({S("01"), S("批发客户")});
  w.AddCustomerClass({S("02"), S("零售客户")});
  w.AddVendorClass({S("01"), S("材料供应商")});
  w.AddVendorClass({S("02"), S("服务供应商")});
  w.AddCustomer({S("001"), S("北京宏远商贸有限公司"), S("宏远商贸"), S("01"), S("01"), S("03"), S("003")});
  w.AddCustomer({S("002"), S("天津海河贸易公司"), S("海河贸易"), S("01"), S("01"), S("03"), S("003")});
  w.AddCustomer({S("003"), S("上海东方电子有限公司"), S("东方电子"), S("01"), S("02"), S("03"), S("004")});
  w.AddCustomer({S("004"), S("杭州西湖商场"), S("西湖商场"), S("02"), S("02"), S("03"), S("004")});
  w.AddCustomer({S("005"), S("广州南方百货公司"), S("南方百货"), S("02"), S("03"), S("03"), S("004")});
  w.AddVendor({S("001"), S("鞍山钢铁材料公司"), S("鞍山钢铁"), S("01"), S("01"), S("04"), {}});
  w.AddVendor({S("002"), S("唐山钢材供应公司"), S("唐山钢材"), S("01"), S("01"), S("04"), {}});
  w.AddVendor({S("003"), S("苏州精密零件厂"), S("苏州精密"), S("01"), S("02"), S("04"), {}});
  w.AddVendor({S("004"), S("北京办公用品公司"), S("北京办公"), S("02"), S("01"), S("01"), {}});
  w.AddVendor({S("005"), S("深圳物流服务公司"), S("深圳物流"), S("02"), S("03"), S("03"), {}});
}

}  // namespace

namespace DemoAccountSet {

// The order follows the references between the archives: departments before persons, both before
// the partners, and currency, partners and projects before the chart whose flags rely on them. It
// opens no transaction; Create wraps the call in one.
void FillArchives(ArchiveWriter& w) {
  QList<double> rates;
  // One rate for each of twelve periods, repeating every four: 7.10, 7.11, 7.12, 7.13, then 7.10
  // again.
  for (int p = 0; p < 12; ++p) rates << 7.10 + 0.01 * (p % 4);
  // The name must equal the text after "cur:" in the chart line of 100203, since the account
  // refers to the currency by name.
  w.AddCurrency({S("美元"), S("USD"), true, 2, rates});
  w.AddDepartment({S("01"), S("总经理办公室"), {}});
  w.AddDepartment({S("02"), S("财务部"), {}});
  w.AddDepartment({S("03"), S("销售部"), {}});
  w.AddDepartment({S("04"), S("生产部"), {}});
  w.AddPerson({S("001"), S("王建国"), S("01")});
  w.AddPerson({S("002"), S("刘芳"), S("02")});
  w.AddPerson({S("003"), S("陈明"), S("03")});
  w.AddPerson({S("004"), S("赵强"), S("03")});
  w.AddPerson({S("005"), S("孙丽"), S("04")});
  w.AddPerson({S("006"), S("周伟"), S("04")});
  FillPartners(w);
  FillProjects(w);
  for (const ChartLine& line : kChart) w.AddAccount(ToRecord(line));

  // Both codes are chart accounts written by the loop above; renaming them in kChart means
  // changing them here too.
  const QStringList money = {S("1001"), S("1002")};
  w.AddVoucherType({S("收"), S("收款凭证"), 1, 1, money});
  w.AddVoucherType({S("付"), S("付款凭证"), 2, 2, money});
  w.AddVoucherType({S("转"), S("转账凭证"), 3, 3, money});

  w.AddSettleStyle({S("1"), S("现金结算")});
  // Style 2 is the parent of 201 and 202 and is written before them.
  w.AddSettleStyle({S("2"), S("支票结算")});
  w.AddSettleStyle({S("201"), S("现金支票"), true});
  w.AddSettleStyle({S("202"), S("转账支票"), true});
  w.AddSettleStyle({S("3"), S("银行汇票")});
  w.AddSettleStyle({S("4"), S("电汇")});
}

// Draws 12 characters independently from an alphabet of 56: 24 small letters, 24 capitals and 8
// digits. Nothing forces a mix, so a password may come out without a digit.
QString GeneratePassword() {
  // No 0/O, 1/l/I: the password is read off a screen and typed.
  static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  QString out;
  for (int i = 0; i < 12; ++i) {
    // system() draws from the operating system's random source. bounded() excludes its limit, so
    // the index runs from 0 to 55 and at() stays within the alphabet.
    out += alphabet.at(
        static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(alphabet.size()))));
  }
  return out;
}

// Checks first and writes afterwards: the set must not exist, leftovers of a stopped demo are
// cleared, then operators, database with archives, and rights are made in that order. The
// operators come back in the result with their passwords, so that the caller can show the
// generated ones.
Result Create(DbConnection& sysConn, const Passwords& passwords, int year, const QString& accDbPath) {
  Result r;
  r.accId = kAccId;
  // Zero and negative years both mean the current one.
  r.year = year > 0 ? year : QDate::currentDate().year();
  if (SysDb::FindAccountSet(sysConn, kAccId)) {
    throw SysDbError(QStringLiteral("账套已经存在：") + kAccId);
  }
  const auto op = [](const char* id, const char* name, const char* role, const QString& given) {
    Operator o{S(id), S(name), S(role), given, given.isEmpty()};
    if (o.generated) o.password = GeneratePassword();
    return o;
  };
  // The order matters: index 0 becomes the set's supervisor, and 1 and 2 receive the accountant's
  // and cashier's rights below.
  r.operators = {op("demo", "演示主管", "账套主管", passwords.supervisor),
                 op("kuaiji", "张会计", "会计", passwords.accountant),
                 op("chuna", "李出纳", "出纳", passwords.cashier)};
  for (const Operator& o : r.operators) {
    // The demo's own operator (its id and name, no administrator) holding no
    // right and supervising no set: left by a demo stopped before its set
    // was registered. Made anew; any other is refused.
    const auto found = SysDb::FindUser(sysConn, o.id);
    // The removal is the last operand, so it is tried only once the name matches and the user is
    // no administrator.
    if (found && found->name == o.name && !found->isAdmin && SysDb::RemoveUnusedUser(sysConn, o.id)) {
      qCWarning(glOutside).noquote() << "removed the demo operator a stopped demo left" << o.id;
    }
    // Asks again instead of using `found`, which still holds the user just removed.
    if (SysDb::FindUser(sysConn, o.id)) throw SysDbError(QStringLiteral("操作员已经存在：") + o.id);
  }
  // Holds only operators added by this run, so the cleanup can't touch a user who was there
  // before.
  QStringList added;
  const auto removeOperators = [&sysConn, &added] {
    for (const QString& id : added) {
      try {
        // Caught for each operator, so a DbError at one neither keeps the others from being
        // removed nor replaces the error that Create is about to rethrow.
        SysDb::RemoveUnusedUser(sysConn, id);
      } catch (const DbError& e) {
        qCWarning(glOutside).noquote() << "could not remove the demo operator" << id << ":" << e.Text();
      }
    }
  };

  AccountSetSpec spec;
  spec.accId = kAccId;
  spec.name = S("演示账套");
  spec.year = r.year;
  spec.startMonth = 1;
  spec.codeScheme = S("4-2-2-2");
  spec.industryType = 1;
  spec.curCode = S("RMB");
  spec.curName = S("人民币");
  spec.unitName = S("北京演示科技有限公司");
  spec.supervisorId = r.operators[0].id;
  // The archives go in before the set is registered: a demo that stops
  // half-way leaves no set without them (and no database that no set owns).
  // A demo that fails before its set is registered takes its operators
  // away again, so that it can be made anew.
  try {
    for (const Operator& o : r.operators) {
      SysDb::AddUser(sysConn, o.id, o.name, o.password);
      // Noted only after AddUser has returned; an operator whose creation threw is not in the
      // list.
      added << o.id;
    }
    // The builder returns the path it used, which tells the caller where the database lies when
    // accDbPath was empty.
    r.accDbPath = AccountSetBuilder::Create(sysConn, spec, accDbPath, [&spec](DbConnection& acc) {
      ArchiveWriter writer(acc, AccountSetBuilder::Schemes(spec));
      DbTransaction trans(acc);
      FillArchives(writer);
      // The demo has a cashier: cash and bank vouchers wait for the signature.
      acc.Execute(S("UPDATE AccInformation SET cValue='True' WHERE cSysID='GL' AND cName='bProofSign'"));
      // Reached only when all archives and the option are written; an exception before it leaves
      // the transaction uncommitted and goes to the catch below.
      trans.Commit();
    });
  } catch (...) {
    removeOperators();
    throw;
  }

  const QString accountant = r.operators[1].id;
  const QString cashier = r.operators[2].id;
  // GrantAll takes a prefix and GrantRight a single id. The supervisor gets no grant here, being
  // named as such in the spec.
  for (const char* prefix : {"GL", "CV", "IM", "AS"}) SysDb::GrantAll(sysConn, kAccId, accountant, S(prefix));
  for (const char* prefix : {"CS", "GL04"}) SysDb::GrantAll(sysConn, kAccId, cashier, S(prefix));
  for (const char* id : {"GL0201", "GL0203", "GL0205", "GL0206", "GL0312", "GL0313", "GL0314"}) {
    SysDb::GrantRight(sysConn, kAccId, cashier, S(id));
  }
  return r;
}

}  // namespace DemoAccountSet
