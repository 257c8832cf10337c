// What the condition dialogs of the two construction reports share: the
// project class box with the project filter reloaded for the class chosen,
// 确定 and 取消, the refusals said under 提示信息, and the members the
// launcher and the report window read.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class XmFilterRows;

class XmZjCondDialog : public QDialog {
  Q_OBJECT
 public:
  ~XmZjCondDialog() override;

  QComboBox* cboItem = nullptr;
  XmFilterRows* XmCombos1 = nullptr;
  QString XmClassCode;
  bool NoXmClassFlag = false;  // no project class: the menu drops the dialog
  bool MeUsedFlag = false;     // the report window is there

  void SetReporter(EngineReporter* r) { reporter_ = r; }
  EngineReporter& Reporter();

 public slots:
  virtual void cmdOK_Click() = 0;
  void cmdCancel_Click() { reject(); }

 protected:
  XmZjCondDialog(LedgerEnv& env, const QString& name, const QString& caption, QWidget* parent);
  // "项目大类" and the filter rows in rows `row` and `row + 1` of `grid`.
  void AddClassBox(QGridLayout* grid, int row);
  // 确定 and 取消 at the end of `box`.
  void AddButtons(QDialogButtonBox* box);
  // Fills the class box, which chooses its first class; sets NoXmClassFlag
  // when there is none.
  void FillClasses();
  // After a class was chosen and the filter reloaded for it.
  virtual void ClassChanged() {}
  // Runs a check; a refusal it answers or a database failure it throws is
  // said, and false answered.
  bool Passes(const std::function<QString()>& check);

  LedgerEnv& env_;

 private:
  void cboItem_Click();

  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> own_;
};
