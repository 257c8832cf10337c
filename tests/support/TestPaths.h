// Folders of the build the tests run in, made by the configure step.
#pragma once

#include <QString>

namespace TestPaths {
// The source tree (golden files, samples).
QString SourceDir();
// Where screenshots and PDFs go unless GL_ARTIFACTS says otherwise.
QString DefaultArtifacts();
}  // namespace TestPaths
