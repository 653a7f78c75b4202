/*
 * Scales a packed frame to the window's size in two passes, across and then down, laying a
 * background under each frame row first if one is given. magnify sets up taps, buffers and sizes,
 * then magnifyRows walks the window rows upward: holdRows keeps the two widened rows around the
 * current one, frameRow supplies the pixels they are widened from, and blendRows mixes them into
 * the output. From SplitFromRows rows on, a helper thread does the upper half at the same time.
 * Both threads read the same taps and sizes, but each writes only to its own Share and its own
 * window rows.
 */
#include "platform/FrameMagnifier.h"

#include "platform/FrameUnderlay.h"
#include "platform/ThreadTimes.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace verda {

namespace {

// A widened channel holds a byte in 128ths.
constexpr int WidenedShift = 7;
constexpr int WidenedRounding = 1 << (WidenedShift - 1);

// A widened channel weighted by `weight` 128ths, still in 128ths of a byte (rounded down).
inline int weighted(int channel, int weight)
{
    return (channel * weight) >> WidenedShift;
}

// One window row from two widened frame rows: each channel lower * (128 - w) + upper * w,
// in 128ths of 128ths, rounded to a byte. A weight of 0 or 128 takes one row alone.
void blendRows(const std::uint16_t* lower, const std::uint16_t* upper, int weight, std::uint8_t* out, int channels)
{
    const int other = FrameMagnifier::WeightOne - weight;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen channels a step, in 16-bit lanes: a weight w as w << 9 makes the high half of
    // the product the channel times w / 128.
    const __m128i rounding = _mm_set1_epi16(WidenedRounding);
    const auto load = [](const std::uint16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    // The largest widened channel, 255 * 128 = 32640, plus the rounding of 64 still fits a 16-bit
    // lane, and the shift leaves at most 255 for the pack.
    const auto store = [out, rounding](int at, __m128i low, __m128i high) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_packus_epi16(_mm_srli_epi16(_mm_add_epi16(low, rounding), WidenedShift),
                                          _mm_srli_epi16(_mm_add_epi16(high, rounding), WidenedShift)));
    };
    // A weight of 128 shifted left by 9 is 65536, which a 16-bit lane would hold as 0, so a row
    // taken whole must skip the multiplication.
    if (weight == 0 || other == 0) {
        const std::uint16_t* row = weight == 0 ? lower : upper;
        for (; i + 16 <= channels; i += 16)
            store(i, load(row + i), load(row + i + 8));
    } else {
        const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(other << (16 - WidenedShift)));
        const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(weight << (16 - WidenedShift)));
        const auto blend = [&](int at) {
            return _mm_add_epi16(_mm_mulhi_epu16(load(lower + at), lowerWeight),
                                 _mm_mulhi_epu16(load(upper + at), upperWeight));
        };
        for (; i + 16 <= channels; i += 16)
            store(i, blend(i), blend(i + 8));
    }
#endif
    // Finishes the channels that do not fill a step of sixteen, or the whole row without SSE2.
    // Bytes 100 and 200, widened to 12800 and 25600, give 9600 + 6400 = 16000 at weight 32, and
    // (16000 + 64) >> 7 is 125.
    for (; i < channels; ++i) {
        const int sum = weighted(lower[i], other) + weighted(upper[i], weight);
        out[i] = static_cast<std::uint8_t>((sum + WidenedRounding) >> WidenedShift);
    }
}

// Widens a row of `fromWidth` pixels into `toWidth` pixels of four 16-bit channels in 128ths,
// each taking the two pixels its tap names.
void widenRow(const std::uint8_t* pixels, int fromWidth, const std::vector<FrameMagnifier::Tap>& columns, int toWidth,
              std::uint16_t* to)
{
    constexpr int WeightOne = FrameMagnifier::WeightOne;
    using Tap = FrameMagnifier::Tap;
    int x = 0;
    // A single pixel has no neighbour to read, so it is repeated at full weight.
    if (fromWidth < 2) {
        for (; x < toWidth; ++x)
            for (int c = 0; c < 4; ++c)
                to[x * 4 + c] = static_cast<std::uint16_t>(pixels[c] * WeightOne);
        return;
    }
#if defined(__SSE2__)
    // Two pixels at a time: each tap's two neighbouring pixels widened to 16-bit
    // channels, interleaved (first, next) per channel, and multiplied by the weight pair.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 2 <= toWidth; x += 2) {
        const Tap& left = columns[static_cast<std::size_t>(x)];
        const Tap& right = columns[static_cast<std::size_t>(x + 1)];
        // The eight bytes loaded are pixels first and first + 1; taps keeps first at or below
        // fromWidth - 2, so the load ends within the row.
        const __m128i leftPair =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + left.first * 4)), zero);
        const __m128i rightPair =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + right.first * 4)), zero);
        const __m128i leftChannels = _mm_unpacklo_epi16(leftPair, _mm_srli_si128(leftPair, 8));
        const __m128i rightChannels = _mm_unpacklo_epi16(rightPair, _mm_srli_si128(rightPair, 8));
        // The low half of each 32-bit lane weighs the first pixel and the high half the next,
        // matching the interleaved channels. The multiply-add sums to at most 255 * 128 = 32640,
        // so the signed pack to 16 bits does not saturate.
        const __m128i leftWeights = _mm_set1_epi32((WeightOne - left.weight) | (left.weight << 16));
        const __m128i rightWeights = _mm_set1_epi32((WeightOne - right.weight) | (right.weight << 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x * 4),
                         _mm_packs_epi32(_mm_madd_epi16(leftChannels, leftWeights),
                                         _mm_madd_epi16(rightChannels, rightWeights)));
    }
#endif
    for (; x < toWidth; ++x) {
        const Tap& tap = columns[static_cast<std::size_t>(x)];
        const std::uint8_t* first = pixels + tap.first * 4;
        for (int c = 0; c < 4; ++c)
            to[x * 4 + c] = static_cast<std::uint16_t>(first[c] * (WeightOne - tap.weight) + first[4 + c] * tap.weight);
    }
}

// Makes `pair` hold the widened rows `lower` and `upper` of a picture, widening only what it
// does not hold yet: the upper row of one output row is often the lower of the next.
template <typename Pair, typename Widen>
void holdRows(Pair& pair, int lower, int upper, Widen widen)
{
    // The lower row is settled first, since it may sit in the buffer that the upper row is about
    // to overwrite. Going from rows 3 and 4 to rows 4 and 5 swaps the buffers and widens only row
    // 5.
    if (pair.belowRow != lower) {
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

// Maps each output pixel's centre back onto the input axis and splits the position into a pixel
// and a weight. For 2 pixels to 4, the positions -0.25, 0.25, 0.75 and 1.25 are clamped to 0,
// 0.25, 0.75 and 1, giving the taps {0, 0}, {0, 32}, {0, 96} and {0, 128}.
std::vector<FrameMagnifier::Tap> FrameMagnifier::taps(int from, int to)
{
    std::vector<Tap> result(static_cast<std::size_t>(std::max(to, 0)));
    if (from < 2)
        return result; // one pixel: every tap takes it whole
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        // The pixel centre in frame pixels, clamped to the outer pixels' centres.
        const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(from - 1));
        // The last pixel is expressed as the one before it at weight 128, so that first + 1 stays
        // in range.
        const int first = std::min(static_cast<int>(at), from - 2);
        const int weight = static_cast<int>(std::lround((at - first) * WeightOne));
        result[static_cast<std::size_t>(i)] = {first, weight};
    }
    return result;
}

// The thread that magnifies the upper half of a large window while the caller does the lower.
class FrameMagnifier::Helper {
public:
    Helper()
        : thread([this] { run(); })
    {
    }
    // Lets a running job finish before joining; a job not yet picked up is dropped, because run
    // checks stopping first.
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

    // Hands over one job. There is a single job slot and a single finished flag, so each start
    // needs its wait before the next start. Clearing finished under the lock keeps that wait from
    // seeing the previous job's result.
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
            wake.wait(lock, [this] { return stopping || job; });
            if (stopping)
                return;
            std::function<void()> work = std::move(job);
            // A moved-from std::function may still test as set, so the slot is emptied explicitly;
            // otherwise the loop could take it for a new job.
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
    // Declared last because members are constructed in this order, and run uses the others as soon
    // as the thread starts.
    std::thread thread;
};

FrameMagnifier::FrameMagnifier() = default;
FrameMagnifier::~FrameMagnifier() = default;
FrameMagnifier::FrameMagnifier(FrameMagnifier&&) noexcept = default;
FrameMagnifier& FrameMagnifier::operator=(FrameMagnifier&&) noexcept = default;

// Returns the frame's own row where there is no background, otherwise a composed copy held in the
// share. The next call with the same share overwrites that copy, so the caller must widen it
// before asking for another row.
const std::uint8_t* FrameMagnifier::frameRow(int row, Share& share) const
{
    const std::size_t rowBytes = static_cast<std::size_t>(frameWidth) * 4;
    const std::uint8_t* own = frame + static_cast<std::size_t>(row) * rowBytes;
    if (!background.pixels)
        return own;
    const Tap& tap = backgroundRows[static_cast<std::size_t>(row)];
    const std::size_t backgroundRowBytes = static_cast<std::size_t>(background.width) * 4;
    // The background is stretched to the frame's width, not the window's, so that the two rows
    // match pixel for pixel when they are laid together.
    holdRows(share.backgroundRows, tap.first, std::min(tap.first + 1, background.height - 1),
             [&](int from, std::vector<std::uint16_t>& out) {
                 widenRow(background.pixels + static_cast<std::size_t>(from) * backgroundRowBytes, background.width,
                          backgroundColumns, frameWidth, out.data());
             });
    blendRows(share.backgroundRows.below.data(), share.backgroundRows.above.data(), tap.weight,
              share.backgroundRow.data(), frameWidth * 4);
    std::memcpy(share.composed.data(), own, rowBytes);
    layUnder(share.composed.data(), share.backgroundRow.data(), static_cast<std::size_t>(frameWidth));
    return share.composed.data();
}

void FrameMagnifier::magnifyRows(std::uint8_t* window, std::size_t windowStride, int begin, int end,
                                 Share& share) const
{
    // Held rows are known only by number, and the same number means other pixels in a new frame,
    // so nothing is kept from the previous call.
    share.frameRows.belowRow = share.frameRows.aboveRow = -1;
    share.backgroundRows.belowRow = share.backgroundRows.aboveRow = -1;
    for (int y = begin; y < end; ++y) {
        const Tap& tap = rows[static_cast<std::size_t>(y)];
        holdRows(share.frameRows, tap.first, std::min(tap.first + 1, frameHeight - 1),
                 [&](int row, std::vector<std::uint16_t>& out) {
                     widenRow(frameRow(row, share), frameWidth, columns, windowWidth, out.data());
                 });
        std::uint8_t* out = window + static_cast<std::size_t>(windowHeight - 1 - y) * windowStride;
        blendRows(share.frameRows.below.data(), share.frameRows.above.data(), tap.weight, out, windowWidth * 4);
    }
}

void FrameMagnifier::magnify(const std::uint8_t* fromPixels, int fromWidth, int fromHeight, std::uint8_t* window,
                             int toWidth, int toHeight, std::size_t windowStride, const PackedPicture& under)
{
    if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0)
        return;
    const bool backgroundGiven = under.pixels && under.width > 0 && under.height > 0;
    // The size fields still hold the previous call's values here, so tables and buffers are
    // rebuilt only on a change. Assigning the fields before these comparisons would leave stale
    // tables in use.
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
        // The check for empty tables catches a background that returns after frames without one,
        // which clear them.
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
        magnifyRows(window, windowStride, 0, windowHeight, lowerHalf);
        return;
    }
    // Made for the first window tall enough and then kept, so later frames start no new thread.
    if (!helper)
        helper = std::make_unique<Helper>();
    const int half = windowHeight / 2;
    // The job reads the fields set above, so they must be complete before start and unchanged
    // until wait returns. With 300 rows the helper does 150 to 299, the top of the window, and
    // this thread 0 to 149.
    helper->start([=] { magnifyRows(window, windowStride, half, windowHeight, upperHalf); });
    magnifyRows(window, windowStride, 0, half, lowerHalf);
    // The job uses the caller's frame and window pointers, which need not outlive this call.
    helper->wait();
}

} // namespace verda
