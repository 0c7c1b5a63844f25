/*
 * Copies the colours of a theme into the objects QML binds to, one role at a time, each role
 * signalling only when its value differs.
 */
#include "core/theme/theme_roles.h"

namespace lumora {

namespace {

// Returns true only when the colour differed. The store happens before the caller emits, so a
// handler reads the new colour.
bool replace(QColor& held, const QColor& next) {
    if (held == next)
        return false;
    held = next;
    return true;
}

} // namespace

void SchemeColors::assign(const ColorScheme& scheme) {
// Roles update in list order, so a handler of primaryChanged that reads `surface` still gets the
// colour from before this call.
#define LUMORA_ASSIGN(name, role)                                                                  \
    if (replace(m_##name, scheme.color(ColorScheme::Role::role)))                                  \
        emit name##Changed();
    LUMORA_SCHEME_ROLES(LUMORA_ASSIGN)
#undef LUMORA_ASSIGN
}

void SurfaceColors::assign(const AppTheme& theme) {
#define LUMORA_ASSIGN(name)                                                                        \
    if (replace(m_##name, theme.name()))                                                           \
        emit name##Changed();
    LUMORA_SURFACE_ROLES(LUMORA_ASSIGN)
#undef LUMORA_ASSIGN
}

// The styles are copied, so `scale` need not outlive the object.
ThemeTypography::ThemeTypography(const TypeScale& scale, QObject* parent)
    : QObject(parent)
    , headlineLarge(scale.headlineLarge)
    , headlineMedium(scale.headlineMedium)
    , headlineSmall(scale.headlineSmall)
    , titleLarge(scale.titleLarge)
    , titleMedium(scale.titleMedium)
    , titleSmall(scale.titleSmall)
    , bodyLarge(scale.bodyLarge)
    , bodyMedium(scale.bodyMedium)
    , bodySmall(scale.bodySmall)
    , labelLarge(scale.labelLarge)
    , labelMedium(scale.labelMedium)
    , labelSmall(scale.labelSmall) {}

} // namespace lumora
