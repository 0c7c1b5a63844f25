#include "file_opener.h"

#include "core/state/provider_container.h"
#include "features/collection/data/import_job.h"
#include "features/collection/presentation/screens/import_export_view_model.h"
#include "features/collection/presentation/screens/import_preview_view_model.h"
#include "shared/navigation/router_host.h"

#include <QDir>
#include <QPointer>
#include <QQmlEngine>

namespace lumora {

namespace {
QPointer<FileOpener> g_instance;
}

FileOpener::FileOpener(ProviderContainer* container, RouterHost* navigator, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_navigator(navigator) {
    g_instance = this;
}

FileOpener* FileOpener::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

bool FileOpener::accepts(const QUrl& file) {
    return ImportExportViewModel::acceptsFile(file);
}

void FileOpener::open(const QUrl& file) {
    Router* router = m_navigator->router();
    if (!router || !router->signedIn())
        return;
    if (!ImportExportViewModel::previewLocalFile(*m_container->read(importJobProvider), file))
        return;
    if (router->shownPage() != ImportPreviewViewModel::page())
        m_navigator->pushPage(ImportPreviewViewModel::page());
}

void FileOpener::openOnceSignedIn(const QString& argument) {
    // A relative path is the working folder's, as a shell gives it.
    const QUrl file = argument.startsWith(QStringLiteral("file:"))
                          ? QUrl(argument)
                          : QUrl::fromLocalFile(QDir::current().absoluteFilePath(argument));
    m_navigator->runOnceSignedIn([self = QPointer<FileOpener>(this), file] {
        if (self)
            self->open(file);
    });
}

} // namespace lumora
