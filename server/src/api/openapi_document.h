#pragma once

#include <string_view>

namespace lumora::api {

// server/api/openapi.json as it stood when the server was built.
std::string_view openApiDocument();

} // namespace lumora::api
