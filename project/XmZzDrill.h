// The drills of the project general ledgers down to the project detail
// ledgers (项目科目明细账, 项目明细账, 项目三栏明细账), through the drill router's
// common steps: the target's function id through the task gate unless it is
// open, the target opened by name with the source's conditions, the id
// given back when nothing opened. A target nobody registered yet answers
// that it is not available.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "bookframe/mdlDrillDownZzMxz.h"

namespace XmZzDrill {

// The targets; their ids are the "IM" ones in the project program (run
// mode "XM"), the "GL" ones otherwise.
mdlDrillDownZzMxz::DrillTarget XmKmMxz(const QString& runMode);  // 项目科目明细账
mdlDrillDownZzMxz::DrillTarget XmMxz(const QString& runMode);    // 项目明细账
mdlDrillDownZzMxz::DrillTarget XmSLMxz(const QString& runMode);  // 项目三栏明细账

// What a drill carries, as the source shows it.
struct XmDrill {
  QString itemClass;
  QString account;  // "code name" or a code: only the code is handed on
  QString project;
  QString dept;
  QStringList accounts;  // an account range, empty for all
  QStringList projects;  // the projects a filter let through, empty for all
  int m1 = 1, m2 = 1;
  bool include = false;
  QString format;  // the source's book format
};

// The arguments of each drill (tested alone), and the drills.
QVariantMap XmKmMxzArgs(const XmDrill& d);
QVariantMap XmMxzArgs(const XmDrill& d);
QVariantMap XmSLMxzArgs(const XmDrill& d);
mdlDrillDownZzMxz::DrillResult DrillXmKmMxz(const QString& runMode, const XmDrill& d,
                                            const mdlDrillDownZzMxz::DrillServices& s, EngineReporter& r,
                                            QObject* owner = nullptr);
mdlDrillDownZzMxz::DrillResult DrillXmMxz(const QString& runMode, const XmDrill& d,
                                          const mdlDrillDownZzMxz::DrillServices& s, EngineReporter& r,
                                          QObject* owner = nullptr);
mdlDrillDownZzMxz::DrillResult DrillXmSLMxz(const QString& runMode, const XmDrill& d,
                                            const mdlDrillDownZzMxz::DrillServices& s, EngineReporter& r,
                                            QObject* owner = nullptr);

}  // namespace XmZzDrill
