// The settings dialog ("相关设置(长度单位为1毫米)"), reached from the preview
// and from the print dialog: margins of the set in force, binding, fonts
// ratios, page order, compression to one page, pre-printed output, title
// width and the page to preview; it can restore and store the settings.
#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TablePrintControl;

class PrintSettingsDlg : public QDialog {
  Q_OBJECT
 public:
  PrintSettingsDlg(TablePrintControl& ctl, QWidget* parent);
  // Shows the dialog; true when confirmed (an open preview is then laid out
  // again); cancelling puts the previous settings back.
  static bool Run(TablePrintControl& ctl, QWidget* parent);
  // Checks and writes the fields into the control; the message when refused.
  QString Apply();

  QDoubleSpinBox* left_;
  QDoubleSpinBox* top_;
  QDoubleSpinBox* right_;
  QDoubleSpinBox* bottom_;
  QRadioButton* bindNone_;
  QRadioButton* bindLeft_;
  QRadioButton* bindTop_;
  QCheckBox* customFonts_;
  QSpinBox* titleRatio_;
  QSpinBox* footRatio_;
  QRadioButton* across_;
  QRadioButton* down_;
  QCheckBox* compress_;
  QCheckBox* autoTitle_;
  QCheckBox* preprinted_;
  QCheckBox* printHeader_;
  QSpinBox* page_;
  QPushButton* restore_;
  QPushButton* save_;

 private:
  void Fill();
  void ApplyRules();
  TablePrintControl& ctl_;
};
