#pragma once

#include "world/ai/SearchPass.h"

#include <cstddef>
#include <functional>

namespace verda {

// Every search of a pass on two threads: the costliest player by its last search with its
// root's moves shared by both, decide(k) for the others (it fills in chosen[k] and spent[k]).
void searchOnTwoThreads(SearchPass& pass, const std::function<void(std::size_t)>& decide);

} // namespace verda
