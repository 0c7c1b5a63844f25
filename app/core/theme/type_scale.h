/*
 * Defines the text style of one role and the set of roles built from it, both as plain values that
 * QML can read and C++ can compare. The numbers come from material3(); a scale built any other way
 * starts with the same default style in every role.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One role of the Material 3 type scale, in logical pixels; `weight` uses the CSS scale that
// QML's font.weight takes (400 regular, 500 medium).
class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(int pixelSize MEMBER pixelSize CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(int lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing CONSTANT)

public:
    // The order of these fields matters: material3() fills them by position, so a field inserted
    // in the middle would shift its values.
    int pixelSize = 14;
    int weight = 400;
    int lineHeight = 20;
    double letterSpacing = 0;

    // Compares field by field, letterSpacing exactly, without a tolerance.
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The type scale that every component draws text with, so that sizes stay consistent.
class TypeScale {
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    Q_PROPERTY(lumora::TextStyle headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(lumora::TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(lumora::TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(lumora::TextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle labelSmall MEMBER labelSmall CONSTANT)

public:
    // Returns a new scale by value on each call, so a caller may change its copy without affecting
    // others.
    static TypeScale material3();

    // Until it is assigned, each role holds the TextStyle defaults: 14 pixels, weight 400, line
    // height 20, no letter spacing.
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    friend bool operator==(const TypeScale&, const TypeScale&) = default;
};

} // namespace lumora
