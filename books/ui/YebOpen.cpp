// Opening the balance table; see YebOpen.h.
#include "books/ui/YebOpen.h"

#include "books/ui/YebCondDialog.h"
#include "books/ui/YebWindow.h"
#include "outside/LedgerEnv.h"

namespace YebOpen {

// There is no Run here because the condition window's Confirm has already run the table window by
// the time exec() answers Accepted.
YebWindow* Open(LedgerEnv& env, QWidget* parent) {
  auto* w = new YebWindow(env, parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (w->Conditions()->exec() != QDialog::Accepted) {
    // The delete-on-close attribute acts only on closing, so a window given up here has to be
    // deleted by hand.
    delete w;
    return nullptr;
  }
  return w;
}

YebWindow* OpenFor(LedgerEnv& env, const QVariantMap& args, QWidget* parent) {
  auto* w = new YebWindow(env, parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  YebConditions c;
  // The end month defaults to the start month and cannot fall before it: 5 and 3 become 5 and 5, 0
  // becomes 1, 14 becomes 12. MonthText counts from 0, hence the minus one.
  const int m1 = std::clamp(args.value(QStringLiteral("monthStart"), 1).toInt(), 1, 12);
  const int m2 = std::clamp(args.value(QStringLiteral("monthEnd"), m1).toInt(), m1, 12);
  c.monthStart = env.Periods().MonthText(m1 - 1);
  c.monthEnd = env.Periods().MonthText(m2 - 1);
  c.kmStart = c.kmEnd = args.value(QStringLiteral("code")).toString();
  c.gradeStart = QStringLiteral("1");
  c.gradeEnd = QString::number(std::max(1, env.GradeCount()));
  c.include = args.value(QStringLiteral("include")).toBool();
  // Fills the condition window to match, so that it shows this account and these months when
  // opened later. The run below does not pass through its Confirm.
  w->Conditions()->Write(c);
  w->Run(c);
  return w;
}

}  // namespace YebOpen
