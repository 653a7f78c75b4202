/*
 * Turns planar float samples into the bytes of one Ogg Vorbis stream. The encoder's states are set
 * up in order of dependence and three header packets go out first. Samples then enter in chunks,
 * and after each chunk drain() carries the finished blocks through packets into pages. A write of
 * zero samples ends the stream, the remaining pages are flushed and the states are released.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace verda::synth {

namespace {

void appendPage(std::string& out, const ogg_page& page)
{
    // The page only points into the stream's own memory, so its bytes must be copied before the
    // next page is asked for.
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Moves every finished block through the encoder into pages.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out)
{
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here, because the bitrate stage below hands the packets out.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            // A page comes out only once enough data has gathered; the rest waits in the stream
            // for a later call.
            while (ogg_stream_pageout(&stream, &page))
                appendPage(out, page);
        }
    }
}

} // namespace

std::string encodeOggVorbis(const std::vector<std::vector<float>>& channels, int sampleRate, float quality)
{
    std::string out;
    const int channelCount = static_cast<int>(channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    // Failure gives an empty string. The channel count is tested first, which also protects the
    // reads of channels[0] further down.
    if (channelCount < 1 || vorbis_encode_init_vbr(&info, channelCount, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "verda-synth");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x56455244); // "VERD"

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out at once, since Vorbis audio must begin on a fresh page.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // The first channel sets the length, so the others must be at least as long.
    const std::size_t frames = channels[0].size();
    constexpr std::size_t Block = 4096;
    for (std::size_t start = 0; start < frames; start += Block) {
        // 10000 frames go in as 4096, 4096 and 1808.
        const std::size_t count = std::min(Block, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (int c = 0; c < channelCount; ++c)
            std::copy_n(channels[static_cast<std::size_t>(c)].begin() + static_cast<std::ptrdiff_t>(start), count,
                        buffer[c]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain(dsp, block, stream, out);
    }
    // Zero marks the end of the input and releases the blocks the encoder still holds back, so it
    // needs one more drain.
    vorbis_analysis_wrote(&dsp, 0);
    drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // Released in reverse order of setup; info goes last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace verda::synth
