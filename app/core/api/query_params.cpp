#include "core/api/query_params.h"

#include <nlohmann/json.hpp>

namespace lumora {

namespace {

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };

} // namespace

QString QueryValue::toText() const {
    return std::visit(
        Overloaded{
            [](const QString& text) { return text; },
            [](qint64 number) { return QString::number(number); },
            [](bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); },
            // The JSON writer already prints reals the way request bodies carry them, so a
            // price reads the same in a query and in a body.
            [](double real) { return QString::fromStdString(nlohmann::json(real).dump()); },
        },
        m_value);
}

QByteArray encodeQueryComponent(const QString& component) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = component.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out.append(c);
        } else if (byte == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[byte >> 4]);
            out.append(hex[byte & 0x0F]);
        }
    }
    return out;
}

QByteArray QueryParams::encoded() const {
    QByteArray out;
    for (const auto& [key, value] : m_entries) {
        if (!out.isEmpty())
            out.append('&');
        out.append(encodeQueryComponent(key));
        out.append('=');
        out.append(encodeQueryComponent(value.toText()));
    }
    return out;
}

} // namespace lumora
