/*
 * Fills in the size, weight, line height and letter spacing of each text role.
 */
#include "core/theme/type_scale.h"

namespace lumora {

TypeScale TypeScale::material3() {
    constexpr int regular = 400;
    constexpr int medium = 500;
    TypeScale scale;
    // The braces follow the field order of TextStyle: pixelSize, weight, lineHeight,
    // letterSpacing. Swapping two of the integers would still compile.
    scale.headlineLarge = {32, regular, 40, 0.0};
    scale.headlineMedium = {28, regular, 36, 0.0};
    scale.headlineSmall = {24, regular, 32, 0.0};
    scale.titleLarge = {22, regular, 28, 0.0};
    scale.titleMedium = {16, medium, 24, 0.15};
    scale.titleSmall = {14, medium, 20, 0.1};
    scale.bodyLarge = {16, regular, 24, 0.5};
    scale.bodyMedium = {14, regular, 20, 0.25};
    scale.bodySmall = {12, regular, 16, 0.4};
    scale.labelLarge = {14, medium, 20, 0.1};
    scale.labelMedium = {12, medium, 16, 0.5};
    scale.labelSmall = {11, medium, 16, 0.5};
    return scale;
}

} // namespace lumora
