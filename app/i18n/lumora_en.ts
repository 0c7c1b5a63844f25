<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AddCardSheet</name>
    <message>
        <source>Rechercher une carte…</source>
        <translation>Search for a card…</translation>
    </message>
</context>
<context>
    <name>AllocationsSheet</name>
    <message>
        <source>Nombre d&apos;exemplaires</source>
        <translation>Number of copies</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Nouvelle sous-collection</source>
        <translation>New sub-collection</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Répartition</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>%1 au total</source>
        <translation>%1 in total</translation>
    </message>
    <message>
        <source>Non rangées</source>
        <translation>Unsorted</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Créer une nouvelle sous-collection</source>
        <translation>Create a new sub-collection</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Exemplaires</source>
        <translation>Copies</translation>
    </message>
</context>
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
    <name>CardDetailScreen</name>
    <message>
        <source>Retirer de la wishlist</source>
        <translation>Remove from the wishlist</translation>
    </message>
    <message>
        <source>Ajouter à la wishlist</source>
        <translation>Add to the wishlist</translation>
    </message>
    <message>
        <source>Voir en plein écran</source>
        <translation>View full screen</translation>
    </message>
    <message>
        <source>Impressions (%1)</source>
        <translation>Printings (%1)</translation>
    </message>
    <message>
        <source>Ajouter la carte à un deck…</source>
        <translation>Add the card to a deck…</translation>
    </message>
    <message>
        <source>Ajouter au deck… (Ctrl+D)</source>
        <translation>Add to a deck… (Ctrl+D)</translation>
    </message>
</context>
<context>
    <name>CardFilterSheet</name>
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
    <message>
        <source>Cartes numériques</source>
        <translation>Digital cards</translation>
    </message>
    <message>
        <source>Inclure les cartes numériques</source>
        <translation>Include digital cards</translation>
    </message>
    <message>
        <source>Trier par</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>Ordre : </source>
        <translation>Order: </translation>
    </message>
    <message>
        <source>Prix (€)</source>
        <translation>Price (€)</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Réinitialiser tout</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>CardFullscreenScreen</name>
    <message>
        <source>Traduction indisponible pour le moment.</source>
        <translation>Translation unavailable for now.</translation>
    </message>
    <message>
        <source>Aucune traduction trouvée pour cette carte.</source>
        <translation>No translation found for this card.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Traduction</source>
        <translation>Translation</translation>
    </message>
</context>
<context>
    <name>CardGridItem</name>
    <message>
        <source>Possédée</source>
        <translation>Owned</translation>
    </message>
    <message>
        <source>Ajouter à la collection</source>
        <translation>Add to the collection</translation>
    </message>
</context>
<context>
    <name>CardMenu</name>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Retirer de la collection</source>
        <translation>Remove from the collection</translation>
    </message>
    <message>
        <source>Ajouter à la collection</source>
        <translation>Add to the collection</translation>
    </message>
    <message>
        <source>Retirer de la wishlist</source>
        <translation>Remove from the wishlist</translation>
    </message>
    <message>
        <source>Ajouter à la wishlist</source>
        <translation>Add to the wishlist</translation>
    </message>
    <message>
        <source>Ajouter au deck…</source>
        <translation>Add to a deck…</translation>
    </message>
</context>
<context>
    <name>CardPages</name>
    <message>
        <source>Requête annulée.</source>
        <translation>Request cancelled.</translation>
    </message>
</context>
<context>
    <name>CardTile</name>
    <message>
        <source>Retirer de la wishlist</source>
        <translation>Remove from the wishlist</translation>
    </message>
    <message>
        <source>Ajouter à la wishlist</source>
        <translation>Add to the wishlist</translation>
    </message>
    <message>
        <source>Possédée</source>
        <translation>Owned</translation>
    </message>
    <message>
        <source>Ajouter à la collection</source>
        <translation>Add to the collection</translation>
    </message>
    <message>
        <source>Foil</source>
        <translation>Foil</translation>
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
    <name>CollectionListScreen</name>
    <message>
        <source>Rechercher dans la collection</source>
        <translation>Search the collection</translation>
    </message>
    <message>
        <source>Filtrer la collection…</source>
        <translation>Filter the collection…</translation>
    </message>
    <message>
        <source>Actualiser la collection</source>
        <translation>Refresh the collection</translation>
    </message>
    <message>
        <source>Afficher la collection en liste</source>
        <translation>Show the collection as a list</translation>
    </message>
    <message>
        <source>Afficher la collection en grille</source>
        <translation>Show the collection as a grid</translation>
    </message>
    <message>
        <source>Sous-collections</source>
        <translation>Sub-collections</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Import / Export</translation>
    </message>
    <message>
        <source>Actualiser (F5)</source>
        <translation>Refresh (F5)</translation>
    </message>
    <message>
        <source>Vue liste</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>Vue grille</source>
        <translation>Grid view</translation>
    </message>
    <message>
        <source>Rechercher dans ma collection…</source>
        <translation>Search my collection…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Filtres</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Retirer le filtre</source>
        <translation>Remove the filter</translation>
    </message>
    <message>
        <source>Aucune carte trouvée.</source>
        <translation>No cards found.</translation>
    </message>
    <message>
        <source>Scanner une carte</source>
        <translation>Scan a card</translation>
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
    <name>CopiesEditorModel</name>
    <message>
        <source>Non précisé</source>
        <translation>Not said</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>CopyDetails</name>
    <message>
        <source>Mint</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>Near Mint</source>
        <translation>Near Mint</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>Light Played</source>
        <translation>Light Played</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Poor</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Allemand</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Italien</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Espagnol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Portugais</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Japonais</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Coréen</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Russe</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Chinois simplifié</source>
        <translation>Simplified Chinese</translation>
    </message>
    <message>
        <source>Chinois traditionnel</source>
        <translation>Traditional Chinese</translation>
    </message>
    <message>
        <source>Phyrexian</source>
        <translation>Phyrexian</translation>
    </message>
</context>
<context>
    <name>DeckCardRow</name>
    <message>
        <source>%1, %2 exemplaire(s)</source>
        <translation>%1, %2 copies</translation>
    </message>
    <message>
        <source>Un exemplaire de moins (−)</source>
        <translation>One copy less (−)</translation>
    </message>
    <message>
        <source>Un exemplaire de plus (+)</source>
        <translation>One copy more (+)</translation>
    </message>
    <message>
        <source>Déplacer, impression, retirer</source>
        <translation>Move, printing, remove</translation>
    </message>
</context>
<context>
    <name>DeckCharts</name>
    <message>
        <source>Courbe de mana</source>
        <translation>Mana curve</translation>
    </message>
    <message>
        <source>Couleurs</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Types de cartes</source>
        <translation>Card types</translation>
    </message>
    <message>
        <source>Ajouter les manquantes à la wishlist</source>
        <translation>Add the missing cards to the wishlist</translation>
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
    <message>
        <source>Ajouter une carte au deck</source>
        <translation>Add a card to the deck</translation>
    </message>
    <message>
        <source>Annuler la dernière modification du deck</source>
        <translation>Undo the last change to the deck</translation>
    </message>
    <message>
        <source>Rendre le deck privé</source>
        <translation>Make the deck private</translation>
    </message>
    <message>
        <source>Rendre le deck public</source>
        <translation>Make the deck public</translation>
    </message>
    <message>
        <source>Annuler (Ctrl+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Copier le lien</source>
        <translation>Copy the link</translation>
    </message>
    <message>
        <source>Rendre privé</source>
        <translation>Make private</translation>
    </message>
    <message>
        <source>Rendre public</source>
        <translation>Make public</translation>
    </message>
    <message>
        <source>Ajouter une carte : « 4 Forêt », puis Entrée</source>
        <translation>Add a card: “4 Forest”, then Enter</translation>
    </message>
    <message>
        <source>Partie du deck</source>
        <translation>Part of the deck</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
    <message>
        <source>Réserve</source>
        <translation>Sideboard</translation>
    </message>
    <message>
        <source>Cmdt</source>
        <translation>Cmdr</translation>
    </message>
    <message>
        <source>Étude</source>
        <translation>Maybe</translation>
    </message>
    <message>
        <source>Cartes</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
</context>
<context>
    <name>DeckExportDialog</name>
    <message>
        <source>Exporter « %1 »</source>
        <translation>Export “%1”</translation>
    </message>
    <message>
        <source>Format d&apos;export</source>
        <translation>Export format</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Enregistrer…</source>
        <translation>Save…</translation>
    </message>
</context>
<context>
    <name>DeckFormat</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Pioneer</source>
        <translation>Pioneer</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modern</translation>
    </message>
    <message>
        <source>Legacy</source>
        <translation>Legacy</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Pauper</source>
        <translation>Pauper</translation>
    </message>
    <message>
        <source>Commander</source>
        <translation>Commander</translation>
    </message>
    <message>
        <source>Brawl</source>
        <translation>Brawl</translation>
    </message>
    <message>
        <source>Limité</source>
        <translation>Limited</translation>
    </message>
    <message>
        <source>Historic</source>
        <translation>Historic</translation>
    </message>
    <message>
        <source>Oathbreaker</source>
        <translation>Oathbreaker</translation>
    </message>
    <message>
        <source>Pauper Commander</source>
        <translation>Pauper Commander</translation>
    </message>
    <message>
        <source>Premodern</source>
        <translation>Premodern</translation>
    </message>
    <message>
        <source>Standard Brawl</source>
        <translation>Standard Brawl</translation>
    </message>
    <message>
        <source>Timeless</source>
        <translation>Timeless</translation>
    </message>
</context>
<context>
    <name>DeckImportDialog</name>
    <message>
        <source>Importer un deck</source>
        <translation>Import a deck</translation>
    </message>
    <message>
        <source>Colle une liste (« 4 Forêt », « 1 Sol Ring (C21) 263 », sections Deck, Sideboard, Commander) ou choisis un fichier .txt, .dck, .dek ou .cod. Le nom vient du fichier ; les cartes inconnues sont listées et le reste est importé.</source>
        <translation>Paste a list (“4 Forest”, “1 Sol Ring (C21) 263”, sections Deck, Sideboard, Commander) or choose a .txt, .dck, .dek or .cod file. The name comes from the file; unknown cards are listed and the rest is imported.</translation>
    </message>
    <message>
        <source>Choisir un fichier…</source>
        <translation>Choose a file…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>DeckTile</name>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message numerus="yes">
        <source>%n carte(s)</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>Légal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Breaks the rules</translation>
    </message>
    <message>
        <source>Complet</source>
        <translation>Complete</translation>
    </message>
    <message numerus="yes">
        <source>%n manquante(s)</source>
        <translation>
            <numerusform>%n missing</numerusform>
            <numerusform>%n missing</numerusform>
        </translation>
    </message>
    <message>
        <source>Plus d&apos;options</source>
        <translation>More options</translation>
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
    <message numerus="yes">
        <source>%n règle(s) du format non respectée(s)</source>
        <translation>
            <numerusform>%n rule of the format broken</numerusform>
            <numerusform>%n rules of the format broken</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DecksScreen</name>
    <message>
        <source>« %1 » sera supprimé. Les cartes de ta collection n&apos;en sont pas touchées.</source>
        <translation>“%1” will be deleted. The cards of your collection are not touched.</translation>
    </message>
    <message numerus="yes">
        <source>%n ligne(s) ignorée(s) :</source>
        <translation>
            <numerusform>%n line skipped:</numerusform>
            <numerusform>%n lines skipped:</numerusform>
        </translation>
    </message>
    <message>
        <source>Nouveau deck</source>
        <translation>New deck</translation>
    </message>
    <message>
        <source>Importer un deck…</source>
        <translation>Import a deck…</translation>
    </message>
    <message>
        <source>Rechercher un deck</source>
        <translation>Search the decks</translation>
    </message>
    <message>
        <source>Choisir une liste de deck</source>
        <translation>Choose a deck list</translation>
    </message>
    <message>
        <source>Listes de deck (*.txt *.dck *.dek *.cod *.csv)</source>
        <translation>Deck lists (*.txt *.dck *.dek *.cod *.csv)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer le deck</source>
        <translation>Save the deck</translation>
    </message>
    <message>
        <source>Texte (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Renommer le deck</source>
        <translation>Rename the deck</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Supprimer ce deck ?</source>
        <translation>Delete this deck?</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Deck importé, avec des lignes ignorées</source>
        <translation>Deck imported, with lines skipped</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ouvrir le deck</source>
        <translation>Open the deck</translation>
    </message>
    <message>
        <source>Nom ou format…</source>
        <translation>Name or format…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Aucun deck pour l&apos;instant</source>
        <translation>No decks yet</translation>
    </message>
    <message>
        <source>Crée un deck ou importe une liste : Lumora dit ce que ta collection en possède et ce qu&apos;il te manque.</source>
        <translation>Create a deck or import a list: Lumora tells what your collection holds of it and what you lack.</translation>
    </message>
    <message>
        <source>Aucun deck ne correspond à « %1 »</source>
        <translation>No deck matches “%1”</translation>
    </message>
    <message>
        <source>Nouveau deck (Ctrl+N)</source>
        <translation>New deck (Ctrl+N)</translation>
    </message>
</context>
<context>
    <name>DecksViewModel</name>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Nombre de cartes</source>
        <translation>Card count</translation>
    </message>
    <message>
        <source>Plus récents</source>
        <translation>Newest</translation>
    </message>
</context>
<context>
    <name>EditItemDialog</name>
    <message>
        <source>Prix max (€)</source>
        <translation>Max price (€)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Foil</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>Je veux une version foil</source>
        <translation>I want a foil copy</translation>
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
    <name>ExportDialog</name>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Exporter la collection</source>
        <translation>Export the collection</translation>
    </message>
    <message>
        <source>Format d&apos;export</source>
        <translation>Export format</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Autres outils</source>
        <translation>Other tools</translation>
    </message>
    <message>
        <source>Liste de deck</source>
        <translation>Deck list</translation>
    </message>
    <message>
        <source>Les colonnes que lisent les autres outils de collection : une ligne par lot.</source>
        <translation>The columns other collection tools read: one line per lot.</translation>
    </message>
    <message>
        <source>Une liste de deck, « 4 Nom (SET) 123 » : une ligne par impression.</source>
        <translation>A deck list, “4 Name (SET) 123”: one line per printing.</translation>
    </message>
    <message>
        <source>Tout ce que Lumora relit à l&apos;identique : lots, états, langues, prix d&apos;achat et sous-collections.</source>
        <translation>Everything Lumora reads back as it is: lots, conditions, languages, purchase prices and sub-collections.</translation>
    </message>
</context>
<context>
    <name>FilterOption</name>
    <message>
        <source>Blanc</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Noir</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Commune</source>
        <translation>Common</translation>
    </message>
    <message>
        <source>Peu commune</source>
        <translation>Uncommon</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Rare</translation>
    </message>
    <message>
        <source>Mythique</source>
        <translation>Mythic</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Pioneer</source>
        <translation>Pioneer</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modern</translation>
    </message>
    <message>
        <source>Legacy</source>
        <translation>Legacy</translation>
    </message>
    <message>
        <source>Commander</source>
        <translation>Commander</translation>
    </message>
    <message>
        <source>Pauper</source>
        <translation>Pauper</translation>
    </message>
    <message>
        <source>Nom (A→Z)</source>
        <translation>Name (A→Z)</translation>
    </message>
    <message>
        <source>Coût de mana</source>
        <translation>Mana cost</translation>
    </message>
    <message>
        <source>Prix</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Croissant</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>Décroissant</source>
        <translation>Descending</translation>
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
    <name>GoalTile</name>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>Actualiser l&apos;accueil</source>
        <translation>Refresh the home page</translation>
    </message>
    <message>
        <source>Supprimer cet objectif ?</source>
        <translation>Delete this goal?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Actualiser (F5)</source>
        <translation>Refresh (F5)</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Objectifs</source>
        <translation>Goals</translation>
    </message>
    <message>
        <source>Nouvel objectif</source>
        <translation>New goal</translation>
    </message>
    <message>
        <source>Impossible de charger les objectifs</source>
        <translation>Could not load the goals</translation>
    </message>
    <message>
        <source>Aucun objectif — créez-en un avec le bouton +</source>
        <translation>No goals yet — create one with the + button</translation>
    </message>
    <message>
        <source>Derniers ajouts</source>
        <translation>Recently added</translation>
    </message>
    <message>
        <source>Impossible de charger les ajouts récents</source>
        <translation>Could not load the recent additions</translation>
    </message>
    <message>
        <source>Votre collection est vide</source>
        <translation>Your collection is empty</translation>
    </message>
    <message>
        <source>Accès rapide</source>
        <translation>Quick access</translation>
    </message>
    <message>
        <source>Rechercher</source>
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
    <name>ImageCache</name>
    <message>
        <source>Image illisible : %1</source>
        <translation>Unreadable image: %1</translation>
    </message>
</context>
<context>
    <name>ImportExportScreen</name>
    <message>
        <source>Choisir un fichier à importer</source>
        <translation>Choose a file to import</translation>
    </message>
    <message>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer la collection</source>
        <translation>Save the collection</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Import / Export</source>
        <translation>Import / Export</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ou coller le texte</source>
        <translation>or paste the text</translation>
    </message>
    <message>
        <source>Texte (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Toute ta collection : relue à l&apos;identique par Lumora, pour les autres outils, ou en liste de deck.</source>
        <translation>Your whole collection: read back as it is by Lumora, for other tools, or as a deck list.</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Un fichier CSV exporté depuis un autre tracker, un deck (.txt, .dek, .cod, .dck), ou simplement une carte par ligne. Un aperçu montre ce que chaque ligne ajoute avant que rien ne change.</source>
        <translation>A CSV file exported from another tracker, a deck (.txt, .dek, .cod, .dck), or simply one card per line. A preview shows what each line adds before anything changes.</translation>
    </message>
    <message>
        <source>Reprendre l&apos;aperçu en cours</source>
        <translation>Back to the open preview</translation>
    </message>
    <message>
        <source>Choisir un fichier…</source>
        <translation>Choose a file…</translation>
    </message>
    <message>
        <source>Voir l&apos;aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Historique des imports</source>
        <translation>Import history</translation>
    </message>
    <message>
        <source>Aucun import pour l&apos;instant.</source>
        <translation>No imports yet.</translation>
    </message>
    <message>
        <source>Historique indisponible : %1</source>
        <translation>History unavailable: %1</translation>
    </message>
    <message>
        <source>Annuler l&apos;import</source>
        <translation>Undo the import</translation>
    </message>
    <message>
        <source>Annuler cet import ?</source>
        <translation>Undo this import?</translation>
    </message>
    <message>
        <source>Chaque carte que « %1 » a ajoutée, déplacée ou retirée revient à ce qu&apos;elle était avant.</source>
        <translation>Every card that “%1” added, moved or removed goes back to what it was before.</translation>
    </message>
    <message>
        <source>Garder</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Déposer pour voir l&apos;aperçu</source>
        <translation>Drop to preview</translation>
    </message>
</context>
<context>
    <name>ImportPreviewRow</name>
    <message>
        <source>À choisir</source>
        <translation>To choose</translation>
    </message>
    <message>
        <source>Choisie</source>
        <translation>Chosen</translation>
    </message>
    <message>
        <source>La plus récente</source>
        <translation>Newest</translation>
    </message>
    <message>
        <source>Reconnue</source>
        <translation>Recognised</translation>
    </message>
    <message>
        <source>Changer (%1)</source>
        <translation>Change (%1)</translation>
    </message>
</context>
<context>
    <name>ImportPreviewScreen</name>
    <message>
        <source>Aperçu : %1</source>
        <translation>Preview: %1</translation>
    </message>
    <message>
        <source>Aperçu de l&apos;import</source>
        <translation>Import preview</translation>
    </message>
    <message>
        <source>Lecture de la liste…</source>
        <translation>Reading the list…</translation>
    </message>
    <message>
        <source>Impossible de lire cette liste.</source>
        <translation>This list could not be read.</translation>
    </message>
    <message>
        <source>Aucune liste à importer.</source>
        <translation>No list to import.</translation>
    </message>
    <message>
        <source>Toutes</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Ignorées seulement</source>
        <translation>Skipped only</translation>
    </message>
    <message>
        <source>À choisir</source>
        <translation>To choose</translation>
    </message>
    <message>
        <source>Tout cocher</source>
        <translation>Tick all</translation>
    </message>
    <message>
        <source>Tout décocher</source>
        <translation>Untick all</translation>
    </message>
    <message>
        <source>Ligne</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Carte</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Qté</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Détails</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Aucune ligne ignorée</source>
        <translation>No skipped lines</translation>
    </message>
    <message>
        <source>Aucune ligne à choisir</source>
        <translation>No lines to choose</translation>
    </message>
    <message>
        <source>Remplacer le contenu ?</source>
        <translation>Replace the contents?</translation>
    </message>
    <message>
        <source>Ce que contient « %1 » quitte la collection et laisse place aux cartes de cette liste. L&apos;historique des imports permet d&apos;annuler.</source>
        <translation>What “%1” holds leaves the collection and makes way for this list&apos;s cards. The import history can undo it.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Vers : %1</source>
        <translation>Into: %1</translation>
    </message>
    <message>
        <source>Remplacer son contenu</source>
        <translation>Replace its contents</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Discard</translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message numerus="yes">
        <source>%n exemplaire(s) importé(s)</source>
        <translation>
            <numerusform>%n copy imported</numerusform>
            <numerusform>%n copies imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n exemplaire(s) importé(s), %1</source>
        <translation>
            <numerusform>%n copy imported, %1</numerusform>
            <numerusform>%n copies imported, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ligne(s) ignorée(s)</source>
        <translation>
            <numerusform>%n line skipped</numerusform>
            <numerusform>%n lines skipped</numerusform>
        </translation>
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
    <name>LotEditorDialog</name>
    <message numerus="yes">
        <source>%n exemplaire(s)</source>
        <translation>
            <numerusform>%n copy</numerusform>
            <numerusform>%n copies</numerusform>
        </translation>
    </message>
    <message>
        <source>Finition</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Prix d&apos;achat (€)</source>
        <translation>Purchase price (€)</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>LumoraApp</name>
    <message>
        <source>Déposer pour voir l&apos;aperçu de l&apos;import</source>
        <translation>Drop to preview the import</translation>
    </message>
</context>
<context>
    <name>NewDeckDialog</name>
    <message>
        <source>Nouveau deck</source>
        <translation>New deck</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Create</translation>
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
    <name>PriceHistoryPanel</name>
    <message>
        <source>Historique des prix</source>
        <translation>Price history</translation>
    </message>
    <message>
        <source>%1 j</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>L&apos;historique des prix n&apos;a pas pu être chargé. %1</source>
        <translation>The price history could not be loaded. %1</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Aucun prix connu sur cette période.</source>
        <translation>No known price over this period.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Foil</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>Ces prix datent de plus de %1 jours : le catalogue du serveur n&apos;a pas été mis à jour depuis.</source>
        <translation>These prices are more than %1 days old: the server&apos;s catalogue has not been updated since.</translation>
    </message>
</context>
<context>
    <name>PrintingTile</name>
    <message>
        <source>Répartir entre sous-collections</source>
        <translation>Spread over sub-collections</translation>
    </message>
    <message>
        <source>Possédée</source>
        <translation>Owned</translation>
    </message>
    <message>
        <source>Ajouter à la collection</source>
        <translation>Add to the collection</translation>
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
    <name>ResultsEnd</name>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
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
    <message>
        <source>Ajouter à la wishlist</source>
        <translation>Add to the wishlist</translation>
    </message>
    <message>
        <source>Dans la wishlist</source>
        <translation>On the wishlist</translation>
    </message>
</context>
<context>
    <name>SearchScreen</name>
    <message>
        <source>Rechercher une carte</source>
        <translation>Search for a card</translation>
    </message>
    <message>
        <source>Filtrer les résultats…</source>
        <translation>Filter the results…</translation>
    </message>
    <message>
        <source>Effacer la recherche</source>
        <translation>Clear the search</translation>
    </message>
    <message>
        <source>Afficher les résultats en liste</source>
        <translation>Show the results as a list</translation>
    </message>
    <message>
        <source>Afficher les résultats en grille</source>
        <translation>Show the results as a grid</translation>
    </message>
    <message>
        <source>Nom de carte…</source>
        <translation>Card name…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Filtres</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Vue liste</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>Vue grille</source>
        <translation>Grid view</translation>
    </message>
</context>
<context>
    <name>SectionTitle</name>
    <message>
        <source>Voir tout</source>
        <translation>See all</translation>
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
    <message>
        <source>Catalogue</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>Sauvegarder mon compte…</source>
        <translation>Back up my account…</translation>
    </message>
    <message>
        <source>Restaurer…</source>
        <translation>Restore…</translation>
    </message>
    <message>
        <source>Sauvegarder mon compte</source>
        <translation>Back up my account</translation>
    </message>
    <message>
        <source>Sauvegardes (*.json)</source>
        <translation>Backups (*.json)</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Restaurer une sauvegarde</source>
        <translation>Restore a backup</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Remplacer le compte ?</source>
        <translation>Replace the account?</translation>
    </message>
    <message>
        <source>Ce compte contient déjà des cartes, des listes ou des decks. La sauvegarde remplacera tout son contenu.</source>
        <translation>This account already holds cards, lists or decks. The backup will replace all of it.</translation>
    </message>
    <message>
        <source>Remplacer</source>
        <translation>Replace</translation>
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
    <name>StatsCard</name>
    <message>
        <source>cartes possédées</source>
        <translation>cards owned</translation>
    </message>
    <message>
        <source>valeur estimée</source>
        <translation>estimated value</translation>
    </message>
</context>
<context>
    <name>SubCollectionTile</name>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Plus d&apos;options</source>
        <translation>More options</translation>
    </message>
</context>
<context>
    <name>SubCollectionsScreen</name>
    <message>
        <source>%1 sera supprimée. Les cartes qu&apos;elle contient restent dans ta collection.</source>
        <translation>%1 will be deleted. The cards in it stay in your collection.</translation>
    </message>
    <message>
        <source>Nouvelle sous-collection</source>
        <translation>New sub-collection</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Supprimer cette sous-collection ?</source>
        <translation>Delete this sub-collection?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Sous-collections</source>
        <translation>Sub-collections</translation>
    </message>
    <message>
        <source>Aucune sous-collection pour l&apos;instant</source>
        <translation>No sub-collections yet</translation>
    </message>
    <message>
        <source>Range tes cartes possédées dans des groupes</source>
        <translation>Sort the cards you own into groups</translation>
    </message>
    <message>
        <source>Nouvelle</source>
        <translation>New</translation>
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
    <name>ValueCard</name>
    <message>
        <source>Valeur de la collection</source>
        <translation>Collection value</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Sur %1 jours</source>
        <translation>Over %1 days</translation>
    </message>
    <message>
        <source>Hausses et baisses</source>
        <translation>Gains and losses</translation>
    </message>
</context>
<context>
    <name>ValueMoversScreen</name>
    <message>
        <source>Variations du mois</source>
        <translation>This month&apos;s changes</translation>
    </message>
    <message>
        <source>Les variations n&apos;ont pas pu être chargées. %1</source>
        <translation>The changes could not be loaded. %1</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Plus fortes hausses</source>
        <translation>Biggest gains</translation>
    </message>
    <message>
        <source>Aucune carte n&apos;a pris de valeur ce mois-ci.</source>
        <translation>No card gained value this month.</translation>
    </message>
    <message>
        <source>Plus fortes baisses</source>
        <translation>Biggest losses</translation>
    </message>
    <message>
        <source>Aucune carte n&apos;a perdu de valeur ce mois-ci.</source>
        <translation>No card lost value this month.</translation>
    </message>
</context>
<context>
    <name>WishlistEmptyView</name>
    <message>
        <source>Votre wishlist est vide</source>
        <translation>Your wishlist is empty</translation>
    </message>
    <message>
        <source>Ajoutez des cartes depuis la Recherche</source>
        <translation>Add cards from Search</translation>
    </message>
    <message>
        <source>Ajouter une carte</source>
        <translation>Add a card</translation>
    </message>
</context>
<context>
    <name>WishlistExportDialog</name>
    <message>
        <source>Export Cardmarket</source>
        <translation>Cardmarket export</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>WishlistScreen</name>
    <message>
        <source>Ajouter une carte à la wishlist</source>
        <translation>Add a card to the wishlist</translation>
    </message>
    <message>
        <source>Exporter la wishlist</source>
        <translation>Export the wishlist</translation>
    </message>
    <message>
        <source>Actualiser la wishlist</source>
        <translation>Refresh the wishlist</translation>
    </message>
    <message>
        <source>Retirer de la wishlist ?</source>
        <translation>Remove from the wishlist?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Carte acquise ?</source>
        <translation>Card acquired?</translation>
    </message>
    <message>
        <source>Je l&apos;ai !</source>
        <translation>Got it!</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Actualiser (F5)</source>
        <translation>Refresh (F5)</translation>
    </message>
    <message>
        <source>Impossible de charger la wishlist</source>
        <translation>Could not load the wishlist</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>WishlistTile</name>
    <message>
        <source>Je l&apos;ai acquise</source>
        <translation>Mark as acquired</translation>
    </message>
    <message>
        <source>Retirer de la wishlist</source>
        <translation>Remove from the wishlist</translation>
    </message>
</context>
<context>
    <name>lumora::AccountBackupViewModel</name>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Compte sauvegardé : %1</source>
        <translation>Account backed up: %1</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un fichier de cet ordinateur</source>
        <translation>“%1” is not a file on this computer</translation>
    </message>
    <message>
        <source>Ce fichier est trop grand pour une sauvegarde</source>
        <translation>This file is too large for a backup</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une sauvegarde de compte</source>
        <translation>This file is not an account backup</translation>
    </message>
    <message>
        <source>Compte restauré</source>
        <translation>Account restored</translation>
    </message>
</context>
<context>
    <name>lumora::AddCardSheetModel</name>
    <message>
        <source>Erreur lors de l&apos;ajout</source>
        <translation>Error while adding</translation>
    </message>
    <message>
        <source>%1 ajoutée à la wishlist</source>
        <translation>%1 added to the wishlist</translation>
    </message>
    <message>
        <source>Aucun résultat</source>
        <translation>No results</translation>
    </message>
    <message numerus="yes">
        <source>Tapez au moins %n caractères</source>
        <translation>
            <numerusform>Type at least %n character</numerusform>
            <numerusform>Type at least %n characters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lumora::AllocationsSheetModel</name>
    <message numerus="yes">
        <source>%1 : %n exemplaires</source>
        <translation>
            <numerusform>%1: %n copy</numerusform>
            <numerusform>%1: %n copies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 : %n exemplaire</source>
        <translation>
            <numerusform>%1: %n copy</numerusform>
            <numerusform>%1: %n copies</numerusform>
        </translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>lumora::CardDecks</name>
    <message>
        <source>« %1 » n&apos;a pas été ajoutée : %2</source>
        <translation>“%1” was not added: %2</translation>
    </message>
    <message>
        <source>« %1 » ajoutée à « %2 »</source>
        <translation>“%1” added to “%2”</translation>
    </message>
    <message>
        <source>Dans les decks : %1</source>
        <translation>In the decks: %1</translation>
    </message>
    <message>
        <source>Aucun deck pour l&apos;instant : crée-en un dans l&apos;onglet Decks</source>
        <translation>No decks yet: create one in the Decks tab</translation>
    </message>
</context>
<context>
    <name>lumora::CardDetailFormat</name>
    <message numerus="yes">
        <source>%n carte</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cartes</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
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
        <source>Sous-collection</source>
        <translation>Sub-collection</translation>
    </message>
</context>
<context>
    <name>lumora::CopiesEditorModel</name>
    <message>
        <source>%1 sans précision</source>
        <translation>%1 with nothing said</translation>
    </message>
    <message>
        <source>Prix d&apos;achat illisible : %1</source>
        <translation>Unreadable purchase price: %1</translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>lumora::DeckDetailViewModel</name>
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
        <source>Réserve</source>
        <translation>Sideboard</translation>
    </message>
    <message>
        <source>À l&apos;étude</source>
        <translation>Considering</translation>
    </message>
    <message>
        <source>Deck principal</source>
        <translation>Main deck</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Annulation impossible : %1</source>
        <translation>Could not undo: %1</translation>
    </message>
    <message>
        <source>Écris le nom d&apos;une carte, précédé si besoin du nombre d&apos;exemplaires (1 à 250)</source>
        <translation>Type a card name, after the number of copies if you like (1 to 250)</translation>
    </message>
    <message>
        <source>aucune carte « %1 » dans le catalogue</source>
        <translation>no card “%1” in the catalogue</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ajoutée</source>
        <translation>“%1” was not added</translation>
    </message>
    <message>
        <source>250 exemplaires au plus par carte</source>
        <translation>250 copies at most per card</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas changé</source>
        <translation>“%1” did not change</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été retirée</source>
        <translation>“%1” was not removed</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été déplacée</source>
        <translation>“%1” was not moved</translation>
    </message>
    <message>
        <source>L&apos;impression de « %1 » n&apos;a pas changé</source>
        <translation>The printing of “%1” did not change</translation>
    </message>
    <message>
        <source>Vers : %1</source>
        <translation>Into: %1</translation>
    </message>
    <message>
        <source>Impression %1</source>
        <translation>Printing %1</translation>
    </message>
    <message>
        <source>Aucune impression préférée</source>
        <translation>No preferred printing</translation>
    </message>
    <message>
        <source>Retirer du deck</source>
        <translation>Remove from the deck</translation>
    </message>
    <message>
        <source>Le deck n&apos;a pas été rendu public</source>
        <translation>The deck was not made public</translation>
    </message>
    <message>
        <source>Le deck n&apos;a pas été rendu privé</source>
        <translation>The deck was not made private</translation>
    </message>
    <message>
        <source>Lien copié : %1</source>
        <translation>Link copied: %1</translation>
    </message>
    <message>
        <source>Incolore</source>
        <translation>Colourless</translation>
    </message>
    <message>
        <source>Créatures</source>
        <translation>Creatures</translation>
    </message>
    <message>
        <source>Éphémères</source>
        <translation>Instants</translation>
    </message>
    <message>
        <source>Rituels</source>
        <translation>Sorceries</translation>
    </message>
    <message>
        <source>Artefacts</source>
        <translation>Artifacts</translation>
    </message>
    <message>
        <source>Enchantements</source>
        <translation>Enchantments</translation>
    </message>
    <message>
        <source>Planeswalkers</source>
        <translation>Planeswalkers</translation>
    </message>
    <message>
        <source>Batailles</source>
        <translation>Battles</translation>
    </message>
    <message>
        <source>Terrains</source>
        <translation>Lands</translation>
    </message>
    <message>
        <source>Valeur : %1</source>
        <translation>Value: %1</translation>
    </message>
    <message>
        <source>Rien ne manque à la collection</source>
        <translation>The collection lacks nothing</translation>
    </message>
    <message numerus="yes">
        <source>Manquantes : %n carte(s), %1</source>
        <translation>
            <numerusform>Missing: %n card, %1</numerusform>
            <numerusform>Missing: %n cards, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Manquantes : %n carte(s), sans prix pour certaines</source>
        <translation>
            <numerusform>Missing: %n card, without a price</numerusform>
            <numerusform>Missing: %n cards, some without a price</numerusform>
        </translation>
    </message>
    <message>
        <source>La wishlist n&apos;a pas été complétée</source>
        <translation>The wishlist was not completed</translation>
    </message>
    <message>
        <source>Tout ce qui manque est déjà dans la wishlist</source>
        <translation>Everything missing is on the wishlist already</translation>
    </message>
    <message numerus="yes">
        <source>Wishlist : %n carte(s) ajoutée(s)</source>
        <translation>
            <numerusform>Wishlist: %n card added</numerusform>
            <numerusform>Wishlist: %n cards added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n souhait(s) augmenté(s)</source>
        <translation>
            <numerusform>, %n wish raised</numerusform>
            <numerusform>, %n wishes raised</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lumora::DecksViewModel</name>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n deck(s)</source>
        <translation>
            <numerusform>%n deck</numerusform>
            <numerusform>%n decks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 sur %n deck(s)</source>
        <translation>
            <numerusform>%1 of %n deck</numerusform>
            <numerusform>%1 of %n decks</numerusform>
        </translation>
    </message>
    <message>
        <source>« %1 » créé</source>
        <translation>“%1” created</translation>
    </message>
    <message>
        <source>Renommé en « %1 »</source>
        <translation>Renamed to “%1”</translation>
    </message>
    <message>
        <source>« %1 » est revenu</source>
        <translation>“%1” is back</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas pu revenir en entier : %2</source>
        <translation>“%1” could not come back whole: %2</translation>
    </message>
    <message>
        <source>« %1 » supprimé</source>
        <translation>“%1” deleted</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Colle une liste de deck ou choisis un fichier</source>
        <translation>Paste a deck list or choose a file</translation>
    </message>
    <message>
        <source>Impossible de lire ce fichier</source>
        <translation>Could not read this file</translation>
    </message>
    <message>
        <source>Ce fichier est trop gros pour une liste de deck (%1 Mo au plus)</source>
        <translation>This file is too large for a deck list (%1 MB at most)</translation>
    </message>
    <message>
        <source>Ce fichier est vide</source>
        <translation>This file is empty</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message numerus="yes">
        <source>« %1 » importé : %n carte(s)</source>
        <translation>
            <numerusform>“%1” imported: %n card</numerusform>
            <numerusform>“%1” imported: %n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un fichier de cet ordinateur</source>
        <translation>“%1” is not a file on this computer</translation>
    </message>
    <message>
        <source>Enregistré : %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Copié dans le presse-papier</source>
        <translation>Copied to the clipboard</translation>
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
    <message>
        <source>%1 % complété</source>
        <translation>%1% complete</translation>
    </message>
    <message>
        <source>%1 en %2 jours</source>
        <translation>%1 in %2 days</translation>
    </message>
    <message>
        <source>Achats : %1 € · %2 aujourd&apos;hui</source>
        <translation>Purchases: %1 € · %2 today</translation>
    </message>
</context>
<context>
    <name>lumora::ImportExportViewModel</name>
    <message>
        <source>« %1 » n&apos;est pas un fichier de cet ordinateur</source>
        <translation>“%1” is not a file on this computer</translation>
    </message>
    <message>
        <source>Lignes ignorées (%1)</source>
        <translation>Skipped lines (%1)</translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Copié dans le presse-papier</source>
        <translation>Copied to the clipboard</translation>
    </message>
    <message>
        <source>Enregistré : %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Listes de cartes et decks (%1)</source>
        <translation>Card lists and decks (%1)</translation>
    </message>
    <message>
        <source>Texte collé</source>
        <translation>Pasted text</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n exemplaire(s)</source>
        <translation>
            <numerusform>%1 · %n copy</numerusform>
            <numerusform>%1 · %n copies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %n ligne(s) ignorée(s)</source>
        <translation>
            <numerusform> · %n line skipped</numerusform>
            <numerusform> · %n lines skipped</numerusform>
        </translation>
    </message>
    <message>
        <source> · annulé</source>
        <translation> · undone</translation>
    </message>
    <message>
        <source>Import annulé : la collection est revenue à son état d&apos;avant</source>
        <translation>Import undone: the collection is back to what it was</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est ni une liste de cartes (.csv, .tsv, .txt) ni un deck (.dek, .cod, .dck)</source>
        <translation>This file is neither a card list (.csv, .tsv, .txt) nor a deck (.dek, .cod, .dck)</translation>
    </message>
</context>
<context>
    <name>lumora::ImportJob</name>
    <message>
        <source>ce fichier est trop volumineux pour le serveur ; découpe-le en plusieurs fichiers plus petits et importe-les l&apos;un après l&apos;autre.</source>
        <translation>this file is too large for the server; split it into several smaller files and import them one after the other.</translation>
    </message>
    <message>
        <source>Un import est déjà en cours</source>
        <translation>An import is already running</translation>
    </message>
    <message>
        <source>Impossible de lire ce fichier</source>
        <translation>Could not read this file</translation>
    </message>
    <message>
        <source>Ce fichier est vide</source>
        <translation>This file is empty</translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>lumora::ImportPreviewViewModel</name>
    <message numerus="yes">
        <source>%n ligne(s) reconnue(s)</source>
        <translation>
            <numerusform>%n line recognised</numerusform>
            <numerusform>%n lines recognised</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n à choisir</source>
        <translation>
            <numerusform>%n to choose</numerusform>
            <numerusform>%n to choose</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ignorée(s)</source>
        <translation>
            <numerusform>%n skipped</numerusform>
            <numerusform>%n skipped</numerusform>
        </translation>
    </message>
    <message>
        <source>Les lignes sans édition prennent l&apos;impression papier la plus récente de la carte : choisis-en une autre au besoin.</source>
        <translation>Lines without a set take the card&apos;s newest paper printing: choose another one if needed.</translation>
    </message>
    <message>
        <source>Fichier lu en %1</source>
        <translation>File read as %1</translation>
    </message>
    <message numerus="yes">
        <source>Importer %n exemplaire(s)</source>
        <translation>
            <numerusform>Import %n copy</numerusform>
            <numerusform>Import %n copies</numerusform>
        </translation>
    </message>
    <message>
        <source>Réserve non rangée</source>
        <translation>Unsorted copies</translation>
    </message>
</context>
<context>
    <name>lumora::LineChart</name>
    <message>
        <source>sans prix</source>
        <translation>no price</translation>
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
    <name>lumora::PriceAlertWatcher</name>
    <message>
        <source>Alerte de prix : %1</source>
        <translation>Price alert: %1</translation>
    </message>
    <message>
        <source>En foil à %1, sous ton prix max de %2.</source>
        <translation>In foil at %1, under your maximum price of %2.</translation>
    </message>
    <message>
        <source>À %1, sous ton prix max de %2.</source>
        <translation>At %1, under your maximum price of %2.</translation>
    </message>
</context>
<context>
    <name>lumora::PriceChartViewModel</name>
    <message>
        <source>Prix du %1</source>
        <translation>Prices of %1</translation>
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
    <name>lumora::SearchViewModel</name>
    <message>
        <source>Aucun résultat pour ces filtres</source>
        <translation>No results for these filters</translation>
    </message>
    <message>
        <source>Commencez à taper pour chercher</source>
        <translation>Start typing to search</translation>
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
    <message>
        <source>Catalogue du %1 à %2</source>
        <translation>Catalogue of %1 at %2</translation>
    </message>
    <message>
        <source>Génération %1 · %2 cartes, %3 impressions, %4 éditions</source>
        <translation>Generation %1 · %2 cards, %3 printings, %4 sets</translation>
    </message>
    <message>
        <source>Prix du %1</source>
        <translation>Prices of %1</translation>
    </message>
</context>
<context>
    <name>lumora::SubCollectionsNotifier</name>
    <message>
        <source>Session terminée</source>
        <translation>Session ended</translation>
    </message>
</context>
<context>
    <name>lumora::SubCollectionsViewModel</name>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>« %1 » créée</source>
        <translation>“%1” created</translation>
    </message>
    <message>
        <source>Renommée en « %1 »</source>
        <translation>Renamed to “%1”</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>“%1” deleted</translation>
    </message>
</context>
<context>
    <name>lumora::ValueMoversViewModel</name>
    <message>
        <source>Depuis le %1</source>
        <translation>Since %1</translation>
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
    <message>
        <source>%1 ajoutée à la collection</source>
        <translation>%1 added to the collection</translation>
    </message>
    <message>
        <source>Erreur : %1</source>
        <translation>Error: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n carte</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cartes</source>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 / %2 acquises</source>
        <translation>%1 / %2 acquired</translation>
    </message>
    <message>
        <source>%1 sera ajoutée à votre collection et retirée de la wishlist.</source>
        <translation>%1 will be added to your collection and removed from the wishlist.</translation>
    </message>
    <message>
        <source>Copié dans le presse-papier</source>
        <translation>Copied to the clipboard</translation>
    </message>
    <message>
        <source>Alerte foil : ≤ %1</source>
        <translation>Foil alert: ≤ %1</translation>
    </message>
</context>
</TS>
