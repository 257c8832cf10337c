// The department and person pickers of the individual balance windows'
// title pane: a department list (end departments only for the by-department
// table) and the persons of the department shown; choosing another one
// tells the window, which reloads. A new department brings its first person
// in the archive's list order.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class LedgerEnv;
class QComboBox;
class QHBoxLayout;
class QWidget;

class frmGrYePickers : public QObject {
  Q_OBJECT

 public:
  // `persons`: with the person picker; `endOnly`: end departments only.
  frmGrYePickers(LedgerEnv& env, QWidget* owner, bool persons, bool endOnly);

  // Puts the labelled pickers into `row`.
  void AddTo(QHBoxLayout* row);
  // Shows `dept` and `person` without telling the window.
  void Show(const QString& dept, const QString& person);
  void SetEnabled(bool on);
  QComboBox* DeptBox() const { return cboBm_; }
  QComboBox* PersonBox() const { return cboPerson_; }

 signals:
  // Another department or person was chosen (the person empty when the
  // department has none).
  void Chosen(const QString& deptCode, const QString& deptName, const QString& personCode,
              const QString& personName);

 private:
  void FillPersons(const QString& dept);
  void Tell();
  LedgerEnv& env_;
  QWidget* owner_;
  QComboBox* cboBm_ = nullptr;
  QComboBox* cboPerson_ = nullptr;
  bool guard_ = false;
};
