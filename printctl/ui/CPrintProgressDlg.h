// The progress dialog of a print job: the printer and where it prints in
// the caption, the queue's document name, the page being printed of the
// pages to print, the share of the whole job and of the current page; its
// cancel button stops the job after the current page.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class CPrintProgressDlg : public QDialog {
  Q_OBJECT

 public:
  CPrintProgressDlg(const QString& printer, const QString& port, const QString& document,
                    QWidget* parent = nullptr);
  ~CPrintProgressDlg() override;

  // Page `page` of `pages` is at `percent` (0..100) of its own drawing.
  void SetProgress(int page, int pages, int percent);

  QLabel* QueueLabel = nullptr;
  QLabel* PageLabel = nullptr;
  QProgressBar* WholeBar = nullptr;
  QProgressBar* PageBar = nullptr;
  QPushButton* CancelButton = nullptr;
};
