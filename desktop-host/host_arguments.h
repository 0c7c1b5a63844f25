#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace lumora {

// The command line as the app receives it: every argument after the program's own path, decoded
// as UTF-8. An argument that is not valid UTF-8 (or a null one) arrives as an empty text rather
// than with replacement characters in it.
QStringList hostArguments(int argc, const char* const* argv);

// The same from arguments already split and converted (on Windows, from the UTF-16 command line,
// where an argument that could not be converted is already empty).
QStringList argumentsFromUtf8(const std::vector<std::string>& arguments);

} // namespace lumora
