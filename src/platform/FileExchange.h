#pragma once
// Swapping what lies at two names of one folder in one step: after it, each
// name holds what the other held, and at no moment is either name empty.
// Neither name's symbolic link is followed (a link itself changes places).
#include <QString>

namespace kv {

// True when the two names changed places. False when either name is empty
// or the file system cannot swap names (nothing changed then).
bool ExchangeFiles(const QString& a, const QString& b);

}  // namespace kv
