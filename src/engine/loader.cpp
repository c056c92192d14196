#include "engine/loader.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/json_file.h"
#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/template_settings.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

using nlohmann::json;

// The plain values (numbers, strings, booleans) in a JSON value; nesting is already bounded.
size_t countValues(const json& j) {
    if (!j.is_structured()) return 1;
    size_t n = 0;
    for (const json& v : j)
        n += countValues(v);
    return n;
}

bool validName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ' ||
              c == '.'))
            return false;
    return true;
}

struct Deferred {
    Entity* base; // root for relative paths; null means the scene's roots
    std::string path;
    std::function<void(Entity*)> assign;
    std::function<bool(Entity*)> check; // null: any result (even none) is fine
    std::string what;
    std::string file;
    std::string where;
    // The component field whose value the assignment writes into: an override that reads the field
    // again replaces its storage, so the earlier assignments must go with it.
    const Component* owner = nullptr;
    const FieldBinding* field = nullptr;
};

} // namespace

// Builds entity trees from JSON, tracking the file and JSON path for errors.
class Builder : public LoadContext {
public:
    // Scene: a scene file, strict. Clone: a template cloned at run time, where a scene path that
    // names nothing is logged. Check: a template test-built alone, where scene paths are skipped.
    enum class Mode { Scene, Clone, Check };

    // What the builders of one scene or template share: the references to resolve once the tree is
    // whole and the count of entities made, which limits how far templates may multiply.
    struct Shared {
        std::vector<Deferred> queue;
        struct Check {
            const Component* component;
            const TypeInfo* type;
            std::string file, where;
        };
        std::vector<Check> checks; // components whose type says what they need
        size_t entities = 0;
        size_t components = 0;
        size_t values = 0; // numbers, strings and the like in the components' settings (points above all)
    };

    // `templates` names the templates this one is inside of, outermost first (for cycles and depth).
    Builder(Loader& loader, Scene& scene, std::string file, Mode mode, bool templateFile,
            std::vector<std::string> templates = {}, std::shared_ptr<Shared> shared = nullptr)
        : loader_(loader), scene_(scene), file_(std::move(file)), mode_(mode), templateFile_(templateFile),
          templates_(std::move(templates)), shared_(shared ? std::move(shared) : std::make_shared<Shared>()) {
    }

    [[noreturn]] void fail(const std::string& message) const override {
        throw LoadError(file_, pointer(), message);
    }
    void warn(const std::string& message) const override {
        // A clone was read and warned about when its template was; its copies say nothing.
        if (mode_ != Mode::Clone) core::log::warning(file_ + ": at " + pointerOrRoot() + ": " + message);
    }
    void push(const std::string& s) override { path_.push_back(s); }
    void pop() override { path_.pop_back(); }
    Engine& engine() override { return loader_.engine_; }
    TemplateRef templateNamed(const std::string& name) override {
        // A template named in a setting of one being read (a spawner's, say) would make itself
        // again each time it is made: refused with the chain, as an instance of itself is.
        const auto& reading = loader_.reading_;
        if (auto at = std::find(reading.begin(), reading.end(), name); !placing_ && at != reading.end()) {
            std::string chain;
            for (auto it = at; it != reading.end(); ++it)
                chain += *it + " > ";
            fail("template '" + name + "' includes itself: " + chain + name);
        }
        try {
            return loader_.templateNamed(name);
        } catch (const LoadError& e) {
            if (e.jsonPath().empty() || e.jsonPath() == "/") fail("template '" + name + "': " + e.what());
            throw;
        }
    }

    void deferEntity(const std::string& path, std::function<void(Entity*)> assign) override {
        shared_->queue.push_back(
            {base_, path, std::move(assign), nullptr, "", file_, pointer(), owner_, field_});
    }
    void deferRequiredEntity(const std::string& path, std::function<void(Entity*)> assign,
                             std::function<bool(Entity*)> check, std::string what) override {
        shared_->queue.push_back({base_, path, std::move(assign), std::move(check), std::move(what), file_,
                                  pointer(), owner_, field_});
    }

    std::string pointer() const {
        std::string p;
        for (auto& s : path_) {
            p += '/';
            p += pointerSegment(s);
        }
        return p;
    }
    std::string pointerOrRoot() const {
        std::string p = pointer();
        return p.empty() ? "/" : p;
    }

    // One entity (or a template instance) and its subtree, inactive until the caller activates it.
    Entity& build(const json& j, Entity* parent) {
        if (!j.is_object()) fail("expected an entity object");
        if (j.contains("template")) return buildInstance(j, parent);
        static const std::set<std::string> keys{"name",     "tag",   "layer",      "active",   "position",
                                                "rotation", "scale", "components", "children", "comment"};
        for (auto& [k, v] : j.items())
            if (!keys.count(k)) {
                At at(*this, k);
                fail("unknown entity key '" + k + "'");
            }
        if (++shared_->entities > limits::kMaxEntitiesPerBuild)
            fail("more than " + std::to_string(limits::kMaxEntitiesPerBuild) +
                 " entities in one scene or template, its templates included");
        std::string name = "Entity";
        if (auto it = j.find("name"); it != j.end()) {
            At at(*this, "name");
            FieldIO<std::string>::read(*it, name, *this);
        }
        Entity& e = scene_.createEntity(name, parent, false);
        Entity* savedBase = base_;
        if (!base_ && templateFile_) base_ = &e;
        applyEntityKeys(j, e);
        if (auto it = j.find("components"); it != j.end()) {
            At at(*this, "components");
            if (!it->is_array()) fail("expected a list of components");
            for (size_t i = 0; i < it->size(); ++i) {
                At ai(*this, std::to_string(i));
                buildComponent((*it)[i], e);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            At at(*this, "children");
            if (!it->is_array()) fail("expected a list of entities");
            for (size_t i = 0; i < it->size(); ++i) {
                At ai(*this, std::to_string(i));
                build((*it)[i], &e);
            }
        }
        base_ = savedBase;
        return e;
    }

    // Resolves every deferred reference; fails (or, for clones, logs) on paths that name nothing.
    void resolve() {
        auto queue = std::move(shared_->queue);
        shared_->queue.clear();
        for (auto& d : queue) {
            Entity* target = nullptr;
            bool absolute = !d.path.empty() && d.path.front() == '/';
            if (absolute && mode_ == Mode::Check) continue; // the scene is not there yet
            if (absolute || !d.base)
                target = scene_.find(d.path);
            else
                target = d.base->find(d.path);
            bool ok = d.check ? d.check(target) : (target != nullptr);
            if (!ok) {
                std::string msg = target ? "the entity '" + d.path + "' has no " + d.what
                                         : "no entity at path '" + d.path + "'";
                if (mode_ == Mode::Clone) {
                    core::log::error(d.file + ": at " + d.where + ": " + msg);
                    continue;
                }
                throw LoadError(d.file, d.where, msg);
            }
            d.assign(target);
        }
        auto checks = std::move(shared_->checks);
        shared_->checks.clear();
        for (auto& k : checks)
            for (const std::string& msg : k.type->problems(*k.component))
                core::log::warning(k.file + ": at " + k.where + ": " + msg);
    }

private:
    void applyEntityKeys(const json& j, Entity& e) {
        if (auto it = j.find("tag"); it != j.end()) {
            At at(*this, "tag");
            std::string tag;
            FieldIO<std::string>::read(*it, tag, *this);
            e.setTag(tag);
        }
        if (auto it = j.find("layer"); it != j.end()) {
            At at(*this, "layer");
            e.setLayer(readLayer(*it));
        }
        if (auto it = j.find("active"); it != j.end()) {
            At at(*this, "active");
            bool on = true;
            FieldIO<bool>::read(*it, on, *this);
            e.activeSelf_ = on;
        }
        Transform& t = e.transform();
        if (auto it = j.find("position"); it != j.end()) {
            At at(*this, "position");
            core::Vec3 p;
            FieldIO<core::Vec3>::read(*it, p, *this);
            checkEach(p, limits::kMaxCoordinate, "a position");
            t.setLocalPosition(p);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            At at(*this, "rotation");
            float r = 0;
            FieldIO<float>::read(*it, r, *this);
            t.setLocalRotation(r);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            At at(*this, "scale");
            core::Vec3 s{1, 1, 1};
            if (it->is_number()) {
                float v = 1.0f;
                FieldIO<float>::read(*it, v, *this);
                if (std::fabs(v) > limits::kMaxScale)
                    fail(brief(v) + " is out of range: a scale is within +-" + brief(limits::kMaxScale));
                s = {v, v, v};
            } else {
                core::Vec3 r;
                FieldIO<core::Vec3>::read(*it, r, *this);
                s = {r.x, r.y, it->size() == 2 ? 1.0f : r.z};
            }
            checkEach(s, limits::kMaxScale, "a scale");
            t.setLocalScale(s);
        }
    }

    // Positions and scales go into the physics; keep them where its numbers still work.
    void checkEach(const core::Vec3& v, double bound, const std::string& what) {
        const float axes[] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i)
            if (std::fabs(axes[i]) > bound) {
                At at(*this, std::to_string(i));
                fail(brief(axes[i]) + " is out of range: " + what + " is within +-" + brief(bound) +
                     " on each axis");
            }
    }

    int readLayer(const json& v) {
        if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31)
            return v.get<int>();
        if (v.is_string())
            if (auto l = engine().layers().layerNamed(v.get<std::string>())) return *l;
        fail("unknown layer " + brief(v));
        return 0;
    }

    void buildComponent(const json& j, Entity& e) {
        if (!j.is_object()) fail("expected a component object");
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string()) fail("a component needs a \"type\"");
        const std::string type = typeIt->get<std::string>();
        const TypeInfo* info = engine().registry().find(type);
        if (!info) {
            At at(*this, "type");
            fail("unknown behaviour or component '" + type + "'");
        }
        // Templates placed many times multiply colliders and points as they multiply entities.
        if (++shared_->components > limits::kMaxComponentsPerBuild)
            fail("more than " + std::to_string(limits::kMaxComponentsPerBuild) +
                 " components in one scene or template, its templates included");
        shared_->values += countValues(j);
        if (shared_->values > limits::kMaxValuesPerBuild)
            fail("more than " + std::to_string(limits::kMaxValuesPerBuild) +
                 " values (numbers, points' coordinates) in the components of one scene or template, its "
                 "templates included");
        Component& c = e.addComponent(engine().registry().make(*info));
        applyFields(j, *info, c, true);
        // Told once: when a template is read alone, or for a scene's own entities.
        const bool tell = mode_ == Mode::Check || (mode_ == Mode::Scene && templates_.empty());
        if (info->problems && tell) shared_->checks.push_back({&c, info, file_, pointerOrRoot()});
    }

    // `fresh`: the component was just made from `j`, which also names its type; otherwise `j`
    // overrides fields the component already has.
    void applyFields(const json& j, const TypeInfo& info, Component& c, bool fresh) {
        for (auto& [k, v] : j.items()) {
            if ((fresh && k == "type") || k == "comment") continue;
            At at(*this, k);
            if (k == "enabled") {
                bool on = true;
                FieldIO<bool>::read(v, on, *this);
                c.enabled_ = on;
                continue;
            }
            const FieldBinding* f = info.field(k);
            if (!f) fail("unknown field '" + k + "' of " + info.name);
            // A template instance's `set` reads a field the template already filled: the references
            // still waiting from the first read point into storage the second read replaces.
            if (!fresh)
                std::erase_if(shared_->queue,
                              [&](const Deferred& d) { return d.owner == &c && d.field == f; });
            owner_ = &c;
            field_ = f;
            f->read(c, v, *this);
            owner_ = nullptr;
            field_ = nullptr;
        }
    }

    Entity& buildInstance(const json& j, Entity* parent) {
        static const std::set<std::string> keys{"template", "name",     "tag",   "layer", "active",
                                                "position", "rotation", "scale", "set",   "comment"};
        for (auto& [k, v] : j.items())
            if (!keys.count(k)) {
                At at(*this, k);
                fail("unknown instance key '" + k + "'");
            }
        TemplateRef t;
        std::vector<std::string> chain = templates_;
        {
            At at(*this, "template");
            // An instance's own template is checked against the chain of instances below.
            placing_ = true;
            FieldIO<TemplateRef>::read(j["template"], t, *this);
            placing_ = false;
            if (!t) fail("an instance needs a template name");
            const bool cycle = std::find(chain.begin(), chain.end(), t->name) != chain.end();
            chain.push_back(t->name);
            if (cycle) {
                std::string path;
                for (auto& n : chain)
                    path += (path.empty() ? "" : " > ") + n;
                fail("template '" + t->name + "' includes itself: " + path);
            }
            if (static_cast<int>(chain.size()) > limits::kMaxTemplateDepth)
                fail("templates nested more than " + std::to_string(limits::kMaxTemplateDepth) + " deep");
        }
        Builder inner(loader_, scene_, t->file, mode_, true, std::move(chain), shared_);
        Entity& e = inner.build(t->root, parent);
        if (auto it = j.find("name"); it != j.end()) {
            At at(*this, "name");
            std::string name;
            FieldIO<std::string>::read(*it, name, *this);
            e.setName(name);
        }
        applyEntityKeys(j, e);
        if (auto it = j.find("set"); it != j.end()) {
            At at(*this, "set");
            if (!it->is_object()) fail("expected {\"path\": {\"Type\": {fields}}}");
            for (auto& [path, byType] : it->items()) {
                At ap(*this, path);
                Entity* target = e.find(path);
                if (!target) fail("the template has no entity at '" + path + "'");
                if (!byType.is_object()) fail("expected {\"Type\": {fields}}");
                for (auto& [type, fields] : byType.items()) {
                    At atype(*this, type);
                    const TypeInfo* info = engine().registry().find(type);
                    if (!info) fail("unknown behaviour or component '" + type + "'");
                    Component* c = info->findOn(*target);
                    if (!c) fail("the entity '" + path + "' has no " + type);
                    if (!fields.is_object()) fail("expected an object of fields");
                    applyFields(fields, *info, *c, false);
                }
            }
        }
        return e;
    }

    Loader& loader_;
    Scene& scene_;
    std::string file_;
    Mode mode_;
    bool templateFile_;
    std::vector<std::string> templates_;
    std::shared_ptr<Shared> shared_;
    std::vector<std::string> path_;
    Entity* base_ = nullptr;
    const Component* owner_ = nullptr; // the field being read, for the references it defers
    const FieldBinding* field_ = nullptr;
    bool placing_ = false; // reading an instance's "template" key, not a setting
};

Loader::Loader(Engine& engine) : engine_(engine) {}
Loader::~Loader() = default;

std::filesystem::path Loader::scenePath(const std::string& name) const {
    return engine_.contentDir() / "scenes" / (name + ".json");
}

std::string Loader::sceneNamed(const std::string& name) const {
    std::error_code ec;
    if (!validName(name) || std::filesystem::exists(scenePath(name), ec)) return name;
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string wanted = lower(name + ".json");
    const auto folder = scenePath(name).parent_path();
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (lower(file) == wanted) matches.push_back(file.substr(0, file.size() - 5));
    }
    if (matches.empty()) return name;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::filesystem::path Loader::templatePath(const std::string& name) const {
    return engine_.contentDir() / "templates" / (name + ".json");
}

TemplateRef Loader::templateNamed(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!validName(name)) throw LoadError(name, "", "not a template name");
    auto file = templatePath(name);
    // Templates that name templates in their settings are read inside one another; a chain of
    // thousands of files would run out of stack.
    if (static_cast<int>(reading_.size()) >= limits::kMaxTemplateDepth)
        throw LoadError(file.string(), "",
                        "templates nested more than " + std::to_string(limits::kMaxTemplateDepth) + " deep");
    auto t = std::make_shared<Template>();
    t->name = name;
    t->file = file.string();
    t->root = readContentJson(file, "template '" + name + "'");
    if (!t->root.is_object()) throw LoadError(t->file, "", "a template is one entity object");
    templates_[name] = t;
    // Build it once where nobody sees it, so every mistake surfaces now, with its file and path.
    struct Reading {
        std::vector<std::string>& names;
        Reading(std::vector<std::string>& n, const std::string& name) : names(n) { names.push_back(name); }
        ~Reading() { names.pop_back(); }
    } reading(reading_, name);
    try {
        if (!scratch_) scratch_ = std::make_unique<Scene>(engine_, "(templates)");
        Builder b(*this, *scratch_, t->file, Builder::Mode::Check, true, {name});
        Entity& e = b.build(t->root, nullptr);
        b.resolve();
        scratch_->destroy(e);
        scratch_->flushRemovals();
    } catch (...) {
        templates_.erase(name);
        if (scratch_) scratch_->clear();
        throw;
    }
    return t;
}

void Loader::loadScene(const std::string& name, Scene& scene) {
    if (!validName(name)) throw LoadError(name, "", "not a scene name");
    auto file = scenePath(name);
    json j = readContentJson(file, "scene '" + name + "'");
    Builder b(*this, scene, file.string(), Builder::Mode::Scene, false);
    if (!j.is_object()) b.fail("a scene is an object with \"entities\"");
    for (auto& [k, v] : j.items())
        if (k != "entities" && k != "gravity" && k != "calm" && k != "comment") {
            LoadContext::At at(b, k);
            b.fail("unknown scene key '" + k + "'");
        }
    if (auto it = j.find("gravity"); it != j.end()) {
        LoadContext::At at(b, "gravity");
        core::Vec2 g;
        FieldIO<core::Vec2>::read(*it, g, b);
        clampToSpan(g, Span<float>{-limits::kMaxGravity, limits::kMaxGravity}, b);
        scene.physics().setGravity(g);
    }
    if (auto it = j.find("calm"); it != j.end()) {
        LoadContext::At at(b, "calm");
        bool calm = false;
        FieldIO<bool>::read(*it, calm, b);
        scene.setCalm(calm);
    }
    std::vector<Entity*> roots;
    if (auto it = j.find("entities"); it != j.end()) {
        LoadContext::At at(b, "entities");
        if (!it->is_array()) b.fail("expected a list of entities");
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::At ai(b, std::to_string(i));
            roots.push_back(&b.build((*it)[i], nullptr));
        }
    }
    b.resolve();
    for (Entity* r : roots)
        scene.activateTree(*r);
}

json Loader::rootSettings(const Template& t, const std::string& type) {
    return engine::rootSettings(t.root, type,
                                [this](const std::string& name) { return &templateNamed(name)->root; });
}

Entity& Loader::instantiate(const Template& t, Scene& scene, core::Vec3 position, float rotation,
                            Entity* parent) {
    Builder b(*this, scene, t.file, Builder::Mode::Clone, true, {t.name});
    Entity& e = b.build(t.root, parent);
    e.transform().setPosition(position);
    e.transform().setRotation(rotation);
    b.resolve();
    scene.activateTree(e);
    return e;
}

} // namespace engine
