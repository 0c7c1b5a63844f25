// The XML deck files of the desktop deck tools: a `.dek` (`<Cards CatID Quantity Sideboard
// Name/>`, CatID being the Magic Online id) and a `.cod` (`<zone name="main">` holding
// `<card number name/>`). Read by a scanner of tags and attributes that knows the five named
// entities and character references and nothing else: a DOCTYPE, or any other entity, refuses
// the file and is never expanded.
#include "importing/card_lines.h"
#include "util/text.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace lumora::importing {

namespace {

// Ends the scan at the first fault. `parseXmlDeck` catches it and uses its text, line number
// included, as the message to the user.
struct XmlFault : std::runtime_error {
    XmlFault(const std::string& what, std::size_t line)
        : std::runtime_error(what + " (ligne " + std::to_string(line) + ")") {}
};

// One element tag as scanned. `line` is where it opens, and `raw` is cut at 200 bytes, since it
// serves to show the tag in messages.
struct Tag {
    std::string name;                              // lower case; "/zone" for a closing tag
    std::map<std::string, std::string> attributes; // names in lower case
    std::size_t line = 0;
    std::string raw;
};

// Replaces each reference once and does not read the result again: "&amp;lt;" gives the text
// "&lt;", not "<". Character references come out as UTF-8.
std::string decodeEntities(const std::string& value, std::size_t line) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '&') {
            out += value[i];
            continue;
        }
        const std::size_t end = value.find(';', i);
        // At most 11 characters may stand between the ampersand and its semicolon, which is ample
        // for the forms accepted below. A bare ampersand thus fails even if a semicolon turns up
        // much later.
        if (end == std::string::npos || end - i > 12)
            throw XmlFault("Caractère « & » isolé dans le fichier XML", line);
        const std::string entity = value.substr(i + 1, end - i - 1);
        static const std::map<std::string, char> named = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        if (const auto it = named.find(entity); it != named.end()) {
            out += it->second;
        } else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string digits = entity.substr(hex ? 2 : 1);
            long code = 0;
            try {
                std::size_t used = 0;
                code = std::stol(digits, &used, hex ? 16 : 10);
                // `stol` stops at the first character that is no digit, so "12a" would pass as 12
                // without this test. Empty digits make it throw, which ends in the same refusal.
                if (used != digits.size())
                    code = -1;
            } catch (const std::exception&) {
                code = -1;
            }
            // Refuses zero, values past the end of Unicode, and the surrogates, which are no
            // characters by themselves and have no valid UTF-8 form.
            if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
                throw XmlFault("Référence de caractère invalide « &" + entity + "; »", line);
            const auto c = static_cast<std::uint32_t>(code);
            // UTF-8 by size, from one byte to four. For "&#233;" the code is 0xE9: the first byte
            // is 0xC0 | 3 = 0xC3, the second 0x80 | 0x29 = 0xA9, which is "é".
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (c >> 18));
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        } else {
            throw XmlFault("Entité XML refusée « &" + entity + "; »", line);
        }
        // Leaves `i` on the semicolon, and the loop's own step passes it.
        i = end;
    }
    return out;
}

// Every element tag of the text, in order; comments, processing instructions and CDATA are passed
// over, a DOCTYPE refuses the file.
std::vector<Tag> tagsOf(const std::string& text) {
    std::vector<Tag> tags;
    std::size_t line = 1;
    std::size_t i = 0;
    // The only way `i` moves, so that `line` counts every line break passed. A target beyond the
    // end stops at the end.
    const auto advance = [&](std::size_t to) {
        for (; i < to && i < text.size(); ++i)
            if (text[i] == '\n')
                ++line;
    };
    while (true) {
        const std::size_t open = text.find('<', i);
        if (open == std::string::npos)
            break;
        advance(open);
        // Comments and CDATA also begin with "<!", so both must be tested before the refusal of
        // declarations below. Tags inside them are never seen.
        if (text.compare(open, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", open);
            if (end == std::string::npos)
                throw XmlFault("Commentaire XML jamais refermé", line);
            advance(end + 3);
            continue;
        }
        if (text.compare(open, 9, "<![CDATA[") == 0) {
            const std::size_t end = text.find("]]>", open);
            if (end == std::string::npos)
                throw XmlFault("Section CDATA jamais refermée", line);
            advance(end + 3);
            continue;
        }
        if (text.compare(open, 2, "<!") == 0)
            throw XmlFault("Déclaration XML refusée (DOCTYPE ou entité)", line);
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos)
            throw XmlFault("Balise XML jamais refermée", line);
        Tag tag;
        tag.line = line;
        // `line` stands at the opening bracket here. The scan moves past the whole tag before its
        // attributes are read, so faults in them must use `tag.line`.
        tag.raw = text.substr(open, std::min<std::size_t>(close + 1 - open, 200));
        const std::string inside = text.substr(open + 1, close - open - 1);
        advance(close + 1);
        if (!inside.empty() && inside.front() == '?')
            continue;
        std::size_t at = 0;
        // The name ends at a blank or a slash, so `<card/>` gives "card". A closing tag starts
        // with the slash and gets an empty name, which is filled in below: `</zone>` becomes
        // "/zone".
        while (at < inside.size() && !std::isspace(static_cast<unsigned char>(inside[at])) &&
               inside[at] != '/')
            ++at;
        tag.name = text::lower(inside.substr(0, at));
        if (tag.name.empty() && !inside.empty() && inside[0] == '/')
            tag.name = "/" + text::lower(text::trim(inside.substr(1)));
        // One attribute a turn: name, equals sign, quoted value, with blanks allowed around the
        // sign. On a closing tag it finds a word without a sign and stops at once.
        while (at < inside.size()) {
            while (at < inside.size() &&
                   (std::isspace(static_cast<unsigned char>(inside[at])) || inside[at] == '/'))
                ++at;
            const std::size_t nameStart = at;
            while (at < inside.size() && inside[at] != '=' &&
                   !std::isspace(static_cast<unsigned char>(inside[at])))
                ++at;
            const std::string name = text::lower(inside.substr(nameStart, at - nameStart));
            while (at < inside.size() && std::isspace(static_cast<unsigned char>(inside[at])))
                ++at;
            // The usual end, once only blanks or a slash are left. A word without an equals sign
            // also ends the reading, and the attributes already found are kept.
            if (name.empty() || at >= inside.size() || inside[at] != '=')
                break;
            ++at;
            while (at < inside.size() && std::isspace(static_cast<unsigned char>(inside[at])))
                ++at;
            if (at >= inside.size() || (inside[at] != '"' && inside[at] != '\''))
                throw XmlFault("Attribut XML sans guillemets : " + name, tag.line);
            // The value runs to the next quote of the same kind, so `"Urza's Tower"` keeps its
            // apostrophe.
            const char quote = inside[at];
            const std::size_t valueEnd = inside.find(quote, at + 1);
            if (valueEnd == std::string::npos)
                throw XmlFault("Attribut XML jamais refermé : " + name, tag.line);
            // When a name is repeated in one tag, the last value stays.
            tag.attributes[name] =
                decodeEntities(inside.substr(at + 1, valueEnd - at - 1), tag.line);
            at = valueEnd + 1;
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

bool isTrue(const std::string& value) {
    const std::string v = text::lower(text::trim(value));
    return v == "true" || v == "1" || v == "yes";
}

} // namespace

// Has three outcomes: no value when the text scans well but holds no card tag, so the caller may
// try other readers; a list with `unknownFormat` set when the XML is faulty; otherwise the cards,
// with those that could not be read in `skipped`.
std::optional<ParsedList> parseXmlDeck(const std::string& text) {
    ParsedList list;
    std::vector<Tag> tags;
    try {
        // The whole text is scanned before a card is read, so a fault near the end refuses the
        // file instead of returning half a deck.
        tags = tagsOf(text);
    } catch (const XmlFault& fault) {
        list.unknownFormat = fault.what();
        return list;
    }
    // Cards outside any zone belong to the main deck. The closing tag brings this value back, so a
    // zone's name does not leak onto what follows it.
    std::string zone = "main";
    bool deck = false;
    for (const Tag& tag : tags) {
        if (tag.name == "zone") {
            // A zone without a name gives an empty one, which is neither side nor tokens, so its
            // cards go to the main deck.
            zone = text::lower(tag.attributes.count("name") ? tag.attributes.at("name") : "");
            continue;
        }
        if (tag.name == "/zone") {
            zone = "main";
            continue;
        }
        // Either attribute is enough here, as a card may be known by its name or by its id alone.
        // The other form is recognised by its `number`, which is why that attribute is read below
        // without a test.
        const bool dek =
            tag.name == "cards" && (tag.attributes.count("name") || tag.attributes.count("catid"));
        const bool cod = tag.name == "card" && tag.attributes.count("number");
        if (!dek && !cod)
            continue;
        // Set before tokens are passed over: a file that holds nothing but tokens is still a deck,
        // though an empty one.
        deck = true;
        if (cod && zone == "tokens")
            continue;
        // A missing quantity counts as 1, while one that is present but unreadable is reported as
        // invalid below.
        const std::string count =
            dek ? (tag.attributes.count("quantity") ? tag.attributes.at("quantity")
                                                    : std::string("1"))
                : tag.attributes.at("number");
        CardLine card;
        card.raw = tag.raw;
        card.lineNumber = tag.line;
        card.name = text::trim(tag.attributes.count("name") ? tag.attributes.at("name") : "");
        if (dek && tag.attributes.count("catid"))
            if (const auto id = text::parseInt(tag.attributes.at("catid")); id && *id > 0)
                card.ids.mtgo = *id;
        const auto quantity = quantityOf(count);
        // Accepts 1 to 100000. A bad count costs only its own card, which is noted with its tag
        // and line, and the rest of the deck is still read.
        if (!quantity || *quantity <= 0 || *quantity > 100000) {
            list.skipped.push_back({card.raw, "Quantité invalide : " + count, tag.line});
            continue;
        }
        card.quantity = *quantity;
        // A card with an id and no name is kept.
        if (card.name.empty() && !card.ids.any()) {
            list.skipped.push_back({card.raw, "Nom de carte manquant", tag.line});
            continue;
        }
        // One format marks each card by an attribute, the other by the zone around it: a card in
        // `<zone name="side">` goes to the sideboard, and any zone not named here to the main
        // deck.
        const bool sideboard =
            dek ? (tag.attributes.count("sideboard") && isTrue(tag.attributes.at("sideboard")))
                : zone == "side" || zone == "sideboard";
        card.section = sideboard ? Section::Sideboard : Section::Main;
        list.lines.push_back(std::move(card));
    }
    if (!deck)
        return std::nullopt;
    // A .cod file's name: the text of its <deckname> element.
    if (const auto open = text.find("<deckname>"); open != std::string::npos) {
        // 10 is the length of "<deckname>". The name is sought in the text itself, since the
        // scanned tags keep no text between elements.
        const std::size_t start = open + 10;
        const std::size_t end = text.find('<', start);
        if (end != std::string::npos) {
            const auto line = static_cast<std::size_t>(
                std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n') +
                1);
            // A fault in the name is caught here and not by the earlier handler, so the cards
            // already read are still returned, only without a name.
            try {
                std::string name =
                    text::trim(decodeEntities(text.substr(start, end - start), line));
                if (!name.empty())
                    list.deckName = std::move(name);
            } catch (const XmlFault&) {
                // A name that is no text leaves the deck to be named otherwise.
            }
        }
    }
    return list;
}

} // namespace lumora::importing
