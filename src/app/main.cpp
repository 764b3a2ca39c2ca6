#include "mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

#ifndef LORE_VERSION
#define LORE_VERSION "0"
#endif

namespace {

// --help and --version print their text and end the program before any
// window exists, so they work without a display.
bool asksForInformationOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "A teaching tool for the one-dimensional discrete Fourier transform."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A signal file (.lore) to open at start."),
                                 QStringLiteral("[file]"));
}

// The window is laid out in fixed pixels; on a screen of more dots per inch
// it scales as a whole, text and layout alike, by the exact factor (1.5 at
// 144 dpi, not rounded to 2). Icons with pictures for such screens (the
// gallery's @2x pictures) show them, as Qt 6 always does.
void scaleWithTheScreen()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("wavelore"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LORE_VERSION));

    QCommandLineParser parser;
    describeCommandLine(parser);

    if (asksForInformationOnly(argc, argv)) {
        QCoreApplication console(argc, argv);
        parser.process(console); // prints the help or the version and exits
        return 0;
    }

    scaleWithTheScreen();
    QApplication application(argc, argv);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        parser.showHelp(1);
    }

    int exitCode = 0;
    {
        // The window goes before the application object.
        Lore::MainWindow window;
        window.fitToScreen();
        window.show();
        window.offerRecovery();
        if (!files.isEmpty())
            window.openFile(files.first());
        exitCode = application.exec();
    }
    return exitCode;
}
