#pragma once

namespace verda {

// The Windows virtual-key code the game's chapters know a key by, for an X KeySym; 0 for a
// key without one. Letters give 'A'..'Z' whatever the case, digits '0'..'9', Escape 27.
int virtualKeyFromKeySym(unsigned long keysym);

} // namespace verda
