#ifndef LORE_CURSORLINE_H
#define LORE_CURSORLINE_H

class QCPAbstractItem;
class QCPItemLine;
class QCustomPlot;

namespace Lore {

// The red vertical line of a graph that marks the point under the mouse. The
// plot owns its item; this is a handle to it.
class CursorLine
{
public:
    // Adds the line to `plot`, hidden.
    explicit CursorLine(QCustomPlot *plot);

    // Shows the line at `key`, over the whole height of the plot.
    void showAt(double key);
    void hide();
    bool isItem(const QCPAbstractItem *item) const;
    // The line `scale` pixels wide, as the graph is drawn `scale` times its design size.
    void setScale(double scale);

private:
    QCPItemLine *line;
};

} // namespace Lore

#endif // LORE_CURSORLINE_H
