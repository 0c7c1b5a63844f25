#pragma once

#include <QStringList>

namespace lumora {

// The command line as the app receives it: every argument after the program's own path, decoded
// as UTF-8. An argument that is not valid UTF-8 (or a null one) arrives as an empty text rather
// than with replacement characters in it.
QStringList hostArguments(int argc, const char* const* argv);

} // namespace lumora
