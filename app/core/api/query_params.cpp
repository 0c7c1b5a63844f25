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
    // Qt keeps exactly the unreserved characters and writes upper-case hex; a space becomes '+'.
    return component.toUtf8().toPercentEncoding(QByteArrayLiteral(" ")).replace(' ', '+');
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
