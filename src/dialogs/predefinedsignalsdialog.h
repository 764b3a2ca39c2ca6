#ifndef LORE_PREDEFINEDSIGNALSDIALOG_H
#define LORE_PREDEFINEDSIGNALSDIALOG_H

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Lore {

class LocalizationNode;

// A modal gallery of eight prepared signals. Each picture button has a "16" /
// "32" choice under it; clicking a picture emits the path of the matching
// signal file (the folder followed by the file name, nothing normalised) and
// accepts the dialog. The dialog never opens a signal file itself.
class PredefinedSignalsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int signalCount = 8;

    // `folder` is the predefined-signals folder setting; `windowNode` is the
    // current language's "PredefinedSignalsDialog" window, or null for the
    // built-in English texts. The node is only read during construction.
    PredefinedSignalsDialog(QWidget *parent, const QString &folder,
                            const LocalizationNode *windowNode);

    void applyDefaultTexts();
    void applyLocalization(const LocalizationNode *node);

signals:
    void signalChosen(QString resourcePath);

private:
    void createPictureButtons(const QString &folder);
    void createSampleCountChoices(const QString &folder);
    void createCancelButton();
    void keepInProportion();
    void connectPictureButtons(const QString &folder);
    void choose(int signalIndex, const QString &folder);

    std::array<QPushButton *, signalCount> m_pictureButtons{};
    QPushButton *m_cancelButton = nullptr;
    std::array<QGroupBox *, signalCount> m_groupBoxes{};
    std::array<QRadioButton *, signalCount> m_radio16{};
    std::array<QRadioButton *, signalCount> m_radio32{};
};

} // namespace Lore

#endif // LORE_PREDEFINEDSIGNALSDIALOG_H
