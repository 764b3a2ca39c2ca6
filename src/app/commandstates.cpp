#include "commandstates.h"

namespace Lore {

namespace {

// How a moment sets a group.
enum class Rule {
    Keep,          // as it was
    Off,
    On,
    IfSamples,     // on when the original signal has samples
    IfLoaded,      // on when a signal is loaded and not being edited
    NotEditing,    // off in edit mode
    // Filters work on the magnitude only: off behind the phase page, on in
    // front of a spectrum, as they were in front of none.
    FollowPage,
    // On when the magnitude page shows a signal's spectrum, else as they were.
    IfMagnitudeShown,
};

constexpr Rule keep = Rule::Keep;
constexpr Rule off = Rule::Off;
constexpr Rule on = Rule::On;
constexpr Rule ifSamples = Rule::IfSamples;
constexpr Rule ifLoaded = Rule::IfLoaded;
constexpr Rule notEditing = Rule::NotEditing;
constexpr Rule followPage = Rule::FollowPage;
constexpr Rule ifMagnitudeShown = Rule::IfMagnitudeShown;

// One row a moment, in the order of Moment; one column a group, in the order
// of Group. A signal just shown turns the filters on whichever page is in
// front; the page rule applies again once the page changes.
constexpr Rule rules[CommandStates::momentCount][CommandStates::groupCount] = {
//                      file        signal     revert     filters           spectrum signal     edit  undo and
//                      commands    commands                                graphs   graphs     panel redo
/* Started          */ {on,         off,       off,       off,              on,      off,       off,  off},
/* SignalShown      */ {keep,       on,        on,        on,               keep,    on,        keep, keep},
/* EditingStarted   */ {off,        off,       off,       off,              off,     keep,      on,   keep},
/* EditingLeft      */ {on,         ifSamples, ifSamples, ifMagnitudeShown, on,      ifSamples, off,  keep},
/* LoadStarted      */ {off,        keep,      keep,      off,              keep,    keep,      keep, keep},
/* AnalysisStarted  */ {off,        keep,      off,       off,              keep,    keep,      keep, keep},
/* LoadFinished     */ {notEditing, keep,      keep,      followPage,       keep,    keep,      keep, keep},
/* AnalysisFinished */ {notEditing, keep,      ifLoaded,  followPage,       keep,    keep,      keep, keep},
/* PageShown        */ {keep,       keep,      keep,      followPage,       keep,    keep,      keep, keep},
};

std::optional<bool> resolve(Rule rule, const CommandStates::Facts &facts)
{
    switch (rule) {
    case Rule::Keep: return std::nullopt;
    case Rule::Off: return false;
    case Rule::On: return true;
    case Rule::IfSamples: return facts.hasSamples;
    case Rule::IfLoaded: return facts.signalLoaded;
    case Rule::NotEditing: return !facts.editing;
    case Rule::FollowPage:
        if (!facts.magnitudePage)
            return false;
        return facts.hasSpectrum ? std::optional<bool>(true) : std::nullopt;
    case Rule::IfMagnitudeShown:
        return facts.magnitudePage && facts.hasSamples ? std::optional<bool>(true) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

CommandStates::Switches CommandStates::at(Moment moment, const Facts &facts)
{
    Switches switches;
    const Rule *row = rules[static_cast<int>(moment)];
    for (int group = 0; group < groupCount; ++group)
        switches[group] = resolve(row[group], facts);
    return switches;
}

} // namespace Lore
