#ifndef LORE_DIALOGTEXTS_H
#define LORE_DIALOGTEXTS_H

// The wording of our own in the help and about dialogs, where the product
// leaves the text to us. Each text lives here only; the English language file
// repeats them.
namespace Lore::DialogTexts {

// Signature closing the help text.
inline constexpr char helpSignature[] = "The Wavelore developers";

// Visible text of the about box's author link, short enough for its 70 px
// label. The author is the Wavelore developers, who have no mail address of
// their own, so the link leads to the README like the website link.
inline constexpr char authorLinkCaption[] = "The team";

inline constexpr char credits[] = "Inspired by an earlier Fourier teaching tool.";
// The credits line of a language file that gives none.
inline constexpr char creditsFallback[] = "With thanks to an earlier Fourier teaching tool.";
inline constexpr char institution[] = "Made for teaching signal processing.";
inline constexpr char notice[] = "Free to use";

} // namespace Lore::DialogTexts

#endif // LORE_DIALOGTEXTS_H
