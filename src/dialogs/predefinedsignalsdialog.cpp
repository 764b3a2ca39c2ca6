/*
 * Offers a grid of prepared signals, each with a picture button and a choice of 16 or 32 samples.
 * A constant table drives it all: the same index selects a table row, its picture button, its
 * group box and its radio buttons. A radio button only swaps the picture; a click on the picture
 * reads the current choice, emits signalChosen with the path of the matching file and accepts the
 * dialog. The file itself is not opened here.
 */
#include "predefinedsignalsdialog.h"

#include "fallbacktext.h"
#include "localizationnode.h"
#include "proportionalplacement.h"

#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace Lore {

namespace {

// One prepared signal: its place in the grid and the names of its resources,
// each appended to the folder exactly as written.
struct PreparedSignal
{
    // Prefix of the widgets' object names: "sinus" gives "sinusButton", "sinusGroupBox",
    // "sinusRadio16" and "sinusRadio32".
    const char *name;
    // Index into pictureRowY and choiceRowY, so 0 or 1.
    int row;
    // Index into columnX, so 0 to 3.
    int column;
    // Set by createPictureButtons() and replaced by picture16 as soon as
    // createSampleCountChoices() clicks the 16 button. Like the other resource names it starts
    // with a slash, so the folder is given without one at its end.
    const char *initialPicture;
    const char *picture16;
    const char *picture32;
    const char *file16;
    const char *file32;
};

// In grid order, row by row.
constexpr PreparedSignal preparedSignals[PredefinedSignalsDialog::signalCount] = {
    {"sinus", 0, 0, "/sinus.png", "/sinus_16.png", "/sinus_32.png", "/sinus_16.lore", "/sinus_32.lore"},
    {"cosinus", 0, 1, "/cosinus.png", "/cosinus_16.png", "/cosinus_32.png", "/cosinus_16.lore",
     "/cosinus_32.lore"},
    {"gaussian", 0, 2, "/gaussian.png", "/gaussian_16.png", "/gaussian_32.png", "/gaussian_16.lore",
     "/gaussian_32.lore"},
    {"impulse", 0, 3, "/impulse.png", "/impulse_7_16.png", "/impulse_15_32.png",
     "/impulse_7_16.lore", "/impulse_15_32.lore"},
    {"step", 1, 0, "/step.png", "/step_16.png", "/step_32.png", "/step_16.lore", "/step_32.lore"},
    {"ramp", 1, 1, "/ramp.png", "/ramp_16.png", "/ramp_32.png", "/ramp_16.lore", "/ramp_32.lore"},
    {"constant", 1, 2, "/constant.png", "/constant_1_16.png", "/constant_1_32.png",
     "/constant_1_16.lore", "/constant_1_32.lore"},
    {"sinc", 1, 3, "/sinc.png", "/sinc_16.png", "/sinc_32.png", "/sinc_16.lore", "/sinc_32.lore"},
};

constexpr int dialogWidth = 850;   // px
constexpr int dialogHeight = 440;  // px
constexpr int pictureWidth = 200;  // px
constexpr int pictureHeight = 150; // px
// Each step is the picture width plus a gap of 10: 10 + 200 + 10 = 220. The last column ends at
// 840, which leaves the same margin inside the dialog width of 850.
constexpr int columnX[] = {10, 220, 430, 640}; // px
constexpr int pictureRowY[] = {10, 210};       // px
// Each choice row starts 10 below its pictures: 10 + 150 + 10 = 170 and 210 + 150 + 10 = 370.
constexpr int choiceRowY[] = {170, 370};       // px
constexpr int choiceHeight = 20;               // px
constexpr int radio16X = 40;                   // px, inside the group box
constexpr int radio32X = 110;                  // px, inside the group box
constexpr int radioWidth = 50;                 // px

const QString defaultTitle = QStringLiteral("Choose one of the prepared functions...");
const QString defaultCancelText = QStringLiteral("Cancel");

constexpr qreal sharpPixelRatio = 2.0; // device pixels per pixel of an @2x picture

// The picture at `path` and, for screens of device pixel ratio 2, the one
// beside it with twice the pixels ("sinus_16@2x.png") where there is one.
// A missing or unreadable picture gives a null pixmap, hence an empty icon.
QIcon pictureIcon(const QString &path)
{
    QIcon icon{QPixmap(path)};
    QString sharpPath = path;
    // Inserting at the last dot leaves dots in folder names alone; each picture name in the table
    // has an extension.
    sharpPath.insert(sharpPath.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    QPixmap sharp(sharpPath);
    if (!icon.isNull() && !sharp.isNull()) {
        // Without the ratio a picture of 400 by 300 pixels would count as that large; with it, it
        // stands for 200 by 150.
        sharp.setDevicePixelRatio(sharpPixelRatio);
        icon.addPixmap(sharp);
    }
    return icon;
}

void showPicture(QPushButton *button, const QString &path)
{
    button->setIcon(pictureIcon(path));
}

} // namespace

PredefinedSignalsDialog::PredefinedSignalsDialog(QWidget *parent, const QString &folder,
                                                 const LocalizationNode *windowNode)
    : QDialog(parent)
{
    resize(dialogWidth, dialogHeight);
    setModal(true);
    // The order matters: createSampleCountChoices() puts pictures on buttons that
    // createPictureButtons() has stored, and the texts at the end need the Cancel button.
    createPictureButtons(folder);
    createSampleCountChoices(folder);
    createCancelButton();
    connectPictureButtons(folder);
    keepInProportion();
    if (windowNode)
        applyLocalization(windowNode);
    else
        applyDefaultTexts();
}

void PredefinedSignalsDialog::applyDefaultTexts()
{
    setWindowTitle(defaultTitle);
    m_cancelButton->setText(defaultCancelText);
}

// Only the window title and Cancel are translated; the captions "16" and "32" are fixed.
void PredefinedSignalsDialog::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    setWindowTitle(textOrFallback(node->titleText(), defaultTitle));
    m_cancelButton->setText(
        textOrFallback(node->elementText(QStringLiteral("cancelButton")), defaultCancelText));
}

void PredefinedSignalsDialog::createPictureButtons(const QString &folder)
{
    for (int i = 0; i < signalCount; ++i) {
        const PreparedSignal &prepared = preparedSignals[i];
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromUtf8(prepared.name) + QStringLiteral("Button"));
        button->setGeometry(columnX[prepared.column], pictureRowY[prepared.row], pictureWidth,
                            pictureHeight);
        button->setFixedSize(pictureWidth, pictureHeight);
        button->setIconSize(QSize(pictureWidth, pictureHeight));
        showPicture(button, folder + QString::fromUtf8(prepared.initialPicture));
        m_pictureButtons[i] = button;
    }
}

void PredefinedSignalsDialog::createSampleCountChoices(const QString &folder)
{
    for (int i = 0; i < signalCount; ++i) {
        const PreparedSignal &prepared = preparedSignals[i];
        const QString name = QString::fromUtf8(prepared.name);

        // The two radio buttons exclude each other because they share the box.
        auto *group = new QGroupBox(this);
        group->setObjectName(name + QStringLiteral("GroupBox"));
        group->setGeometry(columnX[prepared.column], choiceRowY[prepared.row], pictureWidth,
                           choiceHeight);
        auto *radio16 = new QRadioButton(QStringLiteral("16"), group);
        radio16->setObjectName(name + QStringLiteral("Radio16"));
        radio16->setGeometry(radio16X, 0, radioWidth, choiceHeight);
        auto *radio32 = new QRadioButton(QStringLiteral("32"), group);
        radio32->setObjectName(name + QStringLiteral("Radio32"));
        radio32->setGeometry(radio32X, 0, radioWidth, choiceHeight);

        QPushButton *button = m_pictureButtons[i];
        const QString picture16 = folder + QString::fromUtf8(prepared.picture16);
        const QString picture32 = folder + QString::fromUtf8(prepared.picture32);
        // The lambda keeps its own copy of the path, since the local string is gone when the click
        // comes.
        connect(radio16, &QRadioButton::clicked, this, [button, picture16] {
            showPicture(button, picture16);
        });
        connect(radio32, &QRadioButton::clicked, this, [button, picture32] {
            showPicture(button, picture32);
        });
        // Comes after the connections because the click does two things: it checks the default
        // choice and, through the slot, loads its picture. setChecked() would not emit clicked().
        radio16->click();

        m_groupBoxes[i] = group;
        m_radio16[i] = radio16;
        m_radio32[i] = radio32;
    }
}

void PredefinedSignalsDialog::createCancelButton()
{
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(740, 400, 100, 30);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The pictures fill their buttons at any size of the dialog.
void PredefinedSignalsDialog::keepInProportion()
{
    ProportionalPlacement *placement = ProportionalPlacement::keepInProportion(this);
    // The icon size is separate from the button's geometry, so it has to follow the scale here. At
    // 1.25 the icons become 250 by 188, as 187.5 is rounded up.
    connect(placement, &ProportionalPlacement::scaleChanged, this, [this](double scale) {
        const QSize pictureSize(int(std::lround(pictureWidth * scale)),
                                int(std::lround(pictureHeight * scale)));
        for (QPushButton *button : m_pictureButtons)
            button->setIconSize(pictureSize);
    });
}

void PredefinedSignalsDialog::connectPictureButtons(const QString &folder)
{
    for (int i = 0; i < signalCount; ++i) {
        // Index and folder are captured by value; a reference to the folder could dangle once the
        // constructor has returned.
        connect(m_pictureButtons[i], &QPushButton::clicked, this,
                [this, i, folder] { choose(i, folder); });
    }
}

void PredefinedSignalsDialog::choose(int signalIndex, const QString &folder)
{
    const PreparedSignal &prepared = preparedSignals[signalIndex];
    // Testing one button is enough: 16 is checked during construction, and from then on exactly
    // one of the pair is. With index 0 and 32 selected the file is "/sinus_32.lore".
    const char *fileName = m_radio16[signalIndex]->isChecked() ? prepared.file16 : prepared.file32;
    // Plain concatenation: the folder setting is used exactly as the user wrote it.
    emit signalChosen(folder + QString::fromUtf8(fileName));
    // Follows the signal, so directly connected receivers have run before the dialog closes.
    accept();
}

} // namespace Lore
