// What the two construction report windows share: the toolbar 设置 打印 预览
// 输出 | 查询 | 帮助 退出 with the one book format 金额式, the title band
// (heading, date, unit), the progress line with 停止处理, the report grid
// with its right-click menu, a run that keeps the toolbar waiting and the
// window open while it lets events in and marks a failed or stopped run
// incomplete, the print and data output of what the grid shows, and the
// function id held until the window closes.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "outside/ui/ReporterSlot.h"

class IPrintUi;
class LedgerEnv;
class QLabel;
class QPushButton;
class ReVivo;
class TablePrintControl;

namespace xmzj {
// A dialog's refusal under 提示信息: the preset class with the error icon,
// the others as information.
void SayRefusal(EngineReporter& reporter, const QString& refusal);
}  // namespace xmzj

class XmZjReport : public QWidget {
  Q_OBJECT
 public:
  ~XmZjReport() override;

  void HoldFunction(const QString& id) { funcId_ = id; }
  const QString& HeldFunction() const { return funcId_; }
  ReVivo* ReVivo1() const { return grid_; }
  bool Incomplete() const { return incomplete_; }
  QString MessageText() const;
  TablePrintControl& RTPrn1() { return *ctl_; }
  void SetReporter(EngineReporter* r) { reporter_.Set(r); }
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }
  EngineReporter& Reporter() { return reporter_.Get(); }

 public slots:
  void rSetup();
  void rPrint();
  void rPreview();
  void rDataOut();
  virtual void rSearch() = 0;
  void rHelp();
  void rExit();

 protected:
  // key: the print key ("ViewItem"); lastRepeat: the last column printed
  // on every page.
  XmZjReport(LedgerEnv& env, const QString& title, const QString& key, const QString& unit,
             const QString& message, int lastRepeat, QWidget* parent);

  // Runs `compute`, which answers "" when the grid is filled or why the run
  // stopped; a failure it throws is said. Either way the window is then
  // incomplete, its message headed by `failHead`. False unless filled.
  bool Run(const std::function<QString()>& compute, const QString& failHead);
  // The run's progress: shown, events let in; true when 停止处理 was pressed.
  bool Progress(const QString& text);
  // The export field type of a grid column: 5 currency, 7 double, 10 text.
  virtual int OutType(int col) const = 0;
  // Runs a toolbar command unless one is running.
  void Command(const std::function<void()>& f);
  void closeEvent(QCloseEvent* event) override;

  LedgerEnv& env_;
  QLabel* lblHead_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblDW_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  ReVivo* grid_ = nullptr;

 private:
  void Print(int action);

  QString key_;
  int lastRepeat_ = 0;
  QString funcId_;
  ReporterSlot reporter_{this};
  IPrintUi* printUi_ = nullptr;
  std::unique_ptr<TablePrintControl> ctl_;
  bool incomplete_ = false;
  bool busy_ = false;
  bool stop_ = false;
  bool loading_ = false;
};
