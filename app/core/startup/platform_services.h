#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace lumora {

// A platform-side service the host sets up before the app's entry runs.
struct PlatformService {
    QString name;
    std::function<void()> registerService; // throws to report a failure
};

// In this order: file dialogs, secure key store, application paths, preference store.
QList<PlatformService> defaultPlatformServices();

// Registers each service on its own: a failure is reported on the console with the service's
// name and the error's text, and the next service is still registered. Returns the names of the
// services that failed.
QStringList registerPlatformServices(const QList<PlatformService>& services);

} // namespace lumora
