#include "piece_sounds.h"

#include "synth.h"
#include "ogg.h"
#include "wav.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace piecesounds {

using Chord = std::array<float, 4>;

// An eight-second loop of four two-second bars: a bass note per beat and an arpeggio per eighth;
// every note ends before the loop does, so it repeats cleanly.
std::vector<float> loop(const std::array<float, 4>& roots, const std::array<Chord, 4>& chords,
                        float pluckLevel, bool shaker) {
    const float kLength = 8.0f;
    std::vector<float> out(static_cast<size_t>(kLength * kSampleRate), 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = static_cast<float>(bar) * 2.0f;
        for (int beat = 0; beat < 4; ++beat)
            add(out, pluck(0.45f, roots[static_cast<size_t>(bar)], 0.22f),
                t0 + static_cast<float>(beat) * 0.5f);
        for (int k = 0; k < 8; ++k) {
            const int step = (k * 3) % 4; // a broken pattern, not a plain run
            add(out,
                pluck(0.3f, chords[static_cast<size_t>(bar)][static_cast<size_t>(step)] * 2.0f, pluckLevel),
                t0 + static_cast<float>(k) * 0.25f);
        }
        if (shaker)
            for (int k = 0; k < 4; ++k)
                add(out, hiss(0.08f, 60.0f, 0.05f, 1.0f, 131u + static_cast<std::uint32_t>(bar * 4 + k)),
                    t0 + static_cast<float>(k) * 0.5f + 0.25f);
    }
    out.resize(static_cast<size_t>(kLength * kSampleRate));
    return out;
}

// A slow pad of held chords with a twinkle now and then: the music of the space backdrop.
std::vector<float> spaceLoop() {
    const float kLength = 8.0f;
    const std::array<Chord, 2> chords = {Chord{220.0f, 277.18f, 329.63f, 415.3f},   // A maj7
                                         Chord{196.0f, 246.94f, 293.66f, 369.99f}}; // G maj7
    std::vector<float> out(static_cast<size_t>(kLength * kSampleRate), 0.0f);
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const int half = t < 4.0f ? 0 : 1;
        const float local = t - 4.0f * static_cast<float>(half);
        const float env = std::sin(std::numbers::pi_v<float> * local / 4.0f); // swells and fades each half
        float v = 0;
        for (float f : chords[static_cast<size_t>(half)])
            v += std::sin(kTau * f * t) + 0.2f * std::sin(kTau * f * 2.0f * t);
        out[i] = 0.06f * env * v;
    }
    const float twinkles[] = {0.5f, 1.75f, 3.0f, 4.6f, 5.9f, 7.0f};
    const float notes[] = {1760.0f, 1318.5f, 1661.2f, 1479.98f, 1975.5f, 1244.5f};
    for (int k = 0; k < 6; ++k)
        add(out, blip(0.6f, notes[k], notes[k], 7, 0.08f), twinkles[k]);
    out.resize(static_cast<size_t>(kLength * kSampleRate));
    return out;
}

} // namespace piecesounds

using namespace piecesounds;

int makePieceSounds(const std::filesystem::path& root) {
    std::vector<float> ruby = blip(0.25f, 1568, 1568, 14, 0.35f);
    add(ruby, blip(0.25f, 1976, 1976, 14, 0.35f), 0.06f);
    add(ruby, blip(0.5f, 2637, 2637, 8, 0.3f), 0.12f);
    add(ruby, hiss(0.3f, 12, 0.08f, 1.0f, 101), 0.12f); // the shimmer
    // A new record: a rising major arpeggio that lands on a held, shimmering top note.
    std::vector<float> record;
    const float fanfare[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int k = 0; k < 4; ++k)
        add(record, pluck(0.35f, fanfare[k], 0.3f), 0.09f * static_cast<float>(k));
    add(record, blip(0.9f, 1046.5f, 1046.5f, 3.5f, 0.22f), 0.36f);
    add(record, blip(0.9f, 1318.5f, 1318.5f, 3.5f, 0.14f), 0.36f);
    add(record, hiss(0.6f, 6, 0.06f, 1.0f, 137), 0.36f);
    // A revive: a swell of air rising into a bright chime.
    std::vector<float> revive = mixed(hiss(0.5f, 4, 0.25f, 0.4f, 139), blip(0.5f, 220, 880, 4, 0.3f));
    add(revive, blip(0.5f, 1318.5f, 1318.5f, 7, 0.3f), 0.38f);
    add(revive, blip(0.5f, 1975.5f, 1975.5f, 7, 0.2f), 0.44f);
    // A purchase: two quick bright dings and a little coin rattle.
    std::vector<float> buy = blip(0.18f, 1318.5f, 1318.5f, 18, 0.35f);
    add(buy, blip(0.4f, 1760.0f, 1760.0f, 9, 0.35f), 0.08f);
    add(buy, hiss(0.12f, 30, 0.12f, 1.0f, 149), 0.02f);
    std::pair<const char*, std::vector<float>> items[] = {
        {"Sounds/record", record},
        {"Sounds/revive", revive},
        {"Sounds/buy", buy},
        // A ruby: a bright three-note chime with a shimmer.
        {"Sounds/ruby", ruby},
        // A barrel going off: a sharp crack on a deep thump and a spray of debris.
        {"Sounds/boom", mixed(mixed(hiss(0.9f, 5, 0.9f, 0.5f, 103), blip(0.5f, 90, 30, 7, 0.7f)),
                              hiss(0.06f, 60, 0.6f, 1.0f, 107))},
        // A bottle: a splash and a falling gurgle.
        {"Sounds/splash", mixed(hiss(0.5f, 8, 0.5f, 0.6f, 109), blip(0.35f, 700, 250, 9, 0.25f), 0.05f)},
        // A bumper: a springy boing.
        {"Sounds/boing", mixed(blip(0.35f, 180, 420, 9, 0.5f), blip(0.2f, 90, 60, 20, 0.3f))},
        // A box catching fire: a soft whoomph and a crackle.
        {"Sounds/ignite", mixed(hiss(0.4f, 7, 0.45f, 0.25f, 113), hiss(0.2f, 25, 0.25f, 1.0f, 127), 0.1f)},
        // A door: a key's click and the panel sliding aside.
        {"Sounds/door", mixed(blip(0.06f, 1400, 1000, 60, 0.4f), hiss(0.25f, 9, 0.35f, 0.3f, 131), 0.04f)},
        // Two more climbing loops beside the theme, and the space one.
        {"Music/theme2",
         loop({98.0f, 130.81f, 87.31f, 110.0f},
              {Chord{196.0f, 246.94f, 293.66f, 392.0f}, Chord{261.63f, 329.63f, 392.0f, 523.25f},
               Chord{174.61f, 220.0f, 261.63f, 349.23f}, Chord{220.0f, 261.63f, 329.63f, 440.0f}},
              0.09f, true)},
        {"Music/theme3",
         loop({146.83f, 116.54f, 87.31f, 130.81f},
              {Chord{293.66f, 349.23f, 440.0f, 587.33f}, Chord{233.08f, 293.66f, 349.23f, 466.16f},
               Chord{174.61f, 220.0f, 261.63f, 349.23f}, Chord{261.63f, 329.63f, 392.0f, 523.25f}},
              0.08f, false)},
        {"Music/space", spaceLoop()},
    };
    int failed = 0;
    for (auto& [path, samples] : items)
        if (!writeSound(root, path, samples)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path);
            ++failed;
        }
    return failed;
}

} // namespace assetgen
