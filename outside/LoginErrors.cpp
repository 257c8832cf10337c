// Texts of the login object's error numbers; see LoginErrors.h.
#include "outside/LoginErrors.h"

#include <QHash>
#include <QStringList>

namespace LoginErrors {

// Looks the number up in a fixed table whose texts each end with their own number, so what the
// operator reads out can be traced: 103 gives "口令不对(103)。". A number added to the enum needs its
// entry here too, unless its text is made elsewhere, as for kNoFunctionRight.
QString Text(int n) {
  // Built once, at the first call, and only read afterwards, so calls from several threads can
  // share it.
  static const QHash<int, QString> texts = {
      {1, QStringLiteral("缺少参数(1)。")},
      {2, QStringLiteral("未用(2)。")},
      {3, QStringLiteral("已经有账套独占任务运行(3)。")},
      {4, QStringLiteral("已经有年度独占任务运行(4)。")},
      {5, QStringLiteral("服务对象已经卸载(5)。")},
      {6, QStringLiteral("打不开系统数据库(6)。")},
      {7, QStringLiteral("环境错误，可能是服务端程序的DCOM配置不正常，或网络不正常等因素(7)。")},
      {8, QStringLiteral("子系统未安装(8)。")},
      {9, QStringLiteral("未用(9)。")},
      {11, QStringLiteral("未用(11)。")},
      {12, QStringLiteral("共享路径无效(12)。")},
      {13, QStringLiteral("不能共享路径(13)。")},
      {14, QStringLiteral("必须设置共享方式为〖共享级访问控制〗(14)。")},
      {15, QStringLiteral("未知的共享错误(15)。")},
      {16, QStringLiteral("打不开年度数据库(16)。")},
      {17, QStringLiteral("年度数据库不是当前账套的数据库(17)。")},
      {18, QStringLiteral("任务对象中年度和账套号无效(18)。")},
      {19, QStringLiteral("打开账套错误(19)。")},
      {20, QStringLiteral("用户没有当前子系统的权限(20)。")},
      {21, QStringLiteral("本年已经有其他互斥任务运行(21)。")},
      {22, QStringLiteral("无此任务号，不能释放任务(22)。")},
      {23, QStringLiteral("任务对象不合法，TaskId为空(23)。")},
      {100, QStringLiteral("登录过程被取消(100)。")},
      {101, QStringLiteral("没有账套或年度〖账套/年度没有创建或被输出〗(101)。")},
      {102, QStringLiteral("当前子系统当前账套当前年度没有任何用户(102)。")},
      {103, QStringLiteral("口令不对(103)。")},
      {104, QStringLiteral("未用(104)。")},
      {105, QStringLiteral("重新注册时，子系统号不一致(105)。")},
      {106, QStringLiteral("未用(106)。")},
      {107, QStringList{QStringLiteral("不能执行系统管理或跟系统管理连接。可能是:"),
                        QStringLiteral("  1.[ZIZeviv.EXE]没有正确安装。"),
                        QStringLiteral("  2.[ZIZeviv.EXE]没有正确注册。"),
                        QStringLiteral("  3.[ZIZeviv.EXE]被移动位置。"),
                        QStringLiteral("  4.[KVSystem.MDB]被损坏。"),
                        QStringLiteral("  5.如果是网络应用，也可能是网络连接不正常。"),
                        QStringLiteral("  6.如果是网络应用，服务端应用超级用户组的用户登录."),
                        QStringLiteral("  7.服务端有关配置被破坏。"),
                        QStringLiteral("请检查上述情况，确认后再登录(107)。")}
                .join(QStringLiteral("\r\n"))},
      {108, QStringLiteral("未用(108)。")},
      {109, QStringLiteral("没有设置当前程序的ProcessId或者程序意外终止(109)。")},
  };
  // constFind tells a missing number from a found one without a default entry: 10 is not in the
  // table and gives "不明错误(10)。".
  const auto it = texts.constFind(n);
  return it != texts.constEnd() ? *it : QStringLiteral("不明错误(%1)。").arg(n);
}

// Unlike the texts of the table, this one carries no error number. The name is put in once and not
// scanned again, so a percent sign in it stays as written.
QString NoFunctionRightText(const QString& name) {
  return QStringLiteral("您没有执行[%1]功能的权限！").arg(name);
}

}  // namespace LoginErrors
