#pragma once

#include "core/state/view_model.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// "Sauvegarder mon compte…" and "Restaurer…" of the settings: the whole account written to a
// JSON file the user picks, and such a file loaded back. A restore into an account that holds
// something asks first (`replaceAsked`); the answer restores in its place.
class AccountBackupViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit AccountBackupViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    bool busy() const { return m_busy; }

    // The save dialog's answer (an empty URL: cancelled).
    Q_INVOKABLE void saveBackup(const QUrl& file);
    // The open dialog's answer; `replace` is the answer to `replaceAsked`.
    Q_INVOKABLE void restoreBackup(const QUrl& file, bool replace = false);
    // lumora-sauvegarde.json in the user's documents folder.
    Q_INVOKABLE static QUrl proposedBackupFile();

Q_SIGNALS:
    void busyChanged();
    // The account holds something: restoring would replace it. Ask, then call restoreBackup
    // again with `replace` true.
    void replaceAsked(const QUrl& file);
    // A restore went through.
    void restored();

private:
    void setBusy(bool busy);
    bool m_busy = false;
};

} // namespace lumora
