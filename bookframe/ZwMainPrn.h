// Print error messages: the texts the program shows for the result codes of
// the table print control.
#pragma once

#include <QString>

class EngineReporter;
class IPrintUi;
class TablePrintControl;

// What the caller tried when the code came back. Print comes first here;
// some book windows number their own choices the other way round, so each
// interface keeps its own enumeration.
enum class PrnAction { Print = 1, Preview = 2, DataOut = 3 };

namespace ZwMain {
// The table text of a code; empty for the silent codes (6, 35, 52, 67,
// 1000, 1002, 1003), "发生未知错误" for a code outside the table. 0 is silent.
QString PrnErrorText(int code);
// The whole message: table text + "(错误号：" + code + ")"; empty when silent.
QString PrnErrorMessage(int code);
// Shows the message of a failure code in an error box captioned "提示信息"
// (through `ui`, else the print control's default windows). The action does
// not change the text.
void ShowPrnError(int code, PrnAction action, IPrintUi* ui = nullptr);
// The same message said as an error by `reporter`, for a caller that speaks
// to its user through one (a batch whose failure must be heard).
void ShowPrnError(int code, EngineReporter& reporter);
// A ledger of a batch print failed with `code`: one message names the
// ledger by `key` ("科目1122 应收账款", "部门01 市场部  科目6602 管理费用") with
// the code's text; when `canGoOn` (more ledgers follow and what was printed
// is still whole) it asks whether to print the rest. Answers true to go on:
// for Yes, and for the silent codes (67, a ledger without rows, among them),
// which say nothing; false for No and after a failure that ends the batch.
bool BatchPrnFailure(EngineReporter& reporter, const QString& key, int code, bool canGoOn);
// What the title and tail templates set on `ctl` give when read, as the
// control's code (0: both usable, -101 a file missing or unreadable, -102
// not a template), and the first that fails in `file`.
int TemplateError(const TablePrintControl& ctl, QString* file = nullptr);
// When `code` says the title or tail template set on `ctl` could not be
// used (the file missing, unreadable or not a template), the message that
// names the file ("打印模板文件不存在：…rep/auxledger.rep，不能打印。"); empty
// for every other code. Every ledger of a batch would fail alike: a batch
// says it once and ends instead of asking at each.
QString TemplateFault(int code, const TablePrintControl& ctl);
}  // namespace ZwMain
