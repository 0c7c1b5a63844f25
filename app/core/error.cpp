/*
 * Rethrows a captured exception to find its type, trying Error before its base std::exception; a
 * null pointer gives a null string.
 */
#include "core/error.h"

namespace lumora {

QString errorText(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erreur inconnue");
    }
}

} // namespace lumora
