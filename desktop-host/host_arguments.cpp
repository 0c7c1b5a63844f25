#include "host_arguments.h"

#include <QStringDecoder>

namespace lumora {

QStringList hostArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) {
            arguments << QString();
            continue;
        }
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(argv[i]));
        arguments << (decoder.hasError() ? QString() : text);
    }
    return arguments;
}

} // namespace lumora
