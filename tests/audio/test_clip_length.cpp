// A clip's length read without a sound device: the generated Ogg Vorbis sounds from their pages, a
// WAV from its samples, and a cut or foreign file as an error.

#include "engine/audio/clip_length.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = LC_ASSETS_DIR;

// The length the reference decoder gives.
double decodedSeconds(const fs::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return -1.0;
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return seconds;
}

// The bytes of the pages before the last: a file cut on a page boundary.
std::size_t firstPages(const std::vector<char>& b) {
    std::size_t at = 0, last = 0;
    while (at + 27 <= b.size() && std::string(&b[at], 4) == "OggS") {
        const auto segments = static_cast<unsigned char>(b[at + 26]);
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(b[at + 27 + i]);
        last = at;
        at += 27 + segments + body;
    }
    return last;
}

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("lavaclimb_cliplength_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path write(const std::string& name, const std::vector<char>& bytes) const {
        std::ofstream(dir / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    }
};

} // namespace

TEST(ClipLength, AGeneratedOggClipLastsWhatItsDecoderPlays) {
    for (const char* clip : {"Sounds/coin", "Sounds/launch", "Sounds/death", "Music/theme"}) {
        SCOPED_TRACE(clip);
        const fs::path file = kAssets / (std::string(clip) + ".ogg");
        std::string error;
        const double seconds = engine::clipSeconds(file.string(), error);
        EXPECT_GT(seconds, 0.05) << error;
        EXPECT_NEAR(seconds, decodedSeconds(file), 1e-6);
    }
}

TEST(ClipLength, ACutOrForeignFileIsAnError) {
    Scratch s;
    const std::vector<char> whole = bytesOf(kAssets / "Music/theme.ogg");
    ASSERT_GT(whole.size(), 1000u);
    std::vector<char> wav{'R', 'I', 'F', 'F'};
    const struct Case {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"cut.ogg", std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"headers-only.ogg", std::vector<char>(whole.begin(), whole.begin() + 60)},
        {"first-pages.ogg",
         std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(firstPages(whole)))},
        {"empty.ogg", {}},
        {"foreign.ogg", {'O', 'g', 'g', 'S', 'n', 'o', 't', ' ', 'r', 'e', 'a', 'l', 'l', 'y'}},
        {"broken.wav", wav},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_LT(engine::clipSeconds(s.write(c.name, c.bytes).string(), error), 0.0);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_LT(engine::clipSeconds((s.dir / "missing.ogg").string(), error), 0.0);
}

// A sound is read whole: a FIFO at its path is refused without waiting for a writer, and a file
// past the limit is refused without being read into memory.
TEST(ClipLength, AFifoOrAHugeFileIsRefusedAtOnce) {
    Scratch s;
    const fs::path fifo = s.dir / "fifo.ogg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = s.write("huge.ogg", {'O', 'g', 'g', 'S'});
    fs::resize_file(huge, engine::kMaxSoundBytes + 1); // sparse: no disk is used
    for (const fs::path& file : {fifo, huge}) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        EXPECT_LT(engine::clipSeconds(file.string(), error), 0.0);
        EXPECT_FALSE(error.empty());
    }
}
