#pragma once
// The rewarded video drawn in the game: a full-screen overlay with a countdown, a skip control while
// it counts down and a close control once it is over.

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/controls.h"
#include "platform/video_show.h"

#include <memory>

namespace app {

class VideoPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Entity> skip;
    engine::Ref<engine::Entity> close;

    void present(std::shared_ptr<platform::VideoShow> show);

    void Skip();
    void Close();
    void frame(float dt) override;
    void onRemove() override;

private:
    void refresh();
    std::shared_ptr<platform::VideoShow> show_;
};

class DrawnAdOverlay : public platform::AdOverlay {
public:
    explicit DrawnAdOverlay(OverlayHost& host) : host_(host) {}
    void present(std::shared_ptr<platform::VideoShow> show) override;

private:
    OverlayHost& host_;
};

} // namespace app
