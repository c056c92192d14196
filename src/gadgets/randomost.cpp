#include "gadgets/randomost.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "platform/account_ids.h"
#include "platform/services.h"
#include "state/savesystem.h"

#include <string>

namespace gadgets {

void randomost::start() {
    play(static_cast<std::size_t>(engine().random().range(0, 3)));
    if (engine().random().range(0, 4) != 3) return;
    const auto stored = lc::Savesystem::LoadDataplayer();
    if (!stored || stored->record <= kSpaceRecord) return;
    for (auto& back : backs) {
        if (!back) continue;
        back->sprite = space;
        back->color = {1, 1, 1, 1};
        back->drawMode = engine::DrawMode::Simple;
    }
    spaced_ = true;
    play(3);
    auto* services = engine().services().find<platform::Services>();
    if (services && services->games && services->games->signedIn())
        services->games->reportAchievementProgress(std::string(platform::account::kAchievementSpace), 100.0);
}

void randomost::summary(engine::SummaryFields& out) const {
    out.emplace_back("backdrop", spaced_ ? "space" : "volcano");
}

void randomost::play(std::size_t index) {
    // A list shorter than four plays what it has and stays silent past its end.
    otherClip = index < allclip.size() ? allclip[index] : nullptr;
    if (auto* source = entity().getComponent<engine::AudioSource>()) {
        source->clip = otherClip;
        source->play();
    }
}

} // namespace gadgets
