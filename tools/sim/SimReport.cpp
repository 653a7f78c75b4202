/*
 * Turns finished LevelOutcome records into output: a text line per level for reading and a JSON
 * array for other programs. Both formatters deal with an unreadable level first and leave out its
 * game results, then build the rest by appending to one string. They share the small number
 * helpers, so that a handicap or a pace is written the same way in both. Nothing is kept between
 * calls.
 */
#include "SimReport.h"

#include <algorithm>
#include <cstdio>

namespace verda {

namespace {

const char* endWord(int end)
{
    switch (end) {
    case PlayoutWon:
        return "won";
    case PlayoutLost:
        return "lost";
    case PlayoutTimeUp:
        return "time";
    case PlayoutStopped:
        return "stopped";
    // Takes PlayoutUnreadable and any value not listed; both formatters handle the unreadable case
    // before they call this.
    default:
        return "unreadable";
    }
}

std::string fixed(double value, int decimals)
{
    char text[64];
    // snprintf cuts a text too long for the buffer rather than running past it, and always ends it
    // with a null.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A JSON string: quotes, backslashes and control characters escaped; bytes from 0x80 up
// are passed through (file names are what the shell gave us).
std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and fall
    // into the control character branch.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// The player's race's moves other than waiting: how many, the pace they were held to and
// the shortest time between two of them.
std::string playerMovesText(const LevelOutcome& outcome)
{
    const std::vector<uint32_t>& moves = outcome.playerMoves;
    std::string text = "  player moves " + std::to_string(moves.size());
    std::string notes;
    if (outcome.playerPaceMilliseconds > 0)
        notes = "pace " + secondsText(outcome.playerPaceMilliseconds) + " s";
    // A gap needs two moves; with fewer, moves[1] does not exist. The times must not decrease,
    // since the differences are unsigned and would wrap. Moves at 1000, 3500 and 5000 ms have gaps
    // of 2500 and 1500, giving "closest 1.5 s apart".
    if (moves.size() >= 2) {
        uint32_t closest = moves[1] - moves[0];
        for (std::size_t i = 2; i < moves.size(); ++i)
            closest = std::min(closest, moves[i] - moves[i - 1]);
        notes += (notes.empty() ? "" : ", ") + std::string("closest ") + secondsText(closest) + " s apart";
    }
    return notes.empty() ? text : text + " (" + notes + ")";
}

} // namespace

std::string secondsText(uint32_t milliseconds)
{
    std::string text = std::to_string(milliseconds / 1000);
    const uint32_t rest = milliseconds % 1000;
    // Only a text with a fraction may lose its zeros: 10000 ms would otherwise turn from "10" into
    // "1". With 2050 ms the fraction is ".050", and "2.050" is trimmed to "2.05".
    if (rest > 0) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03u", rest);
        text += fraction;
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text;
}

std::string shareText(double share)
{
    char text[32];
    // The g format drops trailing zeros by itself and keeps six significant digits. Very small
    // shares come out as 1e-05, still a valid JSON number.
    std::snprintf(text, sizeof text, "%.6g", share);
    return text;
}

std::string formatOutcome(const LevelOutcome& outcome)
{
    std::string line = "level " + outcome.level;
    if (outcome.end == PlayoutUnreadable)
        return line + "  unreadable: " + outcome.error;
    line += "  winner " + (outcome.winner >= 0 ? std::to_string(outcome.winner) : std::string("none"));
    line += "  " + std::string(endWord(outcome.end)) + " " + formatGameTime(outcome.gameMilliseconds);
    // The handicap and the seed are shown only when they differ from the defaults, which keeps an
    // ordinary line short; the JSON has them for every level that was played.
    if (outcome.playerHandicap > 0.0)
        line += "  handicap " + shareText(outcome.playerHandicap);
    if (outcome.seed != RandStart)
        line += "  seed " + std::to_string(outcome.seed);
    for (const RaceOutcome& race : outcome.races)
        line += "  race " + std::to_string(race.race) + ": size " + fixed(race.size, 2) + " trees " +
                std::to_string(race.trees) + " links " + std::to_string(race.links);
    line += playerMovesText(outcome);
    line += "  decisions " + std::to_string(outcome.decisions);
    // Without decisions there is no median or maximum to show.
    if (outcome.decisions > 0)
        line += " (median " + fixed(outcome.medianMilliseconds, 2) + " ms, max " + fixed(outcome.maxMilliseconds, 2) + " ms)";
    return line;
}

std::string formatJson(const std::vector<LevelOutcome>& outcomes)
{
    std::string json = "[";
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const LevelOutcome& o = outcomes[i];
        // The comma goes before an object rather than after it, so none is left over at the end.
        json += i == 0 ? "\n  {" : ",\n  {";
        json += "\"level\": " + jsonString(o.level);
        // Such an object has only "level", "end" and "error", so a consumer must look at "end"
        // before it reads other keys.
        if (o.end == PlayoutUnreadable) {
            json += ", \"end\": \"unreadable\", \"error\": " + jsonString(o.error) + "}";
            continue;
        }
        json += ", \"end\": \"" + std::string(endWord(o.end)) + "\"";
        json += ", \"winner\": " + (o.winner >= 0 ? std::to_string(o.winner) : std::string("null"));
        // Dividing by a double keeps the fraction: 90500 ms become 90.50, where an integer
        // division would give 90.
        json += ", \"gameSeconds\": " + fixed(o.gameMilliseconds / 1000.0, 2);
        json += ", \"playerHandicap\": " + shareText(o.playerHandicap) + ", \"seed\": " + std::to_string(o.seed);
        json += ", \"races\": [";
        for (std::size_t r = 0; r < o.races.size(); ++r) {
            const RaceOutcome& race = o.races[r];
            json += (r == 0 ? "{" : ", {");
            json += "\"race\": " + std::to_string(race.race) + ", \"size\": " + fixed(race.size, 4) +
                    ", \"trees\": " + std::to_string(race.trees) + ", \"links\": " + std::to_string(race.links) + "}";
        }
        json += "], \"playerPaceSeconds\": " +
                (o.playerPaceMilliseconds > 0 ? secondsText(o.playerPaceMilliseconds) : std::string("null"));
        json += ", \"playerMoveSeconds\": [";
        for (std::size_t m = 0; m < o.playerMoves.size(); ++m)
            json += (m == 0 ? "" : ", ") + secondsText(o.playerMoves[m]);
        json += "], \"decisions\": " + std::to_string(o.decisions);
        json += ", \"decisionMedianMs\": " + fixed(o.medianMilliseconds, 3);
        json += ", \"decisionMaxMs\": " + fixed(o.maxMilliseconds, 3) + "}";
    }
    // An empty list closes at once as "[]"; otherwise the bracket gets its own line.
    return json + (outcomes.empty() ? "]\n" : "\n]\n");
}

} // namespace verda
