// The reconciliation error list: the rows this station's last run stored in
// gl_merror, one grid row per difference, printed or previewed under the
// print format whose page settings 打印设置 stores.
#pragma once

#include <QDialog>

class LedgerEnv;
class QTableWidget;

class frmDZErrMsg : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kFormat = "GLDzErr";

  frmDZErrMsg(LedgerEnv& env, QWidget* parent = nullptr);
  QTableWidget* Grid() const { return grid_; }
  // action 1 print, 2 preview.
  void PrintList(int action);

 private:
  void load();

  LedgerEnv& env_;
  QTableWidget* grid_ = nullptr;
};
