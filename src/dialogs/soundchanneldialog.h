#ifndef LORE_SOUNDCHANNELDIALOG_H
#define LORE_SOUNDCHANNELDIALOG_H

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace Lore {

class LocalizationNode;

// Asks which channel of a sound of several becomes the signal: the mix of
// all channels (chosen at first) or one of them by name, left, right, or
// channel 3 and on.
class SoundChannelDialog : public QDialog
{
    Q_OBJECT

public:
    // `fileName` and `channels` are the sound's; `windowNode` is the current
    // language's "SoundChannelDialog" window, or null for the built-in
    // English texts; it is only read during construction.
    SoundChannelDialog(QWidget *parent, const QString &fileName, int channels,
                       const LocalizationNode *windowNode);

    // The channel chosen, 0-based, or SoundFileReader::mixOfChannels.
    int channel() const;

    void applyDefaultTexts();
    void applyLocalization(const LocalizationNode *node);

private:
    void createWidgets();

    QString m_fileName;
    int m_channels;
    QLabel *m_questionLabel = nullptr;
    QComboBox *m_channelBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace Lore

#endif // LORE_SOUNDCHANNELDIALOG_H
