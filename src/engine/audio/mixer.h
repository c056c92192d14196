#pragma once
// The game's audio mixer: volume groups ("Musics", "Sounds") whose levels are exposed as
// parameters by name, in decibels. A level of L dB scales its group's sounds by 10^(L/20);
// -80 dB and below is silence.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kLoudestDb = 20.0f;

    // The two groups, both at 0 dB.
    AudioMixer();

    // Sets an exposed parameter, clamped to [-80, 20] dB (a level that is not a number, such as
    // the log of a muted slider, is silence). False, with a warning, for an unknown name.
    bool setFloat(std::string_view name, float decibels);
    // The parameter's level in decibels; false (and out untouched) for an unknown name.
    bool getFloat(std::string_view name, float& out) const;
    bool has(std::string_view name) const { return levels_.find(name) != levels_.end(); }

    // The linear gain of a group; 1 for a group the mixer does not know.
    float gain(std::string_view group) const;
    static float gainOf(float decibels);

private:
    std::map<std::string, float, std::less<>> levels_;
};

} // namespace engine
