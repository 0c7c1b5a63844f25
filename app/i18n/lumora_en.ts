<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>ApiClient</name>
    <message>
        <source>Délai de connexion au serveur dépassé</source>
        <translation>Timed out connecting to the server</translation>
    </message>
    <message>
        <source>Délai d&apos;envoi de la requête dépassé</source>
        <translation>Timed out sending the request</translation>
    </message>
    <message>
        <source>Délai de réponse du serveur dépassé</source>
        <translation>Timed out waiting for the server&apos;s answer</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>connexion fermée par le serveur</source>
        <translation>connection closed by the server</translation>
    </message>
    <message>
        <source>serveur introuvable</source>
        <translation>server not found</translation>
    </message>
    <message>
        <source>échec de la connexion sécurisée</source>
        <translation>secure connection failed</translation>
    </message>
    <message>
        <source>réseau indisponible</source>
        <translation>network unavailable</translation>
    </message>
    <message>
        <source>redirection refusée</source>
        <translation>redirection refused</translation>
    </message>
    <message>
        <source>proxy injoignable</source>
        <translation>proxy unreachable</translation>
    </message>
    <message>
        <source>erreur réseau</source>
        <translation>network error</translation>
    </message>
    <message>
        <source>Requête annulée</source>
        <translation>Request cancelled</translation>
    </message>
    <message>
        <source>Certificat du serveur refusé (certificat non reconnu)</source>
        <translation>Server certificate refused (certificate not recognised)</translation>
    </message>
    <message>
        <source>Impossible de joindre le serveur (%1)</source>
        <translation>Cannot reach the server (%1)</translation>
    </message>
    <message>
        <source>Réponse du serveur illisible : JSON invalide</source>
        <translation>Unreadable answer from the server: invalid JSON</translation>
    </message>
    <message>
        <source>Requête invalide : %1</source>
        <translation>Invalid request: %1</translation>
    </message>
    <message>
        <source>Le stockage sécurisé n&apos;a pas pu être lu : %1</source>
        <translation>The secure storage could not be read: %1</translation>
    </message>
</context>
<context>
    <name>ApiConfig</name>
    <message>
        <source>Adresse du serveur invalide : « %1 »</source>
        <translation>Invalid server address: “%1”</translation>
    </message>
    <message>
        <source>Adresse du serveur refusée : « %1 » n&apos;est pas en HTTPS ; seule une adresse locale peut être jointe en HTTP</source>
        <translation>Server address refused: “%1” does not use HTTPS; only a local address may be reached over HTTP</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Le serveur a répondu %1</source>
        <translation>The server answered %1</translation>
    </message>
</context>
<context>
    <name>AppCommands</name>
    <message>
        <source>Déconnexion</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment vous déconnecter ?</source>
        <translation>Do you really want to sign out?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Déconnecter</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Palette de commandes</source>
        <translation>Command palette</translation>
    </message>
    <message>
        <source>Afficher les raccourcis clavier</source>
        <translation>Show keyboard shortcuts</translation>
    </message>
    <message>
        <source>Aller à l&apos;accueil</source>
        <translation>Go to home</translation>
    </message>
    <message>
        <source>Aller à la collection</source>
        <translation>Go to the collection</translation>
    </message>
    <message>
        <source>Aller à la recherche</source>
        <translation>Go to search</translation>
    </message>
    <message>
        <source>Aller à la wishlist</source>
        <translation>Go to the wishlist</translation>
    </message>
    <message>
        <source>Aller aux decks</source>
        <translation>Go to decks</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Importer un fichier…</source>
        <translation>Import a file…</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Nouvel objectif</source>
        <translation>New goal</translation>
    </message>
    <message>
        <source>Nouvelle sous-collection</source>
        <translation>New sub-collection</translation>
    </message>
    <message>
        <source>Thème clair</source>
        <translation>Light theme</translation>
    </message>
    <message>
        <source>Thème sombre</source>
        <translation>Dark theme</translation>
    </message>
    <message>
        <source>Thème du système</source>
        <translation>System theme</translation>
    </message>
    <message>
        <source>Se déconnecter</source>
        <translation>Sign out</translation>
    </message>
</context>
<context>
    <name>AppShell</name>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Wishlist</source>
        <translation>Wishlist</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>Decks</translation>
    </message>
</context>
<context>
    <name>AuthRepository</name>
    <message>
        <source>Connexion impossible. Vérifie ta connexion réseau et réessaie.</source>
        <translation>Cannot connect. Check your network connection and try again.</translation>
    </message>
    <message>
        <source>Le certificat du serveur n&apos;est pas reconnu : connexion refusée. Si ce serveur a sa propre autorité de certification, lance Lumora avec --ca-file.</source>
        <translation>The server&apos;s certificate is not recognised: connection refused. If this server has its own certificate authority, start Lumora with --ca-file.</translation>
    </message>
</context>
<context>
    <name>CertificateAuthorities</name>
    <message>
        <source>Fichier d&apos;autorités de certification illisible (%1) : %2</source>
        <translation>Unreadable certificate authority file (%1): %2</translation>
    </message>
    <message>
        <source>Aucun certificat dans le fichier d&apos;autorités (%1).</source>
        <translation>No certificate in the authority file (%1).</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Palette de commandes</source>
        <translation>Command palette</translation>
    </message>
    <message>
        <source>Rechercher une commande…</source>
        <translation>Search for a command…</translation>
    </message>
    <message>
        <source>Aucune commande ne correspond</source>
        <translation>No matching command</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>DeckCardRow</name>
    <message>
        <source>Retirer du deck</source>
        <translation>Remove from the deck</translation>
    </message>
</context>
<context>
    <name>DeckDetailScreen</name>
    <message>
        <source>Actualiser (F5)</source>
        <translation>Refresh (F5)</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>DeckValidation</name>
    <message numerus="yes">
        <source>%n carte(s) illégale(s)</source>
        <translation>
            <numerusform>%n illegal card</numerusform>
            <numerusform>%n illegal cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n manquante(s) en collection</source>
        <translation>
            <numerusform>%n missing from the collection</numerusform>
            <numerusform>%n missing from the collection</numerusform>
        </translation>
    </message>
    <message>
        <source>Illégales : </source>
        <translation>Illegal: </translation>
    </message>
    <message>
        <source>Manquantes : </source>
        <translation>Missing: </translation>
    </message>
</context>
<context>
    <name>DecksScreen</name>
    <message>
        <source>Bientôt disponible</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>La gestion de decks est en cours de refonte pour être réellement utilisable. Revenez bientôt !</source>
        <translation>Deck management is being reworked to make it truly usable. Check back soon!</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>Erreur inconnue</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>ErrorView</name>
    <message>
        <source>Impossible de charger les cartes.</source>
        <translation>Could not load the cards.</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>GoalFormScreen</name>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description (optionnel)</source>
        <translation>Description (optional)</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Le suivi se calcule automatiquement à partir des cartes qui correspondent à ces critères — pas besoin d&apos;ajouter les cartes à la main.</source>
        <translation>Progress is worked out automatically from the cards that match these criteria — no need to add cards by hand.</translation>
    </message>
    <message>
        <source>Type contient (ex: Dragon)</source>
        <translation>Type contains (e.g. Dragon)</translation>
    </message>
    <message>
        <source>Couleurs</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Rareté</source>
        <translation>Rarity</translation>
    </message>
    <message>
        <source>Format légal</source>
        <translation>Legal format</translation>
    </message>
</context>
<context>
    <name>ImageCache</name>
    <message>
        <source>Image illisible : %1</source>
        <translation>Unreadable image: %1</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Ta collection de cartes MTG</source>
        <translation>Your MTG card collection</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Afficher le mot de passe</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>Masquer le mot de passe</source>
        <translation>Hide password</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Pas encore de compte ? S&apos;inscrire</source>
        <translation>No account yet? Sign up</translation>
    </message>
</context>
<context>
    <name>NotFoundScreen</name>
    <message>
        <source>Page introuvable</source>
        <translation>Page not found</translation>
    </message>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>PrefsStorage</name>
    <message>
        <source>format illisible</source>
        <translation>unreadable format</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les préférences %1</source>
        <translation>Cannot open the preferences %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les préférences %1 (%2)</source>
        <translation>Cannot open the preferences %1 (%2)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la préférence %1 (%2)</source>
        <translation>Cannot save the preference %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>Créer un compte</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Pseudo</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Mot de passe (min. 8 caractères)</source>
        <translation>Password (min. 8 characters)</translation>
    </message>
    <message>
        <source>S&apos;inscrire</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>Déjà un compte ? Se connecter</source>
        <translation>Already have an account? Sign in</translation>
    </message>
</context>
<context>
    <name>Route</name>
    <message>
        <source>Connexion</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Accueil</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>Carte</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Wishlist</source>
        <translation>Wishlist</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>Decks</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
</context>
<context>
    <name>ScanScreen</name>
    <message>
        <source>Bientôt disponible</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>Scanner une carte</source>
        <translation>Scan a card</translation>
    </message>
    <message>
        <source>Capturer</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Carte détectée (mock)</source>
        <translation>Card detected (mock)</translation>
    </message>
    <message>
        <source>Exemple · Rare</source>
        <translation>Example · Rare</translation>
    </message>
    <message>
        <source>Ajouter à la collection</source>
        <translation>Add to the collection</translation>
    </message>
    <message>
        <source>Ajouter à une wishlist</source>
        <translation>Add to a wishlist</translation>
    </message>
    <message>
        <source>Scanner à nouveau</source>
        <translation>Scan again</translation>
    </message>
</context>
<context>
    <name>SearchResultTile</name>
    <message>
        <source>dès %1</source>
        <translation>from %1</translation>
    </message>
</context>
<context>
    <name>SecureStorageService</name>
    <message>
        <source>Le trousseau sécurisé a refusé l&apos;effacement : %1</source>
        <translation>The secure keyring refused the deletion: %1</translation>
    </message>
    <message>
        <source>Le trousseau sécurisé ne répond pas (%1).</source>
        <translation>The secure keyring does not answer (%1).</translation>
    </message>
    <message>
        <source>Le trousseau sécurisé a refusé l&apos;opération (%1) : %2</source>
        <translation>The secure keyring refused the operation (%1): %2</translation>
    </message>
    <message>
        <source>lecture</source>
        <translation>read</translation>
    </message>
    <message>
        <source>écriture</source>
        <translation>write</translation>
    </message>
    <message>
        <source>effacement</source>
        <translation>deletion</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Couleur d&apos;accentuation</source>
        <translation>Accent colour</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Se déconnecter</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Déconnexion</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment vous déconnecter ?</source>
        <translation>Do you really want to sign out?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Déconnecter</source>
        <translation>Sign out</translation>
    </message>
</context>
<context>
    <name>ShortcutsDialog</name>
    <message>
        <source>Aller au champ de recherche de la page</source>
        <translation>Go to the page&apos;s search field</translation>
    </message>
    <message>
        <source>Se déplacer dans une liste ou une grille</source>
        <translation>Move through a list or a grid</translation>
    </message>
    <message>
        <source>Flèches</source>
        <translation>Arrow keys</translation>
    </message>
    <message>
        <source>Ouvrir la carte choisie</source>
        <translation>Open the selected card</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Posséder ou non la carte choisie</source>
        <translation>Own or un-own the selected card</translation>
    </message>
    <message>
        <source>Espace</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Menu de la carte choisie</source>
        <translation>Menu of the selected card</translation>
    </message>
    <message>
        <source>Menu, Maj+F10</source>
        <translation>Menu, Shift+F10</translation>
    </message>
    <message>
        <source>Actualiser la page</source>
        <translation>Refresh the page</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Alt+Gauche, Retour arrière</source>
        <translation>Alt+Left, Backspace</translation>
    </message>
    <message>
        <source>Valider / fermer une fenêtre</source>
        <translation>Confirm / close a window</translation>
    </message>
    <message>
        <source>Entrée / Échap</source>
        <translation>Enter / Esc</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TextInputDialog</name>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TopBar</name>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ValidationBanner</name>
    <message>
        <source>Deck légal et complet dans la collection</source>
        <translation>Deck legal and complete in the collection</translation>
    </message>
</context>
<context>
    <name>Validators</name>
    <message>
        <source>Champ requis</source>
        <translation>Required field</translation>
    </message>
    <message>
        <source>Email invalide</source>
        <translation>Invalid email</translation>
    </message>
    <message>
        <source>Min. 8 caractères</source>
        <translation>Min. 8 characters</translation>
    </message>
</context>
<context>
    <name>lumora::CardStatus</name>
    <message>
        <source>« %1 » n&apos;a pas été ajoutée à la wishlist</source>
        <translation>“%1” was not added to the wishlist</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été retirée de la wishlist</source>
        <translation>“%1” was not removed from the wishlist</translation>
    </message>
</context>
<context>
    <name>lumora::CollectionListViewModel</name>
    <message>
        <source>%1 · 1 affichée</source>
        <translation>%1 · 1 shown</translation>
    </message>
    <message>
        <source>%1 · %2 affichées</source>
        <translation>%1 · %2 shown</translation>
    </message>
</context>
<context>
    <name>lumora::DeckDetailViewModel</name>
    <message>
        <source>Erreur lors de la suppression</source>
        <translation>Error while removing</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n cartes</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>Commandant</source>
        <translation>Commander</translation>
    </message>
    <message>
        <source>Maindeck</source>
        <translation>Main deck</translation>
    </message>
    <message>
        <source>Sideboard</source>
        <translation>Sideboard</translation>
    </message>
</context>
<context>
    <name>lumora::GoalFormViewModel</name>
    <message>
        <source>Modifier l&apos;objectif</source>
        <translation>Edit goal</translation>
    </message>
    <message>
        <source>Nouvel objectif</source>
        <translation>New goal</translation>
    </message>
    <message>
        <source>Calcul en cours…</source>
        <translation>Counting…</translation>
    </message>
    <message>
        <source>Aperçu indisponible</source>
        <translation>Preview unavailable</translation>
    </message>
    <message>
        <source>%1 carte correspondent à ce filtre</source>
        <translation>%1 card matches this filter</translation>
    </message>
    <message>
        <source>%1 cartes correspondent à ce filtre</source>
        <translation>%1 cards match this filter</translation>
    </message>
    <message>
        <source>Le nom est obligatoire</source>
        <translation>The name is required</translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>lumora::HomeViewModel</name>
    <message>
        <source>L&apos;objectif « %1 » n&apos;a pas été supprimé</source>
        <translation>The goal “%1” was not deleted</translation>
    </message>
</context>
<context>
    <name>lumora::ImportExportViewModel</name>
    <message>
        <source>« %1 » n&apos;est pas un fichier de cet ordinateur</source>
        <translation>“%1” is not a file on this computer</translation>
    </message>
</context>
<context>
    <name>lumora::MessageQueue</name>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>lumora::OwnedCardsNotifier</name>
    <message>
        <source>« %1 » n&apos;a pas été retirée de ta collection</source>
        <translation>“%1” was not removed from your collection</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ajoutée à ta collection</source>
        <translation>“%1” was not added to your collection</translation>
    </message>
</context>
<context>
    <name>lumora::RegisterViewModel</name>
    <message>
        <source>Erreur lors de la création du compte.</source>
        <translation>Error while creating the account.</translation>
    </message>
</context>
<context>
    <name>lumora::SettingsViewModel</name>
    <message>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Anthracite</source>
        <translation>Charcoal</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Déconnecté. Le serveur n&apos;a pas encore enregistré la déconnexion ; nouvel essai automatique</source>
        <translation>Signed out. The server has not recorded the sign-out yet; it will be retried automatically</translation>
    </message>
</context>
<context>
    <name>lumora::WishlistViewModel</name>
    <message>
        <source>« %1 » n&apos;a pas été marquée comme acquise</source>
        <translation>“%1” was not marked as acquired</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été retirée de la wishlist</source>
        <translation>“%1” was not removed from the wishlist</translation>
    </message>
    <message>
        <source>Les modifications de « %1 » n&apos;ont pas été enregistrées</source>
        <translation>The changes to “%1” were not saved</translation>
    </message>
    <message>
        <source>Alerte : ≤ %1</source>
        <translation>Alert: ≤ %1</translation>
    </message>
</context>
</TS>
