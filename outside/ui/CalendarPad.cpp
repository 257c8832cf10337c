// Calendar pop-up; see CalendarPad.h.
#include "outside/ui/CalendarPad.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 300;
constexpr int kHeight = 260;

// The year needs four digits and the two separators may differ. Text of another form gives an
// invalid date.
QDate ParseDate(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})[-./](\\d{1,2})[-./](\\d{1,2})\\s*$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return {};
  // A day that does not exist, such as 2024-2-30, matches the pattern but makes an invalid QDate,
  // so Show opens on today.
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}
}  // namespace

// A constant that Show also passes to resize, so a caller can work out the position before the
// window exists.
int CalendarPad::Height() const { return kHeight; }

QString CalendarPad::Show(QWidget* owner) {
  QDialog dlg(owner);
  dlg.setWindowTitle(Caption);
  auto* layout = new QVBoxLayout(&dlg);
  auto* calendar = new QCalendarWidget(&dlg);
  calendar->setObjectName(QStringLiteral("calendar"));
  calendar->setGridVisible(true);
  const QDate start = ParseDate(DateText);
  calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
  layout->addWidget(calendar);
  auto* buttons = new QDialogButtonBox(&dlg);
  auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(buttons);
  QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
  // Activating a day, by double click or Enter, confirms like the OK button.
  QObject::connect(calendar, &QCalendarWidget::activated, &dlg, &QDialog::accept);
  dlg.resize(kWidth, kHeight);
  if (owner && (Left != 0 || Top != 0)) dlg.move(owner->window()->mapToGlobal(QPoint(Left, Top)));
  if (dlg.exec() != QDialog::Accepted) return DateText;
  const QDate d = calendar->selectedDate();
  // The parts are joined by hand so that letters in Separator are not read as date format codes.
  // With "." the fifth of March 2024 gives "2024.03.05", even when the box held "2024/3/5".
  return d.toString(QStringLiteral("yyyy")) + Separator + d.toString(QStringLiteral("MM")) + Separator +
         d.toString(QStringLiteral("dd"));
}
