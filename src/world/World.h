#pragma once

#include "app/Chapter.h"

namespace verda {

// The chapter in which a level is played.
class World : public Chapter {
public:
    World();
    ~World() override;

    void selectLevel(int level);
    void playFirstUnfinished();
};

} // namespace verda
