// gladmin: the administrator's tool that prepares what the ledger programs
// need: the system database, operators and rights, account sets, archives
// imported from CSV files, and the demo account set.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

#include "AdminArgs.h"
#include "AdminCommands.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/Industry.h"
#include "outside/Log.h"
#include "outside/QtChinese.h"
#include "outside/SysDb.h"

namespace {

// Kept by hand apart from the command table in main: a new command or option has to be entered
// here as well. The text is UTF-8 and must be printed through QString::fromUtf8.
const char* const kUsage =
    "用法：gladmin [--data 数据目录] <命令> [参数]\n"
    "  init                                   建立系统数据库\n"
    "  adduser <编号> <姓名> [--admin]        增加操作员\n"
    "  passwd <编号>                          修改操作员密码\n"
    "      （密码：--password-stdin 从标准输入读一行 | 不指定则生成并显示）\n"
    "  grant <账套号> <编号> <功能|前缀*|all>... [--year 年度]   授权\n"
    "  newacc <账套号> <名称> --supervisor <编号> [--year 年度] [--start 月]\n"
    "         [--scheme 4-2-2-2] [--industry 1] [--curcode RMB] [--curname 人民币] [--unit 单位]\n"
    "  newyear <账套号> <年度>                建立新年度（承接上年的科目、档案与设置）\n"
    "  import <种类> <CSV文件> [--acc 账套号] [--year 年度]      导入档案（UTF-8）\n"
    "  kinds                                  列出档案种类与列\n"
    "  demo [--year 年度] [--supervisor-password 密码] [--accountant-password 密码]\n"
    "       [--cashier-password 密码] [--if-absent]   建立演示账套001\n"
    "       （--if-absent：演示账套已经存在时不改动，也不算错误）\n"
    "  token <编号> [--valid 秒数]            发放一次性登录口令\n"
    "init、newacc、newyear 与 demo 先删除没有账套登记的账套数据库（中断的建账留下的）。\n"
    "数据目录也可由环境变量 GL_DATA_DIR 指定。\n"
    "数据库放在 PostgreSQL 服务器上时，由环境变量 GL_SERVER 指定服务器，例如\n"
    "  GL_SERVER='QPSQL:host=db1;port=5432;user=ledger;sslmode=require'\n"
    "（密码不写在连接串中：用 ~/.pgpass、PGPASSWORD 或服务文件）。\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QtChinese::Install(app);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  // --data is taken out before the command is looked up, so it may stand anywhere: "--data d init"
  // and "init --data d" both leave "init". Left in place, it would be mistaken for the command or
  // for one of its options.
  const int dataAt = static_cast<int>(args.indexOf(QStringLiteral("--data")));
  if (dataAt >= 0) {
    if (dataAt + 1 >= args.size()) {
      err << QStringLiteral("选项[--data]缺少值") << Qt::endl;
      return 2;
    }
    // Replaces an inherited GL_DATA_DIR for this process. It has to happen before the first use of
    // DataPaths further down.
    qputenv("GL_DATA_DIR", args[dataAt + 1].toUtf8());
    args.remove(dataAt, 2);
  }
  // The test for emptiness comes first because first() needs an element. It also catches a call
  // that held nothing but --data and its folder.
  if (args.isEmpty() || args.first() == QStringLiteral("help") || args.first() == QStringLiteral("--help")) {
    out << QString::fromUtf8(kUsage);
    out << QStringLiteral("行业性质（--industry）：");
    for (const IndustryDef& d : Industry::All()) out << QStringLiteral(" %1 %2").arg(d.type).arg(d.name);
    out << Qt::endl;
    // Help that was asked for is a success, while a call without a command shows the same text but
    // counts as a usage error.
    return args.isEmpty() ? 2 : 0;
  }
  // The terminal shows the command's own words; what the program notes on
  // the way (a folder narrowed, a server's warning) goes to the log alone.
  Log::Install(DataPaths::DataDirName(), false);
  // Must follow Log::Install, or what is noted here would not reach the log.
  DataPaths::DataDir();  // narrows what an older version left readable, into the log
  using Command = std::function<int(const AdminArgs&, QTextStream&)>;
  // Names are matched exactly, including case. Every function shares one signature, so adding a
  // command takes an entry here and a declaration in AdminCommands.h.
  const std::map<QString, Command> commands = {
      {QStringLiteral("init"), AdminCommands::Init},     {QStringLiteral("adduser"), AdminCommands::AddUser},
      {QStringLiteral("passwd"), AdminCommands::Passwd}, {QStringLiteral("grant"), AdminCommands::Grant},
      {QStringLiteral("newacc"), AdminCommands::NewAcc}, {QStringLiteral("newyear"), AdminCommands::NewYear},
      {QStringLiteral("import"), AdminCommands::Import}, {QStringLiteral("demo"), AdminCommands::Demo},
      {QStringLiteral("token"), AdminCommands::Token},   {QStringLiteral("kinds"), AdminCommands::Kinds},
  };
  const auto it = commands.find(args.first());
  if (it == commands.end()) {
    err << QStringLiteral("未知的命令：") << args.first() << Qt::endl << QString::fromUtf8(kUsage);
    return 2;
  }
  // These options take no value. A new one has to be listed here, or it would swallow the next
  // word: if "admin" were missing, "adduser --admin 01 Li" would leave only "Li" as a word.
  const AdminArgs parsed(args.mid(1),
                         {QStringLiteral("admin"), QStringLiteral("password-stdin"), QStringLiteral("if-absent")});
  if (!parsed.Error().isEmpty()) {
    err << parsed.Error() << Qt::endl;
    return 2;
  }
  // Exit codes: the command's own result when it returns, 1 after one of the refusals caught
  // below, and 2 for the usage errors found above.
  try {
    return it->second(parsed, out);
  } catch (const ArchiveError& e) {
    err << e.Text() << Qt::endl;
  } catch (const SysDbError& e) {
    err << e.Text() << Qt::endl;
  } catch (const DbError& e) {
    // A database failure also goes to the log with the command's name, while the two kinds of
    // refusal above are shown on the terminal only.
    qCWarning(glOutside).noquote() << "gladmin" << args.first() << "failed:" << Log::Describe(e);
    err << QStringLiteral("数据库错误：") << e.Text() << Qt::endl;
  }
  return 1;
}
