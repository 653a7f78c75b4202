/*
 * Builds the table as one string, a fixed header followed by a row for each rating. Level names
 * and error texts pass through cellText, as they could hold characters that break a row. The
 * trials are joined with commas into the last cell.
 */
#include "RatingTable.h"

#include "SimReport.h"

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

std::string trialText(const PaceTrial& trial)
{
    const std::string pace = secondsText(trial.paceMilliseconds) + " s: ";
    switch (trial.end) {
    case PlayoutWon:
        return pace + "won at " + formatGameTime(trial.gameMilliseconds);
    case PlayoutLost:
        return pace + "lost at " + formatGameTime(trial.gameMilliseconds);
    default:
        return pace + "no winner by " + formatGameTime(trial.gameMilliseconds);
    }
}

} // namespace

std::string formatRatingTable(const std::vector<LevelRating>& ratings)
{
    std::string table = "| Level | Rating (s) | Won at | Paces tried |\n|---|---:|---:|---|\n";
    for (const LevelRating& rating : ratings) {
        table += "| " + cellText(rating.level) + " | ";
        // The error takes the place of the trials and the win cell stays empty, so the row keeps
        // its four columns.
        if (!rating.readable()) {
            table += "unreadable | | " + cellText(rating.error) + " |\n";
            continue;
        }
        // The ladder is indexed only for a rated level. The last trial is taken as the win, so the
        // winning run must stand last in the list.
        if (rating.rated())
            table += secondsText(RatingLadder[rating.step]) + " | " + formatGameTime(rating.trials.back().gameMilliseconds);
        else
            table += "**unrated** | –";
        table += " | ";
        for (std::size_t i = 0; i < rating.trials.size(); ++i)
            table += (i == 0 ? "" : ", ") + trialText(rating.trials[i]);
        table += " |\n";
    }
    return table;
}

} // namespace verda
