#ifndef LORE_FILTERDIALOG_H
#define LORE_FILTERDIALOG_H

#include "filtergain.h"

#include <QDialog>

class QCustomPlot;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace Lore {

class LocalizationNode;
class Signal;

// Sets up one of the seven filters with sliders, value fields and (for the
// Butterworth filters) an order spin box, previews its gain curve, and on OK
// filters the magnitude spectrum it was given, in place. Rejected (Cancel,
// Escape, closing), the magnitude is untouched.
//
// Run it with exec(): `FilterDialog dialog(kind, &magnitude, node, this);`
// then `if (dialog.exec() == QDialog::Accepted)` the magnitude already holds
// the filtered spectrum. A caller that filters by itself gives the sample
// count instead and reads kind() and parameters() after OK.
class FilterDialog : public QDialog
{
    Q_OBJECT

public:
    // `kind`: a FilterKind number 0 ... 6 (any other number is taken as the
    // ideal low-pass). `magnitude` stays owned by the caller and must outlive
    // the dialog. `localization`: the "FilterDialog" window node of the
    // current language, or null for the built-in English texts; it is only
    // read during construction.
    FilterDialog(int kind, Signal *magnitude, const LocalizationNode *localization,
                 QWidget *parent = nullptr);
    // The same dialog for a spectrum of `sampleCount` coefficients that it
    // does not filter: OK only chooses the parameters.
    FilterDialog(int kind, int sampleCount, const LocalizationNode *localization,
                 QWidget *parent = nullptr);

    FilterKind kind() const;
    // Half the magnitude's sample count at construction: the highest frequency.
    int half() const;
    // The parameters that OK would apply now, as the sliders (and the order
    // spin box) hold them; the value fields and the preview show the same.
    FilterParameters parameters() const;

    // Built-in English texts for `kind`.
    void applyDefaultTexts(int kind);
    // Texts from the "FilterDialog" window node, each with its fallback;
    // applyDefaultTexts when `node` is null.
    void applyLocalization(const LocalizationNode *node, int kind);

    // The apply operations, one per kind: filter the magnitude in place.
    void applyIdealLowPass(int cutOff);
    void applyIdealHighPass(int cutOff);
    void applyGaussianLowPass(int cutOff);
    void applyGaussianHighPass(int cutOff);
    void applyButterworthLowPass(int cutOff, int order);
    void applyButterworthHighPass(int cutOff, int order);
    void applyBandPass(int lowerEdge, int upperEdge);

private:
    FilterDialog(int kind, Signal *magnitude, int half, const LocalizationNode *localization,
                 QWidget *parent);
    void createWidgets();
    void createPreview();
    void keepInProportion();
    void setUpControls();
    void setUpSingleCutOff(bool invertedSlider, const QString &fieldText);
    void setUpBandPass();
    void showRow1();
    void setMaximumText(QSlider *slider, QLabel *label);
    void setInitialSliderValue(QSlider *slider, int value);
    void applyKind(FilterKind kind, const FilterParameters &parameters);

    bool slider1Inverted() const;
    int cutOffFromSlider1() const;
    int lowerEdgeFromSlider1() const;

    void onSlider1Changed(int value);
    void onSlider2Changed(int value);
    void onField1Edited(const QString &text);
    void onField2Edited(const QString &text);
    void onOkClicked();

    void redrawPreview();

    FilterKind m_kind;
    Signal *m_magnitude;
    int m_half;

    QLabel *titleLabel = nullptr;
    QLabel *formulaLabel = nullptr;
    QCustomPlot *previewPlot = nullptr;
    QLabel *frequencyAxisLabel = nullptr;
    QLabel *gainAxisLabel = nullptr;
    QLabel *parameterLabel1 = nullptr;
    QLineEdit *valueField1 = nullptr;
    QLabel *minimumLabel1 = nullptr;
    QSlider *slider1 = nullptr;
    QLabel *maximumLabel1 = nullptr;
    QLabel *parameterLabel2 = nullptr;
    QLineEdit *valueField2 = nullptr;
    QSpinBox *orderSpinBox = nullptr;
    QLabel *minimumLabel2 = nullptr;
    QSlider *slider2 = nullptr;
    QLabel *maximumLabel2 = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace Lore

#endif // LORE_FILTERDIALOG_H
