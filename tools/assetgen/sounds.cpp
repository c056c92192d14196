#include "sounds.h"

#include "synth.h"
#include "ogg.h"
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The climb's loop: eight seconds at 120 beats a minute in A minor, bass on the beat and a
// rising arpeggio on the eighths; every note ends before the loop does, so it repeats cleanly.
std::vector<float> climbLoop() {
    const float roots[4] = {110.0f, 87.31f, 130.81f, 98.0f};         // A, F, C, G
    const float chords[4][4] = {{220.0f, 261.63f, 329.63f, 440.0f},  // Am
                                {174.61f, 220.0f, 261.63f, 349.23f}, // F
                                {261.63f, 329.63f, 392.0f, 523.25f}, // C
                                {196.0f, 246.94f, 293.66f, 392.0f}}; // G
    const float kLength = 8.0f;
    std::vector<float> out(static_cast<size_t>(kLength * kSampleRate), 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = static_cast<float>(bar) * 2.0f;
        for (int beat = 0; beat < 4; ++beat)
            add(out, pluck(0.45f, roots[bar], 0.22f), t0 + static_cast<float>(beat) * 0.5f);
        for (int k = 0; k < 8; ++k) {
            const int step = k < 4 ? k : 7 - k; // up and back down
            add(out, pluck(0.3f, chords[bar][step] * 2.0f, 0.09f), t0 + static_cast<float>(k) * 0.25f);
        }
        // A soft shaker on the off-beats keeps it moving.
        for (int k = 0; k < 4; ++k)
            add(out, hiss(0.08f, 60.0f, 0.05f, 1.0f, 91u + static_cast<std::uint32_t>(bar * 4 + k)),
                t0 + static_cast<float>(k) * 0.5f + 0.25f);
    }
    out.resize(static_cast<size_t>(kLength * kSampleRate));
    return out;
}

} // namespace

int makeSounds(const std::filesystem::path& root) {
    struct Item {
        const char* path;
        std::vector<float> samples;
    };
    std::vector<float> coin = blip(0.08f, 988, 988, 25, 0.45f);
    add(coin, blip(0.3f, 1319, 1319, 12, 0.45f), 0.07f);
    add(coin, blip(0.2f, 2637, 2637, 18, 0.12f), 0.12f); // the sparkle on top
    Item items[] = {
        {"Sounds/bounce", blip(0.12f, 220, 110, 30, 0.6f)},
        {"Sounds/coin", coin},
        {"Sounds/click", mixed(blip(0.05f, 1500, 1100, 70, 0.4f), hiss(0.02f, 200, 0.2f, 1.0f, 5))},
        // The launch: a rising tone on a rush of air.
        {"Sounds/launch", mixed(blip(0.35f, 200, 900, 8, 0.4f), hiss(0.4f, 7, 0.5f, 0.35f, 17))},
        // Two more launches, so a chain of thrusters does not repeat one sound: a lower, longer
        // whoosh and a higher, shorter one.
        {"Sounds/launch2", mixed(blip(0.42f, 160, 720, 7, 0.4f), hiss(0.45f, 6, 0.5f, 0.3f, 19))},
        {"Sounds/launch3", mixed(blip(0.3f, 260, 1150, 9, 0.38f), hiss(0.35f, 8, 0.5f, 0.4f, 29))},
        // The catch: a low knock as the thruster takes the ball.
        {"Sounds/catch", mixed(blip(0.18f, 180, 90, 28, 0.6f), hiss(0.03f, 120, 0.35f, 0.6f, 23))},
        // The death: a deep crack and a long rumble of falling rock.
        {"Sounds/death", mixed(mixed(hiss(1.2f, 3.5f, 0.8f, 0.08f, 41), blip(0.6f, 120, 40, 6, 0.5f)),
                               hiss(0.15f, 30, 0.5f, 0.9f, 43))},
        // The magnet's pull: a low hum that wavers, short enough to repeat with each wave.
        {"Sounds/magnet", mixed(blip(0.45f, 110, 104, 4, 0.35f), blip(0.45f, 221, 208, 5, 0.15f))},
        // A breakable magnet giving way: a glassy crack and tinkling bits.
        {"Sounds/magnetburst",
         mixed(mixed(hiss(0.35f, 12, 0.6f, 0.95f, 61), blip(0.25f, 1800, 2400, 18, 0.2f)),
               blip(0.3f, 300, 90, 14, 0.4f))},
        // A pipe swallowing the ball: a hollow drop; and throwing it out: a pop and a rush.
        {"Sounds/pipein", mixed(blip(0.3f, 420, 140, 10, 0.5f), hiss(0.12f, 30, 0.25f, 0.2f, 71))},
        {"Sounds/pipeout", mixed(blip(0.12f, 300, 700, 25, 0.5f), hiss(0.3f, 10, 0.45f, 0.5f, 73))},
        // The slider's boost: a quick swish upward.
        {"Sounds/slide", mixed(hiss(0.25f, 14, 0.55f, 0.7f, 79), blip(0.2f, 500, 1100, 14, 0.2f))},
        // A suction zone taking hold: a soft airy draw.
        {"Sounds/suction", mixed(hiss(0.5f, 5, 0.35f, 0.15f, 83), blip(0.5f, 160, 240, 6, 0.12f))},
        {"Music/theme", climbLoop()},
    };
    int failed = 0;
    for (auto& it : items)
        if (!writeSound(root, it.path, it.samples)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", it.path);
            ++failed;
        }
    return failed;
}

} // namespace assetgen
