#include "core/startup/startup_options.h"

namespace lumora {

namespace {

std::optional<QString> optionValue(const QStringList& arguments, const QString& name) {
    std::optional<QString> found;
    const QString prefix = name + QLatin1Char('=');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size())
            found = arguments[++i];
        else if (arguments[i].startsWith(prefix))
            found = arguments[i].mid(prefix.size());
    }
    return found;
}

QUrl pick(const QStringList& arguments, const QProcessEnvironment& env, const QString& option,
          const QString& variable, const QUrl& fallback) {
    if (auto value = optionValue(arguments, option); value && !value->isEmpty())
        return QUrl(*value);
    const QString fromEnv = env.value(variable);
    return fromEnv.isEmpty() ? fallback : QUrl(fromEnv);
}

StartupOptions& stored() {
    static StartupOptions options;
    return options;
}

} // namespace

StartupOptions StartupOptions::parse(const QStringList& arguments, const QProcessEnvironment& env) {
    StartupOptions options;
    options.apiUrl = pick(arguments, env, QStringLiteral("--api-url"),
                          QStringLiteral("LUMORA_API_URL"), options.apiUrl);
    options.cardDbUrl = pick(arguments, env, QStringLiteral("--carddb-url"),
                             QStringLiteral("LUMORA_CARDDB_URL"), options.cardDbUrl);
    if (auto file = optionValue(arguments, QStringLiteral("--prefs-file"));
        file && !file->isEmpty())
        options.prefsFile = *file;
    else if (const QString fromEnv = env.value(QStringLiteral("LUMORA_PREFS_FILE"));
             !fromEnv.isEmpty())
        options.prefsFile = fromEnv;
    return options;
}

const StartupOptions& StartupOptions::current() {
    return stored();
}
void StartupOptions::setCurrent(StartupOptions options) {
    stored() = std::move(options);
}

} // namespace lumora
