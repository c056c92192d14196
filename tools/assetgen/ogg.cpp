#include "ogg.h"

#include "wav.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vorbis/vorbisenc.h>

namespace assetgen {

namespace {

// Variable bit rate, about 40 kbit/s for these mono clips: the synthesised tones and noise bursts
// lose nothing a phone's speaker could tell, at a tenth of the size of 16-bit samples.
constexpr float kQuality = 0.3f;
// Samples handed to the encoder at a time.
constexpr int kBlock = 1024;

struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool put(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
               static_cast<std::size_t>(page.body_len);
}

} // namespace

bool writeOgg(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, kQuality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "ENCODER", "lavaclimb assetgen");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return false;
    vorbis_block_init(&e.dsp, &e.block);
    // A fixed serial number: the same sounds make the same bytes, build after build.
    ogg_stream_init(&e.stream, 0x4c617661);
    e.started = true;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.string().c_str(), "wb"), &std::fclose);
    if (!f) return false;
    bool ok = true;
    ogg_page page;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The headers end on a page of their own, as players expect.
    while (ok && ogg_stream_flush(&e.stream, &page) != 0)
        ok = put(f.get(), page);

    std::size_t at = 0;
    bool ended = false;
    while (ok && !ended) {
        const int n = static_cast<int>(std::min<std::size_t>(kBlock, samples.size() - at));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, n);
            for (int i = 0; i < n; ++i)
                buffer[0][i] = std::clamp(samples[at + static_cast<std::size_t>(i)], -1.0f, 1.0f);
            at += static_cast<std::size_t>(n);
        }
        // Zero samples tell the encoder the clip is over.
        vorbis_analysis_wrote(&e.dsp, n);
        while (ok && vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ok && ogg_stream_pageout(&e.stream, &page) != 0) {
                    ok = put(f.get(), page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) {
            // Whatever the encoder still holds goes out with the last page.
            while (ok && ogg_stream_flush(&e.stream, &page) != 0)
                ok = put(f.get(), page);
            ended = true;
        }
    }
    return ok && std::fflush(f.get()) == 0;
}

bool writeSound(const std::filesystem::path& root, std::string_view path, const std::vector<float>& samples) {
    const std::filesystem::path base = root / std::string(path);
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(base).concat(".wav"), ec);
    return writeOgg(std::filesystem::path(base).concat(".ogg"), samples);
}

} // namespace assetgen
