/*
 * Tests the ratings of the campaign's levels against six rules on difficulty and prints the
 * outcome. checkCurve first makes sure it has the whole campaign in order, then collects for each
 * rule the levels that break it; formatCurveCheck turns those rules into lines of text. Some rules
 * compare margins, where larger is easier, and others ladder steps, where larger is harder.
 */
#include "CurveCheck.h"

#include "SimReport.h"

namespace verda {

namespace {

constexpr int CampaignLevels = 50;
constexpr int Stretch = 10;

// How hard a level is, in ladder steps: its step, an unrated level one past the last.
int hardness(const LevelRating& rating)
{
    return rating.rated() ? rating.step : RatingSteps;
}

std::string marginOf(const LevelRating& rating)
{
    return rating.rated() ? shareText(rating.margin()) : std::string("unrated");
}

std::string fault(int level, const LevelRating& rating)
{
    return "level " + std::to_string(level) + ": " + marginOf(rating);
}

} // namespace

std::vector<CurveRule> checkCurve(const std::vector<LevelRating>& ratings)
{
    if (ratings.size() != CampaignLevels)
        return {};
    // From here on an index is also a level number, so each rating must carry its own index as its
    // name.
    for (int level = 0; level < CampaignLevels; ++level)
        if (ratings[level].level != std::to_string(level) || !ratings[level].readable())
            return {};
    // An unrated level counts as -1, which fails the lower limits of the tutorial, first and last
    // rules without asking for its margin.
    const auto margin = [&](int level) { return ratings[level].rated() ? ratings[level].margin() : -1.0; };

    CurveRule tutorial{"the tutorial (level 0) has a margin of at least 0.5", {}};
    if (margin(0) < 0.5)
        tutorial.faults.push_back(fault(0, ratings[0]));

    CurveRule first{"each of the first ten levels has a margin of at least 0.3", {}};
    for (int level = 0; level < Stretch; ++level)
        if (margin(level) < 0.3)
            first.faults.push_back(fault(level, ratings[level]));

    CurveRule last{"each of the last ten levels has a margin of at most 0.1 and above 0", {}};
    // Levels 40 to 49. A margin of exactly 0.1 passes, while 0 fails although such a level is
    // rated.
    for (int level = CampaignLevels - Stretch; level < CampaignLevels; ++level)
        if (margin(level) > 0.1 || margin(level) <= 0.0)
            last.faults.push_back(fault(level, ratings[level]));

    CurveRule cliffs{"no level is more than two ladder steps harder than both its neighbours", {}};
    for (int level = 0; level < CampaignLevels; ++level) {
        // Stays true only if the level stands out from every neighbour it has; levels 0 and 49
        // have just one. Steps 3, 6, 3 make a cliff; 3, 6, 4 don't, as 6 - 4 is not above 2.
        bool cliff = true;
        for (int neighbour : {level - 1, level + 1})
            if (neighbour >= 0 && neighbour < CampaignLevels)
                cliff = cliff && hardness(ratings[level]) - hardness(ratings[neighbour]) > 2;
        if (cliff)
            cliffs.faults.push_back(fault(level, ratings[level]));
    }

    CurveRule rising{"the last of any ten levels in a row is harder than the first", {}};
    // Slides from levels 0-9 to 40-49. Equal hardness at both ends is a fault too.
    for (int level = 0; level + Stretch - 1 < CampaignLevels; ++level) {
        const int end = level + Stretch - 1;
        if (hardness(ratings[end]) <= hardness(ratings[level]))
            rising.faults.push_back("levels " + std::to_string(level) + "-" + std::to_string(end) + ": " +
                                    marginOf(ratings[level]) + " to " + marginOf(ratings[end]));
    }

    CurveRule proof{"every level is won as written (handicap 0, the game's own seed)", {}};
    for (int level = 0; level < CampaignLevels; ++level)
        if (!ratings[level].proven())
            proof.faults.push_back("level " + std::to_string(level));

    // formatCurveCheck prints the rules in this order.
    return {tutorial, first, last, cliffs, rising, proof};
}

std::string formatCurveCheck(const std::vector<CurveRule>& rules)
{
    std::string text;
    for (const CurveRule& rule : rules) {
        text += "curve: " + rule.rule + ": ";
        if (rule.holds()) {
            text += "holds\n";
            continue;
        }
        text += "fails (";
        for (std::size_t i = 0; i < rule.faults.size(); ++i)
            text += (i == 0 ? "" : ", ") + rule.faults[i];
        text += ")\n";
    }
    return text;
}

} // namespace verda
