#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace verda {

struct EntryLayout;
struct MoveChange;

// One race on one planet in the model: its tree's size (negative = no tree), the wood it can
// still spend on links, and its link count.
struct SimEntry {
    float size = -1.0f;
    float avail = -1.0f;
    int32_t links = 0;
};

// A link in the model.
struct LinkRecord {
    int32_t race;
    int32_t from;
    int32_t to;
    float length;
    bool mature; // may be withdrawn
};

// The computer's model of the game as a stack of plies: ply 0 is the snapshot, ply k the model
// after k moves. A ply's entries are a block of stride values in each of three arrays (entry
// p × races + r); its links are a copy at the tail of the list of link records, so that
// undoing a move is a truncation. Each ply above 0 also keeps which races have a tree of
// positive size in it.
class ModelPlies {
public:
    // One ply's entries, struct-of-arrays: Block to change them, ConstBlock to read them.
    template <typename Float, typename Int>
    struct Entries {
        Float* size;
        Float* avail;
        Int* links;
        SimEntry operator[](std::size_t i) const { return {size[i], avail[i], links[i]}; }
    };
    using Block = Entries<float, int32_t>;
    using ConstBlock = Entries<const float, const int32_t>;
    // The links of a ply, counted from its first (until the list of links changes).
    struct Links {
        const LinkRecord* first;
        std::size_t count;
        std::size_t size() const { return count; }
        const LinkRecord& operator[](std::size_t k) const { return first[k]; }
        const LinkRecord* begin() const { return first; }
        const LinkRecord* end() const { return first + count; }
    };

    explicit ModelPlies(const EntryLayout& layout);

    // The current ply, the top of the stack.
    std::size_t ply() const { return currentPly; }
    // Makes room for plies 0 .. count - 1.
    void reserve(std::size_t count);
    // Ply 0 with no trees and no links, for a snapshot to fill in.
    void clear();
    // Pushes a copy of the current ply's entries and links as the next ply.
    void push();
    // Drops the current ply; ply 0 stays.
    void pop();
    // Makes ply 0 a copy of another stack's current ply (of the same level).
    void follow(const ModelPlies& source);

    // A ply's entries.
    Block block(std::size_t ply)
    {
        return {sizes.data() + ply * stride, avails.data() + ply * stride, linkCounts.data() + ply * stride};
    }
    ConstBlock block(std::size_t ply) const
    {
        return {sizes.data() + ply * stride, avails.data() + ply * stride, linkCounts.data() + ply * stride};
    }
    // The entries of the current ply; entry i of it.
    ConstBlock top() const { return block(currentPly); }
    SimEntry entry(std::size_t i) const { return top()[i]; }
    void setEntry(std::size_t i, const SimEntry& value);

    // The links of the current ply, and the same changed.
    Links links() const { return {records.data() + starts.back(), records.size() - starts.back()}; }
    void addLink(const LinkRecord& record) { records.push_back(record); }
    // Removes link k; the last link takes its place.
    void removeLink(std::size_t k)
    {
        records[starts.back() + k] = records.back();
        records.pop_back();
    }
    // Every ply's links, the snapshot's first, and where each ply's begin in that list.
    const std::vector<LinkRecord>& linksOfEveryPly() const { return records; }
    const std::vector<std::size_t>& linkStarts() const { return starts; }
    // Writes a move's change of entries and links into the current ply.
    void write(const MoveChange& change);

    // Race r has a tree of positive size at the current ply.
    bool present(std::size_t r) const;
    // The table of a ply above 0 that its step fills in: per race, a tree of positive size.
    char* presence(std::size_t ply) { return presentRaces.data() + ply * races; }

private:
    std::size_t planets;
    std::size_t races;
    std::size_t stride;
    std::size_t currentPly = 0;
    std::size_t room = 0; // plies with storage
    // Every ply's entries, stride values per ply; plies above the current one are free room.
    std::vector<float> sizes;
    std::vector<float> avails;
    std::vector<int32_t> linkCounts;
    std::vector<char> presentRaces; // races values per ply
    // Every ply's links: ply k's are the tail of the list from starts[k].
    std::vector<LinkRecord> records;
    std::vector<std::size_t> starts{0};
};

} // namespace verda
