#ifndef LORE_RECORDDIALOG_H
#define LORE_RECORDDIALOG_H

#include "audioinputs.h"
#include "soundrecorder.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace Lore {

class LocalizationNode;
class Signal;

// Sound > Record…: records mono sound from an audio input (the desktop's
// default chosen first) while a meter shows its level. Stop, or the length
// limit, ends the recording and accepts it; Cancel or Escape throw it away.
// Without an input the dialog says so and cannot record.
class RecordDialog : public QDialog
{
    Q_OBJECT

public:
    // `windowNode` is the current language's "RecordDialog" window, or null
    // for the built-in English texts; it is only read here.
    RecordDialog(QWidget *parent, const LocalizationNode *windowNode,
                 double limitSeconds = SoundRecorder::defaultLimitSeconds);

    // Once accepted: the recording, x in seconds, and its samples per second.
    Signal recording() const;
    int sampleRate() const { return recorder->sampleRate(); }

    void applyDefaultTexts();
    void applyLocalization(const LocalizationNode *node);

public slots:
    void reject() override;

private:
    enum class State { Ready, Recording, NoDevice, DeviceFailed };
    struct StatusTexts
    {
        QString ready;
        QString recording;
        QString noDevice;
        QString deviceFailed;
    };

    void createWidgets();
    void listDevices();
    void startRecording();
    void stopRecording();
    void showLevel(double peak);
    void enter(State state);
    void showStatus();

    SoundRecorder *recorder;
    QList<AudioInputDevice> devices;
    State state = State::Ready;
    StatusTexts texts;

    QLabel *deviceLabel = nullptr;
    QComboBox *deviceBox = nullptr;
    QLabel *levelLabel = nullptr;
    QProgressBar *levelMeter = nullptr;
    QLabel *statusLabel = nullptr;
    QPushButton *recordButton = nullptr;
    QPushButton *stopButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace Lore

#endif // LORE_RECORDDIALOG_H
