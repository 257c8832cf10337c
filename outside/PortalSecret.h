// Reading the password of a portal hand-over from a file that only its
// owner can reach, so that the password never appears on a command line.
#pragma once

#include <QString>
#include <optional>

namespace PortalSecret {

// The first line of `path` when the file is a regular file owned by the
// current user with no rights for group or others; nullopt otherwise.
std::optional<QString> ReadPasswordFile(const QString& path);

}  // namespace PortalSecret
