#pragma once

#include "config.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumora::cli {

// `command --key value --key value ... [positional]`; a key may repeat (--catalogue).
class Arguments {
public:
    Arguments(int argc, char** argv);

    const std::string& command() const { return m_command; }
    std::optional<std::string> value(const std::string& key) const;
    std::vector<std::string> values(const std::string& key) const;
    bool flag(const std::string& key) const;
    const std::vector<std::string>& positional() const { return m_positional; }
    std::string required(const std::string& key) const;
    // Refuses any setting not in `keys`, so a mistyped one is not silently ignored.
    void allowOnly(const std::vector<std::string>& keys) const;

private:
    std::string m_command;
    std::multimap<std::string, std::string> m_values;
    std::vector<std::string> m_flags;
    std::vector<std::string> m_positional;
};

Settings serverSettings(const Arguments& args);

} // namespace lumora::cli
