// The layout object; see FormLayout.h.
#include "bookframe/ui/FormLayout.h"

#include <QRegularExpression>
#include <QWidget>
#include <cmath>

namespace {

// A control by name; "Header(1)" is the element 1 of the control array
// Header, named "Header_1" on the window.
QWidget* Find(QWidget* window, const QString& name) {
  static const QRegularExpression element(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
  QString objectName = name;
  if (const auto m = element.match(name); m.hasMatch())
    objectName = m.captured(1) + QLatin1Char('_') + m.captured(2);
  return window->findChild<QWidget*>(objectName);
}

// One axis: start and length from the two edges, the size and the parent's length.
void Axis(std::optional<double> from, std::optional<double> to, double size, double unit, int parent,
          bool centre, int& start, int& length) {
  const auto px = [unit](double units) { return static_cast<int>(std::lround(units * unit)); };
  if (size > 0) length = px(size);
  if (from && to) {
    start = px(*from);
    length = std::max(0, parent - px(*from) - px(*to));
  } else if (from) {
    start = px(*from);
  } else if (to) {
    start = parent - px(*to) - length;
  } else if (centre) {
    start = (parent - length) / 2;
  }
}

}  // namespace

void FormLayout::SetForm(QWidget* window, int unitsX, int unitsY) {
  window_ = window;
  const double dpi = window ? window->logicalDpiX() / 96.0 : 1.0;
  unitX_ = unitsX * 10 / 15.0 * dpi;
  unitY_ = unitsY * 12 / 15.0 * dpi;
}

QRect FormLayout::Geometry(const mdlBmXm::Placement& p, const QSize& parentSize, const QRect& current,
                           const QSize& hint) const {
  int x = current.x(), w = current.width(), y = current.y(), h = current.height();
  double width = p.width;
  if (p.kind == mdlBmXm::Placement::Item && p.fit && hint.width() > 0 && width > 0)
    width = std::min(width, hint.width() / unitX_);
  Axis(p.left, p.right, width, unitX_, parentSize.width(), p.centre, x, w);
  Axis(p.top, p.bottom, p.height, unitY_, parentSize.height(), false, y, h);
  return {x, y, w, h};
}

void FormLayout::Place(const mdlBmXm::Placement& p) {
  QWidget* c = window_ ? Find(window_, p.control) : nullptr;
  if (!c) throw MissingControl("no control " + p.control.toStdString());
  const QWidget* parent = c->parentWidget() ? c->parentWidget() : window_;
  c->setGeometry(Geometry(p, parent->size(), c->geometry(), c->sizeHint()));
}

void FormLayout::Apply(QWidget* window, const mdlBmXm::ResizePlan& plan) {
  FormLayout layout;
  layout.SetForm(window, plan.unitsX, plan.unitsY);
  for (const mdlBmXm::Placement& p : plan.always) layout.Place(p);
  try {
    for (const mdlBmXm::Placement& p : plan.withStop) layout.Place(p);
  } catch (const MissingControl&) {
    for (const mdlBmXm::Placement& p : plan.withoutStop) layout.Place(p);
  }
}

namespace mdlBmXm {

void ResizeForm(QWidget* window, const QString& key) {
  FormLayout::Apply(window, ResizeForm(key, [window](const QString& name) {
                      const QWidget* w = window->findChild<QWidget*>(name);
                      return w && !w->isHidden();
                    }));
}

void ResizeRptForm(QWidget* window, const QString& key) { FormLayout::Apply(window, ResizeRptForm(key)); }

}  // namespace mdlBmXm
