#pragma once

#include "shared/models/goal_progress.h"

#include <QVariantMap>

namespace lumora {

// A collection goal: which cards count (the filter criteria) and how many are wanted.
class GoalModel {
    Q_GADGET
    QML_VALUE_TYPE(goalModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariant description READ qmlDescription CONSTANT)
    Q_PROPERTY(QVariant targetCount READ qmlTargetCount CONSTANT)
    Q_PROPERTY(QVariant filterCriteria READ qmlFilterCriteria CONSTANT)
    Q_PROPERTY(QVariant progress READ qmlProgress CONSTANT)

public:
    struct Fields {
        qint64 id;
        QString name;
        std::optional<QString> description = {};
        std::optional<qint64> targetCount = {};
        // Always a JSON object when present; kept as sent so its member order survives.
        std::optional<json::Json> filterCriteria = {};
        std::optional<GoalProgress> progress = {};
        // Criteria compare as maps: member order does not matter.
        auto tie() const {
            return tieFields(id, name, description, targetCount, byValue(filterCriteria), progress);
        }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    GoalModel() = default;
    explicit GoalModel(Fields fields);

    static GoalModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const QString& name() const { return m.name; }
    const std::optional<QString>& description() const { return m.description; }
    const std::optional<qint64>& targetCount() const { return m.targetCount; }
    const std::optional<json::Json>& filterCriteria() const { return m.filterCriteria; }
    // The criteria as a map (empty when there are none); member order is not kept.
    QVariantMap filterCriteriaMap() const;
    const std::optional<GoalProgress>& progress() const { return m.progress; }
    const Fields& fields() const { return m; }

    friend bool operator==(const GoalModel&, const GoalModel&) = default;

private:
    QVariant qmlDescription() const { return json::toVariant(m.description); }
    QVariant qmlTargetCount() const { return json::toVariant(m.targetCount); }
    QVariant qmlFilterCriteria() const;
    QVariant qmlProgress() const { return json::toVariant(m.progress); }

    Fields m{};
};

size_t qHash(const GoalModel& goal, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(GoalModel)
