#ifndef LORE_COMMANDSTATES_H
#define LORE_COMMANDSTATES_H

#include <array>
#include <optional>

namespace Lore {

// Which of the main window's commands and views are on, as a table of the
// moments at which the window sets them. A moment switches some groups on or
// off and leaves the others as they were; some switches depend on what the
// window holds at that moment (its facts).
class CommandStates
{
public:
    // What the window switches together.
    enum class Group {
        FileCommands,   // New, Open, Open predefined: what brings in a signal
        SignalCommands, // Save, the exports, Play, Copy picture, the View menu
        Revert,         // Revert to original
        Filters,        // the seven filters of the Filters menu
        SpectrumGraphs, // the magnitude, phase and filtered graphs take input
        SignalGraphs,   // the four graphs of the signal and its spectrum are active
        EditPanel,      // the edit-mode panel is shown and takes input
        History,        // Undo and Redo, which otherwise follow the history
    };
    static constexpr int groupCount = 8;

    enum class Moment {
        Started,          // the window opened without a signal
        SignalShown,      // a signal was loaded and is shown
        EditingStarted,   // edit mode began
        EditingLeft,      // edit mode was finished or cancelled
        LoadStarted,      // a long file is being read on the worker
        AnalysisStarted,  // a long signal is being analysed on the worker (Revert)
        LoadFinished,     // the worker's load ended, done, failed or cancelled
        AnalysisFinished, // the worker's analysis ended
        PageShown,        // a page of the spectrum tabs was brought to the front
    };
    static constexpr int momentCount = 9;

    // What the window holds at a moment.
    struct Facts
    {
        bool editing = false;       // in edit mode
        bool signalLoaded = false;  // a signal is loaded and not being edited
        bool hasSamples = false;    // the original signal has samples
        bool hasSpectrum = false;   // the magnitude has samples
        bool magnitudePage = true;  // the magnitude page is in front
    };

    // On, off, or nothing where the moment leaves a group as it was; by Group.
    using Switches = std::array<std::optional<bool>, groupCount>;

    static Switches at(Moment moment, const Facts &facts);
};

} // namespace Lore

#endif // LORE_COMMANDSTATES_H
