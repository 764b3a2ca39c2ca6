#ifndef LORE_GRAPHKIND_H
#define LORE_GRAPHKIND_H

namespace Lore {

// What a graph widget shows, which fixes its captions and its mouse handling.
enum class GraphKind {
    Original = 0,   // the loaded time-domain signal
    Filtered = 1,   // the inverse transform of the edited spectrum
    Magnitude = 2,  // magnitude spectrum, points draggable, values kept >= 0
    Phase = 3,      // phase spectrum, points draggable, values kept in [-pi, pi]
    EditCanvas = 4  // drawing surface of edit mode
};

inline bool isSpectrum(GraphKind kind)
{
    return kind == GraphKind::Magnitude || kind == GraphKind::Phase;
}

} // namespace Lore

#endif // LORE_GRAPHKIND_H
