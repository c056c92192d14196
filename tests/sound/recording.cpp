#include "recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>

namespace soundtest {

namespace {

std::vector<char> readAll(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::int16_t sampleAt(const std::vector<char>& bytes, std::size_t offset) {
    std::int16_t v;
    std::memcpy(&v, bytes.data() + offset, 2);
    return v;
}

} // namespace

std::optional<Samples> readOgg(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return std::nullopt;
    Samples out;
    const vorbis_info* info = ov_info(&vf, -1);
    bool ok = info && info->channels == 1 && info->rate == kRate;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ok ? ov_read_float(&vf, &pcm, 4096, &section) : 0;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    if (!ok) return std::nullopt;
    return out;
}

std::optional<Samples> readDiskRecording(const std::filesystem::path& file) {
    const std::vector<char> b = readAll(file);
    if (b.size() < 8) return std::nullopt;
    Samples out;
    // Four bytes a frame; every other frame of the left channel gives the clips' rate back.
    for (std::size_t i = 0; i + 8 <= b.size(); i += 8)
        out.push_back(static_cast<float>(sampleAt(b, i)) / 32768.0f);
    return out;
}

Found find(const Samples& rec, const Samples& clip, std::size_t from, std::size_t to, std::size_t span) {
    Found best;
    const std::size_t n = std::min<std::size_t>(clip.size(), 2048);
    if (n == 0 || rec.size() < n) return best;
    to = std::min(to, rec.size() - n);
    double clipEnergy = 0;
    for (std::size_t j = 0; j < n; ++j)
        clipEnergy += clip[j] * clip[j];
    // Running energy of the recording's window, for the normalised correlation.
    double window = 0;
    for (std::size_t j = 0; j < n && from + j < rec.size(); ++j)
        window += rec[from + j] * rec[from + j];
    for (std::size_t i = from; i <= to; ++i) {
        float dot = 0;
        const float* r = rec.data() + i;
        for (std::size_t j = 0; j < n; ++j)
            dot += r[j] * clip[j];
        const double denom = std::sqrt(std::max(window, 1e-12) * clipEnergy);
        const float m = static_cast<float>(dot / denom);
        if (m > best.match) {
            best.match = m;
            best.at = i;
        }
        if (i + n < rec.size()) window += static_cast<double>(rec[i + n]) * rec[i + n];
        window -= static_cast<double>(rec[i]) * rec[i];
    }
    const std::size_t len = std::min({span ? span : clip.size(), clip.size(), rec.size() - best.at});
    double dot = 0, energy = 0;
    for (std::size_t j = 0; j < len; ++j) {
        dot += static_cast<double>(rec[best.at + j]) * clip[j];
        energy += static_cast<double>(clip[j]) * clip[j];
    }
    best.gain = energy > 0 ? static_cast<float>(dot / energy) : 0.0f;
    return best;
}

void subtractLoop(Samples& rec, const Samples& loop, std::size_t at, float gain) {
    if (loop.empty()) return;
    for (std::size_t i = at; i < rec.size(); ++i)
        rec[i] -= gain * loop[(i - at) % loop.size()];
}

} // namespace soundtest
