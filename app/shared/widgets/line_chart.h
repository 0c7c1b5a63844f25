#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace lumora {

// A line chart of amounts over days, painted by hand: a few hundred points at most, and a chart
// library would cost the start-up more than it gives. `labels` names each point (a date);
// `series` is a list of { name, color, values } whose values (numbers, or null where there is
// none) follow the labels. The point under the pointer, or chosen with Left / Right / Home / End
// while the chart has the focus, is marked and told in `currentText`.
class LineChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList labels READ labels WRITE setLabels NOTIFY dataChanged)
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY dataChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY styleChanged)
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY styleChanged)
    Q_PROPERTY(QColor markerColor MEMBER m_markerColor NOTIFY styleChanged)
    Q_PROPERTY(int fontPixelSize MEMBER m_fontPixelSize NOTIFY styleChanged)
    // -1 when no point is chosen.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    // "12/12/2026 : Normal 1.20 € · Foil 2.00 €"; empty when no point is chosen.
    Q_PROPERTY(QString currentText READ currentText NOTIFY currentChanged)
    // Whether any series has a value to draw.
    Q_PROPERTY(bool hasValues READ hasValues NOTIFY dataChanged)

public:
    explicit LineChart(QQuickItem* parent = nullptr);

    QVariantList labels() const { return m_labels; }
    void setLabels(const QVariantList& labels);
    QVariantList series() const { return m_seriesSource; }
    void setSeries(const QVariantList& series);
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString currentText() const;
    bool hasValues() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void dataChanged();
    void styleChanged();
    void currentChanged();

protected:
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Line {
        QString name;
        QColor color;
        std::vector<std::optional<double>> values;
    };
    QRectF plotArea() const;
    int indexAt(qreal x) const;
    int pointCount() const { return static_cast<int>(m_labels.size()); }
    std::pair<double, double> range() const;

    QVariantList m_labels;
    QVariantList m_seriesSource;
    std::vector<Line> m_lines;
    QColor m_gridColor = QColor(0x79, 0x74, 0x7e);
    QColor m_textColor = QColor(0x49, 0x45, 0x4f);
    QColor m_markerColor = QColor(0x65, 0x55, 0x8f);
    int m_fontPixelSize = 12;
    int m_current = -1;
};

} // namespace lumora
