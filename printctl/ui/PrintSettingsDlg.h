// The settings dialog ("相关设置(长度单位为1毫米)"), reached from the preview
// and from the print dialog: margins of the set in force, binding, custom
// header and body fonts with the title and footer ratios, page order,
// compression to one page, voucher separator lines, pre-printed output,
// title width and font adjustment, the spacing of wage bars or vouchers and
// the page to preview; it can restore and store the settings. What a print
// type does not use is hidden.
#pragma once

#include <QDialog>
#include <QFont>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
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
  QCheckBox* sepLines_;     // voucher separator lines
  QCheckBox* adjustFonts_;  // title and footer fonts adjusted
  QLabel* spacingLabel_;    // "工资条间距" or "凭证间距"
  QDoubleSpinBox* spacing_;
  QPushButton* headFontButton_;
  QPushButton* bodyFontButton_;
  QPushButton* restore_;
  QPushButton* save_;
  // The working copies of the two fonts, written back on confirmation.
  QFont headFont_;
  QFont bodyFont_;
  bool headChosen_ = false, bodyChosen_ = false;

 private:
  // The system font dialog on `font`; true (and `font` changed) on OK.
  bool PickFont(QFont& font, const QString& title);
  void Fill();
  void ApplyRules();
  TablePrintControl& ctl_;
};
