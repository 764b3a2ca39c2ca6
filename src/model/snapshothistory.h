#ifndef LORE_SNAPSHOTHISTORY_H
#define LORE_SNAPSHOTHISTORY_H

#include <optional>
#include <utility>
#include <vector>

namespace Lore {

// Undo and redo as two stacks of whole states (independent copies, no size
// limit). A change is announced with `record` before it happens and becomes
// an undo step at `commit`, once it has really happened: a press that moves
// nothing or a dialog that is cancelled leaves no step and keeps the redo
// side. Any committed change empties the redo side.
template<typename State>
class SnapshotHistory
{
public:
    // The state before a change that may follow.
    void record(const State &current) { pending = current; }

    // The change announced by `record` happened (or a change without an
    // announcement, which leaves no undo step).
    void commit()
    {
        if (pending) {
            undoStates.push_back(std::move(*pending));
            pending.reset();
        }
        redoStates.clear();
    }

    // Steps back: `current` becomes the newest undo state and the state it
    // held goes to the redo side. False, and nothing changes, when there is
    // nothing to undo.
    bool undo(State &current) { return step(undoStates, redoStates, current); }
    bool redo(State &current) { return step(redoStates, undoStates, current); }

    // Forgets every step and gives back the memory the stacks held (clear()
    // alone would keep their capacity, a long session's worth).
    void clear()
    {
        pending.reset();
        std::vector<State>().swap(undoStates);
        std::vector<State>().swap(redoStates);
    }

    bool canUndo() const { return !undoStates.empty(); }
    bool canRedo() const { return !redoStates.empty(); }
    int undoCount() const { return static_cast<int>(undoStates.size()); }
    int redoCount() const { return static_cast<int>(redoStates.size()); }

private:
    bool step(std::vector<State> &from, std::vector<State> &to, State &current)
    {
        pending.reset(); // announced before a change that never came
        if (from.empty())
            return false;
        to.push_back(std::move(current));
        current = std::move(from.back());
        from.pop_back();
        return true;
    }

    std::optional<State> pending;
    std::vector<State> undoStates;
    std::vector<State> redoStates;
};

} // namespace Lore

#endif // LORE_SNAPSHOTHISTORY_H
