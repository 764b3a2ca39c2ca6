/*
 * Offers the channels of a sound in a combo box and hands back the one picked. Each entry carries
 * its channel number as item data, so channel() does not depend on the wording. All texts, the
 * list entries included, are set by applyLocalization(), which also serves the built-in English
 * when given null; the widgets must exist before it runs.
 */
#include "soundchanneldialog.h"

#include "fallbacktext.h"
#include "localizationnode.h"
#include "proportionalplacement.h"
#include "soundfilereader.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace Lore {

namespace {

constexpr int dialogWidth = 360;  // px
constexpr int dialogHeight = 140; // px

// The texts of the dialog, each an element of its language window.
struct Text
{
    // The key looked up in the language window; the English beside it is the fallback.
    const char *name;
    const char *english;
};
const Text questionText{"questionLabel", "\"%1\" holds %2 channels. Which becomes the signal?"};
const Text mixText{"mixOfChannels", "Mix of all channels"};
const Text leftText{"leftChannel", "Left"};
const Text rightText{"rightChannel", "Right"};
const Text otherText{"otherChannel", "Channel %1"};
const Text okText{"okButton", "OK"};
const Text cancelText{"cancelButton", "Cancel"};
const char defaultTitle[] = "Sound channels";

QString textOf(const LocalizationNode *node, const Text &text)
{
    return groupText(node, text.name, text.english);
}

} // namespace

SoundChannelDialog::SoundChannelDialog(QWidget *parent, const QString &fileName, int channels,
                                       const LocalizationNode *windowNode)
    : QDialog(parent)
    , m_fileName(fileName)
    , m_channels(channels)
{
    resize(dialogWidth, dialogHeight);
    setModal(true);
    createWidgets();
    ProportionalPlacement::keepInProportion(this);
    applyLocalization(windowNode);
}

int SoundChannelDialog::channel() const
{
    return m_channelBox->currentData().toInt();
}

void SoundChannelDialog::applyDefaultTexts()
{
    applyLocalization(nullptr);
}

// The list is filled anew in the language's words; the choice stays.
void SoundChannelDialog::applyLocalization(const LocalizationNode *node)
{
    setWindowTitle(textOrFallback(node ? node->titleText() : QString(),
                                  QString::fromLatin1(defaultTitle)));
    // Both values go into one arg() call, which fills the markers in a single pass, so a file name
    // that itself contains %2 is shown as it is.
    m_questionLabel->setText(
        textOf(node, questionText).arg(m_fileName, QString::number(m_channels)));
    // clear() loses the current row, so it is noted first. On the first call the box is empty and
    // gives -1, which becomes row 0, the mix, further down.
    const int chosen = m_channelBox->currentIndex();
    m_channelBox->clear();
    m_channelBox->addItem(textOf(node, mixText), SoundFileReader::mixOfChannels);
    for (int channel = 0; channel < m_channels; ++channel) {
        // Labels count from 1 but the data from 0: four channels give the mix, Left (0), Right
        // (1), Channel 3 (2) and Channel 4 (3).
        const QString name = channel == 0   ? textOf(node, leftText)
                             : channel == 1 ? textOf(node, rightText)
                                            : textOf(node, otherText).arg(channel + 1);
        m_channelBox->addItem(name, channel);
    }
    m_channelBox->setCurrentIndex(std::max(chosen, 0));
    m_okButton->setText(textOf(node, okText));
    m_cancelButton->setText(textOf(node, cancelText));
}

void SoundChannelDialog::createWidgets()
{
    m_questionLabel = new QLabel(this);
    m_questionLabel->setObjectName(QStringLiteral("questionLabel"));
    m_questionLabel->setGeometry(15, 10, 330, 45);
    m_questionLabel->setWordWrap(true);

    m_channelBox = new QComboBox(this);
    m_channelBox->setObjectName(QStringLiteral("channelBox"));
    m_channelBox->setGeometry(15, 60, 330, 25);

    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(175, 100, 80, 27);
    // Enter accepts the mix straight away if nothing else is picked.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(265, 100, 80, 27);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace Lore
