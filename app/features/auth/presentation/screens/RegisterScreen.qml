import QtQuick
import Lumora.Auth
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// Pushed over the login page. A failed attempt keeps the page and what was typed, shows why in
// the error box, and the message bar says the account was not created.
Rectangle {
    id: page

    objectName: "registerScreen"
    color: Theme.surfaces.pageBackground

    RegisterViewModel { id: viewModel }

    TopBar {
        id: bar
        objectName: "registerTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Créer un compte")
        showBack: true
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ResponsiveCenter {
            width: scroller.width
            height: scroller.contentHeight
            maxWidth: 420

            Column {
                id: form
                width: parent ? parent.width : 0
                topPadding: 24
                bottomPadding: 24
                leftPadding: 24
                rightPadding: 24
                spacing: 16

                FilledTextField {
                    id: name
                    objectName: "registerName"
                    width: form.width - 48
                    label: qsTr("Pseudo")
                    leadingIcon: "person"
                    errorText: viewModel.nameError
                    focus: true
                    onAccepted: email.forceActiveFocus()
                }

                FilledTextField {
                    id: email
                    objectName: "registerEmail"
                    width: form.width - 48
                    label: qsTr("Email")
                    leadingIcon: "mail"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    errorText: viewModel.emailError
                    onAccepted: password.forceActiveFocus()
                }

                FilledTextField {
                    id: password
                    objectName: "registerPassword"
                    width: form.width - 48
                    label: qsTr("Mot de passe (min. 8 caractères)")
                    leadingIcon: "lock"
                    echoMode: TextInput.Password
                    errorText: viewModel.passwordError
                    onAccepted: viewModel.submit(name.text, email.text, password.text)
                }

                ErrorBox {
                    objectName: "registerError"
                    visible: viewModel.failureText !== ""
                    width: form.width - 48
                    text: viewModel.failureText
                }

                FilledButton {
                    objectName: "registerSubmit"
                    fillsWidth: false
                    width: form.width - 48
                    text: qsTr("S'inscrire")
                    busy: viewModel.busy
                    onClicked: viewModel.submit(name.text, email.text, password.text)
                }

                TextButton {
                    objectName: "registerToLogin"
                    width: form.width - 48
                    text: qsTr("Déjà un compte ? Se connecter")
                    onClicked: Navigator.pop()
                }
            }
        }
    }
}
