/*
 * Defines the categories with info as the lowest level on by default, so debug messages stay
 * silent until a logging rule enables them.
 */
#include "core/logging.h"

Q_LOGGING_CATEGORY(lumoraApi, "lumora.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lumoraState, "lumora.state", QtInfoMsg)
Q_LOGGING_CATEGORY(lumoraSession, "lumora.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lumoraNavigation, "lumora.navigation", QtInfoMsg)
Q_LOGGING_CATEGORY(lumoraTheme, "lumora.theme", QtInfoMsg)
Q_LOGGING_CATEGORY(lumoraStartup, "lumora.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lumoraUi, "lumora.ui", QtInfoMsg)
