/*
 * Draws the ratings as one SVG string, built from top to bottom of the document. plotRatingsSvg
 * first picks the readable ratings and works out the size from their number and the length of
 * their labels. It then adds the background, gridlines, axes, labels, curve and points in that
 * order, and since SVG paints later elements over earlier ones, the points lie on top. The helpers
 * format the coordinates, escape the text and turn a ladder step into a height.
 */
#include "RatingPlot.h"

#include "SimReport.h"

#include <algorithm>
#include <cstdio>

namespace verda {

namespace {

constexpr double Left = 80.0;
constexpr double Right = 20.0;
constexpr double Top = 44.0;
constexpr double Bottom = 56.0;
// 20 levels fill the minimum width of 360 exactly. Fewer share it in wider columns, 10 levels
// getting 36 each, and more widen the plot: 25 levels make it 450.
constexpr double ColumnWidth = 18.0; // at least, per level
constexpr double MinPlotWidth = 360.0;
constexpr double RowHeight = 30.0;
// Ten steps and the unrated row make 11 rows, so the plot is 330 high. Another step in the ladder
// makes it grow by one row.
constexpr int Rows = RatingSteps + 1; // the ladder's steps, then "unrated"
constexpr double PlotHeight = Rows * RowHeight;

// One decimal for coordinates and sizes, so 98 is written "98.0".
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Text for an SVG element: markup characters escaped.
std::string xmlText(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

// The label of a level under the x axis: its number, or its file's name without folders.
std::string levelLabel(const std::string& level)
{
    const std::size_t slash = level.find_last_of('/');
    return slash == std::string::npos ? level : level.substr(slash + 1);
}

// The height of a row: step 0 (the largest handicap, the most forgiving) lowest, "unrated" at
// the top.
double rowY(int row)
{
    return Top + PlotHeight - (row + 0.5) * RowHeight;
}

// The attributes go in as they are, so they must be valid markup already.
std::string line(double x1, double y1, double x2, double y2, const std::string& attributes)
{
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
           number(y2) + "\" " + attributes + "/>\n";
}

// Only the content is escaped here; the attributes must be valid markup.
std::string text(double x, double y, const std::string& attributes, const std::string& content)
{
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" " + attributes + ">" + xmlText(content) + "</text>\n";
}

} // namespace

std::string plotRatingsSvg(const std::vector<LevelRating>& ratings)
{
    // Points into ratings, which must stay unchanged while the plot is built. Unreadable levels
    // get no column, so the index i below counts shown levels only.
    std::vector<const LevelRating*> shown;
    for (const LevelRating& rating : ratings)
        if (rating.readable())
            shown.push_back(&rating);
    // One label of more than three characters turns them all, so that they keep one style and do
    // not run into each other.
    bool longLabels = false;
    for (const LevelRating* rating : shown)
        longLabels = longLabels || levelLabel(rating->level).size() > 3;

    const double plotWidth = std::max(MinPlotWidth, ColumnWidth * static_cast<double>(shown.size()));
    const double width = Left + plotWidth + Right;
    // Slanted labels reach further down and get 60 more below the plot: the height is 430 with
    // short labels and 490 with long ones.
    const double bottom = Bottom + (longLabels ? 60.0 : 0.0);
    const double height = Top + PlotHeight + bottom;
    const double plotBottom = Top + PlotHeight;
    const double right = Left + plotWidth;
    // With no level to show the whole width is one column, which avoids dividing by zero; the grid
    // and axes are still drawn.
    const double columnWidth = shown.empty() ? plotWidth : plotWidth / static_cast<double>(shown.size());
    // The middle of a column: with 10 levels the first lies at 80 + 18 = 98.
    const auto columnX = [&](std::size_t i) { return Left + (static_cast<double>(i) + 0.5) * columnWidth; };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" +
                      number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) +
                      "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += text(Left, 24.0, "font-size=\"14\" font-weight=\"bold\"",
                "Level margins: the largest handicap at which race 0 still wins");

    // The ladder's steps as gridlines, each labelled with its pace; "unrated" above them.
    for (int row = 0; row < Rows; ++row) {
        const double y = rowY(row);
        // This row is one past the end of HandicapLadder, so its label must not be looked up
        // there.
        const bool unrated = row == RatingSteps;
        svg += line(Left, y, right, y,
                    std::string("class=\"") + (unrated ? "grid unrated" : "grid") + "\" stroke=\"#cccccc\"" +
                        (unrated ? " stroke-dasharray=\"4 3\"" : ""));
        // The 4 added to y lowers the baseline so that the small text sits about level with its
        // gridline.
        svg += text(Left - 8.0, y + 4.0, "class=\"step\" text-anchor=\"end\"",
                    unrated ? std::string("unrated") : shareText(HandicapLadder[row]));
    }
    svg += line(Left, Top, Left, plotBottom, "stroke=\"#000000\"");
    svg += line(Left, plotBottom, right, plotBottom, "stroke=\"#000000\"");

    // The axes' names.
    const double middleY = Top + PlotHeight / 2.0;
    svg += "<text x=\"18.0\" y=\"" + number(middleY) + "\" class=\"axis\" text-anchor=\"middle\" transform=\"rotate(-90 18.0 " +
           number(middleY) + ")\">" + xmlText("Margin, smaller is harder") + "</text>\n";
    svg += text(Left + plotWidth / 2.0, height - 12.0, "class=\"axis\" text-anchor=\"middle\"", "Level");

    // A label under each level, then the line through the rated levels and their points.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double x = columnX(i);
        const double y = plotBottom + 16.0;
        // Anchored at its end and turned about that point, the label ends under its column and
        // runs down to the left.
        if (longLabels)
            svg += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" class=\"level\" text-anchor=\"end\" transform=\"rotate(-45 " +
                   number(x) + " " + number(y) + ")\">" + xmlText(levelLabel(shown[i]->level)) + "</text>\n";
        else
            svg += text(x, y, "class=\"level\" text-anchor=\"middle\"", levelLabel(shown[i]->level));
    }
    // Holds the current stretch of rated levels as "x,y" pairs with a space between them.
    std::string points;
    const auto endLine = [&] {
        // A space means at least two points. A single rated level between unrated ones gets no
        // line, only its circle.
        if (points.find(' ') != std::string::npos)
            svg += "<polyline class=\"curve\" fill=\"none\" stroke=\"#2a7a3a\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
        points.clear();
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // An unrated level breaks the curve: rated, rated, unrated, rated gives one line through
        // the first two.
        if (!shown[i]->rated()) {
            endLine();
            continue;
        }
        points += (points.empty() ? "" : " ") + number(columnX(i)) + "," + number(rowY(shown[i]->step));
    }
    // The last stretch has no unrated level after it to end it.
    endLine();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const LevelRating& rating = *shown[i];
        const double x = columnX(i);
        // margin() may be asked only of a rated level, since step is -1 otherwise.
        if (rating.rated()) {
            svg += "<circle class=\"rated\" cx=\"" + number(x) + "\" cy=\"" + number(rowY(rating.step)) +
                   "\" r=\"4\" fill=\"#2a7a3a\"><title>" + xmlText("level " + rating.level + ": " +
                   shareText(rating.margin())) + "</title></circle>\n";
        } else {
            svg += "<circle class=\"unrated\" cx=\"" + number(x) + "\" cy=\"" + number(rowY(RatingSteps)) +
                   "\" r=\"4\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\"><title>" +
                   xmlText("level " + rating.level + ": unrated") + "</title></circle>\n";
        }
    }
    return svg + "</svg>\n";
}

} // namespace verda
