/*
 * Keeps the stack of plies in flat arrays that are reused as the search goes down and up. A push
 * copies the current ply's entries into the next block and its links to the end of the record
 * list; a write then changes only that copy, and a pop uncovers the ply below untouched. Room must
 * be reserved before a ply is cleared, pushed or followed into, since none of these grow the entry
 * arrays.
 */
#include "world/ai/ModelPlies.h"

#include "world/ai/LevelFacts.h"
#include "world/ai/MoveChange.h"

#include <algorithm>

namespace verda {

ModelPlies::ModelPlies(const EntryLayout& layout) : planets(layout.planets), races(layout.races), stride(layout.stride) {}

void ModelPlies::reserve(std::size_t count)
{
    if (room >= count)
        return;
    room = count;
    starts.reserve(count);
    // Ply k starts at k × stride whatever the count, so growing keeps the plies in use, but it may
    // move the arrays: a Block taken earlier is no longer valid.
    sizes.resize(count * stride, SimEntry{}.size);
    avails.resize(count * stride, SimEntry{}.avail);
    linkCounts.resize(count * stride, SimEntry{}.links);
    presentRaces.resize(count * races, 0);
}

void ModelPlies::clear()
{
    currentPly = 0;
    const Block snapshot = block(0);
    std::fill_n(snapshot.size, stride, SimEntry{}.size);
    std::fill_n(snapshot.avail, stride, SimEntry{}.avail);
    std::fill_n(snapshot.links, stride, SimEntry{}.links);
    records.clear();
    starts.assign(1, 0);
}

void ModelPlies::push()
{
    const std::size_t from = currentPly * stride;
    ++currentPly;
    const std::size_t to = currentPly * stride;
    std::copy_n(sizes.data() + from, stride, sizes.data() + to);
    std::copy_n(avails.data() + from, stride, avails.data() + to);
    std::copy_n(linkCounts.data() + from, stride, linkCounts.data() + to);
    const std::size_t copyFrom = starts.back();
    const std::size_t copyEnd = records.size();
    starts.push_back(copyEnd);
    // With 3 links at ply 0, ply 1 starts at 3 and the list grows to 6. The pointers are taken
    // after the resize, which may move the records.
    records.resize(copyEnd + (copyEnd - copyFrom));
    std::copy_n(records.data() + copyFrom, copyEnd - copyFrom, records.data() + copyEnd);
}

void ModelPlies::pop()
{
    if (currentPly == 0)
        return;
    --currentPly;
    // The last start still belongs to the dropped ply here, so the records are cut before it is
    // popped.
    records.resize(starts.back());
    starts.pop_back();
}

void ModelPlies::follow(const ModelPlies& source)
{
    currentPly = 0;
    const std::size_t first = source.currentPly * stride;
    std::copy_n(source.sizes.data() + first, stride, sizes.data());
    std::copy_n(source.avails.data() + first, stride, avails.data());
    std::copy_n(source.linkCounts.data() + first, stride, linkCounts.data());
    // The source must be another stack, as assign may not read from the vector it fills.
    records.assign(source.records.data() + source.starts.back(), source.records.data() + source.records.size());
    starts.assign(1, 0);
}

void ModelPlies::setEntry(std::size_t i, const SimEntry& value)
{
    const std::size_t at = currentPly * stride + i;
    sizes[at] = value.size;
    avails[at] = value.avail;
    linkCounts[at] = value.links;
}

void ModelPlies::write(const MoveChange& change)
{
    const Block b = block(currentPly);
    for (int k = 0; k < change.count; ++k) {
        const std::size_t i = change.at[k];
        b.size[i] = change.value[k].size;
        b.avail[i] = change.value[k].avail;
        b.links[i] = change.value[k].links;
    }
    // The new link goes to the tail, so the index of the one to remove still holds.
    if (change.adds)
        addLink(change.added);
    if (change.removes)
        removeLink(change.removed);
}

bool ModelPlies::present(std::size_t r) const
{
    // Plies above 0 keep a table that each model step refreshes; ply 0 is looked at
    // directly, since it is what the snapshot (or a test) wrote.
    if (currentPly > 0)
        return presentRaces[currentPly * races + r] != 0;
    const float* size = block(0).size;
    for (std::size_t p = 0; p < planets; ++p)
        if (size[p * races + r] > 0.0f)
            return true;
    return false;
}

} // namespace verda
