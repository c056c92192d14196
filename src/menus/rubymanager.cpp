#include "menus/rubymanager.h"

#include "climb/ruby.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "loading/loadingscreen.h"
#include "state/savesystem.h"

namespace lc {

void rubymanager::start() {
    canvas_ = entity().getComponent<engine::ControlGroup>();
    const auto stored = Savesystem::LoadDataplayer();
    if (stored && stored->rubis) {
        for (const auto& slot : *stored->rubis) {
            // Every slot that holds a text counts, an empty one or a name outside the six included;
            // slot i always shows at place i.
            if (slot) {
                const auto at = static_cast<size_t>(ind);
                if (at < Places.size() && Places[at] && ruby) {
                    engine::Entity& place = *Places[at];
                    engine::Entity& shown =
                        engine().instantiate(ruby, place.transform().position(), 0.0f, &place);
                    if (auto* r = shown.getComponent<climb::Ruby>()) r->Setcolor(*slot);
                } else {
                    core::log::warning("rubymanager has no place for ruby slot " + std::to_string(ind));
                }
                ++final;
            }
            ++ind;
        }
    }
    if (final > 5) {
        if (Playbutt) Playbutt->setActive(true);
        if (help) help->text = kUnlocked;
    }
}

void rubymanager::Play(const std::string& level) {
    Loadingscreen::open(engine(), load, level, "rubymanager");
}

void rubymanager::show(bool showing) {
    if (canvas_) canvas_->setShown(showing);
    if (shelf) shelf->setActive(showing);
}

} // namespace lc
