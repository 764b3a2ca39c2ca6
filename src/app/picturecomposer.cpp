#include "picturecomposer.h"

#include "displaysignalwidget.h"
#include "envelopegraph.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace Lore {

namespace {

constexpr int margin = 10;        // px around and between the panels
constexpr int titleHeight = 24;   // px above each panel
constexpr int screenDpi = 96;     // dots per inch the views are laid out for
constexpr double pointsPerInch = 72.0;

// What a panel shows of its view: a graph's plot (the widget leaves room
// below it), otherwise the whole widget.
QSize viewSize(const QWidget *view)
{
    if (const auto *graph = qobject_cast<const DisplaySignalWidget *>(view))
        return graph->customPlot()->size();
    return view->size();
}

QSize panelSize(const PicturePanel &panel)
{
    return viewSize(panel.view) + QSize(0, titleHeight);
}

// Vector formats do not keep a plot's clipping to its axis rect: Qt's SVG
// writer drops it, and PDF readers differ on a clipped shape reaching
// billions of points beyond the page (poppler leaves out the period band,
// Ghostscript moves it). So while a plot is drawn into either, what it clips
// is cut to the visible ranges by hand: graph points outside them left out,
// the items' plot positions (the period band, the cursor line, both
// axis-parallel) moved inside. Restored when done.
class ClippedToRanges
{
public:
    explicit ClippedToRanges(QCustomPlot *plot)
    {
        for (int i = 0; i < plot->graphCount(); ++i) {
            QCPGraph *graph = plot->graph(i);
            // A signal graph leaves them out as it draws, its points copied by none.
            if (auto *envelope = qobject_cast<EnvelopeGraph *>(graph)) {
                envelope->setClippedToRanges(true);
                clipping.append(envelope);
                continue;
            }
            const QCPRange keys = graph->keyAxis()->range();
            const QCPRange values = graph->valueAxis()->range();
            auto visible = QSharedPointer<QCPGraphDataContainer>::create();
            for (const QCPGraphData &point : *graph->data()) {
                if (keys.contains(point.key) && values.contains(point.value))
                    visible->add(point);
            }
            graphs.append({graph, graph->data()});
            graph->setData(visible);
        }
        for (int i = 0; i < plot->itemCount(); ++i) {
            for (QCPItemPosition *position : plot->item(i)->positions()) {
                if (position->type() != QCPItemPosition::ptPlotCoords || !position->keyAxis()
                    || !position->valueAxis())
                    continue;
                const QCPRange keys = position->keyAxis()->range();
                const QCPRange values = position->valueAxis()->range();
                positions.append({position, position->coords()});
                position->setCoords(qBound(keys.lower, position->key(), keys.upper),
                                    qBound(values.lower, position->value(), values.upper));
            }
        }
    }
    ~ClippedToRanges()
    {
        for (EnvelopeGraph *graph : clipping)
            graph->setClippedToRanges(false);
        for (const auto &[graph, data] : graphs)
            graph->setData(data);
        for (const auto &[position, coords] : positions)
            position->setCoords(coords);
    }
    ClippedToRanges(const ClippedToRanges &) = delete;
    ClippedToRanges &operator=(const ClippedToRanges &) = delete;

private:
    QVector<EnvelopeGraph *> clipping;
    QVector<std::pair<QCPGraph *, QSharedPointer<QCPGraphDataContainer>>> graphs;
    QVector<std::pair<QCPItemPosition *, QPointF>> positions;
};

// A picture shows the data, not the state of the controls: axes the user
// selected by a click are drawn unselected while a plot is painted into it.
class AxisSelectionHidden
{
public:
    explicit AxisSelectionHidden(QCustomPlot *plot)
    {
        for (QCPAxis *axis : plot->axisRect()->axes()) {
            if (axis->selectedParts() != QCPAxis::spNone) {
                selections.append({axis, axis->selectedParts()});
                axis->setSelectedParts(QCPAxis::spNone);
            }
        }
    }
    ~AxisSelectionHidden()
    {
        for (const auto &[axis, parts] : selections)
            axis->setSelectedParts(parts);
    }
    AxisSelectionHidden(const AxisSelectionHidden &) = delete;
    AxisSelectionHidden &operator=(const AxisSelectionHidden &) = delete;

private:
    QVector<std::pair<QCPAxis *, QCPAxis::SelectableParts>> selections;
};

bool isVectorDevice(const QPaintDevice *device)
{
    return dynamic_cast<const QSvgGenerator *>(device) || dynamic_cast<const QPdfWriter *>(device);
}

void paintView(QCPPainter &painter, QWidget *view, const QPoint &origin)
{
    auto *graph = qobject_cast<DisplaySignalWidget *>(view);
    if (!graph) {
        view->render(&painter, origin, QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return;
    }
    QCustomPlot *plot = graph->customPlot();
    painter.save();
    painter.translate(origin);
    {
        const AxisSelectionHidden unselected(plot);
        std::optional<ClippedToRanges> clipped;
        if (isVectorDevice(painter.device()))
            clipped.emplace(plot);
        plot->toPainter(&painter, plot->width(), plot->height());
    }
    painter.restore();
    // The axis captions are labels laid over the plot.
    for (QLabel *caption : plot->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!caption->isHidden())
            caption->render(&painter, origin + caption->pos(), QRegion(), QWidget::DrawChildren);
    }
}

void paintPanel(QCPPainter &painter, const PicturePanel &panel, const QPoint &origin)
{
    QFont titleFont = panel.view->font();
    titleFont.setBold(true);
    painter.save();
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(origin, QSize(viewSize(panel.view).width(), titleHeight)),
                     Qt::AlignCenter, panel.title);
    painter.restore();
    paintView(painter, panel.view, origin + QPoint(0, titleHeight));
}

} // namespace

PictureFormat pictureFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

QSize pictureSize(const PictureLayout &layout)
{
    int width = 0;
    int height = margin;
    for (const QVector<PicturePanel> &row : layout) {
        int rowWidth = margin;
        int rowHeight = 0;
        for (const PicturePanel &panel : row) {
            const QSize size = panelSize(panel);
            rowWidth += size.width() + margin;
            rowHeight = std::max(rowHeight, size.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + margin;
    }
    return {width, height};
}

void paintPicture(QCPPainter &painter, const PictureLayout &layout)
{
    painter.fillRect(QRect(QPoint(), pictureSize(layout)), Qt::white);
    int y = margin;
    for (const QVector<PicturePanel> &row : layout) {
        int x = margin;
        int rowHeight = 0;
        for (const PicturePanel &panel : row) {
            paintPanel(painter, panel, QPoint(x, y));
            const QSize size = panelSize(panel);
            x += size.width() + margin;
            rowHeight = std::max(rowHeight, size.height());
        }
        y += rowHeight + margin;
    }
}

QImage renderPicture(const PictureLayout &layout, int scale)
{
    QImage image(pictureSize(layout) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(screenDpi / 0.0254));
    image.setDotsPerMeterY(qRound(screenDpi / 0.0254));
    image.fill(Qt::white);
    QCPPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paintPicture(painter, layout);
    return image;
}

QByteArray encodePicture(const PictureLayout &layout, PictureFormat format, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = pictureSize(layout);
    switch (format) {
    case PictureFormat::Png:
        if (!renderPicture(layout, scale).save(&buffer, "PNG"))
            return {};
        break;
    case PictureFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(screenDpi);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(), size));
        generator.setTitle(QStringLiteral("Wavelore"));
        QCPPainter painter(&generator);
        painter.setMode(QCPPainter::pmVectorized);
        paintPicture(painter, layout);
        break;
    }
    case PictureFormat::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Wavelore"));
        writer.setResolution(screenDpi);
        writer.setPageSize(QPageSize(QSizeF(size) * (pointsPerInch / screenDpi), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QCPPainter painter(&writer);
        painter.setMode(QCPPainter::pmVectorized);
        paintPicture(painter, layout);
        break;
    }
    case PictureFormat::Unknown:
        return {};
    }
    return bytes;
}

} // namespace Lore
