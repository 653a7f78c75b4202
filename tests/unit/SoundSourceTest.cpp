// Worlds built without a game (tests, the designers' tools) have no sound bank: their voices
// stay unbound and silent, and no audio device is opened for them.
#include "audio/SoundBank.h"
#include "device/SoundSource.h"

#include <gtest/gtest.h>

namespace verda {
namespace {

TEST(SoundSource, WithoutASoundBankStaysSilentAndOpensNoDevice)
{
    ASSERT_FALSE(SoundBank::exists());
    SoundSource source;
    source.bind(NewRootletSound);
    EXPECT_EQ(source.name(), 0u);
    source.play();
    source.stop();
    source.release();
    source.release();
    EXPECT_FALSE(SoundBank::exists());
}

} // namespace
} // namespace verda
