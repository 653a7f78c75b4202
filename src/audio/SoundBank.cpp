#include "audio/SoundBank.h"

namespace verda {

namespace {
SoundBank* bank = nullptr;
}

SoundBank& SoundBank::instance()
{
    if (!bank)
        bank = new SoundBank();
    return *bank;
}

bool SoundBank::exists()
{
    return bank != nullptr;
}

void SoundBank::destroyInstance()
{
    delete bank;
    bank = nullptr;
}

} // namespace verda
