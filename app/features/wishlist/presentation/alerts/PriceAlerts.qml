import Lumora.Wishlist

// Loaded by the app's root while someone is signed in: the price alerts' watcher.
PriceAlertWatcher {
    objectName: "priceAlertWatcher"
}
