/*
 * Builds an ImportPreview straight from the JSON parser's events, with a stack of frames that says
 * where in the answer the parser stands. Opening an object or array pushes a frame, closing it
 * pops one, and a plain value goes by the top frame to a handler that picks the field by the last
 * key seen. A handler that returns false stops the parse and leaves the reason in the reader,
 * which the entry function turns into a DecodeError. Unknown members are walked past without
 * failing the reading.
 */
#include "features/collection/data/import_preview.h"

#include "core/error.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace lumora {

namespace {

using Json = nlohmann::json;

// Where the reader is in the answer.
enum class Frame : quint8 {
    Root,
    Lines,      // the `lines` array
    Line,       // one of its objects
    Printing,   // a line's `printing`, or one of its candidates
    Candidates, // a line's `candidates` array
    Merged,     // a line's `mergedLines` array
    Summary,
    Ignored, // a member this app does not read (a newer server's), skipped whole
};

// The parser announces a key before its value, so m_key names the current member. Lines and
// printings are filled as values arrive but checked only when their object closes, because JSON
// members may come in any order.
class PreviewReader : public nlohmann::json_sax<Json> {
public:
    ImportPreview preview;

    bool null() override { return scalar(Value{}); }
    bool boolean(bool value) override { return scalar(Value{.kind = Value::Bool, .flag = value}); }
    bool number_integer(number_integer_t value) override {
        return scalar(Value{.kind = Value::Integer, .integer = value, .number = double(value)});
    }
    // Integers without a minus sign arrive here, negative ones through number_integer. Both also
    // set the floating-point number, so a price written 5 is read like 5.0.
    bool number_unsigned(number_unsigned_t value) override {
        return scalar(
            Value{.kind = Value::Integer, .integer = qint64(value), .number = double(value)});
    }
    bool number_float(number_float_t value, const string_t&) override {
        return scalar(Value{.kind = Value::Float, .number = value});
    }
    // The value only points at the parser's string and must not outlive this call; string() makes
    // the copy that is kept.
    bool string(string_t& value) override {
        return scalar(Value{.kind = Value::String, .text = &value});
    }
    bool binary(binary_t&) override { return fail(QStringLiteral("unexpected binary value")); }

    bool key(string_t& name) override {
        m_key = name;
        return true;
    }

    // An object is recognised by its parent frame and, in the root or a line, by its key as well.
    // A "printing" key inside an ignored member therefore has no effect, since the parent there is
    // Ignored.
    bool start_object(std::size_t) override {
        if (m_frames.empty())
            return push(Frame::Root);
        switch (m_frames.back()) {
        case Frame::Lines:
            // The line is appended empty and then filled through lines.back(). Both flags belong
            // to one line: without this reset, a line lacking its status could pass on the
            // strength of the one before.
            preview.lines.append(PreviewLine{});
            m_seenLine = m_seenStatus = false;
            return push(Frame::Line);
        case Frame::Line:
            if (m_key == "printing") {
                m_printing = PreviewPrinting{};
                return push(Frame::Printing);
            }
            break;
        case Frame::Candidates:
            m_printing = PreviewPrinting{};
            return push(Frame::Printing);
        case Frame::Root:
            if (m_key == "summary")
                return push(Frame::Summary);
            break;
        default:
            break;
        }
        return ignore();
    }

    // The frame is popped first so that back() is the parent, which tells a candidate from the
    // line's own printing. For a line with printing 7 and candidates 7 and 9, printingId becomes
    // 7, the candidates hold both ids, and the hash keeps one entry for each, the later copy of 7
    // replacing the earlier.
    bool end_object() override {
        const Frame closing = m_frames.back();
        m_frames.pop_back();
        if (closing == Frame::Printing) {
            if (m_printing.id == 0)
                return fail(QStringLiteral("a printing without its id"));
            preview.printings.insert(m_printing.id, m_printing);
            PreviewLine& line = preview.lines.back();
            if (m_frames.back() == Frame::Candidates)
                line.candidates.append(m_printing.id);
            else
                line.printingId = m_printing.id;
        } else if (closing == Frame::Line) {
            return lineIsWhole();
        }
        return true;
    }

    bool start_array(std::size_t) override {
        if (m_frames.empty())
            return fail(QStringLiteral("expected an object, got an array"));
        if (m_frames.back() == Frame::Root && m_key == "lines") {
            // Set on opening, so an empty array is a valid answer with no lines, while a missing
            // or null member leaves the flag false.
            sawLines = true;
            return push(Frame::Lines);
        }
        if (m_frames.back() == Frame::Line && m_key == "candidates")
            return push(Frame::Candidates);
        if (m_frames.back() == Frame::Line && m_key == "mergedLines")
            return push(Frame::Merged);
        return ignore();
    }

    bool end_array() override {
        m_frames.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        return fail(QStringLiteral("invalid JSON at byte %1").arg(position));
    }

    QString problem;
    bool sawLines = false;

private:
    struct Value {
        enum Kind : quint8 { Null, Bool, Integer, Float, String } kind = Null;
        bool flag = false;
        qint64 integer = 0;
        double number = 0;
        const std::string* text = nullptr;
        QString string() const { return text ? QString::fromStdString(*text) : QString(); }
    };

    bool push(Frame frame) {
        m_frames.push_back(frame);
        return true;
    }
    // A member's value this reader does not look into: its objects and arrays are walked past.
    bool ignore() { return push(Frame::Ignored); }

    bool fail(QString why) {
        problem = std::move(why);
        return false;
    }
    bool wrongType(const char* field, const char* expected) {
        return fail(
            QStringLiteral("%1: expected %2").arg(QLatin1String(field), QLatin1String(expected)));
    }

    // With no frame open, the whole answer is a single value such as 42, which is refused. The
    // default case passes over values nobody reads, such as a number directly in the root or a
    // text directly in the lines array.
    bool scalar(const Value& value) {
        if (m_frames.empty())
            return fail(QStringLiteral("expected an object"));
        switch (m_frames.back()) {
        case Frame::Line:
            return lineField(value);
        case Frame::Printing:
            return printingField(value);
        case Frame::Merged:
            if (value.kind != Value::Integer)
                return wrongType("mergedLines", "line numbers");
            preview.lines.back().mergedLines.append(int(value.integer));
            return true;
        case Frame::Summary:
            return summaryField(value);
        default:
            return true;
        }
    }

    static bool isText(const Value& value) { return value.kind == Value::String; }
    static bool isTextOrNull(const Value& value) {
        return value.kind == Value::String || value.kind == Value::Null;
    }

    bool lineField(const Value& value) {
        PreviewLine& line = preview.lines.back();
        if (m_key == "line") {
            if (value.kind != Value::Integer || value.integer < 0)
                return wrongType("line", "a line number");
            line.line = int(value.integer);
            // The flag is needed because 0 is both the field's default and an accepted number, so
            // the field alone cannot show that the member was missing.
            m_seenLine = true;
        } else if (m_key == "status") {
            if (!isText(value))
                return wrongType("status", "a status");
            if (*value.text == "matched")
                line.status = PreviewStatus::Matched;
            else if (*value.text == "ambiguous")
                line.status = PreviewStatus::Ambiguous;
            else if (*value.text == "skipped")
                line.status = PreviewStatus::Skipped;
            else
                return wrongType("status", "matched, ambiguous or skipped");
            m_seenStatus = true;
        } else if (m_key == "quantity") {
            if (value.kind != Value::Integer)
                return wrongType("quantity", "an integer");
            line.quantity = value.integer;
        } else if (m_key == "purchasePrice") {
            // Null leaves the optional unset, which differs from a price of 0.
            if (value.kind == Value::Integer || value.kind == Value::Float)
                line.purchasePrice = value.number;
            else if (value.kind != Value::Null)
                return wrongType("purchasePrice", "a number");
        } else if (m_key == "newestPrinting") {
            // Anything but true, null included, reads as false instead of failing.
            line.newestPrinting = value.kind == Value::Bool && value.flag;
        } else if (QString* text = textField(line)) {
            if (!isTextOrNull(value))
                return wrongType(m_key.c_str(), "text");
            *text = value.string();
        }
        return true;
    }

    // Gives the place where the current key's text goes, or null for a key that is not a text
    // field; the caller then ignores the value, whatever its type.
    QString* textField(PreviewLine& line) const {
        if (m_key == "raw")
            return &line.raw;
        if (m_key == "reason")
            return &line.reason;
        if (m_key == "finish")
            return &line.finish;
        if (m_key == "condition")
            return &line.condition;
        if (m_key == "language")
            return &line.language;
        if (m_key == "purchaseCurrency")
            return &line.purchaseCurrency;
        return nullptr;
    }

    bool printingField(const Value& value) {
        if (m_key == "id" || m_key == "cardId") {
            if (value.kind != Value::Integer)
                return wrongType("printing.id", "an integer");
            (m_key == "id" ? m_printing.id : m_printing.cardId) = value.integer;
            return true;
        }
        if (m_key == "digital") {
            m_printing.digital = value.kind == Value::Bool && value.flag;
            return true;
        }
        QString* text = m_key == "name"              ? &m_printing.name
                        : m_key == "setCode"         ? &m_printing.setCode
                        : m_key == "setName"         ? &m_printing.setName
                        : m_key == "collectorNumber" ? &m_printing.collectorNumber
                        : m_key == "imageUri"        ? &m_printing.imageUrl
                                                     : nullptr;
        // A null text is accepted and stored as an empty string; an unknown key is passed over.
        if (text) {
            if (!isTextOrNull(value))
                return wrongType("printing", "text");
            *text = value.string();
        }
        return true;
    }

    // The counts are taken as the server states them, without comparing them with the lines read.
    bool summaryField(const Value& value) {
        qint64* field = m_key == "matched"     ? &preview.matched
                        : m_key == "ambiguous" ? &preview.ambiguous
                        : m_key == "skipped"   ? &preview.skipped
                        : m_key == "copies"    ? &preview.copies
                                               : nullptr;
        if (field) {
            if (value.kind != Value::Integer)
                return wrongType("summary", "counts");
            *field = value.integer;
        }
        return true;
    }

    // Status needs its own flag because its default, Skipped, is also a real value: a line without
    // one would otherwise pass as skipped. An ambiguous line must have a printing too; only a
    // skipped one may lack it.
    bool lineIsWhole() {
        const PreviewLine& line = preview.lines.back();
        if (!m_seenLine || !m_seenStatus)
            return fail(QStringLiteral("lines[%1]: a line without its number or status")
                            .arg(preview.lines.size() - 1));
        if (line.status != PreviewStatus::Skipped && line.printingId == 0)
            return fail(QStringLiteral("lines[%1]: a matched line without its printing")
                            .arg(preview.lines.size() - 1));
        return true;
    }

    std::vector<Frame> m_frames;
    std::string m_key;
    // The printing being read, filed only when its object closes, since its id may come after its
    // other members. One is enough, because an object inside a printing is ignored.
    PreviewPrinting m_printing;
    bool m_seenLine = false;
    bool m_seenStatus = false;
};

} // namespace

ImportPreview parseImportPreview(const QByteArray& answer) {
    PreviewReader reader;
    if (!Json::sax_parse(answer.cbegin(), answer.cend(), &reader))
        throw DecodeError({}, reader.problem);
    // An answer such as {} parses without error but opens no lines array, hence this second check.
    if (!reader.sawLines)
        throw DecodeError(QStringLiteral("lines"), QStringLiteral("missing"));
    return std::move(reader.preview);
}

} // namespace lumora
