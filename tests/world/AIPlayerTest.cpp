#include "PlainSearch.h"
#include "PlayedLevelFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace verda {
namespace {

// Three roomy planets in a row, 3 units apart, and two races of equal strength.
class AIPlayerTest : public AIFixture {
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        ours = addRace();
        theirs = addRace();
        a = addPlanet({0, 0}, 1.0f);
        b = addPlanet({3, 0}, 1.0f);
        c = addPlanet({6, 0}, 1.0f);
    }

    Race* ours = nullptr;
    Race* theirs = nullptr;
    Planet* a = nullptr;
    Planet* b = nullptr;
    Planet* c = nullptr;
};

bool offers(const std::vector<Move>& moves, int kind, int from, int to)
{
    for (const Move& m : moves)
        if (m.kind == kind && m.from == from && m.to == to)
            return true;
    return false;
}

int countKind(const std::vector<Move>& moves, int kind)
{
    int count = 0;
    for (const Move& m : moves)
        count += m.kind == kind ? 1 : 0;
    return count;
}

TEST_F(AIPlayerTest, WaitsWhileNoOtherRaceHasTrees)
{
    plant(ours, a, 10.0f);
    buildReachTables();
    auto p = player(0);
    p->snapshot();
    std::vector<Move> moves;
    p->generateMoves(0, moves);
    ASSERT_GT(moves.size(), 1u) << "links were possible";
    EXPECT_EQ(p->decide(3), Move{});
}

struct ProductionCase {
    const char* name;
    float avail;
    int links;          // links from planet a, to b and then c
    float keptShare;    // of the production g that a keeps
    float sentShare;    // of g that each linked planet receives
};

// One model step: a tree makes (ln(avail × 0.8 + 1) + 1) × dt × grow × rich and splits it
// evenly between itself and each of its links.
TEST_F(AIPlayerTest, ModelStepSplitsProductionBetweenTheTreeAndItsLinks)
{
    const ProductionCase cases[] = {
        {"lone tree with nothing to spend", 0.0f, 0, 1.0f, 0.0f},
        {"lone tree with wood", 2.0f, 0, 1.0f, 0.0f},
        {"one link", 2.0f, 1, 0.5f, 0.5f},
        {"two links keep a third", 2.0f, 2, 1.0f / 3, 1.0f / 3},
    };
    buildReachTables();
    for (const ProductionCase& k : cases) {
        auto p = player(0);
        p->snapshot();
        p->setEntry(0, 0, SimEntry{k.avail, k.avail, k.links});
        const int targets[] = {1, 2};
        std::vector<LinkRecord> links;
        for (int i = 0; i < k.links; ++i) {
            p->setEntry(targets[i], 0, SimEntry{0.0f, -1.0f, 0}); // a tree that makes nothing itself
            links.push_back({0, 0, targets[i], 0.5f, true});
        }
        p->setLinks(links);
        p->simulate(0.5f);
        const float g = (std::log(k.avail * 0.8f + 1.0f) + 1.0f) * 0.5f;
        EXPECT_NEAR(p->entry(0, 0).size, k.avail + g * k.keptShare, 1e-5f) << k.name;
        for (int i = 0; i < k.links; ++i)
            EXPECT_NEAR(p->entry(targets[i], 0).size, g * k.sentShare, 1e-5f) << k.name;
        // What a tree may spend next is its size less what its links cost.
        EXPECT_NEAR(p->entry(0, 0).avail, std::max(0.0f, p->entry(0, 0).size - 0.5f * k.links), 1e-5f) << k.name;
    }
}

// The lone tree of the game's own example: rich 1, grow 1, after one step of 0.5.
TEST_F(AIPlayerTest, LoneSeedlingGrowsByHalfInOneModelStep)
{
    buildReachTables();
    auto p = player(0);
    p->snapshot();
    p->setEntry(1, 0, SimEntry{0.0f, 0.0f, 0});
    p->simulate(0.5f);
    EXPECT_FLOAT_EQ(p->entry(1, 0).size, 0.5f);
}

// What the last ply must come to: every move of race r made with a full model step, then
// valued as the answer of each race still present.
float valueByFullSteps(AIPlayer& p, int r)
{
    std::vector<Move> moves;
    p.generateMoves(r, moves);
    float best = AIPlayer::Lost;
    for (const Move& move : moves) {
        p.apply(r, move);
        bool answered = false;
        for (int i = 0; i < p.raceCount(); ++i) {
            if (i == r || !p.presentInModel(i))
                continue;
            answered = true;
            best = std::max(best, -p.evaluate(i));
        }
        if (!answered)
            best = std::max(best, p.presentInModel(r) ? -AIPlayer::Lost : AIPlayer::Lost);
        p.undo();
    }
    return best;
}

// The last ply works a move out from the step that waiting leads to; it must agree to the
// last bit with the full model step, also about a tree of size exactly 0, which stands on its
// planet and yet is not present.
TEST_F(AIPlayerTest, LastPlyAgreesWithTheFullModelStep)
{
    const SimEntry none{};
    const struct {
        const char* what;
        SimEntry theirsNext, theirsBeyond; // on the planet next to ours, where our links land, and beyond
    } cases[] = {
        {"a tree of size exactly 0, making nothing", none, {0.0f, -1.0f, 0}},
        {"a tree of size exactly 0, about to grow", none, {0.0f, 0.0f, 0}},
        {"a tree of size exactly 0 where our links land", {0.0f, -1.0f, 0}, none},
        {"a tree of size exactly 0 where our links land, and one beyond", {0.0f, -1.0f, 0}, {4.0f, 4.0f, 0}},
        {"trees of some size", {4.0f, 4.0f, 0}, {4.0f, 4.0f, 0}},
    };
    for (const auto& k : cases) {
        simulation.clearLevel();
        ours = addRace();
        theirs = addRace();
        a = addPlanet({0, 0}, 1.0f);
        b = addPlanet({3, 0}, 1.0f);
        c = addPlanet({6, 0}, 1.0f);
        plant(ours, a, 10.0f);
        plant(theirs, b, 5.0f);
        plant(theirs, c, 5.0f);
        buildReachTables();
        auto p = player(0);
        p->snapshot();
        p->setEntry(1, 1, k.theirsNext);
        p->setEntry(2, 1, k.theirsBeyond);
        const float expected = valueByFullSteps(*p, 0);
        EXPECT_EQ(p->search(AIPlayer::Lost, 0, 1, -AIPlayer::Lost), expected) << k.what;
    }
}

// After a model step a tree's wood to spend is its size less its links' lengths, and never
// below 0: a tree with more link than wood still produces from nothing, as a tree does.
TEST_F(AIPlayerTest, ModelLinkPaymentStopsAtNothing)
{
    Tree* home = plant(ours, a, 10.0f);
    plant(theirs, c, 4.0f);
    Link* link = connect(home, b);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->state, LinkConnected);
    buildReachTables();
    for (const float size : {link->length + 1.0f, link->length * 0.5f}) {
        auto p = player(0);
        p->snapshot();
        // Sharing alone acts on planet a: no inflow there and nothing to produce from.
        p->setEntry(0, 0, SimEntry{size, -1.0f, 1});
        p->simulate(0.5f);
        const SimEntry after = p->entry(0, 0);
        EXPECT_FLOAT_EQ(after.size, size) << size;
        EXPECT_NEAR(after.avail, std::max(0.0f, size - link->length), 1e-5f) << size;
    }
}

struct CrowdCase {
    float strengthA, strengthB;
    float sizeA, sizeB;
    float expectedA, expectedB;
};

// A crowded planet in the model gives up its overflow in proportion to each race's
// weakness, as the game's planets do.
TEST_F(AIPlayerTest, CrowdedModelPlanetSharesItsCapacity)
{
    const CrowdCase cases[] = {
        {1, 1, 20, 10, 17.5f, 7.5f},
        {2, 1, 20, 10, 20 - 5.0f / 3, 10 - 10.0f / 3},
        {1, 1, 15, 10, 15, 10},
        {1, 100, 24, 2, 24 - 1 / 1.01f, 2 - 0.01f / 1.01f},
    };
    for (const CrowdCase& k : cases) {
        simulation.clearLevel();
        addRace(k.strengthA);
        addRace(k.strengthB);
        addPlanet({0, 0}, 0.5f);
        buildReachTables();
        auto p = player(0);
        p->snapshot();
        // No wood to spend: the trees make nothing, only the sharing acts.
        p->setEntry(0, 0, SimEntry{k.sizeA, -1.0f, 0});
        p->setEntry(0, 1, SimEntry{k.sizeB, -1.0f, 0});
        p->simulate(0.5f);
        EXPECT_NEAR(p->entry(0, 0).size, k.expectedA, 1e-4f) << k.sizeA << " " << k.sizeB;
        EXPECT_NEAR(p->entry(0, 1).size, k.expectedB, 1e-4f) << k.sizeA << " " << k.sizeB;
    }
}

// A crowded planet shares in rounds until its trees fit, and the model's rounds must end
// where the plain step's do to the last bit: also when the excess left is too small to move
// any tree by a rounding step (the rounds would take nothing until the last), and when trees
// are pushed out one round after another.
TEST_F(AIPlayerTest, CrowdedModelPlanetSharesAsThePlainStepToTheLastBit)
{
    const struct {
        const char* what;
        float radius;
        float sizes[3];
    } cases[] = {
        {"an excess below every tree's rounding step after one round", 0.95f, {47.7165794f, 26.4898911f, 16.1185131f}},
        {"two trees pushed out in two rounds", 0.35f, {14.3067513f, 0.52510941f, 2.04729319f}},
    };
    for (const auto& k : cases) {
        simulation.clearLevel();
        addRace();
        addRace(1.5f);
        addRace();
        addPlanet({0, 0}, k.radius);
        buildReachTables();
        auto p = player(0);
        p->snapshot();
        PlainSearch plain(0);
        for (int r = 0; r < 3; ++r) {
            // No wood to spend: the trees make nothing, only the sharing acts.
            p->setEntry(0, r, SimEntry{k.sizes[r], -1.0f, 0});
            plain.root.size[static_cast<std::size_t>(r)] = k.sizes[r];
        }
        p->simulate(0.5f);
        const PlainSearch::Position shared = plain.after(plain.root, 0, Move{});
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(floatBits(p->entry(0, r).size), floatBits(shared.size[static_cast<std::size_t>(r)]))
                << k.what << ", race " << r;
    }
}

// A model ply keeps the production and the sharing it last worked out and takes them again
// for entries and planets whose inputs are the same. One player steps a run of positions,
// each differing from the one before in a single input, and must come out bit for bit as a
// fresh player does.
TEST_F(AIPlayerTest, ModelStepReworksWhateverChangedSinceTheLastPosition)
{
    // Planet a crowded by all three races, b held by race 0 alone, c empty; race 0's tree on
    // a links to b.
    struct Position {
        const char* what;
        SimEntry onA[3];
        SimEntry onB;
        float dt;
    };
    const Position positions[] = {
        {"the first", {{60, 6, 1}, {30, 3, 0}, {20, 2, 0}}, {5, 5, 0}, 0.5f},
        {"the same again", {{60, 6, 1}, {30, 3, 0}, {20, 2, 0}}, {5, 5, 0}, 0.5f},
        {"one more link, the same wood", {{60, 6, 2}, {30, 3, 0}, {20, 2, 0}}, {5, 5, 0}, 0.5f},
        {"other wood, the same sizes", {{60, 6, 2}, {30, 4, 0}, {20, 2, 0}}, {5, 5, 0}, 0.5f},
        {"a longer step", {{60, 6, 2}, {30, 4, 0}, {20, 2, 0}}, {5, 5, 0}, 1.0f},
        {"a tree gone from the crowd", {{60, 6, 2}, {30, 4, 0}, {-1, -1, 0}}, {5, 5, 0}, 1.0f},
        {"back, with more size", {{60, 6, 2}, {30, 4, 0}, {25, 2, 0}}, {5, 5, 0}, 1.0f},
        {"more wood arriving on the crowd from b", {{60, 6, 2}, {30, 4, 0}, {25, 2, 0}}, {5, 9, 1}, 1.0f},
    };
    plant(ours, a, 10.0f);
    buildReachTables();
    const auto setUpPosition = [](AIPlayer& p, const Position& at) {
        p.snapshot();
        for (int r = 0; r < 3; ++r)
            p.setEntry(0, r, at.onA[r]);
        p.setEntry(1, 0, at.onB);
        std::vector<LinkRecord> links;
        for (int l = 0; l < at.onA[0].links; ++l)
            links.push_back({0, 0, 1, 1.0f + static_cast<float>(l), true});
        for (int l = 0; l < at.onB.links; ++l)
            links.push_back({0, 1, 0, 1.0f, true});
        p.setLinks(links);
    };
    addRace();
    auto kept = player(0);
    for (const Position& at : positions) {
        setUpPosition(*kept, at);
        kept->simulate(at.dt);
        auto fresh = player(0);
        setUpPosition(*fresh, at);
        fresh->simulate(at.dt);
        for (int p = 0; p < 3; ++p) {
            for (int r = 0; r < 3; ++r) {
                EXPECT_EQ(floatBits(kept->entry(p, r).size), floatBits(fresh->entry(p, r).size)) << at.what << ": planet " << p << " race " << r;
                EXPECT_EQ(floatBits(kept->entry(p, r).avail), floatBits(fresh->entry(p, r).avail)) << at.what << ": planet " << p << " race " << r;
            }
        }
    }
}

TEST_F(AIPlayerTest, SnapshotCopiesTreesAndTheirLinks)
{
    Tree* home = plant(ours, a, 10.0f);
    const Tree* rival = plant(theirs, c, 4.0f);
    Link* connected = connect(home, b);
    ASSERT_NE(connected, nullptr);
    connected->connectedSteps = 201;
    ASSERT_TRUE(home->startLink(c));
    home->size = home->measure();
    buildReachTables();

    auto p = player(1);
    p->snapshot();
    EXPECT_FLOAT_EQ(p->entry(0, 0).size, home->size);
    EXPECT_FLOAT_EQ(p->entry(0, 0).avail, home->woodSize);
    EXPECT_EQ(p->entry(0, 0).links, 2);
    EXPECT_FLOAT_EQ(p->entry(2, 1).size, rival->size);
    EXPECT_LT(p->entry(0, 1).size, 0.0f);
    // The tree the connected link planted on b is in the snapshot too.
    EXPECT_GE(p->entry(1, 0).size, 0.0f);
    const std::vector<LinkRecord> copied = p->links();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].to, 1);
    EXPECT_FLOAT_EQ(copied[0].length, connected->length);
    EXPECT_TRUE(copied[0].mature);
    EXPECT_EQ(copied[1].to, 2);
    EXPECT_FLOAT_EQ(copied[1].length, 0.0f) << "a growing link costs the model nothing";
    EXPECT_FALSE(copied[1].mature);
    EXPECT_TRUE(p->hadTrees(0));
    EXPECT_TRUE(p->hadTrees(1));
}

// A growing link keeps its planet from offering links until it has arrived or gone; a
// connected link may be withdrawn only once it has carried wood for a while.
TEST_F(AIPlayerTest, GrowingLinkBlocksLinksFromItsPlanet)
{
    Tree* home = plant(ours, a, 10.0f);
    plant(ours, c, 10.0f);
    plant(theirs, b, 4.0f);
    buildReachTables();
    auto p = player(0);
    p->snapshot();
    std::vector<Move> moves;
    p->generateMoves(0, moves);
    EXPECT_TRUE(offers(moves, MoveLink, 0, 1));
    EXPECT_TRUE(offers(moves, MoveLink, 2, 1));

    ASSERT_TRUE(home->startLink(b));
    p->snapshot();
    p->generateMoves(0, moves);
    EXPECT_FALSE(offers(moves, MoveLink, 0, 1));
    EXPECT_FALSE(offers(moves, MoveLink, 0, 2));
    EXPECT_TRUE(offers(moves, MoveLink, 2, 1)) << "other planets still link";
    EXPECT_EQ(countKind(moves, MoveWithdraw), 0);

    Link* link = home->outgoing.back();
    while (link->state == LinkGrowing)
        link->grow(0.015f);
    for (int steps : {200, 201}) {
        link->connectedSteps = steps;
        p->snapshot();
        p->generateMoves(0, moves);
        EXPECT_TRUE(offers(moves, MoveLink, 0, 2)) << "the link has arrived";
        EXPECT_FALSE(offers(moves, MoveLink, 0, 1)) << "a and b are linked already";
        EXPECT_EQ(offers(moves, MoveWithdraw, 0, 1), steps > 200) << steps;
    }
}

struct OfferCase {
    const char* name;
    float avail;
    float abandoned; // length of a link from a to b the race gave up, or 0 for none
    bool offered;
};

// A link is offered only when the tree can pay for it and no link at least that long was
// given up between the same planets.
TEST_F(AIPlayerTest, LinkMovesNeedWoodAndNoLongerAbandonedAttempt)
{
    plant(ours, a, 10.0f);
    buildReachTables();
    ASSERT_FLOAT_EQ(a->reach.at(0).distance, 3.0f);
    const OfferCase cases[] = {
        {"more than the distance", 3.5f, 0.0f, true},
        {"exactly the distance", 3.0f, 0.0f, false},
        {"less than the distance", 2.0f, 0.0f, false},
        {"gave up a shorter one", 3.5f, 3.2f, true},
        {"gave up one as long", 3.5f, 3.5f, false},
        {"gave up a longer one", 3.5f, 4.0f, false},
    };
    for (const OfferCase& k : cases) {
        a->abandoned.clear();
        b->abandoned.clear();
        if (k.abandoned > 0.0f)
            a->recordAbandoned(k.abandoned, ours, b);
        auto p = player(0);
        p->snapshot();
        SimEntry home = p->entry(0, 0);
        home.avail = k.avail;
        p->setEntry(0, 0, home);
        std::vector<Move> moves;
        p->generateMoves(0, moves);
        EXPECT_EQ(offers(moves, MoveLink, 0, 1), k.offered) << k.name;
        EXPECT_EQ(moves.front(), Move{}) << "wait always comes first";
    }
}

// The model is a stack: a move pushes a ply that undo drops again, leaving ply 0 as
// the snapshot made it.
TEST_F(AIPlayerTest, ApplyAndUndoLeaveTheSnapshotAsItWas)
{
    Tree* home = plant(ours, a, 10.0f);
    plant(theirs, c, 4.0f);
    Link* link = connect(home, c);
    ASSERT_NE(link, nullptr);
    link->connectedSteps = 500;
    home->size = home->measure();
    buildReachTables();
    auto p = player(0);
    p->snapshot();
    const ModelState before = state(*p);

    std::vector<Move> moves;
    p->generateMoves(0, moves);
    ASSERT_TRUE(offers(moves, MoveLink, 0, 1));
    ASSERT_TRUE(offers(moves, MoveWithdraw, 0, 2));
    const Move toB = moves[2];
    ASSERT_EQ(toB.kind, MoveLink);
    const Move withdraw = moves[1];
    ASSERT_EQ(withdraw.kind, MoveWithdraw);

    p->apply(0, toB);
    EXPECT_EQ(p->ply(), 1u);
    EXPECT_GT(p->entry(1, 0).size, 0.0f) << "the race is on b at once and grows there";
    EXPECT_EQ(p->entry(0, 0).links, 2);
    p->generateMoves(0, moves);
    EXPECT_FALSE(offers(moves, MoveLink, 0, 1));
    p->apply(0, withdraw);
    EXPECT_EQ(p->entry(0, 0).links, 1);
    ASSERT_EQ(p->links().size(), 1u);
    EXPECT_EQ(p->links().back().to, 1) << "the withdrawn link was replaced by the last";
    p->undo();
    p->undo();
    EXPECT_EQ(state(*p), before);
}

// A race whose trees are gone in the model is lost; a move that leaves nobody to answer
// has won the model for the race that made it.
TEST_F(AIPlayerTest, LastTreeGoneScoresAsLossOrWin)
{
    // A planet too small for two: our strong tree squeezes their weak one out in one step.
    simulation.clearLevel();
    ours = addRace(100.0f);
    theirs = addRace(0.1f);
    a = addPlanet({0, 0}, 0.1f); // capacity 1
    b = addPlanet({0.5f, 0}, 0.1f);
    buildReachTables();
    auto p = player(0);
    p->snapshot();
    p->setEntry(0, 0, SimEntry{0.9f, 0.9f, 0});
    p->setEntry(0, 1, SimEntry{0.2f, 0.2f, 0});
    EXPECT_FLOAT_EQ(p->search(AIPlayer::Lost, 0, 2, -AIPlayer::Lost), -AIPlayer::Lost)
        << "every move of ours leaves them nothing";
    p->apply(0, Move{});
    EXPECT_FALSE(p->presentInModel(1));
    EXPECT_FLOAT_EQ(p->search(AIPlayer::Lost, 1, 2, -AIPlayer::Lost), AIPlayer::Lost);
    p->undo();
    // At the top, their loss in the step after our move makes any move a win for us.
    EXPECT_EQ(p->decide(3), Move{}) << "the first of equally winning moves";
}

// The root values of the player's moves, searched with a full window.
std::vector<float> topValues(AIPlayer& p, std::vector<Move>& moves, int depth)
{
    p.generateMoves(p.race(), moves);
    std::vector<float> values;
    for (const Move& m : moves) {
        p.apply(p.race(), m);
        float best = AIPlayer::Lost;
        for (int i = 0; i < p.raceCount(); ++i)
            if (i != p.race() && p.hadTrees(i))
                best = std::max(best, -p.search(AIPlayer::Lost, i, depth - 1, -AIPlayer::Lost));
        values.push_back(best);
        p.undo();
    }
    return values;
}

// The index of the first move of highest value, as the decision takes it.
std::size_t bestOf(const std::vector<float>& values)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < values.size(); ++k)
        if (values[k] > values[best])
            best = k;
    return best;
}

// A search has 2000 ms of the search clock: once they are spent, the rest of the moves are
// valued one ply deep. The game clock plays no part in it.
TEST_F(AIPlayerTest, SpentSearchBudgetValuesTheRemainingMovesOnePlyDeep)
{
    plant(ours, a, 5.0f);
    plant(theirs, c, 2.0f);
    buildReachTables();
    auto reference = player(0);
    reference->snapshot();
    std::vector<Move> moves;
    const std::vector<float> deep = topValues(*reference, moves, 3);
    std::vector<float> shallow = topValues(*reference, moves, 1);
    // The first move is still searched in full; the budget is looked at after each move.
    std::vector<float> cut = shallow;
    cut[0] = deep[0];
    ASSERT_FALSE(moves[bestOf(deep)] == moves[bestOf(cut)]) << "the position tells the depths apart";

    const struct {
        const char* what;
        uint32_t searchStep; // the search clock moves this far at each reading
        uint32_t gameStep;   // and the game clock this far
        bool spent;
    } cases[] = {
        {"both clocks still", 0, 0, false},
        {"exactly the budget at each look", 2000, 0, false},
        {"past the budget at the first look", 2001, 0, true},
        {"only the game clock running", 0, 5000, false},
    };
    for (const auto& k : cases) {
        auto p = player(0);
        p->snapshot();
        searchTime = 0;
        clocks.search = [this, &k] { return searchTime += k.searchStep, searchTime - k.searchStep; };
        clocks.game = [this, &k] { return now += k.gameStep; };
        const Move chosen = p->decide(3);
        EXPECT_EQ(chosen, moves[k.spent ? bestOf(cut) : bestOf(deep)]) << k.what;
    }
}

// The decision is the move of highest value; a move from a planet the race acted from
// lately counts 0.1 × |value| less.
TEST_F(AIPlayerTest, DecisionIsTheBestMoveAfterTheRepeatPenalty)
{
    plant(ours, a, 20.0f);
    plant(theirs, c, 20.0f);
    buildReachTables();
    for (float penalty : {1.0f, 1.05f, 1.1f}) {
        auto p = player(0, 2);
        p->snapshot();
        p->cell(0, 0).penalty = penalty;
        std::vector<Move> moves;
        const std::vector<float> values = topValues(*p, moves, 2);
        ASSERT_GT(moves.size(), 2u);
        std::size_t best = 0;
        float bestValue = AIPlayer::Lost;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const float v = moves[k].kind == MoveWait ? values[k]
                                                      : values[k] + (1.0f - penalty) * std::fabs(values[k]);
            if (v > bestValue) {
                bestValue = v;
                best = k;
            }
        }
        EXPECT_EQ(p->decide(2), moves[best]) << penalty;
    }
}

// Two full planets of ours, mirror images of each other, with room between them: the
// moves from one are worth what the moves from the other are, until the race has lately
// acted from one of them.
TEST_F(AIPlayerTest, RepeatPenaltyTurnsTheChoiceToAnotherPlanet)
{
    simulation.clearLevel();
    ours = addRace();
    theirs = addRace();
    Planet* left = addPlanet({-3, 0}, 0.5f);
    Planet* right = addPlanet({3, 0}, 0.5f);
    addPlanet({0, 0}, 1.0f);
    Planet* rival = addPlanet({0, 5}, 0.5f);
    plant(ours, left, 24.9f, {1, 0});
    plant(ours, right, 24.9f, {-1, 0});
    plant(theirs, rival, 10.0f, {0, -1});
    buildReachTables();
    for (int penalised : {left->index, right->index}) {
        auto p = player(0, 2);
        p->snapshot();
        p->cell(penalised, 0).penalty = 1.1f;
        const Move chosen = p->decide(2);
        EXPECT_NE(chosen.kind, MoveWait);
        EXPECT_NE(chosen.from, penalised);
    }
}

// A decision is carried out on one tick and the next snapshot taken on the following one;
// acting from a planet raises its penalty, each wait lowers it again with game time.
TEST_F(AIPlayerTest, TicksCarryOutDecisionsAndWearThePenaltyOff)
{
    Tree* home = plant(ours, a, 10.0f);
    plant(theirs, c, 4.0f);
    buildReachTables();
    auto p = player(0);
    EXPECT_EQ(p->currentStatus(), AIIdle);
    p->tick();
    EXPECT_EQ(p->currentStatus(), AIPending);
    p->tick();
    EXPECT_EQ(p->currentStatus(), AIPending) << "nothing happens until the search is done";

    p->searched({MoveLink, 0, 1, 3.0f, 0}, 0.0);
    now += 20;
    p->tick();
    EXPECT_EQ(p->currentStatus(), AIIdle);
    ASSERT_EQ(home->outgoing.size(), 1u);
    EXPECT_EQ(home->outgoing[0]->target, b);
    EXPECT_FLOAT_EQ(p->cell(0, 0).penalty, 1.1f);

    struct Decay {
        uint32_t elapsed;
        float penalty;
    };
    const Decay waits[] = {{3000, 1.07f}, {2000, 1.05f}, {100000, 1.0f}};
    for (const Decay& w : waits) {
        p->tick(); // takes the next snapshot
        EXPECT_EQ(p->currentStatus(), AIPending);
        p->searched(Move{}, 0.0);
        now += w.elapsed;
        p->tick();
        EXPECT_NEAR(p->cell(0, 0).penalty, w.penalty, 1e-5f) << w.elapsed;
    }

    p->tick();
    p->searched({MoveWithdraw, 0, 1, 0.0f, 0}, 0.0);
    p->tick();
    EXPECT_EQ(home->outgoing[0]->state, LinkWithdrawing);
    EXPECT_FLOAT_EQ(p->cell(0, 0).penalty, 1.1f);
}

// A decision whose tree has gone since the snapshot is dropped without harm.
TEST_F(AIPlayerTest, DecisionForAVanishedTreeIsDropped)
{
    Tree* home = plant(ours, a, 10.0f);
    plant(theirs, c, 4.0f);
    buildReachTables();
    auto p = player(0);
    p->tick();
    delete home;
    ASSERT_EQ(a->trees.size(), 0u);
    const Move stale[] = {{MoveLink, 0, 1, 3.0f, 0}, {MoveWithdraw, 0, 2, 0.0f, 0}, {MoveLink, 7, 99, 1.0f, 0}};
    for (const Move& m : stale) {
        p->searched(m, 0.0);
        p->tick();
        EXPECT_EQ(p->currentStatus(), AIIdle);
        p->tick();
    }
    EXPECT_TRUE(links.empty());
}

} // namespace
} // namespace verda
