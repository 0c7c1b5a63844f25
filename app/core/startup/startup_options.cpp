/*
 * Builds the startup settings from the command line and the environment. `parse` asks `pick` for
 * each named setting, which tries the option first and the variable second; when neither gives a
 * value, the member keeps its default. The import file comes from `positionalArgument` alone and
 * has no variable.
 */
#include "core/startup/startup_options.h"

namespace lumora {

namespace {

// The last occurrence wins: "--open /a --open=/b" gives "/b". A bare name at the very end has no
// value and leaves an earlier one standing.
std::optional<QString> optionValue(const QStringList& arguments, const QString& name) {
    std::optional<QString> found;
    // The equals sign is part of the prefix, so a longer option that begins with the same name
    // does not match.
    const QString prefix = name + QLatin1Char('=');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size())
            found = arguments[++i];
        else if (arguments[i].startsWith(prefix))
            found = arguments[i].mid(prefix.size());
    }
    return found;
}

// The options that take the next argument as their value.
const QStringList& valuedOptions() {
    static const QStringList names{
        QStringLiteral("--api-url"),        QStringLiteral("--carddb-url"),
        QStringLiteral("--carddb-contact"), QStringLiteral("--prefs-file"),
        QStringLiteral("--ca-file"),        QStringLiteral("--open")};
    return names;
}

// The first argument that is neither an option nor an option's value.
std::optional<QString> positionalArgument(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // For "--open /decks/1 liste.csv" this skips "/decks/1" and leaves "liste.csv" to be
        // returned. The "--open=/decks/1" form needs no skip, since it starts with a dash. The
        // list must not begin with the program's own path, which would be returned instead.
        if (valuedOptions().contains(argument)) {
            ++i;
            continue;
        }
        if (!argument.isEmpty() && !argument.startsWith(u'-'))
            return argument;
    }
    return std::nullopt;
}

// The command-line option when given and not empty, else the environment variable when set and
// not empty.
std::optional<QString> pick(const QStringList& arguments, const QProcessEnvironment& env,
                            const QString& option, const QString& variable) {
    // An empty value such as "--api-url=" counts as not given, so the variable still gets its
    // turn.
    if (auto value = optionValue(arguments, option); value && !value->isEmpty())
        return value;
    if (const QString fromEnv = env.value(variable); !fromEnv.isEmpty())
        return fromEnv;
    return std::nullopt;
}

} // namespace

StartupOptions StartupOptions::parse(const QStringList& arguments, const QProcessEnvironment& env) {
    StartupOptions options;
    if (auto url =
            pick(arguments, env, QStringLiteral("--api-url"), QStringLiteral("LUMORA_API_URL")))
        options.apiUrl = QUrl(*url);
    if (auto url = pick(arguments, env, QStringLiteral("--carddb-url"),
                        QStringLiteral("LUMORA_CARDDB_URL")))
        options.cardDbUrl = QUrl(*url);
    if (auto contact = pick(arguments, env, QStringLiteral("--carddb-contact"),
                            QStringLiteral("LUMORA_CARDDB_CONTACT")))
        options.cardDbContact = *contact;
    if (auto file = pick(arguments, env, QStringLiteral("--prefs-file"),
                         QStringLiteral("LUMORA_PREFS_FILE")))
        options.prefsFile = *file;
    if (auto file =
            pick(arguments, env, QStringLiteral("--ca-file"), QStringLiteral("LUMORA_CA_FILE")))
        options.caFile = *file;
    if (auto location =
            pick(arguments, env, QStringLiteral("--open"), QStringLiteral("LUMORA_OPEN"));
        location && !location->isEmpty())
        options.openLocation = *location;
    options.importFile = positionalArgument(arguments);
    return options;
}

} // namespace lumora
