#include "gallerysignals.h"

#include <cmath>
#include <functional>

namespace Lore {

namespace {

constexpr double pi = 3.14159265358979323846;
// Rounding noise (sin(pi) and the like) is written as an exact 0.
constexpr double zeroThreshold = 1e-12;

using Shape = std::function<double(int x, int n)>;

double sinus(int x, int n) { return std::sin(2.0 * pi * x / n); }
double cosinus(int x, int n) { return std::cos(2.0 * pi * x / n); }

// Centred on n/2, which makes it symmetric in the periodic sense, so its
// spectrum is real (phase 0 or pi). The width sqrt(n / 2pi) is the one whose
// spectrum has the same width in frequency steps: a Gaussian stays the same
// Gaussian.
double gaussian(int x, int n)
{
    const double sigma = std::sqrt(n / (2.0 * pi));
    const double offset = x - n / 2.0;
    return std::exp(-offset * offset / (2.0 * sigma * sigma));
}

// A single 1 just left of the middle: at 7 of 16 and 15 of 32.
double impulse(int x, int n) { return x == n / 2 - 1 ? 1.0 : 0.0; }
double step(int x, int n) { return x >= n / 2 ? 1.0 : 0.0; }
double ramp(int x, int n) { return double(x) / (n - 1); }
double constant(int, int) { return 1.0; }

// The periodic sinc (Dirichlet kernel) centred on n/2, scaled to a peak of 1.
// Its transform is exactly a box: the frequencies 0 ... n/8 with equal
// magnitude and nothing above, where a cut-off ordinary sinc would ripple.
double sinc(int x, int n)
{
    const int width = 2 * (n / 8) + 1; // frequencies inside the box, both signs
    const double offset = x - n / 2.0;
    if (offset == 0.0)
        return 1.0;
    return std::sin(pi * width * offset / n) / (width * std::sin(pi * offset / n));
}

struct Recipe
{
    const char *name;
    const char *fileStem16; // file and picture stem with 16 samples
    const char *fileStem32;
    Shape shape;
};

const Recipe recipes[] = {
    {"sinus", "sinus_16", "sinus_32", sinus},
    {"cosinus", "cosinus_16", "cosinus_32", cosinus},
    {"gaussian", "gaussian_16", "gaussian_32", gaussian},
    {"impulse", "impulse_7_16", "impulse_15_32", impulse},
    {"step", "step_16", "step_32", step},
    {"ramp", "ramp_16", "ramp_32", ramp},
    {"constant", "constant_1_16", "constant_1_32", constant},
    {"sinc", "sinc_16", "sinc_32", sinc},
};

} // namespace

QVector<GallerySignal> gallerySignals(int sampleCount)
{
    QVector<GallerySignal> gallery;
    for (const Recipe &recipe : recipes) {
        const QString stem = QString::fromUtf8(sampleCount == 16 ? recipe.fileStem16
                                                                 : recipe.fileStem32);
        GallerySignal entry;
        entry.fileName = QLatin1Char('/') + stem + QStringLiteral(".lore");
        entry.pictureName = QLatin1Char('/') + stem + QStringLiteral(".png");
        // The gallery replaces its first picture with the 16-sample one at once.
        if (sampleCount == 16)
            entry.initialPicture = QLatin1Char('/') + QString::fromUtf8(recipe.name)
                                   + QStringLiteral(".png");
        for (int x = 0; x < sampleCount; ++x) {
            const double y = recipe.shape(x, sampleCount);
            entry.xs << x;
            entry.ys << (std::abs(y) < zeroThreshold ? 0.0 : y);
        }
        gallery << entry;
    }
    return gallery;
}

} // namespace Lore
