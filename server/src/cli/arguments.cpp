/*
 * Turns the command line into a command word, repeatable key/value settings, flags and positional
 * arguments, and builds the server's Settings from them. Parsing happens once, in the constructor,
 * and knows only the flag names; which keys are acceptable is decided later by each command
 * through allowOnly. The lookups then read the stored strings without changing them.
 * serverSettings first refuses unknown keys and stray words, then overwrites only the defaults for
 * which an option was given, checking numeric ranges on the way. Bad input leaves as
 * std::invalid_argument, so a caller never receives half-filled Settings.
 */
#include "cli/arguments.h"

#include "util/text.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace lumora::cli {

namespace {
// Names that take no value. A new flag must be listed here, or the parser takes the argument after
// it as its value.
const std::vector<std::string> kFlags = {"--help"};
}

Arguments::Arguments(int argc, char** argv) {
    int i = 1;
    // The command is recognised only in first place; when the line starts with an option it stays
    // empty and parsing begins at that option.
    if (i < argc && argv[i][0] != '-')
        m_command = argv[i++];
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        // Anything without a leading "--" is positional, including a lone "-", which the deck
        // import reads as standard input.
        if (arg.rfind("--", 0) != 0 || arg == "-") {
            m_positional.push_back(arg);
        } else if (std::find(kFlags.begin(), kFlags.end(), arg) != kFlags.end()) {
            m_flags.push_back(arg);
        } else if (const auto eq = arg.find('='); eq != std::string::npos) {
            // Splits at the first '=' only, so "--key=a=b" stores "a=b" under "--key", and
            // "--key=" stores an empty value.
            m_values.emplace(arg.substr(0, eq), arg.substr(eq + 1));
        } else {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            // The next argument is taken whatever it looks like: "--db --port 80" stores "--port"
            // under "--db" and leaves "80" positional, which serverSettings then refuses.
            m_values.emplace(arg, argv[++i]);
        }
    }
}

// Meant for keys given once: among equal keys a multimap's find promises no particular one, so
// repeatable keys are read with values().
std::optional<std::string> Arguments::value(const std::string& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> Arguments::values(const std::string& key) const {
    std::vector<std::string> out;
    // Equal keys keep their insertion order in a multimap, so the values come back in command-line
    // order.
    for (auto [it, end] = m_values.equal_range(key); it != end; ++it)
        out.push_back(it->second);
    return out;
}

bool Arguments::flag(const std::string& key) const {
    return std::find(m_flags.begin(), m_flags.end(), key) != m_flags.end();
}

// Looks at key/value settings only. Flags were already matched against kFlags, and positional
// arguments are left for each command to judge.
void Arguments::allowOnly(const std::vector<std::string>& keys) const {
    for (const auto& [key, value] : m_values)
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw std::invalid_argument("unknown setting: " + key);
}

std::string Arguments::required(const std::string& key) const {
    const auto found = value(key);
    // An empty value counts as missing, so "--db=" is refused just like no "--db" at all.
    if (!found || found->empty())
        throw std::invalid_argument(key + " is required");
    return *found;
}

Settings serverSettings(const Arguments& args) {
    // Each option read below must also be listed here, or it is refused before it is reached.
    args.allowOnly({"--host",
                    "--port",
                    "--db",
                    "--catalogue",
                    "--public-url",
                    "--demo-email",
                    "--demo-password",
                    "--threads",
                    "--busy-timeout-ms",
                    "--header-timeout-ms",
                    "--request-timeout-ms",
                    "--idle-timeout-ms",
                    "--max-connections",
                    "--max-connections-per-address",
                    "--login-attempts-per-minute",
                    "--trusted-proxy",
                    "--db-connections",
                    "--catalogue-poll-ms",
                    "--catalogue-source",
                    "--catalogue-source-interval-s",
                    "--catalogue-source-timeout-s",
                    "--catalogue-source-max-mb",
                    "--catalogue-source-dir",
                    "--catalogue-source-ca"});
    if (!args.positional().empty())
        throw std::invalid_argument("unexpected argument: " + args.positional().front());
    Settings settings;
    if (auto host = args.value("--host"))
        settings.host = *host;
    if (auto port = args.value("--port")) {
        const auto parsed = text::parseInt(*port);
        if (!parsed || *parsed < 0 || *parsed > 65535)
            throw std::invalid_argument("--port must be a number between 0 and 65535");
        settings.port = static_cast<int>(*parsed);
    }
    if (auto path = args.value("--db"))
        settings.database = *path;
    for (const std::string& proxy : args.values("--trusted-proxy"))
        settings.http.trustedProxies.push_back(proxy);
    for (const std::string& place : args.values("--catalogue"))
        settings.catalogue.emplace_back(place);
    // The built-in directory is a fallback: a single --catalogue replaces it rather than adding to
    // it.
    if (settings.catalogue.empty() && std::filesystem::is_directory(LUMORA_DEFAULT_CATALOGUE))
        settings.catalogue.emplace_back(LUMORA_DEFAULT_CATALOGUE);
    if (auto url = args.value("--public-url")) {
        settings.publicUrl = *url;
        // Removes every trailing slash, so "base//" becomes "base" and a path starting with '/'
        // can be appended without doubling it.
        while (!settings.publicUrl.empty() && settings.publicUrl.back() == '/')
            settings.publicUrl.pop_back();
    }
    settings.catalogueSource = args.value("--catalogue-source").value_or("");
    settings.catalogueSourceDir = args.value("--catalogue-source-dir").value_or("");
    settings.catalogueSourceCa = args.value("--catalogue-source-ca").value_or("");
    settings.demoEmail = args.value("--demo-email");
    settings.demoPassword = args.value("--demo-password");
    // Either both or neither: the comparison differs exactly when one of the two was given alone.
    if (settings.demoEmail.has_value() != settings.demoPassword.has_value())
        throw std::invalid_argument("--demo-email and --demo-password go together");
    if (auto threads = args.value("--threads")) {
        const auto parsed = text::parseInt(*threads);
        if (!parsed || *parsed < 1 || *parsed > 64)
            throw std::invalid_argument("--threads must be between 1 and 64");
        settings.threads = static_cast<int>(*parsed);
    }
    // One row per integer option: where the result goes and its inclusive limits. The targets
    // point into the local settings, so the table must not outlive it.
    struct Bounded {
        const char* name;
        int* target;
        long long min;
        long long max;
    };
    const Bounded bounded[] = {
        {"--busy-timeout-ms", &settings.busyTimeoutMs, 1, 600000},
        {"--header-timeout-ms", &settings.http.headerTimeoutMs, 100, 600000},
        {"--request-timeout-ms", &settings.http.requestTimeoutMs, 100, 3600000},
        {"--idle-timeout-ms", &settings.http.idleTimeoutMs, 100, 3600000},
        {"--max-connections", &settings.http.maxConnections, 1, 100000},
        {"--max-connections-per-address", &settings.http.maxConnectionsPerAddress, 1, 100000},
        {"--login-attempts-per-minute", &settings.loginAttemptsPerMinute, 1, 1000000},
        {"--db-connections", &settings.databaseConnections, 1, 1000},
        {"--catalogue-poll-ms", &settings.cataloguePollMs, 0, 3600000},
        {"--catalogue-source-interval-s", &settings.catalogueSourceIntervalS, 1, 31 * 86400},
        {"--catalogue-source-timeout-s", &settings.catalogueSourceTimeoutS, 1, 3600},
        {"--catalogue-source-max-mb", &settings.catalogueSourceMaxMb, 1, 1 << 20},
    };
    for (const Bounded& option : bounded) {
        const auto given = args.value(option.name);
        // An option left out keeps its default, even one outside the row's range: --db-connections
        // 0 is refused, yet the default 0 stands when the option is absent.
        if (!given)
            continue;
        const auto parsed = text::parseInt(*given);
        // The range is checked before narrowing to int. Every upper limit in the table fits an int
        // (the interval's is 31 * 86400 = 2678400), so the cast loses nothing; a new row must keep
        // to that.
        if (!parsed || *parsed < option.min || *parsed > option.max)
            throw std::invalid_argument(std::string(option.name) + " must be between " +
                                        std::to_string(option.min) + " and " +
                                        std::to_string(option.max));
        *option.target = static_cast<int>(*parsed);
    }
    return settings;
}

} // namespace lumora::cli
