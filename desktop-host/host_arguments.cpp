/*
 * Turns raw UTF-8 arguments into Qt strings through one strict decoder shared by both entry
 * points, so an invalid argument becomes empty but keeps its place in the list.
 */
#include "host_arguments.h"

#include <QStringDecoder>

namespace lumora {

namespace {

QString decodeUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace

QStringList hostArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << (argv[i] ? decodeUtf8(QByteArrayView(argv[i])) : QString());
    return arguments;
}

QStringList argumentsFromUtf8(const std::vector<std::string>& arguments) {
    QStringList decoded;
    for (const std::string& argument : arguments)
        decoded << decodeUtf8(QByteArrayView(argument.data(), qsizetype(argument.size())));
    return decoded;
}

} // namespace lumora
