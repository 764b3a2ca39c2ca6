/*
 * Takes a sound recording through a small set of states. The constructor builds the widgets, wires
 * the buttons and the recorder's signals to their handlers, sets the texts and then lists the
 * inputs, which picks the first state to show. Changes of state go through enter(), which sets
 * buttons, focus and status line together. While recording, the recorder's level reports drive
 * both the meter and the elapsed time. The samples stay in the recorder, from which recording()
 * builds the signal after the dialog has closed.
 */
#include "recorddialog.h"

#include "fallbacktext.h"
#include "localizationnode.h"
#include "proportionalplacement.h"
#include "timesignal.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace Lore {

namespace {

// The pixel positions in createWidgets() are laid out for this size, so they must change together.
constexpr int dialogWidth = 420;  // px
constexpr int dialogHeight = 170; // px
constexpr int meterSteps = 100;   // the meter's resolution: percent of full scale

const QString defaultTitle = QStringLiteral("Record sound");
const QString defaultDeviceText = QStringLiteral("Input device:");
const QString defaultLevelText = QStringLiteral("Level:");
const QString defaultRecordText = QStringLiteral("Record");
const QString defaultStopText = QStringLiteral("Stop");
const QString defaultCancelText = QStringLiteral("Cancel");
// %1 is the length limit in whole seconds; in the recording text it is the elapsed seconds. A
// translation has to keep the marker, or the number is not shown.
const QString defaultReadyText = QStringLiteral("Recording stops by itself after %1 seconds.");
const QString defaultRecordingText = QStringLiteral("Recording: %1 s");
const QString defaultNoDeviceText =
    QStringLiteral("No audio input device: nothing can be recorded.");
const QString defaultDeviceFailedText = QStringLiteral("The audio input could not be started.");

template <typename Widget>
Widget *addWidget(QWidget *parent, const char *name, const QRect &place)
{
    // The parent owns the new widget, so the dialog keeps plain pointers and deletes none of them.
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

} // namespace

// The order matters: the widgets must exist before the texts are set, and the texts before
// listDevices(), because entering a state writes its status line from them. The recorder is made
// first of all, since the ready text reads its limit.
RecordDialog::RecordDialog(QWidget *parent, const LocalizationNode *windowNode,
                           double limitSeconds)
    : QDialog(parent)
    , recorder(new SoundRecorder(limitSeconds, this))
{
    resize(dialogWidth, dialogHeight);
    createWidgets();
    connect(recordButton, &QPushButton::clicked, this, &RecordDialog::startRecording);
    connect(stopButton, &QPushButton::clicked, this, &RecordDialog::stopRecording);
    connect(cancelButton, &QPushButton::clicked, this, &RecordDialog::reject);
    connect(recorder, &SoundRecorder::levelChanged, this, &RecordDialog::showLevel);
    connect(recorder, &SoundRecorder::limitReached, this, &RecordDialog::stopRecording);
    // A failure reported by the recorder leads to the same state as a start that fails at once,
    // and Record can be tried again from there.
    connect(recorder, &SoundRecorder::failed, this, [this] { enter(State::DeviceFailed); });
    ProportionalPlacement::keepInProportion(this);

    if (windowNode)
        applyLocalization(windowNode);
    else
        applyDefaultTexts();
    listDevices();
}

// In the order Tab walks them: the input, Record, Stop, Cancel.
void RecordDialog::createWidgets()
{
    deviceLabel = addWidget<QLabel>(this, "deviceLabel", QRect(10, 12, 160, 24));
    deviceBox = addWidget<QComboBox>(this, "deviceBox", QRect(170, 12, 240, 24));
    deviceLabel->setBuddy(deviceBox);
    levelLabel = addWidget<QLabel>(this, "levelLabel", QRect(10, 46, 160, 22));
    levelMeter = addWidget<QProgressBar>(this, "levelMeter", QRect(170, 48, 240, 18));
    levelMeter->setRange(0, meterSteps);
    levelMeter->setValue(0);
    levelMeter->setTextVisible(false);
    statusLabel = addWidget<QLabel>(this, "statusLabel", QRect(10, 76, 400, 44));
    statusLabel->setWordWrap(true);
    recordButton = addWidget<QPushButton>(this, "recordButton", QRect(10, 132, 120, 28));
    stopButton = addWidget<QPushButton>(this, "stopButton", QRect(150, 132, 120, 28));
    cancelButton = addWidget<QPushButton>(this, "cancelButton", QRect(290, 132, 120, 28));
    setTabOrder(deviceBox, recordButton);
    setTabOrder(recordButton, stopButton);
    setTabOrder(stopButton, cancelButton);
}

// The default input first and chosen; without any, nothing can be recorded.
void RecordDialog::listDevices()
{
    // startRecording() finds the device by its row in the box, so the list and the box must keep
    // the same order.
    devices = AudioInputs::available();
    for (const AudioInputDevice &device : devices)
        deviceBox->addItem(AudioInputs::nameOf(device));
    enter(devices.isEmpty() ? State::NoDevice : State::Ready);
}

Signal RecordDialog::recording() const
{
    return signalSampledInTime(recorder->samples(), recorder->sampleRate());
}

void RecordDialog::startRecording()
{
    // An empty box gives -1, which the range check keeps away from the list.
    const int chosen = deviceBox->currentIndex();
    if (chosen < 0 || chosen >= devices.size())
        return;
    enter(recorder->start(devices.at(chosen)) ? State::Recording : State::DeviceFailed);
}

// Stop and the length limit keep the recording; with nothing recorded yet
// there is nothing to keep.
void RecordDialog::stopRecording()
{
    // The recorder is stopped before its samples are judged. That is also why QDialog::reject()
    // can be called directly below: stopping is all that the override would add.
    recorder->stop();
    if (recorder->samples().isEmpty())
        QDialog::reject();
    else
        accept();
}

void RecordDialog::reject()
{
    // QDialog routes Escape and the window's close button through this virtual too, so the
    // recorder is stopped whichever way the dialog is cancelled.
    recorder->stop();
    QDialog::reject();
}

void RecordDialog::showLevel(double peak)
{
    // A peak of 1.0 fills the meter; 0.256 gives 25.6 and rounds to step 26.
    levelMeter->setValue(static_cast<int>(std::lround(peak * meterSteps)));
    // The elapsed seconds advance with these reports; the dialog runs no timer for them.
    showStatus();
}

// The buttons of each state; Enter presses the one a user wants next.
void RecordDialog::enter(State next)
{
    state = next;
    const bool recording = state == State::Recording;
    deviceBox->setEnabled(!recording && state != State::NoDevice);
    recordButton->setEnabled(state == State::Ready || state == State::DeviceFailed);
    stopButton->setEnabled(recording);
    // Reads the enabled state set just above, so it must come after it. Recording leads to Stop,
    // Ready and DeviceFailed to Record, and NoDevice to Cancel.
    QPushButton *wanted = recording                   ? stopButton
                          : recordButton->isEnabled() ? recordButton
                                                      : cancelButton;
    for (QPushButton *button : {recordButton, stopButton, cancelButton})
        button->setDefault(button == wanted);
    // Focus is set after the enabling, as a disabled button cannot take it.
    wanted->setFocus();
    if (!recording)
        levelMeter->setValue(0);
    showStatus();
}

void RecordDialog::showStatus()
{
    switch (state) {
    case State::Ready:
        statusLabel->setText(texts.ready.arg(std::lround(recorder->limitSeconds())));
        break;
    case State::Recording: {
        // Time is counted from the samples and cut to whole seconds: 100000 samples at 44100 per
        // second show 2. The max() keeps a rate of 0 from dividing by zero.
        const auto seconds = recorder->samples().size() / std::max(1, recorder->sampleRate());
        statusLabel->setText(texts.recording.arg(seconds));
        break;
    }
    case State::NoDevice: statusLabel->setText(texts.noDevice); break;
    case State::DeviceFailed: statusLabel->setText(texts.deviceFailed); break;
    }
}

void RecordDialog::applyDefaultTexts()
{
    setWindowTitle(defaultTitle);
    deviceLabel->setText(defaultDeviceText);
    levelLabel->setText(defaultLevelText);
    recordButton->setText(defaultRecordText);
    stopButton->setText(defaultStopText);
    cancelButton->setText(defaultCancelText);
    // The braces fill StatusTexts by position, so the order must follow its fields.
    texts = {defaultReadyText, defaultRecordingText, defaultNoDeviceText,
             defaultDeviceFailedText};
    // The line on show depends on the state, so it is rebuilt from the new texts while the state
    // stays.
    showStatus();
}

void RecordDialog::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    // Pairs each element with its own built-in text, so a language window with gaps still labels
    // everything.
    const auto text = [node](const char *name, const QString &fallback) {
        return textOrFallback(node->elementText(QString::fromLatin1(name)), fallback);
    };
    setWindowTitle(textOrFallback(node->titleText(), defaultTitle));
    deviceLabel->setText(text("deviceLabel", defaultDeviceText));
    levelLabel->setText(text("levelLabel", defaultLevelText));
    recordButton->setText(text("recordButton", defaultRecordText));
    stopButton->setText(text("stopButton", defaultStopText));
    cancelButton->setText(text("cancelButton", defaultCancelText));
    texts = {text("ready", defaultReadyText), text("recording", defaultRecordingText),
             text("noDevice", defaultNoDeviceText), text("deviceFailed", defaultDeviceFailedText)};
    showStatus();
}

} // namespace Lore
