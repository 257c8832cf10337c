// The desktop: the background of the main window with the run mode's
// functions as a column of labels; a label starts its function or slides
// out a list beside the column. Everything starts through the main window's
// menu items, so the menu handler asks the task gate.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPropertyAnimation;
class frmMain;

class frmBG2000 : public QWidget {
  Q_OBJECT
  // Width of the list panel while it slides out; its picture stays
  // right-aligned, so that it seems to come out of the label column.
  Q_PROPERTY(int panelWidth READ PanelWidth WRITE SetPanelWidth)
 public:
  explicit frmBG2000(frmMain* main, QWidget* parent = nullptr);

  // Brings the window to the main window's client size and lays the labels
  // out again.
  void Form_Resize();
  // Shows or hides first-level labels: indexes each followed by "|" (a
  // single index may omit it); entries that name no label are ignored.
  void SetFirstFunction(const QString& indexes, bool visible);
  // Loads the pictures again (the industry type decides the centre one).
  void LoadPictures();

  // A click on first-level label i / second-level label j.
  void ClickFirst(int i);
  void ClickSecond(int j);
  // Ctrl+F6: every station's lock records, for the supervisor only.
  void ClearAllLocks();

  // Whether the list panel is open, and the label that opened it (-1 none).
  bool PanelOpen() const { return panelOpen_; }
  // True when the main window's menu item `bar` exists and is enabled.
  bool Usable(const QString& bar) const;
  // The slide-out: the panel grows from 1 to its picture's width.
  QPropertyAnimation* SlideOut() const { return slide_; }
  int PanelWidth() const;
  void SetPanelWidth(int width);
  int SelectedLabel() const { return selected_; }

  // The yes/no question of Ctrl+F6; a real message box unless replaced.
  std::function<bool(const QString&)> Confirm;

  std::array<QLabel*, 11> lblFirstFunction{};
  std::array<QLabel*, 11> imgArrow{};
  std::array<QFrame*, 11> linMain{};  // 1..10 used
  QLabel* imgDesktopTop = nullptr;
  QLabel* imgCtlMain = nullptr;
  QFrame* picCtlRight = nullptr;
  QLabel* imgCtlRight = nullptr;
  std::array<QLabel*, 15> lblSecondFunction2{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void applyRunMode();
  void layoutFirst();
  void runMenu(const QString& bar);
  void setFirstColour(int i, const QColor& colour);
  void markSelected(int i, bool selected);
  void placePanel(int i);
  void closePanel();
  void slideOut();
  void showPanelAt(int i);
  void fillSecond(const QString& list);
  void hoverFirst(int i);
  // The pointer on the desktop's background, the column or the panel's
  // picture: the label it came from turns white again.
  void pointerOnBackground();
  void hoverSecond(int j);

  frmMain* main_;
  // The main window's client area, watched for its size. Kept on its own:
  // its events still arrive while the main window is being destroyed, when
  // main_ may no longer be used.
  QPointer<QWidget> mdiViewport_;
  QPixmap center_;
  int selected_ = -1;
  bool panelOpen_ = false;
  int hovered_ = -1;
  int openLabel_ = -1;
  QString listText_;
  QPropertyAnimation* slide_ = nullptr;
};
