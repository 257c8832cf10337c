// gladmin's sub-commands over the system database and the account sets.
#include "AdminCommands.h"

#include <QDate>
#include <QFile>
#include <cstdio>
#include <functional>

#include "AdminArgs.h"
#include "outside/AccountDbBuild.h"
#include "outside/AccountSetBuilder.h"
#include "outside/AccountYearBuilder.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DemoAccountSet.h"
#include "outside/SysDb.h"

namespace {

// The data folder's file, or the server's database when GL_SERVER names one.
void OpenSys(DbConnection& sys) { SysDb::OpenSystemDb(sys); }

// Opens the system database and removes the account-set databases that no
// set owns: what a newacc, newyear or demo killed half-way left (one that
// failed removed its own). Each is named to the operator.
void OpenSysAndSweep(DbConnection& sys, QTextStream& out) {
  // The sweep works through this connection, so opening has to come first.
  OpenSys(sys);
  for (const QString& name : AccountDbBuild::RemoveUnowned(sys))
    out << QStringLiteral("已删除没有账套登记的数据库：") << name << Qt::endl;
}

// Tells the operator at once what the command waits for.
std::function<void(const QString&)> Told(QTextStream& out) {
  // The returned function holds a reference to the stream and must not outlive it. Qt::endl
  // flushes, so the operator sees the text before the wait begins and not after it.
  return [&out](const QString& text) { out << text << Qt::endl; };
}

// Counts positional words only, without options and their values: "grant 001 --year 2024 demo" has
// two words and is refused where three are required. Surplus words are not refused here.
void Require(const AdminArgs& args, int count, const char* usage) {
  if (args.Positional().size() < count)
    throw ArchiveError(QStringLiteral("用法：gladmin ") + QString::fromUtf8(usage));
}

// An absent option gives the fallback, while text that is no integer is refused instead of passing
// on as 0. The range is not checked here; callers get negative numbers as they were typed.
int Number(const AdminArgs& args, const QString& name, int fallback) {
  bool ok = false;
  const int n = args.IntOption(name, fallback, &ok);
  if (!ok) throw ArchiveError(QStringLiteral("选项[--") + name + QStringLiteral("]应为整数"));
  return n;
}

// The password of the first line of standard input with --password-stdin,
// or a generated one (printed, so the administrator can hand it over). A
// password given as an argument is refused: every user of the machine sees
// the arguments in the process list.
QString TakePassword(const AdminArgs& args, const QString& userId, QTextStream& out) {
  if (args.Has(QStringLiteral("password")))
    throw ArchiveError(QStringLiteral("密码不能写在命令行上（进程列表中人人可见），请用--password-stdin从标准输入给出，"
                                      "或不指定而由系统生成"));
  if (args.Has(QStringLiteral("password-stdin"))) {
    QTextStream in(stdin);
    const QString line = in.readLine();
    // An empty first line and an input that ends at once both arrive as empty text, and neither is
    // taken as a password.
    if (line.isEmpty()) throw ArchiveError(QStringLiteral("标准输入没有密码"));
    return line;
  }
  // The generated password is shown before the caller stores it, so only the caller's own closing
  // line tells that the change was made.
  const QString generated = DemoAccountSet::GeneratePassword();
  out << QStringLiteral("操作员[%1]的密码：%2").arg(userId, generated) << Qt::endl;
  return generated;
}

// The account set and year an import goes to: --acc and --year, or the only
// account set and its latest year.
void ResolveAccount(DbConnection& sys, const AdminArgs& args, SysDb::AccountSet& set, int& year) {
  QString accId = args.Option(QStringLiteral("acc"));
  // Without --acc the choice must be unambiguous: no account set at all, or two and more, ends in
  // the request to name one.
  if (accId.isEmpty()) {
    const QList<SysDb::AccountSet> all = SysDb::ListAccountSets(sys);
    if (all.size() != 1) throw ArchiveError(QStringLiteral("请用--acc指定账套"));
    accId = all.first().accId;
  }
  const auto found = SysDb::FindAccountSet(sys, accId);
  if (!found) throw ArchiveError(QStringLiteral("账套不存在：") + accId);
  set = *found;
  const QList<int> years = SysDb::AccountYears(sys, accId);
  // The last listed year is the default, which relies on AccountYears listing the latest year
  // last: with 2023 and 2024 and no --year, 2024 is taken. For a set without years the fallback is
  // set.year, which the next test then refuses because the list is empty.
  year = Number(args, QStringLiteral("year"), years.isEmpty() ? set.year : years.last());
  if (!years.contains(year)) throw ArchiveError(QStringLiteral("账套[%1]没有%2年度").arg(accId).arg(year));
}

}  // namespace

namespace AdminCommands {

// There is no separate step that prepares the system database; whatever init achieves happens
// while it is opened and swept. The closing line shows the database's display name and not its
// connection text.
int Init(const AdminArgs&, QTextStream& out) {
  DbConnection sys;
  OpenSysAndSweep(sys, out);
  out << QStringLiteral("系统数据库已就绪：") << DataPaths::AccountDbShownName(DataPaths::SystemDbConnText())
      << Qt::endl;
  return 0;
}

int AddUser(const AdminArgs& args, QTextStream& out) {
  Require(args, 2, "adduser <操作员编号> <姓名> [--admin] [--password-stdin]");
  DbConnection sys;
  OpenSys(sys);
  const QString id = args.Arg(0);
  // Tested before TakePassword, so that a duplicate number neither consumes standard input nor
  // shows a generated password that belongs to nobody.
  if (SysDb::FindUser(sys, id)) throw SysDbError(QStringLiteral("操作员已经存在：") + id);
  SysDb::AddUser(sys, id, args.Arg(1), TakePassword(args, id, out), args.Has(QStringLiteral("admin")));
  out << QStringLiteral("已增加操作员：") << id << Qt::endl;
  return 0;
}

int Passwd(const AdminArgs& args, QTextStream& out) {
  Require(args, 1, "passwd <操作员编号> [--password-stdin]");
  DbConnection sys;
  OpenSys(sys);
  const QString id = args.Arg(0);
  // An unknown operator is refused before a password is read or generated, the reverse of the test
  // in AddUser.
  if (!SysDb::FindUser(sys, id)) throw SysDbError(QStringLiteral("操作员不存在：") + id);
  SysDb::SetPassword(sys, id, TakePassword(args, id, out));
  out << QStringLiteral("已修改密码：") << id << Qt::endl;
  return 0;
}

int Grant(const AdminArgs& args, QTextStream& out) {
  Require(args, 3, "grant <账套号> <操作员编号> <功能编号|前缀*|all>... [--year 年度]");
  DbConnection sys;
  OpenSys(sys);
  // Read once before the loop, so a malformed --year is refused before the first right is granted.
  // Without the option, 0 is handed on to each grant.
  const int year = Number(args, QStringLiteral("year"), 0);
  // Words 0 and 1 are the account set and the operator; the rights start at word 2. Each is
  // granted and reported by itself, and no transaction is opened here around the loop, so the
  // lines printed before a refusal tell which words had gone through.
  for (int i = 2; i < args.Positional().size(); ++i) {
    const QString what = args.Arg(i);
    if (what.compare(QStringLiteral("all"), Qt::CaseInsensitive) == 0) {
      SysDb::GrantAll(sys, args.Arg(0), args.Arg(1), {}, year);
    } else if (what.endsWith(QLatin1Char('*'))) {
      // The star is cut off and the rest is raised to upper case: "gl*" becomes the prefix "GL". A
      // lone "*" leaves an empty prefix, as "all" passes. On a shell the star needs quoting, or it
      // may be expanded to file names.
      SysDb::GrantAll(sys, args.Arg(0), args.Arg(1), what.chopped(1).toUpper(), year);
    } else {
      SysDb::GrantRight(sys, args.Arg(0), args.Arg(1), what.toUpper(), year);
    }
    out << QStringLiteral("已授权：") << what << Qt::endl;
  }
  return 0;
}

int NewAcc(const AdminArgs& args, QTextStream& out) {
  Require(args, 2,
          "newacc <账套号> <账套名称> --supervisor <操作员> [--year 年度] [--start 月] [--scheme 4-2-2-2] "
          "[--industry 1] [--curcode RMB] [--curname 人民币] [--unit 单位名称]");
  DbConnection sys;
  OpenSysAndSweep(sys, out);
  AccountSetSpec spec;
  spec.accId = args.Arg(0);
  spec.name = args.Arg(1);
  spec.year = Number(args, QStringLiteral("year"), QDate::currentDate().year());
  spec.startMonth = Number(args, QStringLiteral("start"), 1);
  // The spec's own value serves as the fallback, so the defaults of scheme, industry and currency
  // stay defined in AccountSetSpec alone. Year and start month get theirs here: the current year
  // and 1.
  spec.codeScheme = args.Option(QStringLiteral("scheme"), spec.codeScheme);
  spec.industryType = Number(args, QStringLiteral("industry"), spec.industryType);
  spec.curCode = args.Option(QStringLiteral("curcode"), spec.curCode);
  spec.curName = args.Option(QStringLiteral("curname"), spec.curName);
  spec.unitName = args.Option(QStringLiteral("unit"));
  // Require counts words and not options, so a missing --supervisor gets past it and reaches
  // Create as empty text.
  spec.supervisorId = args.Option(QStringLiteral("supervisor"));
  const QString path = AccountSetBuilder::Create(sys, spec, {}, {}, {}, Told(out));
  out << QStringLiteral("已建立账套[%1]%2年度：%3").arg(spec.accId).arg(spec.year).arg(path) << Qt::endl;
  return 0;
}

int NewYear(const AdminArgs& args, QTextStream& out) {
  Require(args, 2, "newyear <账套号> <年度>");
  DbConnection sys;
  OpenSysAndSweep(sys, out);
  bool ok = false;
  // The year is a positional word here, which Number cannot read, so the conversion is checked by
  // hand to keep text from becoming year 0.
  const int year = args.Arg(1).toInt(&ok);
  if (!ok) throw ArchiveError(QStringLiteral("年度应为整数：") + args.Arg(1));
  const QString path = AccountYearBuilder::Create(sys, args.Arg(0), year, {}, {}, Told(out));
  out << QStringLiteral("已建立账套[%1]%2年度：%3").arg(args.Arg(0)).arg(year).arg(path) << Qt::endl;
  return 0;
}

int Import(const AdminArgs& args, QTextStream& out) {
  Require(args, 2, "import <档案种类> <CSV文件> [--acc 账套号] [--year 年度]（种类见 gladmin kinds）");
  // The kind is settled before any database is opened, so a mistyped name is refused without
  // touching the data.
  const auto kind = ArchiveImport::KindFromName(args.Arg(0));
  if (!kind) throw ArchiveError(QStringLiteral("未知的档案种类：") + args.Arg(0));
  DbConnection sys;
  OpenSys(sys);
  SysDb::AccountSet set;
  int year = 0;
  ResolveAccount(sys, args, set, year);
  const QString text = DataPaths::AccountDbConnText(set.accId, year);
  // Tested before Open, so a year that is registered but has no database is refused under its
  // display name before a connection to it is tried.
  if (!DbConnection::DatabaseExists(text)) {
    throw ArchiveError(QStringLiteral("账套数据库不存在：") + DataPaths::AccountDbShownName(text));
  }
  DbConnection acc;
  acc.Open(text);
  AccountSetSpec spec;
  // This spec describes no new account set; it only carries the set's code scheme to Schemes, and
  // its other fields keep their defaults. Should Schemes come to depend on another field, that
  // field has to be filled here too.
  spec.codeScheme = set.codeScheme;
  ArchiveWriter writer(acc, AccountSetBuilder::Schemes(spec));
  const int n = ArchiveImport::ImportFile(acc, writer, *kind, args.Arg(1));
  out << QStringLiteral("已导入%1条记录").arg(n) << Qt::endl;
  return 0;
}

int Demo(const AdminArgs& args, QTextStream& out) {
  DbConnection sys;
  OpenSysAndSweep(sys, out);
  // With --if-absent an existing demo set ends the command with exit code 0, so a setup script can
  // repeat it. The sweep above has already run by then.
  if (args.Has(QStringLiteral("if-absent")) && SysDb::FindAccountSet(sys, DemoAccountSet::kAccId)) {
    out << QStringLiteral("演示账套已经存在：") << DemoAccountSet::kAccId << Qt::endl;
    return 0;
  }
  DemoAccountSet::Passwords given;
  given.supervisor = args.Option(QStringLiteral("supervisor-password"));
  given.accountant = args.Option(QStringLiteral("accountant-password"));
  given.cashier = args.Option(QStringLiteral("cashier-password"));
  // Without --year, 0 is passed on; the report below therefore takes the year from the result and
  // not from the option.
  const DemoAccountSet::Result r =
      DemoAccountSet::Create(sys, given, Number(args, QStringLiteral("year"), 0));
  out << QStringLiteral("已建立演示账套[%1]%2年度：%3").arg(r.accId).arg(r.year).arg(r.accDbPath) << Qt::endl;
  for (const DemoAccountSet::Operator& o : r.operators) {
    // Only generated passwords are printed, since the operator could not learn them otherwise. For
    // one that was given, the line says just that it came from an argument.
    out << QStringLiteral("%1（%2，%3）密码：%4")
               .arg(o.id, o.name, o.role, o.generated ? o.password : QStringLiteral("由参数指定"))
        << Qt::endl;
  }
  return 0;
}

int Token(const AdminArgs& args, QTextStream& out) {
  Require(args, 1, "token <操作员编号> [--valid 秒数]");
  DbConnection sys;
  OpenSys(sys);
  // The token stands alone on its line without a label, so a script can capture the output as it
  // is. Validity is 300 seconds unless --valid says otherwise.
  out << SysDb::IssueLoginToken(sys, args.Arg(0), Number(args, QStringLiteral("valid"), 300)) << Qt::endl;
  return 0;
}

int Kinds(const AdminArgs&, QTextStream& out) {
  out << QStringLiteral("档案种类与列（*为必填；标题行可用英文键或中文名）：") << Qt::endl;
  // The column list comes from ArchiveImport, which also does the importing, so no second copy of
  // it is kept here. No database is opened.
  for (const QString& line : ArchiveImport::Describe()) out << QStringLiteral("  ") << line << Qt::endl;
  return 0;
}

}  // namespace AdminCommands
