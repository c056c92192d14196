#include "engine/resources.h"

#include "core/log.h"

#include <map>
#include <set>

namespace engine {

namespace {
struct Store {
    std::filesystem::path root = "assets";
    std::map<std::string, SpriteHandle, std::less<>> sprites;
    std::map<std::string, ClipHandle, std::less<>> clips;
    std::set<std::string, std::less<>> reported;
};
Store& store() {
    static Store s;
    return s;
}
} // namespace

void Resources::setRoot(std::filesystem::path root) {
    store().root = std::move(root);
    store().sprites.clear();
    store().clips.clear();
}

const std::filesystem::path& Resources::root() {
    return store().root;
}

SpriteHandle Resources::sprite(std::string_view path) {
    auto& s = store();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    if (path.empty() || path.find("..") != std::string_view::npos) return nullptr;
    std::filesystem::path file = s.root / (std::string(path) + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto handle = std::make_shared<const Sprite>(Sprite{std::string(path), file});
    s.sprites.emplace(std::string(path), handle);
    return handle;
}

ClipHandle Resources::clip(std::string_view path) {
    auto& s = store();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    if (path.empty() || path.find("..") != std::string_view::npos) return nullptr;
    // The generated sounds are Ogg Vorbis; a WAV of the same name still plays.
    std::filesystem::path file;
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
        file = s.root / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(file, ec)) break;
        file.clear();
    }
    if (file.empty()) return nullptr;
    auto handle = std::make_shared<const Clip>(Clip{std::string(path), file});
    s.clips.emplace(std::string(path), handle);
    return handle;
}

SpriteHandle Resources::addSprite(std::string_view path) {
    auto handle = std::make_shared<const Sprite>(Sprite{std::string(path), {}});
    store().sprites.insert_or_assign(std::string(path), handle);
    return handle;
}

void Resources::reportMissing(std::string_view path) {
    if (store().reported.insert(std::string(path)).second)
        core::log::warning("No resource '" + std::string(path) + "' under " + store().root.string());
}

void Resources::clear() {
    store().sprites.clear();
    store().clips.clear();
}

} // namespace engine
