#pragma once

#include "config.h"

#include <functional>

namespace lumora {

// Opens (or creates) the database, loads the catalogue into an empty one, creates the demo
// account when asked, then serves until stopped. `onListening` receives the bound port.
int runServer(const Settings& settings, const std::function<void(int)>& onListening);

// Prepares the database without serving: migrations, and the catalogue when it is empty.
void prepareDatabase(const Settings& settings);

} // namespace lumora
