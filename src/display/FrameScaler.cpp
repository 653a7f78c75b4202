/*
 * Resamples a frame to the window's size in two passes: taps() works out which two inputs each
 * output pixel blends, then scaleRows() widens frame rows and blends them in pairs. scale()
 * refreshes the tables and buffers when sizes change, stores the frame's pointer and sizes in
 * members, and only then runs scaleRows(), alone or split with Helper. During a split both threads
 * only read those members, while each writes its own Share and its own window rows.
 */
#include "display/FrameScaler.h"

#include "display/FrameUnderlay.h"
#include "display/RowFilters.h"
#include "platform/ThreadTimes.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace verda {

namespace {

// Makes `pair` hold the widened rows `lower` and `upper` of a picture, widening only what it
// does not hold yet: the upper row of one output row is often the lower of the next.
template <typename Pair, typename Widen>
void holdRows(Pair& pair, int lower, int upper, Widen widen)
{
    if (pair.belowRow != lower) {
        // Going from rows 4 and 5 to rows 5 and 6, the swap makes 5 the lower row without widening
        // it again, and 6 then overwrites the buffer that held 4.
        if (pair.aboveRow == lower) {
            std::swap(pair.below, pair.above);
            std::swap(pair.belowRow, pair.aboveRow);
        } else {
            widen(lower, pair.below);
            pair.belowRow = lower;
        }
    }
    if (pair.aboveRow != upper) {
        widen(upper, pair.above);
        pair.aboveRow = upper;
    }
}

} // namespace

// Enlarging 2 pixels to 4 gives positions 0, 0.25, 0.75 and 1, so first is 0 throughout and the
// weights are 0, 32, 96 and 128. Reducing 4 to 2 gives positions 0.5 and 2.5, so each output
// averages its own pair with weight 64.
std::vector<FrameScaler::Tap> FrameScaler::taps(int from, int to)
{
    std::vector<Tap> result(static_cast<std::size_t>(std::max(to, 0)));
    if (from < 2)
        return result; // one pixel: every tap takes it whole
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        // The pixel centre in frame pixels, clamped to the outer pixels' centres.
        const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(from - 1));
        // At the last pixel first steps back by one and the weight becomes 128, which takes that
        // pixel whole through first + 1.
        const int first = std::min(static_cast<int>(at), from - 2);
        const int weight = static_cast<int>(std::lround((at - first) * WeightOne));
        result[static_cast<std::size_t>(i)] = {first, weight};
    }
    return result;
}

// The thread that scales the upper half of a large window while the caller does the lower.
class FrameScaler::Helper {
public:
    Helper()
        : thread([this] { run(); })
    {
    }
    ~Helper()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Takes one job at a time: each start() needs its wait() before the next, or a job not yet
    // picked up would be overwritten. Clearing finished under the same lock keeps wait() from
    // returning on the previous job's result.
    void start(std::function<void()> work)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = std::move(work);
            finished = false;
        }
        wake.notify_one();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return finished; });
    }

private:
    void run()
    {
        nameCurrentThread("verda-present");
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // The condition is checked before sleeping, so a job posted before the thread gets
            // here is not missed.
            wake.wait(lock, [this] { return stopping || job; });
            if (stopping)
                return;
            std::function<void()> work = std::move(job);
            // A moved-from std::function may still hold something, so it is emptied explicitly;
            // otherwise the wait above could wake for a job already taken.
            job = nullptr;
            lock.unlock();
            work();
            lock.lock();
            finished = true;
            done.notify_one();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::function<void()> job;
    bool finished = true;
    bool stopping = false;
    // Declared last so that the mutex, conditions and flags exist before run() starts using them.
    std::thread thread;
};

// Defaulted here, where Helper is complete, as unique_ptr needs that to delete it.
FrameScaler::FrameScaler() = default;
FrameScaler::~FrameScaler() = default;
FrameScaler::FrameScaler(FrameScaler&&) noexcept = default;
FrameScaler& FrameScaler::operator=(FrameScaler&&) noexcept = default;

// The returned row may lie in share.composed, so it holds only until the next call with the same
// share.
const std::uint8_t* FrameScaler::frameRow(int row, Share& share) const
{
    const std::size_t rowBytes = static_cast<std::size_t>(frameWidth) * 4;
    const std::uint8_t* own = frame + static_cast<std::size_t>(row) * rowBytes;
    if (!background.pixels)
        return own;
    const Tap& tap = backgroundRows[static_cast<std::size_t>(row)];
    const std::size_t backgroundRowBytes = static_cast<std::size_t>(background.width) * 4;
    holdRows(share.backgroundRows, tap.first, std::min(tap.first + 1, background.height - 1),
             [&](int from, std::vector<std::uint16_t>& out) {
                 widenRow(background.pixels + static_cast<std::size_t>(from) * backgroundRowBytes, background.width,
                          backgroundColumns.data(), frameWidth, out.data());
             });
    blendRows(share.backgroundRows.below.data(), share.backgroundRows.above.data(), tap.weight,
              share.backgroundRow.data(), frameWidth * 4);
    // layUnder writes into its first argument, so it works on a copy and the caller's frame stays
    // unchanged.
    std::memcpy(share.composed.data(), own, rowBytes);
    layUnder(share.composed.data(), share.backgroundRow.data(), static_cast<std::size_t>(frameWidth));
    return share.composed.data();
}

void FrameScaler::scaleRows(std::uint8_t* window, std::size_t windowStride, int begin, int end, Share& share) const
{
    // The row numbers repeat from frame to frame but the pixels do not, so rows kept from the last
    // call must be forgotten.
    share.frameRows.belowRow = share.frameRows.aboveRow = -1;
    share.backgroundRows.belowRow = share.backgroundRows.aboveRow = -1;
    if (frameWidth == windowWidth && frameHeight == windowHeight) {
        // A frame of the window's size, with its background: each row as it is, turned the
        // right way up.
        for (int y = begin; y < end; ++y)
            std::memcpy(window + static_cast<std::size_t>(windowHeight - 1 - y) * windowStride, frameRow(y, share),
                        static_cast<std::size_t>(windowWidth) * 4);
        return;
    }
    for (int y = begin; y < end; ++y) {
        const Tap& tap = rows[static_cast<std::size_t>(y)];
        holdRows(share.frameRows, tap.first, std::min(tap.first + 1, frameHeight - 1),
                 [&](int row, std::vector<std::uint16_t>& out) {
                     widenRow(frameRow(row, share), frameWidth, columns.data(), windowWidth, out.data());
                 });
        // Flips the picture: with 600 window rows, y = 0 is written to row 599 and y = 599 to row
        // 0.
        std::uint8_t* out = window + static_cast<std::size_t>(windowHeight - 1 - y) * windowStride;
        blendRows(share.frameRows.below.data(), share.frameRows.above.data(), tap.weight, out, windowWidth * 4);
    }
}

void FrameScaler::scale(const std::uint8_t* fromPixels, int fromWidth, int fromHeight, std::uint8_t* window,
                        int toWidth, int toHeight, std::size_t windowStride, const PackedPicture& under)
{
    if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0)
        return;
    const bool backgroundGiven = under.pixels && under.width > 0 && under.height > 0;
    // The members still hold the previous call's sizes here, so they may be updated only after all
    // these comparisons. They start at 0, which makes the first call build everything.
    if (fromWidth != frameWidth || toWidth != windowWidth) {
        columns = taps(fromWidth, toWidth);
        for (Share* share : {&lowerHalf, &upperHalf}) {
            share->frameRows.below.assign(static_cast<std::size_t>(toWidth) * 4, 0);
            share->frameRows.above.assign(static_cast<std::size_t>(toWidth) * 4, 0);
        }
    }
    if (fromHeight != frameHeight || toHeight != windowHeight)
        rows = taps(fromHeight, toHeight);
    if (backgroundGiven) {
        if (under.width != background.width || fromWidth != frameWidth || backgroundColumns.empty()) {
            backgroundColumns = taps(under.width, fromWidth);
            for (Share* share : {&lowerHalf, &upperHalf}) {
                share->backgroundRows.below.assign(static_cast<std::size_t>(fromWidth) * 4, 0);
                share->backgroundRows.above.assign(static_cast<std::size_t>(fromWidth) * 4, 0);
                share->composed.assign(static_cast<std::size_t>(fromWidth) * 4, 0);
                share->backgroundRow.assign(static_cast<std::size_t>(fromWidth) * 4, 0);
            }
        }
        if (under.height != background.height || fromHeight != frameHeight || backgroundRows.empty())
            backgroundRows = taps(under.height, fromHeight);
        // Only the pointer is kept, as with frame below; the caller's pixels must stay in place
        // until scale() returns.
        background = under;
    } else {
        background = {};
        backgroundColumns.clear();
        backgroundRows.clear();
    }
    frame = fromPixels;
    frameWidth = fromWidth;
    frameHeight = fromHeight;
    windowWidth = toWidth;
    windowHeight = toHeight;

    // Window rows from the bottom up, as the frame's rows run; each goes to its place counted
    // from the top.
    if (windowHeight < SplitFromRows) {
        scaleRows(window, windowStride, 0, windowHeight, lowerHalf);
        return;
    }
    // The thread starts with the first large window and is then kept for later frames.
    if (!helper)
        helper = std::make_unique<Helper>();
    // With 601 rows the caller does 0 to 299 and the helper 300 to 600. Both may widen the frame
    // rows next to the split, each into its own Share.
    const int half = windowHeight / 2;
    helper->start([=] { scaleRows(window, windowStride, half, windowHeight, upperHalf); });
    scaleRows(window, windowStride, 0, half, lowerHalf);
    // The job reads the caller's pixels and writes its window, so scale() must not return before
    // it ends.
    helper->wait();
}

} // namespace verda
