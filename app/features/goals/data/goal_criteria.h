#pragma once

#include "shared/models/json_fields.h"

#include <QStringList>
#include <optional>

namespace lumora {

// What a goal counts, as the goal form edits it. Stored on the backend as the goal's filter
// criteria object, whose keys differ from the catalogue query's for the same ideas.
struct GoalCriteria {
    QString typeContains;
    // In the order the user picked them, without repeats.
    QStringList colors;
    std::optional<QString> rarity;
    std::optional<QString> format;

    // A stored object read leniently: a key of the wrong type is left out, colours that are not
    // a list are ignored. Values outside the form's choices are kept, so they survive a save.
    static GoalCriteria fromJson(const std::optional<json::Json>& criteria);
    // Only the keys that are set, the type trimmed; none at all when nothing is set.
    std::optional<json::Json> toJson() const;

    friend bool operator==(const GoalCriteria&, const GoalCriteria&) = default;
};

} // namespace lumora
