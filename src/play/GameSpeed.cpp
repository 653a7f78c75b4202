#include "play/GameSpeed.h"

#include <iterator>

namespace verda {

void GameSpeed::cycle()
{
    index = (index + 1) % static_cast<int>(std::size(Factors));
}

int GameSpeed::frameGameTime(int dt)
{
    const int gameTime = dt * factor();
    added += static_cast<uint32_t>(gameTime - dt);
    return gameTime;
}

} // namespace verda
