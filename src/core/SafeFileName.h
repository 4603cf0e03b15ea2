#pragma once

#include <QString>

#include <optional>

// A file name made from a call sign, a reference or an activation's log name: every "/"
// becomes "_", then every character outside A-Z, a-z, 0-9, "_" and "-" becomes "_", so the
// name can neither leave its folder nor carry a separator. Blanks around the text are dropped
// first. Nothing when no name is left.
std::optional<QString> SafeFileName(const QString& text);
