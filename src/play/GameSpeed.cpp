/*
 * Steps the speed's index on, wrapping after the last factor.
 */
#include "play/GameSpeed.h"

#include <iterator>

namespace verda {

void GameSpeed::cycle()
{
    index = (index + 1) % static_cast<int>(std::size(Factors));
}

} // namespace verda
