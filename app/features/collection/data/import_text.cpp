/*
 * Turns the bytes of a picked file into text, and the server's import answer into a summary with a
 * message to show. Decoding goes by a byte order mark first, then tries strict UTF-8, and ends
 * with Windows-1252, which must come last because it accepts any bytes. The summary refuses an
 * answer that is not an object but tolerates missing or mistyped members.
 */
#include "features/collection/data/import_text.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <array>

namespace lumora {

namespace {

// Windows-1252 where it differs from Latin-1 (0x80 to 0x9F); the five unassigned bytes keep
// their Latin-1 control characters.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte gives one character: 0x80 reads entry 0 of the table, while 0xE9 lies outside the
// range and becomes U+00E9. Without the unsigned cast, 0x80 would be negative where char is signed
// and miss the range.
QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.append(value >= 0x80 && value <= 0x9F ? QChar(cp1252High[value - 0x80])
                                                   : QChar(char16_t(value)));
    }
    return text;
}

std::optional<QString> strictly(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error too, so text comes back only when the
    // whole input is valid.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

DecodedText decodeImportBytes(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    // A marked file stays UTF-8 even when damaged: the fallback decode puts replacement characters
    // where bytes are invalid.
    if (view.startsWith("\xEF\xBB\xBF"))
        return {strictly(QStringConverter::Utf8, view.sliced(3))
                    .value_or(QString::fromUtf8(view.sliced(3))),
                QStringLiteral("UTF-8")};
    if (view.startsWith("\xFF\xFE"))
        return {QStringDecoder(QStringConverter::Utf16LE).decode(view.sliced(2)),
                QStringLiteral("UTF-16LE")};
    if (view.startsWith("\xFE\xFF"))
        return {QStringDecoder(QStringConverter::Utf16BE).decode(view.sliced(2)),
                QStringLiteral("UTF-16BE")};
    if (auto text = strictly(QStringConverter::Utf8, view))
        return {*text, QStringLiteral("UTF-8")};
    return {fromWindows1252(bytes), QStringLiteral("Windows-1252")};
}

ImportSummary ImportSummary::fromAnswer(const nlohmann::ordered_json& answer) {
    if (!answer.is_object())
        throw DecodeError({}, QStringLiteral("expected an object"));
    ImportSummary summary;
    const auto imported = answer.find("imported");
    if (imported != answer.end() && imported->is_number())
        summary.imported = imported->get<qint64>();
    const auto skipped = answer.find("skipped");
    if (skipped != answer.end() && skipped->is_array()) {
        for (const auto& line : *skipped) {
            // An entry that is no object gives two empty texts but is still appended, so it counts
            // among the skipped lines.
            const auto text = [&line](const char* key) {
                if (!line.is_object() || !line.contains(key) || !line[key].is_string())
                    return QString();
                return QString::fromStdString(line[key].get<std::string>());
            };
            summary.skipped.append({text("raw"), text("reason")});
        }
    }
    return summary;
}

// With 3 copies and 2 skipped lines, the outer text takes 3 for its %n, and the inner one, built
// with 2, replaces its %1.
QString ImportSummary::message() const {
    const int copies = int(imported);
    if (skipped.isEmpty())
        return QCoreApplication::translate("ImportSummary", "%n exemplaire(s) importé(s)", nullptr,
                                           copies);
    return QCoreApplication::translate("ImportSummary", "%n exemplaire(s) importé(s), %1", nullptr,
                                       copies)
        .arg(QCoreApplication::translate("ImportSummary", "%n ligne(s) ignorée(s)", nullptr,
                                         int(skipped.size())));
}

} // namespace lumora
