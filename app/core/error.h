#pragma once

#include <QString>
#include <stdexcept>

namespace lumora {

// Base of every error the app raises. `text()` is what a user reads after "Erreur : ", so it
// must be a readable sentence, not a code.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    const QString& text() const noexcept { return m_text; }

private:
    QString m_text;
};

// A plain text failure (for example the friendly sentence of a refused login).
class TextError : public Error {
public:
    using Error::Error;
};

// A JSON value that does not have the expected shape. `path` names the offending key from the
// top of the decoded value, e.g. `printings[2].setCode`; the text reads
// "printings[2].setCode: expected text".
class DecodeError : public Error {
public:
    DecodeError(QString path, QString problem)
        : Error(path.isEmpty() ? problem : path + QStringLiteral(": ") + problem)
        , m_path(std::move(path))
        , m_problem(std::move(problem)) {}

    const QString& path() const noexcept { return m_path; }
    const QString& problem() const noexcept { return m_problem; }

    // The same error seen from one level up: `key` (a member name) or `[i]` (an index) is put
    // in front of the path.
    DecodeError within(const QString& segment) const {
        QString joined = segment;
        if (!m_path.isEmpty())
            joined += m_path.startsWith(u'[') ? m_path : QStringLiteral(".") + m_path;
        return DecodeError(joined, m_problem);
    }

private:
    QString m_path;
    QString m_problem;
};

// Text of any caught exception, for error states and message bars.
QString errorText(const std::exception_ptr& error);

} // namespace lumora
