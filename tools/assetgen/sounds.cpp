#include "sounds.h"

#include "wav.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A tone whose pitch slides from f0 to f1 with a quick attack and an exponential fade.
std::vector<float> blip(float seconds, float f0, float f1, float decay, float level) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = f0 + (f1 - f0) * (t / seconds);
        phase += kTau * f / kSampleRate;
        float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
        out[i] = level * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
    }
    return out;
}

void add(std::vector<float>& into, const std::vector<float>& s, float at) {
    size_t start = static_cast<size_t>(at * kSampleRate);
    if (into.size() < start + s.size()) into.resize(start + s.size());
    for (size_t i = 0; i < s.size(); ++i)
        into[start + i] += s[i];
}

// A calm four-bar arpeggio that loops without a click (it ends where it began, at silence).
std::vector<float> theme() {
    const float notes[] = {261.6f, 329.6f, 392.0f, 523.3f, 220.0f, 261.6f, 329.6f, 440.0f,
                           174.6f, 220.0f, 261.6f, 349.2f, 196.0f, 246.9f, 293.7f, 392.0f};
    std::vector<float> out(static_cast<size_t>(8.0f * kSampleRate), 0.0f);
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 8; ++k) {
            float f = notes[bar * 4 + k % 4] * (k >= 4 ? 2.0f : 1.0f);
            add(out, blip(0.45f, f, f, 6.0f, 0.18f), bar * 2.0f + k * 0.25f);
        }
    out.resize(static_cast<size_t>(8.0f * kSampleRate));
    return out;
}

} // namespace

int makeSounds(const std::filesystem::path& root) {
    struct Item {
        const char* path;
        std::vector<float> samples;
    };
    std::vector<float> coin = blip(0.08f, 988, 988, 25, 0.5f);
    add(coin, blip(0.25f, 1319, 1319, 14, 0.5f), 0.07f);
    Item items[] = {
        {"Sounds/bounce", blip(0.12f, 220, 110, 30, 0.6f)},
        {"Sounds/coin", coin},
        {"Sounds/click", blip(0.04f, 1500, 1200, 80, 0.4f)},
        {"Sounds/launch", blip(0.35f, 200, 900, 8, 0.5f)},
        {"Music/theme", theme()},
    };
    int failed = 0;
    for (auto& it : items)
        if (!writeWav(root / (std::string(it.path) + ".wav"), it.samples)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", it.path);
            ++failed;
        }
    return failed;
}

} // namespace assetgen
