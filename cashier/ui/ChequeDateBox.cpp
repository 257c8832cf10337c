// Date box with calendar button.
#include "cashier/ui/ChequeDateBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "cashier/ui/CashierTools.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/YhPubModUi.h"
#include "outside/ui/ZwMainUi.h"

ChequeDateBox::ChequeDateBox(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  box_ = new QLineEdit(this);
  box_->setMaxLength(10);
  YhPubMod::InstallDateKeyFilter(box_);
  // Qt runs the event filter installed last first, so F2 gets to eventFilter() ahead of filters
  // put on the box earlier.
  box_->installEventFilter(this);
  auto* button = new QPushButton(QStringLiteral("..."), this);
  button->setFixedWidth(28);
  connect(button, &QPushButton::clicked, this, [this] { YhPubMod::ShowCalendar(env_, box_, window()); });
  row->addWidget(box_);
  row->addWidget(button);
}

QString ChequeDateBox::Text() const { return box_->text().trimmed(); }

bool ChequeDateBox::Check(bool message) {
  // Text() is trimmed, so a box holding only blanks passes here without CheckDateBox being asked.
  // With `message` the whole decision lies with CashierTools::CheckDate.
  if (!message) return Text().isEmpty() || LedgerEnvWidgets::CheckDateBox(env_, box_, nullptr);
  // Lives only for this call, with the top-level window as parent of its messages.
  WidgetReporter reporter(window());
  return CashierTools::CheckDate(env_, box_, reporter);
}

bool ChequeDateBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    YhPubMod::ShowCalendar(env_, box_, window());
    // True consumes the key, so the line edit does not handle F2 as well.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
