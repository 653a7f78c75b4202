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
    const std::string pace = paceText(trial.paceMilliseconds) + " s: ";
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

std::string paceText(uint32_t milliseconds)
{
    std::string text = std::to_string(milliseconds / 1000);
    const uint32_t rest = milliseconds % 1000;
    if (rest > 0) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03u", rest);
        text += fraction;
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text;
}

std::string formatRatingTable(const std::vector<LevelRating>& ratings)
{
    std::string table = "| Level | Rating (s) | Won at | Paces tried |\n|---|---:|---:|---|\n";
    for (const LevelRating& rating : ratings) {
        table += "| " + cellText(rating.level) + " | ";
        if (!rating.readable()) {
            table += "unreadable | | " + cellText(rating.error) + " |\n";
            continue;
        }
        if (rating.rated())
            table += paceText(RatingLadder[rating.step]) + " | " + formatGameTime(rating.trials.back().gameMilliseconds);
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
