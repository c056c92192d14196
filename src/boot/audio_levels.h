#pragma once
// The game's audio mixer as the boot and the settings screen use it: a level in decibels set by
// the name of an exposed parameter ("Musics", "Sounds"). The one place that meets the mixer.

#include <map>
#include <optional>
#include <string>

namespace lc {

class AudioLevels {
public:
    virtual ~AudioLevels() = default;
    virtual void SetFloat(const std::string& name, float decibels) = 0;
};

// The engine's mixer: the levels the game hears.
class MixerAudioLevels : public AudioLevels {
public:
    void SetFloat(const std::string& name, float decibels) override;
};

// Keeps the levels it is given; for tests that look at what was set.
class StoredAudioLevels : public AudioLevels {
public:
    void SetFloat(const std::string& name, float decibels) override { levels_[name] = decibels; }
    std::optional<float> level(const std::string& name) const;

private:
    std::map<std::string, float> levels_;
};

inline std::optional<float> StoredAudioLevels::level(const std::string& name) const {
    auto it = levels_.find(name);
    if (it == levels_.end()) return std::nullopt;
    return it->second;
}

} // namespace lc
