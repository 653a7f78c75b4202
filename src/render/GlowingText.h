#pragma once

#include "core/Color.h"
#include "core/Vec2.h"

#include <string>

namespace verda {

class Font;
class ShaderProgram;

// A word over the world's frame in the world's own manner: a soft halo of its colour round a
// sharp core. Drawn with the font program, which the caller has bound with its transform and
// texture unit; the halo reaches `halo` units out.
void drawGlowingText(const Font& font, const ShaderProgram& program, Vec2 baselineStart, float size,
                     const std::string& text, const Color& color, float halo);

} // namespace verda
