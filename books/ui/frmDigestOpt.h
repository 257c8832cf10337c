// The summary options window "摘要选项": which auxiliary items a book
// appends to its digests. 确定 applies them to the window that asked,
// 保存设置 also stores them for the book.
#pragma once

#include <QDialog>
#include <QList>

#include "books/DigestTails.h"

class LedgerEnv;
class QCheckBox;

namespace books {

class frmDigestOpt : public QDialog {
  Q_OBJECT
 public:
  // The boxes show `current`, the options the book window is using (what
  // 确定 applied last); without it, the options stored for the book.
  frmDigestOpt(LedgerEnv& env, const QString& book, const DigestTails* current, QWidget* parent = nullptr);
  frmDigestOpt(LedgerEnv& env, const QString& book, QWidget* parent = nullptr)
      : frmDigestOpt(env, book, nullptr, parent) {}

  DigestTails::Options Options() const;
  QList<QCheckBox*> chkItems;  // in the order of DigestTails::Item
  // Stores the ticked items for the book; false (after telling) on failure.
  bool Save();

 private:
  LedgerEnv& env_;
  QString book_;
};

}  // namespace books
