#pragma once
// What the game's behaviours are made with: the platform services and the audio levels. The app owns
// both and hands them over when it registers the behaviours; nothing here is global.

namespace platform {
struct Services;
}

namespace lc {

class AudioLevels;

struct GameContext {
    platform::Services* services = nullptr;
    AudioLevels* mixer = nullptr;
};

} // namespace lc
