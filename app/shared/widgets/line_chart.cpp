/*
 * Paints price series over a row of labels and lets the pointer or the keyboard choose one point.
 * The setters turn the QML lists into optional numbers; range() and plotArea() derive the scale
 * from them, and paint() and indexAt() share that plot area, so the point under the pointer is the
 * one marked. The number of labels sets the number of points. Choices pass through
 * setCurrentIndex(), which keeps the index within the labels or at -1.
 */
#include "shared/widgets/line_chart.h"

#include "shared/models/card_roles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumora {

LineChart::LineChart(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    setAntialiasing(true);
    // The style properties are plain members whose generated setters only emit this signal, so the
    // repaint has to be asked for here.
    connect(this, &LineChart::styleChanged, this, [this] { update(); });
    connect(this, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
        // The keyboard starts on the latest point.
        if (focused && m_current < 0 && pointCount() > 0)
            setCurrentIndex(pointCount() - 1);
        update();
    });
}

void LineChart::setLabels(const QVariantList& labels) {
    m_labels = labels;
    // A choice past the new end is dropped, not moved: going from 10 labels to 5 with point 7
    // chosen gives -1. currentChanged follows in any case, as the text depends on the labels even
    // when the index stays.
    if (m_current >= pointCount())
        setCurrentIndex(-1);
    emit dataChanged();
    emit currentChanged();
    update();
}

void LineChart::setSeries(const QVariantList& series) {
    m_seriesSource = series;
    m_lines.clear();
    for (const QVariant& entry : series) {
        const QVariantMap map = entry.toMap();
        Line line{map.value(QStringLiteral("name")).toString(),
                  QColor(map.value(QStringLiteral("color")).toString()),
                  {}};
        for (const QVariant& value : map.value(QStringLiteral("values")).toList()) {
            bool ok = false;
            // ok stays false for null and for text that is no number, so both become a gap, as do
            // NaN and infinity.
            const double number = value.isNull() ? 0 : value.toDouble(&ok);
            line.values.push_back(ok && std::isfinite(number) ? std::optional(number)
                                                              : std::nullopt);
        }
        m_lines.push_back(std::move(line));
    }
    emit dataChanged();
    emit currentChanged();
    update();
}

void LineChart::setCurrentIndex(int index) {
    // A negative index or an empty chart gives -1; an index past the end gives the last point, so
    // 9 among 5 points becomes 4. An unchanged index returns early, which spares a repaint on
    // small hover moves.
    index = index < 0 || pointCount() == 0 ? -1 : std::min(index, pointCount() - 1);
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged();
    update();
}

bool LineChart::hasValues() const {
    return std::any_of(m_lines.begin(), m_lines.end(), [](const Line& line) {
        return std::any_of(line.values.begin(), line.values.end(),
                           [](const auto& value) { return value.has_value(); });
    });
}

QString LineChart::currentText() const {
    if (m_current < 0 || m_current >= pointCount())
        return {};
    QStringList parts;
    for (const Line& line : m_lines) {
        const auto& value = m_current < static_cast<int>(line.values.size())
                                ? line.values[static_cast<std::size_t>(m_current)]
                                : std::nullopt;
        parts << (line.name + QLatin1Char(' ') + (value ? eurosText(*value) : tr("sans prix")));
    }
    return m_labels.at(m_current).toString() + QStringLiteral(" : ") +
           parts.join(QStringLiteral(" · "));
}

std::pair<double, double> LineChart::range() const {
    // The bounds start crossed, so low > high after the loop means no value was found.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const Line& line : m_lines)
        for (const auto& value : line.values)
            if (value) {
                low = std::min(low, *value);
                high = std::max(high, *value);
            }
    if (low > high)
        return {0, 1};
    // A flat line sits in the middle; otherwise a little room above and below.
    const double margin = high > low ? (high - low) * 0.08 : std::max(1.0, high * 0.1);
    // Values from 1 to 2 give 0.92 to 2.08; a flat 20 gives 18 to 22; a flat 0.50 gives 0 to 1.50,
    // as the bottom stops at zero. With amounts of zero or more the top stays above the bottom,
    // which yOf() in paint() needs for its division.
    return {std::max(0.0, low - margin), high + margin};
}

QRectF LineChart::plotArea() const {
    QFont font;
    font.setPixelSize(m_fontPixelSize);
    const QFontMetricsF metrics(font);
    const auto [low, high] = range();
    const qreal left = std::max(metrics.horizontalAdvance(eurosText(high)),
                                metrics.horizontalAdvance(eurosText(low))) +
                       8;
    const qreal bottom = metrics.height() + 6;
    // Half a text line stays free above for the top amount, centred on its grid line, and a full
    // one below for the dates. With a text height of 15 and an item 200 high, the plot runs from
    // 9.5 to 179.
    return QRectF(left, metrics.height() / 2 + 2, std::max<qreal>(1, width() - left - 4),
                  std::max<qreal>(1, height() - bottom - metrics.height() / 2 - 2));
}

int LineChart::indexAt(qreal x) const {
    const int count = pointCount();
    if (count == 0)
        return -1;
    const QRectF area = plotArea();
    if (count == 1)
        return 0;
    // A single point has returned already, or this would divide by zero. With the plot starting at
    // 40, 200 wide and 5 points, the step is 50 and x = 120 gives 1.6, so point 2; places outside
    // the plot give the nearest end.
    const qreal step = area.width() / (count - 1);
    return std::clamp(static_cast<int>(std::lround((x - area.left()) / step)), 0, count - 1);
}

void LineChart::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = painter->font();
    font.setPixelSize(m_fontPixelSize);
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    const QRectF area = plotArea();
    const auto [low, high] = range();
    const int count = pointCount();
    const auto xOf = [&](int i) {
        return count <= 1 ? area.center().x() : area.left() + area.width() * i / (count - 1);
    };
    // y grows downwards, so the value is taken off the bottom edge. low and high are copied by
    // name because lambdas could not capture structured bindings before C++20.
    const auto yOf = [&, low = low, high = high](double value) {
        return area.bottom() - area.height() * (value - low) / (high - low);
    };

    // Three lines across, labelled at the left; the first and last day under the plot.
    QColor grid = m_gridColor;
    grid.setAlphaF(0.35);
    for (int step = 0; step <= 2; ++step) {
        const double value = low + (high - low) * step / 2.0;
        const qreal y = yOf(value);
        painter->setPen(QPen(grid, 1, step == 0 ? Qt::SolidLine : Qt::DashLine));
        painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter->setPen(m_textColor);
        painter->drawText(QRectF(0, y - metrics.height() / 2, area.left() - 6, metrics.height()),
                          Qt::AlignRight | Qt::AlignVCenter, eurosText(value));
    }
    if (count > 0) {
        const qreal baseline = area.bottom() + 4;
        painter->drawText(QRectF(area.left(), baseline, area.width() / 2, metrics.height()),
                          Qt::AlignLeft | Qt::AlignTop, m_labels.front().toString());
        if (count > 1)
            painter->drawText(
                QRectF(area.center().x(), baseline, area.width() / 2, metrics.height()),
                Qt::AlignRight | Qt::AlignTop, m_labels.back().toString());
    }

    // Each series as a line, broken where it has no value.
    for (const Line& line : m_lines) {
        QPainterPath path;
        // Values 1, none, 3, 4 give a dot for the first and one stroke for the last two, as a gap
        // makes the next value start with moveTo().
        bool drawing = false;
        const int points = std::min(count, static_cast<int>(line.values.size()));
        for (int i = 0; i < points; ++i) {
            const auto& value = line.values[static_cast<std::size_t>(i)];
            if (!value) {
                drawing = false;
                continue;
            }
            const QPointF at(xOf(i), yOf(*value));
            if (drawing)
                path.lineTo(at);
            else
                path.moveTo(at);
            drawing = true;
        }
        painter->setPen(QPen(line.color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The dots of the series before leave a brush set, which would fill the area of this path.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        // A value with none beside it is a dot, or it would not show.
        painter->setPen(Qt::NoPen);
        painter->setBrush(line.color);
        for (int i = 0; i < points; ++i) {
            // Places outside the series count as gaps, so a lone value at either end gets its dot.
            const auto has = [&](int at) {
                return at >= 0 && at < points && line.values[static_cast<std::size_t>(at)];
            };
            if (has(i) && !has(i - 1) && !has(i + 1))
                painter->drawEllipse(
                    QPointF(xOf(i), yOf(*line.values[static_cast<std::size_t>(i)])), 3, 3);
        }
    }

    if (m_current >= 0 && m_current < count) {
        const qreal x = xOf(m_current);
        painter->setPen(QPen(m_markerColor, 1));
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        for (const Line& line : m_lines) {
            if (m_current >= static_cast<int>(line.values.size()))
                continue;
            if (const auto& value = line.values[static_cast<std::size_t>(m_current)]) {
                painter->setPen(QPen(Qt::white, 2));
                painter->setBrush(line.color);
                painter->drawEllipse(QPointF(x, yOf(*value)), 4.5, 4.5);
            }
        }
    }
    if (hasActiveFocus()) {
        painter->setPen(QPen(m_markerColor, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 6, 6);
    }
}

void LineChart::hoverMoveEvent(QHoverEvent* event) {
    setCurrentIndex(indexAt(event->position().x()));
}

void LineChart::hoverLeaveEvent(QHoverEvent*) {
    if (!hasActiveFocus())
        setCurrentIndex(-1);
}

void LineChart::mousePressEvent(QMouseEvent* event) {
    forceActiveFocus(Qt::MouseFocusReason);
    setCurrentIndex(indexAt(event->position().x()));
}

void LineChart::keyPressEvent(QKeyEvent* event) {
    const int last = pointCount() - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        // With nothing chosen, Left goes to the first point and Right to the last. With no labels,
        // setCurrentIndex() turns these into -1.
        setCurrentIndex(std::max(0, m_current - 1));
        break;
    case Qt::Key_Right:
        setCurrentIndex(m_current < 0 ? last : std::min(last, m_current + 1));
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(last);
        break;
    default:
        // The base handler leaves the event ignored, so other keys travel on to the parent items.
        QQuickPaintedItem::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace lumora
