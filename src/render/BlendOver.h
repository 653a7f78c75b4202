#pragma once

#include <GLES2/gl2.h>

namespace verda {

// Turns on blending of a colour with straight alpha over what is drawn, and keeps the target's
// alpha the share of the pixel it covers (alpha + (1 - alpha) * what was there): a frame whose
// background the present lays under it afterwards then shows that background behind a
// half-covering draw as much as the draw lets through, no more.
inline void blendOver()
{
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace verda
