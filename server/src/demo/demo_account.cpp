#include "demo/demo_account.h"

namespace lumora::demo {
void ensureDemoAccount(db::Connection&, const std::string&, const std::string&) {}
} // namespace lumora::demo
