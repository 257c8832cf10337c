// Print error message table; see ZwMainPrn.h.
#include "bookframe/ZwMainPrn.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <utility>

#include "outside/EngineReporter.h"
#include "printctl/IPrintUi.h"
#include "printctl/ReportTemplate.h"
#include "printctl/TablePrintControl.h"

namespace ZwMain {
namespace {

// Built once, on the first call. An entry with an empty text is deliberate: it marks a code as
// silent, whereas a code without an entry is reported as unknown. Removing an empty entry would
// therefore make that code show a message.
const QHash<int, QString>& table() {
  static const QHash<int, QString> t{
      {-1, QStringLiteral("您的计算机没有可用的打印机")},
      {1, QStringLiteral("打印设置未成功")},
      {2, QStringLiteral("无法获得打印设备描述表")},
      {3, QStringLiteral("无法枚举打印机")},
      {4, QStringLiteral("没有找到此打印机编号")},
      {5, QStringLiteral("无法执行 StartDoc 方法")},
      {6, QString()},
      {7, QStringLiteral("无法执行 EndPage 方法")},
      {8, QStringLiteral("设置退出程序时出错")},
      {9, QStringLiteral("页面设置无法申请到所需内存")},
      {10, QStringLiteral("页面设置锁定内存时发生错误")},
      {11, QStringLiteral("页面设置解锁内存时发生错误")},
      {12, QStringLiteral("页面设置释放内存时发生错误")},
      {13, QStringLiteral("无法执行 AttacheDispatch 方法")},
      {14, QStringLiteral("参数非法")},
      {15, QStringLiteral("打印机类型参数非法")},
      {16, QStringLiteral("打印机索引参数非法")},
      {17, QStringLiteral("准备KVO模板出错")},
      {18, QStringLiteral("起始页号参数非法")},
      {19, QStringLiteral("打印页数参数非法")},
      {20, QStringLiteral("打印份数参数非法")},
      {21, QStringLiteral("纸张尺寸参数非法")},
      {22, QStringLiteral("纸张方向参数非法")},
      {23, QStringLiteral("边框线参数非法")},
      {24, QStringLiteral("行数参数非法")},
      {25, QStringLiteral("压缩参数非法")},
      {26, QStringLiteral("重复列开始列参数非法")},
      {27, QStringLiteral("重复列结束列参数非法")},
      {28, QStringLiteral("不存在的纸张样式")},
      {29, QStringLiteral("表格的列数太多")},
      {30, QStringLiteral("无法注册类")},
      {31, QStringLiteral("无法创建打印设备描述表")},
      {32, QStringLiteral("打印机还没初始化")},
      {33, QStringLiteral("创建预览对象出错")},
      {34, QStringLiteral("列数太多")},
      {35, QString()},
      {36, QStringLiteral("重复列太多")},
      {37, QStringLiteral("无法创建标题对象")},
      {38, QStringLiteral("KVO无法打印标题")},
      {39, QStringLiteral("KVO无法打印尾标")},
      {40, QStringLiteral("打印表体出错")},
      {41, QStringLiteral("标题部分行数太多")},
      {42, QStringLiteral("留边部分非法")},
      {43, QStringLiteral("获得表头的父表头出错")},
      {44, QStringLiteral("创建查看窗口出错")},
      {45, QStringLiteral("无法打印页号")},
      {46, QStringLiteral("不支持的类型")},
      {47, QStringLiteral("创建字体出错")},
      {48, QStringLiteral("Type1ScareType")},
      {49, QStringLiteral("无法压缩在一页")},
      {50, QStringLiteral("纸张的高度不足")},
      {51, QStringLiteral("无法创建查看窗口")},
      {52, QString()},
      {53, QStringLiteral("设置留边出错")},
      {54, QStringLiteral("列宽扩展纸张宽度")},
      {55, QStringLiteral("无法创建控制")},
      {56, QStringLiteral("不存在父窗口")},
      {57, QStringLiteral("动态预打印出错")},
      {58, QStringLiteral("动态打印出错")},
      {59, QStringLiteral("动态结束打印出错")},
      {60, QStringLiteral("WAGEBARSCAREELEMENT")},
      {61, QStringLiteral("WAGEBARFITPRINT")},
      {62, QStringLiteral("没有设置数据输出的列数")},
      {63, QStringLiteral("无法枚举ISAM")},
      {64, QStringLiteral("ScareBodyGrid")},
      {65, QStringLiteral("数据输出时的列数太多")},
      {66, QStringLiteral("不正确的类型")},
      {67, QString()},
      {1000, QString()},
      {1001, QStringLiteral("打印机缺纸")},
      {1002, QString()},
      {1003, QString()},
  };
  return t;
}

}  // namespace

QString PrnErrorText(int code) {
  // Zero has no entry, so without this test success would be reported as an unknown error.
  if (code == 0) return {};
  // The iterator tells a silent entry from a missing one; a plain value look-up would return an
  // empty text for both.
  const auto it = table().constFind(code);
  return it == table().constEnd() ? QStringLiteral("发生未知错误") : it.value();
}

QString PrnErrorMessage(int code) {
  const QString text = PrnErrorText(code);
  // Silence is passed on as an empty text, which the callers below test instead of the code. Code
  // 1001 gives "打印机缺纸(错误号：1001)", code 6 gives nothing, and code 999 gives "发生未知错误(错误号：999)".
  if (text.isEmpty()) return {};
  return text + QStringLiteral("(错误号：") + QString::number(code) + QStringLiteral(")");
}

void ShowPrnError(int code, PrnAction, IPrintUi* ui) {
  const QString msg = PrnErrorMessage(code);
  if (msg.isEmpty()) return;
  // The default windows are asked for only once there is something to show. They may be absent
  // too, hence the second test, and then the message is dropped.
  if (!ui) ui = TablePrintControl::DefaultUi();
  if (ui) ui->Message(QStringLiteral("提示信息"), msg, IPrintUi::Critical);
}

void ShowPrnError(int code, EngineReporter& reporter) {
  const QString msg = PrnErrorMessage(code);
  if (!msg.isEmpty()) reporter.Error(QStringLiteral("提示信息"), msg);
}

bool BatchPrnFailure(EngineReporter& reporter, const QString& key, int code, bool canGoOn) {
  const QString msg = PrnErrorMessage(code);
  // Tested before `canGoOn`, so a silent code or 0 answers true even when the caller passed false.
  if (msg.isEmpty()) return true;
  const QString text = key + QStringLiteral(" 打印失败：") + msg;
  // Only this path lets the user decide; the one below reports the error and ends the batch.
  if (canGoOn) return reporter.Ask(QStringLiteral("提示信息"), text + QStringLiteral("\n是否继续打印后面的账簿？"));
  reporter.Error(QStringLiteral("提示信息"), text);
  return false;
}

// Reads the templates into a throwaway object, so the control itself is not changed. Title comes
// before tail, and the first failure ends the loop, so a faulty tail goes unnoticed while the
// title fails.
int TemplateError(const TablePrintControl& ctl, QString* file) {
  ReportTemplate probe;
  for (const auto& [path, role] : {std::pair{ctl.strrtpTitleTempletFile(), ReportTemplate::Title},
                                   std::pair{ctl.strrtpTailTempletFile(), ReportTemplate::Tail}}) {
    // A template that is not set is no error; with neither set the result is 0.
    if (path.isEmpty()) continue;
    if (const int e = probe.Load(path, role); e != ReportTemplate::kOk) {
      // Written only on failure. TemplateFault relies on this, since its preset title path must
      // survive a result of 0.
      if (file) *file = path;
      // ReportTemplate's error numbers are negated to match the control's codes, which is also how
      // TemplateFault compares them.
      return -e;
    }
  }
  return 0;
}

QString TemplateFault(int code, const TablePrintControl& ctl) {
  // The table has no entries for these two codes, so PrnErrorText would call them unknown errors.
  if (code != -ReportTemplate::kFileUnreadable && code != -ReportTemplate::kSyntax) return {};
  // The file the control failed on, read again (the title's when both read
  // now, as the control reads it first).
  QString file = ctl.strrtpTitleTempletFile();
  const int error = TemplateError(ctl, &file);
  // The fresh reading takes precedence, as the file may have changed since the print failed. The
  // caller's code decides only when both templates now load: with -102 and a fresh result of 0,
  // the message speaks of a wrong format and names the title file.
  const bool unreadable = (error != 0 ? error : code) == -ReportTemplate::kFileUnreadable;
  // Existence is checked first because a missing file shares its code with an unreadable one, and
  // only this test separates the two messages.
  const QString what = !QFileInfo::exists(file) ? QStringLiteral("打印模板文件不存在：")
                       : unreadable             ? QStringLiteral("打印模板文件无法读取：")
                                                : QStringLiteral("打印模板文件格式不正确：");
  return what + QDir::toNativeSeparators(file) + QStringLiteral("，不能打印。");
}

}  // namespace ZwMain
