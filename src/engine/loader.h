#pragma once
// Scenes and templates from JSON. A template is an entity tree kept as its JSON and cloned by
// building it afresh, so references inside it point into the clone; paths that start with "/"
// name entities of the scene and keep pointing there.

#include "engine/fields.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Entity;
class Scene;

struct Template {
    std::string name; // "stages/s01"
    std::string file; // where it came from, for errors
    nlohmann::json root;
};

class Loader {
public:
    explicit Loader(Engine& engine);
    ~Loader();

    // Builds every root entity of content/scenes/NAME.json into the scene; throws LoadError.
    void loadScene(const std::string& name, Scene& scene);
    // The template content/templates/NAME.json, read and checked once; throws LoadError.
    TemplateRef templateNamed(const std::string& name);
    // A clone of a template at a world pose. Structure was checked when the template was read;
    // a scene path that names nothing is logged and left empty.
    Entity& instantiate(const Template& t, Scene& scene, core::Vec3 position, float rotation, Entity* parent);
    // The fields a template's root gives its first component of `type`, its bases and their
    // overrides resolved as a clone gets them (see rootSettings); null when the root has none.
    nlohmann::json rootSettings(const Template& t, const std::string& type);

    std::filesystem::path scenePath(const std::string& name) const;
    // The scene a name opens: the exact name when its file exists, else the one scene whose name
    // differs only in letter case ("accueil" opens "Accueil"; the first in sorted order if several
    // do), else the name itself, whose load then reports the missing file.
    std::string sceneNamed(const std::string& name) const;
    std::filesystem::path templatePath(const std::string& name) const;

private:
    friend class Builder;
    Engine& engine_;
    std::map<std::string, TemplateRef, std::less<>> templates_;
    std::unique_ptr<Scene> scratch_;   // where templates are test-built when first read
    std::vector<std::string> reading_; // templates being read inside one another just now, outermost first
};

} // namespace engine
