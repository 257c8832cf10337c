// The settings dialog of the preview ("相关设置(长度单位为1毫米)"): margins of
// the set in force, page order, compression to one page, automatic title
// width and the page to preview. Confirming lays the report out again.
#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;
class TablePrintControl;

class PrintSettingsDlg : public QDialog {
  Q_OBJECT
 public:
  PrintSettingsDlg(TablePrintControl& ctl, QWidget* parent);
  // Shows the dialog; true when confirmed (the job is then laid out again).
  static bool Run(TablePrintControl& ctl, QWidget* parent);
  // Checks and writes the fields into the control; the message when refused.
  QString Apply();

  QDoubleSpinBox* left_;
  QDoubleSpinBox* top_;
  QDoubleSpinBox* right_;
  QDoubleSpinBox* bottom_;
  QCheckBox* compress_;
  QCheckBox* autoTitle_;
  QRadioButton* across_;
  QRadioButton* down_;
  QSpinBox* page_;

 private:
  TablePrintControl& ctl_;
};
