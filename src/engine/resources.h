#pragma once
// Built-in resources: sprites and sound clips found by resource path, such as
// "Skins/Ball/ballnormal" for assets/Skins/Ball/ballnormal.png and "Sounds/coin" for
// assets/Sounds/coin.ogg (or .wav). Like a device's bundled assets there
// is one set per process; the application points it at the assets folder once at start.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture known by its resource path. Pixels are loaded by the renderer on first draw.
struct Sprite {
    std::string path;           // resource path without extension
    std::filesystem::path file; // the PNG on disk
};

using SpriteHandle = std::shared_ptr<const Sprite>;

// A sound known by its resource path. Samples are loaded by the audio system on first play.
struct Clip {
    std::string path;           // resource path without extension
    std::filesystem::path file; // the WAV on disk
};

using ClipHandle = std::shared_ptr<const Clip>;

class Resources {
public:
    // Folder that resource paths are relative to.
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The sprite at a resource path, or null when there is none. The same path gives the same handle.
    static SpriteHandle sprite(std::string_view path);

    // The clip at a resource path, or null when there is none. The same path gives the same handle.
    static ClipHandle clip(std::string_view path);

    // Registers a sprite that has no file (tests, generated pictures).
    static SpriteHandle addSprite(std::string_view path);
    // Logs a warning the first time a missing resource path is asked for.
    static void reportMissing(std::string_view path);
    // Forgets every sprite and clip; the next look-ups read the root afresh.
    static void clear();
};

} // namespace engine
