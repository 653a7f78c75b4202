#pragma once

#include "core/Color.h"

#include <array>
#include <string>
#include <vector>

namespace verda {

class Font;

// One piece of a laid-out text in one colour: where its baseline starts and what it says.
struct TextRun {
    float x = 0.0f;
    float y = 0.0f;
    std::string text;
    float size = 0.0f;
    Color color{};
};

enum class TextAlign { Left = 0, Right = 1, Centre = 2 };

// A marked-up text laid out once into runs and drawn every frame with a changing fade.
// Markup: <em>...</em> switches to the emphasis colour, <br> breaks the line; other tags
// are dropped. Words wrap at maxWidth (<= 0: never); lines go down by the text size.
class TextBlock {
public:
    TextBlock(const Font& font, const Color& normal, const Color& emphasis, float x0, float y0,
              float maxWidth, TextAlign align, const std::string& text, float size);

    // Draws every run with the font program in use, its alpha multiplied by fade.
    void draw(float fade) const;

    const Font& font() const { return *blockFont; }
    const std::vector<TextRun>& runs() const { return textRuns; }

private:
    const Font* blockFont;
    std::vector<TextRun> textRuns;
};

} // namespace verda
