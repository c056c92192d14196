#include "app/video_panel.h"

#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/scene.h"

#include <cmath>

namespace app {

void VideoPanel::present(std::shared_ptr<platform::VideoShow> show) {
    show_ = std::move(show);
    refresh();
}

void VideoPanel::Skip() {
    if (show_ && show_->canSkip()) show_->skip();
    refresh();
}

void VideoPanel::Close() {
    if (show_ && show_->canClose()) show_->close();
    refresh();
}

void VideoPanel::frame(float) {
    // The video plays in real time, even while the game is paused.
    if (show_) show_->advance(engine().time().unscaledDeltaTime());
    refresh();
}

void VideoPanel::refresh() {
    if (!show_ || show_->phase() == platform::VideoShow::Phase::Finished) {
        if (alive()) entity().scene().destroy(entity());
        return;
    }
    if (countdown)
        countdown->text = show_->canSkip()
                              ? "Reward in " + std::to_string(static_cast<int>(std::ceil(show_->remaining())))
                              : std::string("Reward earned");
    if (skip) skip->setActive(show_->canSkip());
    if (close) close->setActive(show_->canClose());
}

void VideoPanel::onRemove() {
    if (show_ && show_->phase() != platform::VideoShow::Phase::Finished) show_->abort();
}

void DrawnAdOverlay::present(std::shared_ptr<platform::VideoShow> show) {
    engine::Entity* e = host_.open("overlays/video");
    auto* panel = e ? e->getComponent<VideoPanel>() : nullptr;
    if (!panel) {
        show->abort();
        return;
    }
    panel->present(std::move(show));
}

} // namespace app
