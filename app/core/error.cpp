/*
 * Rethrows a stored exception to select its text by type; Error is matched before std::exception,
 * its base, to keep the original QString.
 */
#include "core/error.h"

#include <QCoreApplication>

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
        return QCoreApplication::translate("Error", "Erreur inconnue");
    }
}

} // namespace lumora
