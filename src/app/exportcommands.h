#ifndef LORE_EXPORTCOMMANDS_H
#define LORE_EXPORTCOMMANDS_H

#include "frequencyscale.h"
#include "picturecomposer.h"
#include "wavewriter.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace Lore {

class Localization;
class LocalizationNode;
class RecentFiles;
class SignalPipeline;
class SoundCommands;

// The commands that take what the window shows out of the program: the
// picture of all views as a file (PNG, SVG or PDF by the name's suffix) or on
// the clipboard, one graph's picture, the spectrum as a CSV table, and the
// sound as a WAV file. Each asks for a file name, writes the file whole or
// not at all, and warns over the window when it cannot, in the language
// current at the time.
class ExportCommands : public QObject
{
    Q_OBJECT

public:
    // `views` gives the panels of the whole picture as the window shows them
    // at the moment of the call.
    ExportCommands(QWidget *window, const SignalPipeline *pipeline,
                   std::function<PictureLayout()> views, const Localization &localization,
                   QObject *parent = nullptr);

    // Save dialogs start in the folder last used, and remember the one chosen.
    void useRecentFiles(RecentFiles *recentFiles) { recent = recentFiles; }
    // The exported spectrum adds a column of physical frequencies when
    // `scale` gives them.
    void setFrequencyScale(const FrequencyScale &scale) { frequencyScale = scale; }
    // Export sound writes the tone `sound` plays of a signal not sampled in time.
    void exportTonesOf(SoundCommands *sound) { tones = sound; }

    void exportPicture();
    void copyPicture();
    // The picture of one of the views alone, under its title.
    void saveViewPicture(const QWidget *view);
    void exportSpectrum();
    // The filtered signal at its sample rate when it is sampled in time, else
    // a clip of its tone; with 16-bit samples or, when the file type asks for
    // it, 32-bit floating-point ones.
    void exportSound();

    // Writes the picture to `path` in the format its suffix names; a PNG at
    // `scale` times the size. False, with nothing written, when the suffix
    // names no format or the file cannot be written.
    static bool writePicture(const QString &path, const PictureLayout &layout, int scale);

private:
    void savePicture(const PictureLayout &layout,
                     QString (*caption)(const LocalizationNode *fileDialogs));
    void exportFile(const QString &caption, const QStringList &filters,
                    const LocalizationNode *fileDialogs,
                    const std::function<QByteArray(const QString &filter)> &contents);
    QByteArray soundFile(WaveEncoding encoding) const;

    QWidget *window;
    const SignalPipeline *pipeline;
    std::function<PictureLayout()> views;
    const Localization &localization;
    RecentFiles *recent = nullptr;
    FrequencyScale frequencyScale;
    SoundCommands *tones = nullptr;
};

} // namespace Lore

#endif // LORE_EXPORTCOMMANDS_H
