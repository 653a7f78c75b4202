#pragma once

#include <memory>
#include <vector>

namespace verda {

// The computer's play for one race of the level (every race but the player's).
class AIPlayer {
public:
    explicit AIPlayer(int raceIndex) : raceIndex(raceIndex) {}
    int race() const { return raceIndex; }

private:
    int raceIndex;
};

// The computer opponent: one player per computer race. For now its players make no moves.
class AI {
public:
    AI() = default;
    ~AI() = default;
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    // Forgets every player of the last level.
    void clear();
    // Takes ownership of a player.
    void add(AIPlayer* player);
    // Once per frame with simulation steps: carries out decisions and asks for new ones.
    void tick();
    // Stops every search; the players wait for the next clear.
    void suspend();

    const std::vector<std::unique_ptr<AIPlayer>>& players() const { return playerList; }

private:
    std::vector<std::unique_ptr<AIPlayer>> playerList;
};

} // namespace verda
