#include "cli/deck_import_command.h"

namespace lumora::cli {
int runDeckImport(const Arguments&) {
    return 1;
}
} // namespace lumora::cli
