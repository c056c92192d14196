#include "climb/manager.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/playermanager.h"
#include "climb/stage.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/scene.h"

namespace climb {

namespace {

// The goal child of a placed stage, or none.
engine::Entity* goalOf(engine::Entity* placed) {
    if (!placed) return nullptr;
    auto* st = placed->getComponent<stage>();
    return st ? st->goal.get() : nullptr;
}

} // namespace

void Manager::start() {
    if (ball) sball = ball->getComponent<climb::ball>();
    listing = {&Stages1, &Stages2, &Stages3, &Stages4, &Stages5};
    if (goals.empty() || !goals.front()) {
        core::log::error("Manager: no starting goal; the stage chain cannot start");
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const std::int32_t code = (i == 0) ? 1 : entryCodeAfter(spawned.get());
        engine::TemplateRef first = Randomizing(Leveling(), code);
        if (!first || !goals.back()) {
            core::log::error("Manager: no stage template with entry code " + std::to_string(code));
            break;
        }
        Generation(first, goals.back()->transform().position());
        goals.emplace_back(goalOf(spawned.get()));
    }
    if (!StagesG.empty()) {
        const int j = engine().random().range(0, static_cast<int>(StagesG.size()) - 1);
        Stages1.push_back(StagesG[static_cast<size_t>(j)]);
    } else {
        core::log::warning("Manager: StagesG is empty; no extra stage joins the first group");
    }
}

std::int32_t Manager::Leveling() {
    const float m = (sball && sball->Saver) ? sball->Saver->metering : 0.0f;
    if (m < 60.0f) return 1;
    if (m < 120.0f) return 2;
    if (m < 200.0f) return 3;
    if (m < 300.0f) return 4;
    return 5;
}

engine::TemplateRef Manager::Randomizing(std::int32_t diff, std::int32_t xd) {
    candidates_.clear();
    const std::int32_t groups = std::min<std::int32_t>(diff, static_cast<std::int32_t>(listing.size()));
    for (std::int32_t i = 0; i < groups; ++i) {
        if (!listing[static_cast<size_t>(i)]) continue;
        for (const engine::TemplateRef& t : *listing[static_cast<size_t>(i)])
            if (t && entryCode(*t) == xd) candidates_.push_back(t);
    }
    if (candidates_.empty()) return nullptr;
    const int k = engine().random().range(0, static_cast<int>(candidates_.size()));
    return candidates_[static_cast<size_t>(k)];
}

void Manager::Generation(const engine::TemplateRef& tospawn, core::Vec3 location) {
    if (!tospawn) return;
    const std::int32_t sx = scalex[static_cast<size_t>(engine().random().range(0, 2))];
    engine::Entity& clone = engine().instantiate(tospawn, location);
    const core::Vec3 s = clone.transform().localScale();
    clone.transform().setLocalScale({s.x * static_cast<float>(sx), s.y, s.z});
    spawned = clone;
    if (auto* st = clone.getComponent<stage>()) st->manager = this;
    loaded.emplace_back(clone);
    if (Trash) Trash->transform().setPosition(location + core::Vec3{0, 10, 0});
    if (pass > 5) {
        if (loaded.front()) engine().destroy(*loaded.front());
        loaded.erase(loaded.begin());
    } else {
        ++pass;
    }
}

void Manager::nextstage(engine::Entity* /*next*/) {
    if (sball && sball->Saver) sball->Saver->countStageEntry();
    const std::int32_t code = entryCodeAfter(spawned.get());
    engine::TemplateRef t = Randomizing(Leveling(), code);
    if (!t || goals.empty() || !goals.back()) {
        core::log::error("Manager: no stage template with entry code " + std::to_string(code) + " at level " +
                         std::to_string(Leveling()));
        return;
    }
    Generation(t, goals.back()->transform().position());
    if (delay < 46) {
        ++delay;
    } else {
        delay = 0;
        if (goals.front()) {
            const core::Vec3 p = goals.front()->transform().position();
            if (sball && sball->Saver) sball->Saver->tempmeter += p.y;
            Shiftworld(p);
        }
    }
    goals.erase(goals.begin());
    goals.emplace_back(goalOf(spawned.get()));
}

void Manager::Shiftworld(core::Vec3 Shifty) {
    scene().shiftOrigin(Shifty);
}

std::int32_t Manager::entryCodeAfter(engine::Entity* placed) const {
    auto* st = placed ? placed->getComponent<stage>() : nullptr;
    return st ? st->xdend : 1;
}

std::int32_t Manager::entryCode(const engine::Template& t) {
    if (auto it = entryCodes_.find(&t); it != entryCodes_.end()) return it->second;
    // The xd of the root's stage behaviour as its clones get it; 1 when nothing sets it.
    const nlohmann::json settings = engine().loader().rootSettings(t, "stage");
    const auto xd = settings.find("xd");
    const std::int32_t code = xd != settings.end() && xd->is_number_integer() ? xd->get<std::int32_t>() : 1;
    entryCodes_[&t] = code;
    return code;
}

} // namespace climb
