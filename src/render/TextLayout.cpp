/*
 * Breaks marked-up text into positioned, coloured runs once, so that drawing only walks the
 * finished list. Characters gather in word, words join run while they fit, and a finished run goes
 * to the output; when a line ends, its runs are shifted together for the alignment. A run must
 * therefore be emitted before its line is aligned, and aligned before the next line's runs are
 * added.
 */
#include "render/TextLayout.h"

#include "render/Font.h"
#include "render/Render.h"

namespace verda {

namespace {

// The word-wrapping state while one TextBlock is built.
class TextLayout {
public:
    // Right and Centre shift lines against maxWidth, so they need a positive one.
    TextLayout(const Font& font, const Color& normal, const Color& emphasis, float x0, float y0,
               float maxWidth, TextAlign align, float size, std::vector<TextRun>& output)
        : font(font), normal(normal), emphasis(emphasis), x0(x0), lineY(y0),
          maxWidth(maxWidth > 0.0f ? maxWidth : 16777215.0f), size(size),
          spaceWidth(font.measure(" ") * size), align(align), runs(output), runX(x0),
          color(normal)
    {
    }

    void layOut(const std::string& text)
    {
        const std::size_t length = text.size();
        for (std::size_t i = 0; i < length; ++i) {
            const char c = text[i];
            if (c == ' ') {
                placeWord();
            } else if (c == '<') {
                bool closing = false;
                if (i + 1 < length && text[i + 1] == '/') {
                    closing = true;
                    ++i;
                }
                const std::size_t nameStart = i + 1;
                std::size_t nameEnd = text.find('>', nameStart);
                // An unclosed tag takes the rest of the text as its name, which ends the loop.
                if (nameEnd == std::string::npos)
                    nameEnd = length;
                applyTag(text.substr(nameStart, nameEnd - nameStart), closing);
                i = nameEnd;
            } else {
                word += c;
            }
        }
        flushRun();
        alignLine();
    }

private:
    void applyTag(const std::string& name, bool closing)
    {
        if (name == "em") {
            // The waiting text is emitted first, since emit() stamps it with the current colour.
            // Emphasis does not nest: one closing tag returns to normal.
            flushRun();
            color = closing ? normal : emphasis;
        } else if (name == "br") {
            flushRun();
            alignLine();
            runWidth = 0.0f;
            runX = x0;
            lineY -= size;
        }
    }

    void placeWord()
    {
        if (word.empty())
            return;
        const float w = font.measure(word) * size;
        // The sum counts a space before the run's first word too. With maxWidth 4, spaces of 0.25,
        // x0 at 0 and words 1.5 wide, the sums are 1.75, 3.5 and 5.25, so the third word wraps. A
        // word wider than the line is not split.
        if (maxWidth <= w + runWidth + spaceWidth + runX) {
            // The line is full: the word starts the next one.
            if (!run.empty())
                emit();
            alignLine();
            run = word;
            runWidth = w;
            runX = x0;
            lineY -= size;
        } else {
            if (!run.empty())
                run += ' ';
            run += word;
            runWidth = w + spaceWidth + runWidth;
        }
        word.clear();
    }

    void flushRun()
    {
        placeWord();
        if (run.empty())
            return;
        emit();
        // The next run starts one space further on, whether or not the text had a space there.
        runX = spaceWidth + font.measure(run) * size + runX;
        runWidth = 0.0f;
        run.clear();
    }

    void emit()
    {
        runs.push_back({runX, lineY, run, size, color});
    }

    void alignLine()
    {
        if (align != TextAlign::Left && runs.size() > firstRunOfLine) {
            const TextRun& last = runs.back();
            const float lineWidth = last.x + font.measure(last.text) * size - runs[firstRunOfLine].x;
            float shift = maxWidth - lineWidth;
            if (align == TextAlign::Centre)
                shift *= 0.5f;
            for (std::size_t i = firstRunOfLine; i < runs.size(); ++i)
                runs[i].x += shift;
        }
        firstRunOfLine = runs.size();
    }

    const Font& font;
    const Color normal;
    const Color emphasis;
    const float x0;
    float lineY;
    const float maxWidth;
    const float size;
    const float spaceWidth;
    const TextAlign align;
    std::vector<TextRun>& runs;
    std::string run;
    std::string word;
    float runWidth = 0.0f;
    float runX;
    Color color;
    std::size_t firstRunOfLine = 0;
};

} // namespace

// The block keeps a pointer to the font, which must outlive it.
TextBlock::TextBlock(const Font& font, const Color& normal, const Color& emphasis, float x0,
                     float y0, float maxWidth, TextAlign align, const std::string& text, float size)
    : blockFont(&font)
{
    TextLayout layout(font, normal, emphasis, x0, y0, maxWidth, align, size, textRuns);
    layout.layOut(text);
}

void TextBlock::draw(float fade) const
{
    const ShaderProgram* program = Render::instance().programs().currentProgram();
    for (const TextRun& run : textRuns) {
        if (program)
            program->setColor(run.color[0], run.color[1], run.color[2], run.color[3] * fade);
        blockFont->drawTextAt(run.x, run.y, run.size, run.text);
    }
}

} // namespace verda
