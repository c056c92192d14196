#pragma once
// Pictures turned into textures of one SDL renderer, loaded on first use. A sprite registered
// without a file is a plain white picture (tinted by its renderer). A file that will not load is
// reported once, naming the file, and draws nothing.

#include "engine/resources.h"

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel has full alpha: drawn untinted it can be copied unblended
    };
    // The texture of a sprite; texture is null when it cannot be drawn.
    const Entry& get(const Sprite& sprite);
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace engine
