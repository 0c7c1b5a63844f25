import QtQuick
import Lumora.Auth
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The landing page of every signed-out state. It never navigates after an attempt: signing in
// gives a new router. A failed attempt keeps what was typed and shows why.
Rectangle {
    id: page

    objectName: "loginScreen"
    color: Theme.surfaces.pageBackground

    LoginViewModel { id: viewModel }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds

        ResponsiveCenter {
            width: scroller.width
            height: scroller.contentHeight
            maxWidth: 420

            Column {
                id: form
                width: parent ? parent.width : 0
                topPadding: 32
                bottomPadding: 32
                leftPadding: 24
                rightPadding: 24
                spacing: 16

                Column {
                    width: form.width - 48
                    spacing: 8
                    bottomPadding: 16

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "local_fire_department-rounded"
                        size: 64
                        color: Theme.scheme.primary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Lumora"
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.headlineMedium.pixelSize
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Ta collection de cartes MTG")
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    }
                }

                FilledTextField {
                    id: email
                    objectName: "loginEmail"
                    width: form.width - 48
                    label: qsTr("Email")
                    leadingIcon: "mail"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    errorText: viewModel.emailError
                    focus: true
                    onAccepted: password.forceActiveFocus()
                }

                FilledTextField {
                    id: password
                    objectName: "loginPassword"
                    width: form.width - 48
                    label: qsTr("Mot de passe")
                    leadingIcon: "lock"
                    echoMode: viewModel.obscure ? TextInput.Password : TextInput.Normal
                    errorText: viewModel.passwordError
                    // Enter submits, also while the button is disabled.
                    onAccepted: viewModel.submit(email.text, password.text)
                    trailing: IconButton {
                        objectName: "loginPasswordVisibility"
                        iconName: viewModel.obscure ? "visibility" : "visibility_off"
                        Accessible.name: viewModel.obscure ? qsTr("Afficher le mot de passe")
                                                           : qsTr("Masquer le mot de passe")
                        Accessible.checkable: true
                        Accessible.checked: !viewModel.obscure
                        onClicked: viewModel.toggleObscure()
                    }
                }

                ErrorBox {
                    objectName: "loginError"
                    visible: viewModel.hasError
                    width: form.width - 48
                    text: viewModel.errorText
                    // A restore that never reached the backend: the stored session may be fine.
                    actionText: viewModel.canRetryRestore ? qsTr("Réessayer") : ""
                    actionObjectName: "loginRetryRestore"
                    onActionClicked: viewModel.retryRestore()
                }

                FilledButton {
                    objectName: "loginSubmit"
                    fillsWidth: false
                    width: form.width - 48
                    text: qsTr("Se connecter")
                    busy: viewModel.busy
                    onClicked: viewModel.submit(email.text, password.text)
                }

                TextButton {
                    objectName: "loginToRegister"
                    width: form.width - 48
                    text: qsTr("Pas encore de compte ? S'inscrire")
                    onClicked: Navigator.push("/register")
                }
            }
        }
    }
}
