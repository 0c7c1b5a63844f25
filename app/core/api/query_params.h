#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

namespace lumora {

// One query value. Lists are not a kind: callers join them (comma-separated) themselves.
class QueryValue {
public:
    QueryValue(QString text)
        : m_value(std::move(text)) {}
    QueryValue(const char* text)
        : m_value(QString::fromUtf8(text)) {}
    QueryValue(int number)
        : m_value(qint64(number)) {}
    QueryValue(qint64 number)
        : m_value(number) {}
    QueryValue(bool flag)
        : m_value(flag) {}
    QueryValue(double real)
        : m_value(real) {}

    // The value as it appears before URL encoding: decimal integers, true/false, reals in
    // shortest round-trip form with at least one fractional digit (5.0, 12.5).
    QString toText() const;

private:
    std::variant<QString, qint64, bool, double> m_value;
};

// Query parameters in the caller's order; the order is kept on the wire.
class QueryParams {
public:
    using Entry = std::pair<QString, QueryValue>;

    QueryParams() = default;
    QueryParams(std::initializer_list<Entry> entries)
        : m_entries(entries) {}

    QueryParams& add(QString key, QueryValue value) {
        m_entries.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    bool isEmpty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }

    // key=value pairs joined by "&": a space becomes "+", everything outside A-Z a-z 0-9 - . _ ~
    // is percent-encoded from UTF-8.
    QByteArray encoded() const;

private:
    std::vector<Entry> m_entries;
};

// One query component (key or value) encoded as described for QueryParams::encoded().
QByteArray encodeQueryComponent(const QString& component);

} // namespace lumora
