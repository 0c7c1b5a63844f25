#pragma once

#include <QLoggingCategory>

// The app's log categories. Enable one with QT_LOGGING_RULES, e.g. "lumora.api.debug=true".
// A failure the user is deliberately not shown is logged at warning level, so it leaves a trace.
Q_DECLARE_LOGGING_CATEGORY(lumoraApi)        // lumora.api: requests, answers, the token read
Q_DECLARE_LOGGING_CATEGORY(lumoraState)      // lumora.state: the provider container
Q_DECLARE_LOGGING_CATEGORY(lumoraSession)    // lumora.session: sign-in, restore, sign-out
Q_DECLARE_LOGGING_CATEGORY(lumoraNavigation) // lumora.navigation: routes and page stacks
Q_DECLARE_LOGGING_CATEGORY(lumoraTheme)      // lumora.theme: preferences and system colours
Q_DECLARE_LOGGING_CATEGORY(lumoraStartup)    // lumora.startup: the app's entry and services
Q_DECLARE_LOGGING_CATEGORY(lumoraUi)         // lumora.ui: screens and their view-models
