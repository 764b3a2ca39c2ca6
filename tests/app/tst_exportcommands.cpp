#include "displaysignalwidget.h"
#include "exportcommands.h"
#include "filedialoganswer.h"
#include "fourierspiralwidget.h"
#include "graphmouse.h"
#include "mainwindow.h"
#include "picturecomposer.h"
#include "sampledsignal.h"
#include "windowmouse.h"
#include "windowsettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace Lore;

namespace {

// The picture: spectrum pages and spiral in the upper row, the two signals
// below, each view under a 24-pixel title, 10 pixels around and between.
constexpr int plotWidth = 470;
constexpr int plotHeight = 270;
constexpr int titleHeight = 24;
constexpr int margin = 10;
const QSize wholePictureSize(3 * plotWidth + 4 * margin, 2 * (plotHeight + titleHeight) + 3 * margin);
const QSize graphPictureSize(plotWidth + 2 * margin, plotHeight + titleHeight + 2 * margin);

// Where panel (row, column) of the whole picture shows its view, at scale 1.
QRect viewRect(int row, int column)
{
    return QRect(margin + column * (plotWidth + margin),
                 margin + row * (plotHeight + titleHeight + margin) + titleHeight, plotWidth, plotHeight);
}

int inkedPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++count;
        }
    }
    return count;
}

int colourCount(const QImage &image, const QRect &rect)
{
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// Every view of the picture is drawn: axes, ticks, points and the period
// band, the spiral's walls, in several colours each.
void expectEveryViewDrawn(const QImage &image, int scale)
{
    const QPoint panels[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    for (const QPoint &panel : panels) {
        const QRect rect = viewRect(panel.x(), panel.y());
        const QRect scaled(rect.topLeft() * scale, rect.size() * scale);
        const int inked = inkedPixels(image, scaled);
        const int colours = colourCount(image, scaled);
        QVERIFY2(inked > 2000 * scale * scale && colours >= 4,
                 qPrintable(QStringLiteral("panel %1,%2: %3 pixels drawn in %4 colours")
                                .arg(panel.x()).arg(panel.y()).arg(inked).arg(colours)));
    }
    // The titles are black on white: nothing of a plot spills over them.
    for (const QPoint &panel : panels) {
        const QRect title = viewRect(panel.x(), panel.y()).adjusted(0, -titleHeight, 0, -plotHeight);
        const QRect scaled(title.topLeft() * scale, title.size() * scale);
        for (int y = scaled.top(); y <= scaled.bottom(); ++y) {
            for (int x = scaled.left(); x <= scaled.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                         qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
            }
        }
    }
    // Nothing is drawn where no panel is.
    const QRect empty = QRect(viewRect(1, 2).topLeft() * scale, viewRect(1, 2).size() * scale);
    QCOMPARE(inkedPixels(image, empty), 0);
}

// The smallest rectangle around the pixels of the period band (its green
// drawn over white) inside `rect`, and how many there are.
QPair<QRect, int> periodBandPixels(const QImage &image, const QRect &rect)
{
    const QColor band = QColor(155, 233, 155);
    constexpr int tolerance = 16;
    QRect found;
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - band.red()) <= tolerance
                && std::abs(pixel.green() - band.green()) <= tolerance
                && std::abs(pixel.blue() - band.blue()) <= tolerance) {
                found |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    return {found, count};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExportCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsFollowTheSignal();
    void pngHasTheSizeOfItsScale_data();
    void pngHasTheSizeOfItsScale();
    void doubleSizeChosenInALanguage();
    void svgHoldsThePlotsAsText();
    void pdfIsWritten();
    void graphPictureFromItsContextMenu();
    void copyPicturePutsTheImageOnTheClipboard();
    void spectrumReadsBackExactly();
    void unknownSuffixWarns();
    void failedWritesLeaveNoTrace();
    void pdfShowsWhatThePngShows();
    void picturesDrawNoAxisSelection();
    void pictureKeepsTheLastSelectedFrequency();

private:
    void loadSignal();
    QString exportPicture(const QString &name, const QString &nameFilter = {});
    QAction *action(const char *name) const;
    DisplaySignalWidget *graph(const char *name) const;
    QMessageBox *waitForWarning() const;

    QObject dialogAnswers;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestExportCommands::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath("translation"));
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestExportCommands::cleanup()
{
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a file dialog answer was left unused");
}

QAction *TestExportCommands::action(const char *name) const
{
    auto *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

DisplaySignalWidget *TestExportCommands::graph(const char *name) const
{
    auto *found = window->findChild<DisplaySignalWidget *>(QLatin1String(name));
    if (!found)
        qFatal("no graph %s", name);
    return found;
}

// A 16-sample square wave with a ramp on top, loaded through File > Open.
void TestExportCommands::loadSignal()
{
    QByteArray text = "# export test\n";
    for (int i = 0; i < 16; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number((i < 8 ? 1.0 : -1.0) + 0.05 * i) + '\n';
    const QString path = folder->filePath("square.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    answerFileDialog(&dialogAnswers, path);
    action("actionOpen")->trigger();
    QVERIFY(graph("originalGraph")->displayedSignal());
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples.size(), 16);
}

QString TestExportCommands::exportPicture(const QString &name, const QString &nameFilter)
{
    const QString path = folder->filePath(name);
    answerFileDialog(&dialogAnswers, path, nameFilter);
    action("actionExportPicture")->trigger();
    return path;
}

QMessageBox *TestExportCommands::waitForWarning() const
{
    QMessageBox *box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        box = window->findChild<QMessageBox *>();
        return box && box->isVisible();
    });
    return shown ? box : nullptr;
}

void TestExportCommands::commandsFollowTheSignal()
{
    const char *names[] = {"actionExportPicture", "actionExportSpectrum", "actionCopyPicture"};
    for (const char *name : names)
        QVERIFY2(!action(name)->isEnabled(), name);
    for (const char *name : {"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph"})
        QVERIFY2(!graph(name)->findChild<QAction *>("actionSavePicture")->isEnabled(), name);
    loadSignal();
    for (const char *name : names)
        QVERIFY2(action(name)->isEnabled(), name);
    for (const char *name : {"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph"})
        QVERIFY2(graph(name)->findChild<QAction *>("actionSavePicture")->isEnabled(), name);
    QCOMPARE(action("actionExportPicture")->text(), QStringLiteral("Export picture…"));
}

void TestExportCommands::pngHasTheSizeOfItsScale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameFilter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << "picture.png" << QString() << "picture.png" << 1;
    QTest::newRow("2x by name") << "picture@2x.png" << QString() << "picture@2x.png" << 2;
    QTest::newRow("2x by file type") << "large.png" << "PNG image, double size (*.png)"
                                     << "large.png" << 2;
    QTest::newRow("suffix from file type") << "plain" << "PNG image (*.png)" << "plain.png" << 1;
    QTest::newRow("upper-case suffix") << "PICTURE.PNG" << QString() << "PICTURE.PNG" << 1;
}

void TestExportCommands::pngHasTheSizeOfItsScale()
{
    QFETCH(QString, name);
    QFETCH(QString, nameFilter);
    QFETCH(QString, written);
    QFETCH(int, scale);
    loadSignal();
    exportPicture(name, nameFilter);
    const QString path = folder->filePath(written);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(readFile(path).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    const QImage image(path);
    QCOMPARE(image.size(), wholePictureSize * scale);
    expectEveryViewDrawn(image.convertToFormat(QImage::Format_RGB32), scale);
}

// The file types are offered in the current language; the double-size one
// still doubles the picture.
void TestExportCommands::doubleSizeChosenInALanguage()
{
    QFile language(folder->filePath("translation/testish.xml"));
    QVERIFY(language.open(QIODevice::WriteOnly));
    language.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<WaveloreLocalization languageName="Testish"><window name="MainWindow">
  <UIElement name="fileDialogs">
    <UIElement name="pngImage"><text>T-PNG (*.png)</text></UIElement>
    <UIElement name="pngImageDoubleSize"><text>T-PNG x2 (*.png)</text></UIElement>
  </UIElement>
</window></WaveloreLocalization>
)");
    language.close();
    window = std::make_unique<MainWindow>(); // reads the language folder anew
    const QList<QAction *> languages = window->findChild<QMenu *>("menuLanguage")->actions();
    QCOMPARE(languages.size(), 1);
    languages.first()->trigger();
    loadSignal();

    QStringList offered;
    auto *spy = new QTimer(&dialogAnswers);
    connect(spy, &QTimer::timeout, [spy, &offered] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            offered = dialog->nameFilters();
            spy->stop();
        }
    });
    spy->start(5);
    exportPicture("large.png", "T-PNG x2 (*.png)");
    QCOMPARE(offered.mid(0, 2), QStringList({"T-PNG (*.png)", "T-PNG x2 (*.png)"}));
    const QImage image(folder->filePath("large.png"));
    QCOMPARE(image.size(), wholePictureSize * 2);
}

// The SVG keeps the titles, the axis captions and every tick label as text.
void TestExportCommands::svgHoldsThePlotsAsText()
{
    loadSignal();
    const QString path = exportPicture("picture.svg");
    QTRY_VERIFY(QFile::exists(path));
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBox(), QRect(QPoint(), wholePictureSize));

    // "|F(ω)|" is written in two runs when ω comes from another font.
    const QString text = QString::fromUtf8(readFile(path));
    QStringList expected{"Magnitude", "Phase", "Selected frequency", "Original signal",
                         "Filtered signal", "f(x)", "|F(", "Real", "Imag"};
    for (const char *name : {"magnitudeGraph", "originalGraph"}) {
        QCustomPlot *plot = graph(name)->customPlot();
        expected += plot->xAxis->tickVectorLabels().toList();
        expected += plot->yAxis->tickVectorLabels().toList();
    }
    for (const QString &item : expected) {
        QVERIFY2(text.contains(QLatin1Char('>') + item.toHtmlEscaped() + QLatin1Char('<')),
                 qPrintable("no text " + item));
    }

    QImage image(wholePictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    expectEveryViewDrawn(image, 1);
}

void TestExportCommands::pdfIsWritten()
{
    loadSignal();
    const QString path = exportPicture("picture.pdf");
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    // One page of the picture's size at 96 dots per inch, in whole points.
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const int at = bytes.indexOf("/MediaBox");
    const QRegularExpressionMatch match = mediaBox.match(QString::fromLatin1(bytes.mid(at, 64)));
    QVERIFY2(match.hasMatch(), bytes.mid(at, 64).constData());
    QVERIFY2(std::abs(match.captured(1).toDouble() - wholePictureSize.width() * 0.75) <= 1.0
                 && std::abs(match.captured(2).toDouble() - wholePictureSize.height() * 0.75) <= 1.0,
             qPrintable(match.captured(0)));
}

// "Save picture…" of a graph's context menu writes that graph alone.
void TestExportCommands::graphPictureFromItsContextMenu()
{
    loadSignal();
    const QString path = folder->filePath("phase.png");
    answerFileDialog(&dialogAnswers, path);
    graph("phaseGraph")->findChild<QAction *>("actionSavePicture")->trigger();
    const QImage image(path);
    QCOMPARE(image.size(), graphPictureSize);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QVERIFY(inkedPixels(rgb, QRect(margin, margin + titleHeight, plotWidth, plotHeight)) > 500);
    // The title line is the phase page's tab text.
    QVERIFY(inkedPixels(rgb, QRect(margin, margin, plotWidth, titleHeight)) > 20);

    // The same as the whole picture's phase panel.
    const QString whole = exportPicture("whole.png");
    const QImage wholeImage = QImage(whole).convertToFormat(QImage::Format_RGB32);
    const QRect phaseTitleAndView = viewRect(0, 1).adjusted(0, -titleHeight, 0, 0);
    QCOMPARE(rgb.copy(QRect(QPoint(margin, margin), phaseTitleAndView.size())),
             wholeImage.copy(phaseTitleAndView));
}

void TestExportCommands::copyPicturePutsTheImageOnTheClipboard()
{
    loadSignal();
    QGuiApplication::clipboard()->clear();
    action("actionCopyPicture")->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    QCOMPARE(image.size(), wholePictureSize);
    expectEveryViewDrawn(image.convertToFormat(QImage::Format_RGB32), 1);
}

// After a drag the file holds the edited spectrum, every number exactly.
void TestExportCommands::spectrumReadsBackExactly()
{
    loadSignal();
    const Signal *magnitude = graph("magnitudeGraph")->displayedSignal();
    const Signal *phase = graph("phaseGraph")->displayedSignal();
    const QString path = folder->filePath("spectrum");
    answerFileDialog(&dialogAnswers, path);
    action("actionExportSpectrum")->trigger();

    const QList<QByteArray> lines = readFile(path + ".csv").trimmed().split('\n');
    QCOMPARE(lines.value(0), QByteArray("k,frequency,magnitude,phase,real,imaginary"));
    QCOMPARE(lines.size(), 17);
    const QList<double> magnitudes = magnitude->samples.values();
    const QList<double> phases = phase->samples.values();
    for (int k = 0; k < 16; ++k) {
        const QList<QByteArray> fields = lines[k + 1].split(',');
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[0].toInt(), k);
        QCOMPARE(fields[1].toInt(), k <= 8 ? k : k - 16);
        QVERIFY2(std::strtod(fields[2].constData(), nullptr) == magnitudes[k], fields[2].constData());
        QVERIFY2(std::strtod(fields[3].constData(), nullptr) == phases[k], fields[3].constData());
    }
}

// A name without a picture format: a warning, and nothing written.
void TestExportCommands::unknownSuffixWarns()
{
    loadSignal();
    const QString path = exportPicture("picture.jpg");
    QMessageBox *box = waitForWarning();
    QVERIFY(box);
    QVERIFY2(box->text().contains(".png, .svg or .pdf"), qPrintable(box->text()));
    box->close();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList({"square.txt"}));
}

// A picture that cannot be written leaves no file behind, and an earlier
// file keeps its contents.
void TestExportCommands::failedWritesLeaveNoTrace()
{
    loadSignal();
    const PictureLayout layout{{{QStringLiteral("Original"), graph("originalGraph")}}};
    QVERIFY(!ExportCommands::writePicture(folder->filePath("missing/picture.png"), layout, 1));
    QVERIFY(!QDir(folder->filePath("missing")).exists());

    const QString earlier = folder->filePath("earlier.svg");
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    QVERIFY(!ExportCommands::writePicture(folder->filePath("earlier.svgz"), layout, 1));
    QCOMPARE(readFile(earlier), QByteArray("earlier"));
    QVERIFY(ExportCommands::writePicture(earlier, layout, 1));
    QVERIFY(QSvgRenderer(earlier).isValid());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList({"earlier.svg", "square.txt"}));
}

// The PDF, as poppler renders it, draws the period band where the PNG does:
// clipped to the plot, not reaching billions of points beyond the page.
void TestExportCommands::pdfShowsWhatThePngShows()
{
    loadSignal();
    const QImage png = QImage(exportPicture("picture.png")).convertToFormat(QImage::Format_RGB32);
    const QString pdf = exportPicture("picture.pdf");
    QProcess poppler;
    poppler.start(QStringLiteral("pdftoppm"),
                  {"-r", "96", "-png", "-singlefile", pdf, folder->filePath("rendered")});
    QVERIFY2(poppler.waitForFinished(60000) && poppler.exitCode() == 0,
             qPrintable("pdftoppm (poppler-utils) did not render the PDF: " + poppler.errorString()
                        + poppler.readAllStandardError()));
    const QImage rendered =
        QImage(folder->filePath("rendered.png")).convertToFormat(QImage::Format_RGB32);
    // The page is the picture's size in whole points, which may round up a pixel.
    QVERIFY2(std::abs(rendered.width() - png.width()) <= 1
                 && std::abs(rendered.height() - png.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(rendered.width()).arg(rendered.height())));
    for (const QRect &view : {viewRect(0, 0), viewRect(1, 0), viewRect(1, 1)}) {
        const auto [pngBand, pngCount] = periodBandPixels(png, view);
        const auto [pdfBand, pdfCount] = periodBandPixels(rendered, view);
        QVERIFY2(pngCount > 1000, qPrintable(QString::number(pngCount)));
        QVERIFY2(pdfCount > pngCount * 8 / 10,
                 qPrintable(QStringLiteral("%1 band pixels in the PDF, %2 in the PNG")
                                .arg(pdfCount).arg(pngCount)));
        const QMargins difference(pdfBand.left() - pngBand.left(), pdfBand.top() - pngBand.top(),
                                  pdfBand.right() - pngBand.right(),
                                  pdfBand.bottom() - pngBand.bottom());
        QVERIFY2(std::abs(difference.left()) <= 2 && std::abs(difference.top()) <= 2
                     && std::abs(difference.right()) <= 2 && std::abs(difference.bottom()) <= 2,
                 qPrintable(QStringLiteral("band at %1,%2 %3x%4 in the PDF, %5,%6 %7x%8 in the PNG")
                                .arg(pdfBand.x()).arg(pdfBand.y()).arg(pdfBand.width())
                                .arg(pdfBand.height()).arg(pngBand.x()).arg(pngBand.y())
                                .arg(pngBand.width()).arg(pngBand.height())));
    }
}

// An axis the user selected by clicking its tick labels is drawn as if
// unselected in the exported picture and on the clipboard alike.
void TestExportCommands::picturesDrawNoAxisSelection()
{
    loadSignal();
    const QImage before = QImage(exportPicture("before.png"));
    QCustomPlot *plot = graph("originalGraph")->customPlot();
    const QPoint tickLabels(plot->axisRect()->center().x(), plot->axisRect()->bottom() + 12);
    GraphMouse::press(plot, tickLabels);
    GraphMouse::release(plot, tickLabels);
    QVERIFY(plot->xAxis->selectedParts() != QCPAxis::spNone);
    // The pointer leaves the graph for the menu.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(graph("originalGraph"), &leave);

    QCOMPARE(QImage(exportPicture("after.png")), before);
    action("actionCopyPicture")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(before.format()), before);
    QVERIFY(plot->xAxis->selectedParts() != QCPAxis::spNone);
}

// Hovering a spectrum point selects its frequency; on the way to the File
// menu the mouse leaves the spectrum, which clears the window's spiral view,
// yet the exported picture shows the component that was selected.
void TestExportCommands::pictureKeepsTheLastSelectedFrequency()
{
    loadSignal();
    const QImage unselected = QImage(exportPicture("unselected.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!unselected.isNull());
    auto *spiral = window->findChild<FourierSpiralWidget *>("spiralWidget");
    const QImage emptySpiral = spiral->grab().toImage();

    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const Signal *spectrum = magnitude->displayedSignal();
    const int index = 3;
    const double value = spectrum->samples.value(index);
    const double phase = graph("phaseGraph")->displayedSignal()->samples.value(index);
    QCustomPlot *plot = magnitude->customPlot();
    WindowMouse::move(plot, GraphMouse::pixelAt(plot, index, value));
    QVERIFY(spiral->grab().toImage() != emptySpiral);

    // To the File menu and its Export picture entry, as a user goes.
    QMenuBar *menuBar = window->menuBar();
    auto *fileMenu = window->findChild<QMenu *>("menuFile");
    const QPoint fileTitle = menuBar->actionGeometry(fileMenu->menuAction()).center();
    WindowMouse::move(menuBar, fileTitle);
    WindowMouse::click(menuBar, fileTitle);
    QTRY_VERIFY(fileMenu->isVisible());
    // The mouse has left the graph on its way (Qt 6's offscreen platform
    // does not tell the graph so by itself), and the window's spiral view
    // is empty again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(magnitude, &leave);
    QTRY_VERIFY(spiral->grab().toImage() == emptySpiral);
    const QString path = folder->filePath("selected.png");
    answerFileDialog(&dialogAnswers, path);
    const QPoint entry = fileMenu->actionGeometry(action("actionExportPicture")).center();
    WindowMouse::move(fileMenu, entry);
    WindowMouse::click(fileMenu, entry);
    QTRY_VERIFY(QFile::exists(path));
    const QImage selected = QImage(path).convertToFormat(QImage::Format_RGB32);

    // The spiral panel shows the hovered component, drawn as a view of the
    // window's size shows it; the other panels are as they were.
    QWidget parent; // the view takes its projection from the size a child starts with
    FourierSpiralWidget reference(&parent);
    reference.resize(plotWidth, plotHeight);
    reference.setSampleCount(16);
    reference.setSelection(index, value, phase, spectrum->maxValue, 16);
    const QImage expected = renderPicture({{{QString(), &reference}}}, 1)
                                .convertToFormat(QImage::Format_RGB32)
                                .copy(viewRect(0, 0));
    const QRect spiralPanel = viewRect(0, 2);
    QVERIFY(selected.copy(spiralPanel) != unselected.copy(spiralPanel));
    QVERIFY(selected.copy(spiralPanel) == expected);
    QVERIFY(selected.copy(viewRect(0, 0)) == unselected.copy(viewRect(0, 0)));
}

QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
