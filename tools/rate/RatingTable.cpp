/*
 * Builds the Markdown table of the ratings as one string. formatRatingTable writes the header and
 * the rule from DifficultyChoices, then a row per rating, so the columns follow that list. Each
 * kind of row must fill the same number of cells: the level, one per difficulty and five more. The
 * helpers turn margins, run results and error messages into cell text.
 */
#include "RatingTable.h"

#include "services/Difficulty.h"
#include "SimReport.h"

#include <cmath>
#include <cstdio>

namespace verda {

namespace {

// A table cell's text: a bar would end the cell, a line end the row.
std::string cellText(const std::string& text)
{
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += "\\|";
        else if (c == '\n' || c == '\r')
            cell += ' ';
        else
            cell += c;
    }
    return cell;
}

// A margin to two decimals, its minus sign a true one; 0 plain.
std::string marginText(double margin)
{
    // Rounding comes before the sign is chosen: -0.004 becomes -0.0, which equals 0.0 and prints
    // as "0" without a minus. A margin of 0.3 at half the production is 1 - 0.7 / 0.5 = -0.4 and
    // prints as "−0.40".
    const double rounded = std::round(margin * 100.0) / 100.0;
    if (rounded == 0.0)
        return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(rounded));
    return (rounded < 0.0 ? "−" : "") + std::string(text);
}

std::string endText(const Trial& trial)
{
    switch (trial.end) {
    case PlayoutWon:
        return "won " + formatGameTime(trial.gameMilliseconds);
    case PlayoutLost:
        return "lost " + formatGameTime(trial.gameMilliseconds);
    default:
        return "no winner by " + formatGameTime(trial.gameMilliseconds);
    }
}

// Every run, by handicap, each handicap's runs in the order of their seeds.
std::string trialsText(const std::vector<Trial>& trials)
{
    std::string text;
    int step = -1;
    for (const Trial& trial : trials) {
        if (trial.step != step) {
            text += (step < 0 ? "" : "; ") + shareText(HandicapLadder[trial.step]) + ": ";
            step = trial.step;
        } else {
            text += ", ";
        }
        text += endText(trial);
    }
    return text;
}

} // namespace

std::string formatRatingTable(const std::vector<LevelRating>& ratings)
{
    std::string table = "| Level |";
    std::string rule = "|---|";
    for (const DifficultyChoice& choice : DifficultyChoices) {
        table += std::string(" ") + choice.name + " |";
        rule += "---:|";
    }
    table += " Seed | Won at | Proof | Monotone | Handicaps tried |\n";
    table += rule + "---:|---:|---|---|---|\n";
    for (const LevelRating& rating : ratings) {
        table += "| " + cellText(rating.level) + " | ";
        if (!rating.readable()) {
            table += "unreadable |";
            // Starts at 1 because "unreadable" has taken the first difficulty's cell. Four empty
            // cells follow, and the error stands in the column of the runs.
            for (std::size_t i = 1; i < sizeof DifficultyChoices / sizeof DifficultyChoices[0]; ++i)
                table += " |";
            table += " | | | | " + cellText(rating.error) + " |\n";
            continue;
        }
        // Null for an unrated level, which then shows a dash for the time.
        const Trial* won = rating.ratedTrial();
        for (const DifficultyChoice& choice : DifficultyChoices) {
            // An unrated level has no margin to compute from, so the Normal column says so and the
            // other difficulties get a dash.
            if (!rating.rated())
                table += choice.difficulty == Difficulty::Normal ? "**unrated** | " : "– | ";
            else
                table += marginText(rating.marginWith(choice.production)) + " | ";
        }
        table += (rating.rated() ? std::to_string(rating.seed) : std::string("–")) + " | ";
        table += (won ? formatGameTime(won->gameMilliseconds) : std::string("–")) + " | ";
        table += std::string(rating.proven() ? "won" : "**not won**") + " | ";
        table += std::string(rating.monotone() ? "yes" : "**no**") + " | ";
        table += trialsText(rating.trials) + " |\n";
    }
    return table;
}

} // namespace verda
