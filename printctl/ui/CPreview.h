// The preview window: tool bar (退出, 打印, 设置, 前页, 后页, 缩小, 放大, 提示),
// zoom list, status panes and the page view. It keeps the control's job
// open while it lives and releases it when it closes.
#pragma once

#include <QMainWindow>
#include <QStringList>

class CPreviewArea;
class QAction;
class QComboBox;
class QLabel;
class TablePrintControl;

class CPreview : public QMainWindow {
  Q_OBJECT
 public:
  explicit CPreview(TablePrintControl& ctl, QWidget* parent = nullptr);
  ~CPreview() override;
  CPreviewArea* Area() const { return area_; }
  QString PagePane() const;
  QAction* PrevAction() const { return prev_; }
  QAction* NextAction() const { return next_; }
  QComboBox* ZoomList() const { return zoomList_; }

  void PrintNow();
  void ShowSettings();
  void PrevPage();
  void NextPage();
  void ShowInfo();
  // The lines of 相关信息: printer, port, paper, margins, layout of the job.
  QStringList InfoLines() const;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Refresh();
  TablePrintControl& ctl_;
  CPreviewArea* area_;
  QComboBox* zoomList_;
  QLabel* pagePane_;
  QLabel* paperPane_;
  QAction* prev_;
  QAction* next_;
  bool closed_ = false;
};
