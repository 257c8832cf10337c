// The reference button of a code box; see RefButton.h.
#include "bookframe/ui/RefButton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

namespace mdlBmXm {
namespace {

class F2Filter : public QObject {
 public:
  F2Filter(QAbstractButton* button, QObject* parent) : QObject(parent), button_(button) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F2 || !button_)
      return false;
    button_->setFocus();
    button_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> button_;
};

}  // namespace

void F2Clicks(QWidget* box, QAbstractButton* button) { box->installEventFilter(new F2Filter(button, box)); }

QToolButton* RefButton(QWidget* box, const QString& name, QWidget* owner) {
  auto* ref = new QToolButton(owner);
  ref->setObjectName(name);
  ref->setText(QStringLiteral("…"));
  ref->setFocusPolicy(Qt::NoFocus);
  F2Clicks(box, ref);
  return ref;
}

}  // namespace mdlBmXm
